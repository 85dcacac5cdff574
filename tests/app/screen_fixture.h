// Shared by the start-up screens' tests: a headless engine at 720 x 1280 with
// the resources, G at its start values, a recording host, a stand-in tower
// that counts how often it is made, and the local date the clock shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "app/globals.h"
#include "app/launch.h"
#include "engine/director.h"
#include "host/host_bridge.h"
#include "host/recording_host.h"
#include "menus/scene_daily_bonus.h"
#include "tests/support/headless.h"

class Start_Screen_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    G.Reset();
    g_Tic_Time_Old = 0;
    Calculation_Resolution(&engine_.director());
    engine_.director().getFileUtils().setSearchPaths({"IMG"});
    ASSERT_TRUE(engine_.director().getSpriteFrameCache().addSpriteFramesWithFile("IMG_00.plist"))
        << "the sprite sheet is missing: build the assets target first";
    auto host = std::make_unique<Recording_Host>();
    host_ = host.get();
    Host_Install(std::move(host));
    G.RB.Init_ZK_Banner();
    Launch_Steps() = Start_Up_Steps();
    Factories() = Scene_Factories();
    Factories().Tower = [this] {
      ++towers_;
      auto scene = engine::Scene::create();
      scene->setName("Tower");
      return scene;
    };
    Factories().Daily_Bonus = [] { return Scene_Daily_Bonus::createScene(); };
  }

  void TearDown() override {
    Launch_Steps() = Start_Up_Steps();
    Factories() = Scene_Factories();
    Host_Install(nullptr);
  }

  // The screen layer at the top of the running scene, as its own class, or null.
  template <class T>
  T* Running() {
    engine::Scene* scene = engine_.director().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
      if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
  }
  bool Tower_Running() {
    engine::Scene* scene = engine_.director().getRunningScene();
    return scene && scene->getName() == "Tower";
  }

  // Today's local date on the engine's clock, as "Bonus.txt" stores it.
  std::string Bonus_Bytes_For_Today() {
    std::time_t now = static_cast<std::time_t>(engine_.clock().nowMicros() / 1000000);
    std::tm t{};
    localtime_r(&now, &t);
    return Le32(t.tm_year + 1900) + Le32(t.tm_mon + 1) + Le32(t.tm_mday);
  }
  static std::string Le32(int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
    return s;
  }
  void Write_Data_File(const std::string& name, const std::string& bytes) {
    std::ofstream(engine_.dataDir() + "/" + name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Read_Data_File(const std::string& name) {
    std::ifstream in(engine_.dataDir() + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  Headless_Engine engine_;
  Recording_Host* host_ = nullptr;
  int towers_ = 0;
};
