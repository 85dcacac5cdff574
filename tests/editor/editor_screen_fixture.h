// The editor's screen on the headless engine: the sprite sheet and stages of
// the built resources, G with the design-area metrics, a storage folder with
// "Maze", a stand-in tower that counts how often it is made, and helpers that
// press buttons and move a finger (design units, y up) through the real
// event dispatcher.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "app/globals.h"
#include "app/launch.h"
#include "editor/game_tool.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "menus/zk_slid.h"
#include "tests/support/headless.h"

class Editor_Screen_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    G.Reset();
    g_Tic_Time_Old = 0;
    g_Slide_Tic_Time_Old = 0;
    Calculation_Resolution(&engine_.director());
    engine_.director().getFileUtils().setSearchPaths({"IMG"});
    ASSERT_TRUE(engine_.director().getSpriteFrameCache().addSpriteFramesWithFile("IMG_00.plist"))
        << "the sprite sheet is missing: build the assets target first";
    std::snprintf(G.Storage_Directory, sizeof G.Storage_Directory, "%s", storage_.path().c_str());
    mkdir((storage_.path() + "/Maze").c_str(), 0755);
    Factories() = Scene_Factories();
    Factories().Tower = [this] {
      ++towers_made_;
      auto scene = engine::Scene::create();
      scene->setName("Tower");
      return scene;
    };
    engine::setLogQuiet(true);
  }

  void TearDown() override {
    Factories() = Scene_Factories();
    engine::setLogQuiet(false);
    G.Reset();
  }

  // The editor on screen with this header (a 12 x 12 grid of 700 x 700 by default).
  Game_Tool* Open(int cols = 12, int rows = 12, int width = 700, int height = 700, int rotation = 0) {
    Map_Info* h = G.Info.Get_MAP_INFO();
    *h = Map_Info();
    h->Cols = cols;
    h->Rows = rows;
    h->Width = width;
    h->Height = height;
    h->Rotation = rotation;
    h->Time = 60;
    auto tool = Game_Tool::createScreen();
    tool_ = tool.get();
    auto scene = engine::Scene::create();
    scene->addChild(std::move(tool));
    engine_.director().runWithScene(std::move(scene));
    engine_.step();
    return tool_;
  }

  engine::EventDispatcher& Events() { return engine_.director().getEventDispatcher(); }

  static engine::Vec2 Centre_Of(const engine::Node* item) {
    const engine::Size s = item->getContentSize();
    const engine::Vec2 a = item->getAnchorPoint();
    return item->getParent()->convertToWorldSpace(
        item->getPosition() + engine::Vec2(s.width * (0.5f - a.x), s.height * (0.5f - a.y)));
  }

  // A press of a button where it is drawn, then one frame.
  void Press(const engine::Node* item) {
    ASSERT_NE(item, nullptr);
    engine_.tap(Centre_Of(item));
    engine_.step();
  }
  void Press_Tag(int tag) { Press(tool_->Get_Item(tag)); }

  // The screen point over the centre of a cell of the grid, with the view where it is.
  engine::Vec2 Cell_Point(int column, int row) const {
    return tool_->Get_Block_Position(column, row) - tool_->Get_Camera_Pos();
  }
  engine::Vec2 Cell_Point(int cell) const {
    const int cols = G.Info.Get_MAP_INFO()->Cols;
    return Cell_Point(cell % cols, cell / cols);
  }

  void Tap(engine::Vec2 p) {
    Events().touchBegan(0, p);
    Events().touchEnded(0, p);
    engine_.step();
  }
  // A finger through the points in order, with a move event at each.
  void Stroke(const std::vector<engine::Vec2>& points) {
    Events().touchBegan(0, points.front());
    for (size_t i = 1; i < points.size(); ++i) Events().touchMoved(0, points[i]);
    Events().touchEnded(0, points.back());
    engine_.step();
  }

  bool Wall(int cell, int dir) { return tool_->Get_Block_Info(cell)->Line[dir]->On == 1; }

  std::string Maze_Path(int stage) const { return Stage_File_Path("/Maze/Maze_%02d.txt", stage); }
  std::string Color_Path(int stage) const { return Stage_File_Path("/Maze/Maze_%02d_Color.txt", stage); }
  std::string Stage_File_Path(const char* format, int stage) const {
    char name[64];
    std::snprintf(name, sizeof name, format, stage);
    return storage_.path() + name;
  }
  static std::string Read_Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  const std::vector<engine::ShownMessage>& Messages() { return engine_.director().getMessageBox().shown(); }
  const char* Running_Name() {
    engine::Scene* s = engine_.director().getRunningScene();
    return s ? s->getName().c_str() : "";
  }

  Headless_Engine engine_;
  Temp_Dir storage_;
  Game_Tool* tool_ = nullptr;
  int towers_made_ = 0;
};
