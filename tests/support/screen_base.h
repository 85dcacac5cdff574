// What the screen tests stand on: a headless engine with the built sprite
// sheet, G at its start values with the design area's metrics, a recording
// host, no screen installed, and scenes standing in for the screens of other
// modules, named after them and counted as they are made. Everything is put
// back when it goes. Header only: a test program links the modules whose
// screens it tests.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/globals.h"
#include "app/launch.h"
#include "engine/director.h"
#include "host/host_bridge.h"
#include "host/recording_host.h"
#include "tests/support/headless.h"

class Screen_Base {
 public:
  // The engine's frame in pixels; 0 x 0 gives a director with no renderer.
  explicit Screen_Base(int width = 720, int height = 1280) : engine(width, height) {
    G.Reset();
    g_Tic_Time_Old = 0;
    Calculation_Resolution(&engine.director());
    auto recording = std::make_unique<Recording_Host>();
    host = recording.get();
    Host_Install(std::move(recording));
    Factories() = Scene_Factories();
  }
  ~Screen_Base() {
    Factories() = Scene_Factories();
    Host_Install(nullptr);
    G.Reset();
  }
  Screen_Base(const Screen_Base&) = delete;
  Screen_Base& operator=(const Screen_Base&) = delete;

  // Reads the built sprite sheet from `search_paths` (its folder "IMG" among them); false when it is missing.
  bool Load_Sheet(std::vector<std::string> search_paths = {"IMG"}) {
    engine.director().getFileUtils().setSearchPaths(std::move(search_paths));
    return engine.director().getSpriteFrameCache().addSpriteFramesWithFile("IMG_00.plist");
  }

  // A scene standing in for the screen `name` of another module: an empty scene so named.
  std::unique_ptr<engine::Scene> Stand_In(const std::string& name) {
    ++made[name];
    auto scene = engine::Scene::create();
    scene->setName(name);
    return scene;
  }

  Headless_Engine engine;
  Recording_Host* host = nullptr;
  std::map<std::string, int> made;  // stand-ins made, by name
};
