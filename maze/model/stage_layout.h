// Where a stage lies on the screen and what its opening reveals: the grid's
// place and the character's pace, the wall strips the screen draws, which of
// them the opening fades in batch by batch, and how long that takes. The
// screen builds its sprites from these; a run of the stage without a screen
// takes the same times from them.
#pragma once

#include <vector>

#include "engine/types.h"
#include "maze/model/character_walk.h"
#include "maze/model/maze_grid.h"
#include "maze/model/play_costs.h"

// A wall strip is this thick, design units, and half a thickness longer at either end.
constexpr float kWallThickness = 3.5f;
// The grid's centre lies this far below the screen's centre.
constexpr float kMazeDrop = 140;
// The opening fades the walls in the view in batches this far apart; the
// walls fall into about this many batches.
constexpr float kRevealStep = 0.1f;
constexpr int kRevealBatches = 20;

// The grid's top left corner on a screen of `width` x `height`, and its cells'
// size; the walk view is the design area about the screen's centre.
Walk_Geometry Stage_Walk_Geometry(const Map_Info& map, float width, float height);
// The character's speed in design units a second (0 for a grid without columns).
float Stage_Walk_Speed(const Map_Info& map);

// One strip of wall: its anchor, its position and its size, as its sprite has them.
struct Wall_Strip {
  engine::Vec2 Anchor;
  engine::Vec2 Position;
  float Width = 0, Height = 0;
  // Where it lies, as its sprite's bounding box does.
  engine::Rect Box() const;
};

// Walls in runs: one strip per run of neighbouring cells that have the wall.
// Vertical strips first (the left walls of each column, then the right walls
// of the last), then horizontal ones (the top walls of each row, then the
// bottom walls of the last). The grid's top left corner is (left, top).
std::vector<Wall_Strip> Maze_Wall_Strips(const Maze_Grid& grid, float left, float top);

// The opening's reveal: the batch (1, 2, ...) each strip fades in with, taken
// in `order` (indices into `strips`), 0 for a strip outside `view`; and the
// seconds until the last batch is in. A full batch is about a twentieth of
// all the strips.
struct Wall_Reveal {
  std::vector<int> Batch;
  int Batches = 1;  // batches that start a sound after them, the last included
  float Seconds = kRevealStep;
};
Wall_Reveal Plan_Wall_Reveal(const std::vector<Wall_Strip>& strips, const std::vector<int>& order,
                             const engine::Rect& view);
