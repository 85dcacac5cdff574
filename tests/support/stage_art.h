// Small stages drawn as text, for every test that needs a maze: the maze
// model's, the measure's, the stage checks' and the stage screens'.
//
// A maze is drawn on (2 x Rows + 1) lines of (2 x Cols + 1) characters: cells
// sit at odd line and column numbers, the characters between them are their
// walls ('#', '-', '|' or '+' is a wall, anything else open; a character past
// the drawing is a wall; corners are ignored). A 3 x 2 maze whose cell 0 opens
// downwards:
//   "#######",
//   "#.....#",
//   "#.#####",
//   "#.#...#",
//   "#######",
//
//   Stage_File f = Draw_Stage({"#######",
//                              "#. . .#",
//                              "#######"});
//   Place_Object(f, 0, OBJECT_ENTRANCE, 0);
//   Place_Object(f, 1, OBJECT_ESCAPE, 2);
//
// Header only: the tests that take it link the maze model already.
#pragma once

#include <string>
#include <vector>

#include "maze/model/stage_file_writer.h"

// The stage of `art`: `units` design units a cell, a target time of `time`
// seconds, and `objects` object slots, each empty (type none, not placed).
inline Stage_File Art_Stage_File(const std::vector<std::string>& art, int units, int time, int objects) {
  Map_Info h;
  h.Rows = static_cast<int>(art.size() - 1) / 2;
  h.Cols = static_cast<int>(art[0].size() - 1) / 2;
  h.Width = h.Cols * units;
  h.Height = h.Rows * units;
  h.Time = time;
  Stage_File f = Make_Stage_File(h, objects);
  auto wall = [&art](int line, int column) {
    if (line < 0 || line >= static_cast<int>(art.size())) return true;
    const std::string& row = art[static_cast<size_t>(line)];
    if (column < 0 || column >= static_cast<int>(row.size())) return true;
    const char ch = row[static_cast<size_t>(column)];
    return ch == '#' || ch == '-' || ch == '|' || ch == '+';
  };
  for (int r = 0; r < h.Rows; ++r)
    for (int c = 0; c < h.Cols; ++c) {
      const bool walls[4] = {wall(2 * r, 2 * c + 1), wall(2 * r + 2, 2 * c + 1), wall(2 * r + 1, 2 * c),
                             wall(2 * r + 1, 2 * c + 2)};
      for (int d = 0; d < 4; ++d)
        if (walls[d]) f.Lines[static_cast<size_t>(Wall_Line_Number(h, r, c, d))].Line = 1;
    }
  Apply_Walls(h, f.Lines, f.Blocks);
  return f;
}

// The stage of `art`, `units` design units a cell, a target time of `time`
// seconds, and every object slot empty.
inline Stage_File Draw_Stage(const std::vector<std::string>& art, int units = 60, int time = 30) {
  return Art_Stage_File(art, units, time, kMaxMazeObjects);
}

// Object slot `slot` set to `type` on `cell`, with its view origin and a warp's
// landing cell; the list grows to hold the slot.
inline void Place_Object(Stage_File& f, int slot, int type, int cell, engine::Vec2 camera = {}, int warp = 0) {
  if (slot >= static_cast<int>(f.Objects.size())) {
    const size_t old = f.Objects.size();
    f.Objects.resize(static_cast<size_t>(slot + 1));
    for (size_t i = old; i < f.Objects.size(); ++i) f.Objects[i].Block = -1;
  }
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

// The maze model's and the stage's play tests draw on smaller cells and fewer slots.
namespace play_test {

constexpr int kCellUnits = 50;  // design units per cell of a fixture maze

// The stage of a drawing: walls, `objects` slots not placed, a target time of
// 60 s and `cell_units` a cell.
inline Stage_File Draw_Maze(const std::vector<std::string>& art, int objects = 4, int cell_units = kCellUnits) {
  return Art_Stage_File(art, cell_units, 60, objects);
}

// Places object `index` (growing the list when needed).
inline void Place(Stage_File& file, int index, int type, int cell, engine::Vec2 camera = {}, int warp_block = 0) {
  Place_Object(file, index, type, cell, camera, warp_block);
}

inline int Cell(const Stage_File& f, int column, int row) { return column + row * f.Header.Cols; }

// A comb: the top row is a corridor of crossings, each column drops to a dead end.
//   cells  0  1  2  3  4
//          5  6  7  8  9
//         10 11 12 13 14
inline const std::vector<std::string> kComb = {
    "###########",
    "#.........#",
    "#.#.#.#.#.#",
    "#.#.#.#.#.#",
    "#.#.#.#.#.#",
    "#.#.#.#.#.#",
    "###########",
};

// One winding corridor from the dead end at cell 0 to the dead end at cell 3:
// right, down, left, down, right, up.
inline const std::vector<std::string> kZigzag = {
    "#########",
    "#.....#.#",
    "#####.#.#",
    "#.....#.#",
    "#.#####.#",
    "#.......#",
    "#########",
};

}  // namespace play_test
