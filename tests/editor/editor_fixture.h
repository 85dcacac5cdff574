// Shared by the editor's tests: G at its start values with the design-area
// metrics, a fresh storage folder holding "Maze", a headless editor model, and
// helpers that read the grid back as walls and passages.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "engine/log.h"
#include "tests/support/headless.h"

class Editor_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    G.Reset();
    G.Screen_Width = 720;
    G.Screen_Height = 1280;
    G.Screen_Center_X = 360;
    G.Screen_Center_Y = 640;
    std::snprintf(G.Storage_Directory, sizeof G.Storage_Directory, "%s", storage_.path().c_str());
    mkdir((storage_.path() + "/Maze").c_str(), 0755);
    engine::setLogQuiet(true);
    tool_ = Game_Tool::create();
  }
  void TearDown() override {
    tool_.reset();
    engine::setLogQuiet(false);
    G.Reset();
  }

  // A clean grid of the given size, as the settings popup leaves it.
  void Set_Grid(int cols, int rows, int width = 700, int height = 700) {
    Map_Info* h = G.Info.Get_MAP_INFO();
    h->Cols = cols;
    h->Rows = rows;
    h->Width = width;
    h->Height = height;
    tool_->Reset_Map();
    tool_->Create_Maze();
  }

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
  static void Write_Bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  bool Wall(int cell, int dir) { return tool_->Get_Block_Info(cell)->Line[dir]->On == 1; }

  // The cells joined to `start` by open walls, and whether they form a tree
  // (one passage fewer than cells, no passage out of the grid).
  struct Region {
    std::vector<int> Cells;
    int Passages = 0;
    bool Leaks = false;
    bool Tree() const { return !Leaks && Passages == static_cast<int>(Cells.size()) - 1; }
  };
  Region Region_Of(int start) {
    Region r;
    const int total = tool_->Get_Block_Total();
    if (start < 0 || start >= total) return r;
    std::vector<uint8_t> seen(static_cast<size_t>(total), 0);
    seen[static_cast<size_t>(start)] = 1;
    r.Cells.push_back(start);
    for (size_t head = 0; head < r.Cells.size(); ++head) {
      Block_Info* b = tool_->Get_Block_Info(r.Cells[head]);
      for (int d = 0; d < 4; ++d) {
        if (b->Line[d]->On) continue;
        Block_Info* n = tool_->Get_Direction_Block(b, d);
        if (!n) {
          r.Leaks = true;
          continue;
        }
        if (b->s_Block_Index < n->s_Block_Index) ++r.Passages;
        if (!seen[static_cast<size_t>(n->s_Block_Index)]) {
          seen[static_cast<size_t>(n->s_Block_Index)] = 1;
          r.Cells.push_back(n->s_Block_Index);
        }
      }
    }
    return r;
  }

  Temp_Dir storage_;
  std::unique_ptr<Game_Tool> tool_;
};

inline std::string Le32(int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  return std::string{static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16), static_cast<char>(u >> 24)};
}
