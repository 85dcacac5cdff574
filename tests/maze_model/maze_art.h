// Fixture mazes drawn as text, for the model's tests and the stage screen's.
//
// A maze is drawn on a grid of (2 x Rows + 1) lines of (2 x Cols + 1)
// characters: cells sit at odd line and column numbers, the characters
// between them are their walls ('#', '-', '|' or '+' is a wall, anything else
// open; corners are ignored). A 3 x 2 maze whose cell 0 opens downwards:
//   "#######",
//   "#.....#",
//   "#.#####",
//   "#.#...#",
//   "#######",
#pragma once

#include <string>
#include <vector>

#include "maze/model/stage_file_writer.h"

namespace play_test {

constexpr int kCellUnits = 50;  // design units per cell of a fixture maze

// The stage of a drawing: walls, no objects placed (all Block -1), Width and
// Height of kCellUnits a cell unless `cell_units` says otherwise.
Stage_File Draw_Maze(const std::vector<std::string>& art, int objects = 4, int cell_units = kCellUnits);

// Places object `index` (growing the list when needed).
void Place(Stage_File& file, int index, int type, int cell, engine::Vec2 camera = {}, int warp_block = 0);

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
