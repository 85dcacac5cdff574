// What the stage checks and the measure take from play: the view the
// character may walk in, and the clock's costs of a run (maze/model/play_costs.h).
//
// Geometry is the design area's: the view of origin (X, Y) lets the character
// move inside X..X + 720 across and Y..Y + 1000 up (the part below the HUD),
// with the maze centred across and 140 units below the middle.
#pragma once

#include "maze/model/maze_cells.h"
#include "maze/model/play_costs.h"

// The design-area rectangle of one cell (left, bottom, right, top) in maze space.
struct Cell_Box {
  float Left, Bottom, Right, Top;
};
Cell_Box Stage_Cell_Box(const Map_Info& header, int cell);
// Whether the whole cell lies inside the view of origin `camera`.
bool Cell_In_View(const Map_Info& header, int cell, engine::Vec2 camera);
