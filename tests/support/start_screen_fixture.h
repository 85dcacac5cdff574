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
#include "tests/support/screen_base.h"

class Start_Screen_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(base_.Load_Sheet()) << "the sprite sheet is missing: build the assets target first";
    G.RB.Init_ZK_Banner();
    Launch_Steps() = Start_Up_Steps();
    Factories().Tower = [this] {
      ++towers_;
      return base_.Stand_In("Tower");
    };
    Factories().Daily_Bonus = [] { return Scene_Daily_Bonus::createScene(); };
  }

  void TearDown() override { Launch_Steps() = Start_Up_Steps(); }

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

  Screen_Base base_;
  Headless_Engine& engine_ = base_.engine;
  Recording_Host*& host_ = base_.host;
  int towers_ = 0;
};
