// Shared by the menu screens' tests: a headless engine at 720 x 1280 with the
// sprite sheet loaded, G at its start values, a recording host, and stand-in
// scenes for the screens the menus lead to, which count how often each is made.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/globals.h"
#include "app/launch.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "host/host_bridge.h"
#include "host/recording_host.h"
#include "menus/tower_shop.h"
#include "menus/zk_slid.h"
#include "tests/support/headless.h"
#include "tests/support/screen_base.h"

class Menu_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Slide_Tic_Time_Old = 0;
    ASSERT_TRUE(base_.Load_Sheet()) << "the sprite sheet is missing: build the assets target first";
    // No banner unless a test asks for one.
    G.RB.Init_ZK_Banner();
    for (const char* name : {"Stage", "Tower", "Option", "Exit"}) made_[name] = 0;
    Factories().Stage = [this] { return Stand_In("Stage"); };
    Factories().Tower = [this] { return Stand_In("Tower"); };
    Factories().Option = [this] { return Stand_In("Option"); };
    Factories().Exit = [this] { return Stand_In("Exit"); };
    host_->Clear();
  }

  void TearDown() override { Tower_Shop_Factory() = nullptr; }

  std::unique_ptr<engine::Scene> Stand_In(const std::string& name) { return base_.Stand_In(name); }

  // Runs a screen layer as the only child of a new scene and brings it on screen.
  template <class T>
  T* Show(std::unique_ptr<T> layer) {
    T* raw = layer.get();
    auto scene = engine::Scene::create();
    scene->addChild(std::move(layer));
    engine_.director().runWithScene(std::move(scene));
    engine_.step();
    return raw;
  }

  // A banner list of one banner without a picture, as a configuration document would give.
  void Give_Banner() {
    G.RB.CHK_Online();
    G.RB.readJSON(R"({"adbanner":[{"adlink_andro":"http://ads.example/game","adimgurl":""}]})");
    host_->Clear();
  }

  // The centre of a menu item in screen coordinates.
  static engine::Vec2 Centre_Of(const engine::Node* item) {
    return item->getParent()->convertToWorldSpace(item->getPosition());
  }

  std::shared_ptr<engine::SpriteFrame> Frame(const char* name) {
    return engine_.director().getSpriteFrameCache().getSpriteFrameByName(name);
  }

  engine::EventDispatcher& Events() { return engine_.director().getEventDispatcher(); }
  const char* Running_Name() {
    engine::Scene* s = engine_.director().getRunningScene();
    return s ? s->getName().c_str() : "";
  }

  Screen_Base base_;
  Headless_Engine& engine_ = base_.engine;
  Recording_Host*& host_ = base_.host;
  std::map<std::string, int>& made_ = base_.made;
};
