// Small stages drawn as text for the tests of the stage checks and the
// measure: cells at odd lines and columns, '#' between two cells (or at the
// edge) a wall, anything else open.
//
//   Stage_File f = Draw_Stage({"#######",
//                              "#. . .#",
//                              "#######"});
//   Place_Object(f, 0, OBJECT_ENTRANCE, 0);
//   Place_Object(f, 1, OBJECT_ESCAPE, 2);
//
// Header only: the tests that take it link the maze module already.
#pragma once

#include <string>
#include <vector>

#include "maze/model/stage_file_writer.h"

// The stage of `art`, `units` design units a cell, a target time of `time`
// seconds, and every object slot empty (type none, not placed).
inline Stage_File Draw_Stage(const std::vector<std::string>& art, int units = 60, int time = 30) {
  Map_Info h;
  h.Rows = static_cast<int>(art.size() / 2);
  h.Cols = static_cast<int>(art[0].size() / 2);
  h.Width = h.Cols * units;
  h.Height = h.Rows * units;
  h.Time = time;
  Stage_File f = Make_Stage_File(h);
  for (Maze_Object& o : f.Objects) o.Type = OBJECT_NONE;
  for (int r = 0; r < h.Rows; ++r)
    for (int c = 0; c < h.Cols; ++c) {
      const int cell = c + r * h.Cols;
      const size_t y = static_cast<size_t>(2 * r + 1), x = static_cast<size_t>(2 * c + 1);
      if (art[y - 1][x] == '#') Set_Wall(f, cell, DIR_UP, true);
      if (art[y + 1][x] == '#') Set_Wall(f, cell, DIR_DOWN, true);
      if (art[y][x - 1] == '#') Set_Wall(f, cell, DIR_LEFT, true);
      if (art[y][x + 1] == '#') Set_Wall(f, cell, DIR_RIGHT, true);
    }
  return f;
}

// Object slot `slot` set to `type` on `cell`, with its view origin and a warp's landing cell.
inline void Place_Object(Stage_File& f, int slot, int type, int cell, engine::Vec2 camera = {}, int warp = 0) {
  Maze_Object& o = f.Objects[static_cast<size_t>(slot)];
  o.Type = static_cast<uint8_t>(type);
  o.Block = cell;
  o.Camera_Pos = camera;
  o.Warp_Block = warp;
}

// The art of a corridor of `n` cells in one row, walled round.
inline std::vector<std::string> Corridor_Art(int n) {
  std::string wall(static_cast<size_t>(2 * n + 1), '#'), cells = "#";
  for (int i = 0; i < n; ++i) cells += i + 1 < n ? ". " : ".#";
  return {wall, cells, wall};
}
