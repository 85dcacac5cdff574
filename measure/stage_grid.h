// The grid of a parsed stage under the game's corridor rules, as the stage
// checks and the measure walk it: cell neighbours, open walls, the live exit
// on a cell, where a corridor bends or stops, and one swipe's run from a stop
// to the cell where it ends.
//
// Plain C++ on the stage as the game's reader returned it (walls applied);
// the caller has checked that the cells match the header's grid.
#pragma once

#include <vector>

#include "maze/model/stage_file.h"

// How one swipe ends.
struct Grid_Run {
  // NONE: the swipe cannot be played (a wall ahead, an open outer wall, the
  // view edge, a ring corridor); HALT: the character stops at a crossing or a
  // dead end; EXIT: it reaches a live exit.
  enum Kind { NONE, HALT, EXIT } Kind = NONE;
  int Cell = -1;     // where the run ends
  int Object = -1;   // the exit reached
  int Steps = 0;     // cells walked
  int Arrival = -1;  // direction of travel into the last cell
};

class Stage_Grid {
 public:
  explicit Stage_Grid(const Stage_File& file)
      : File(file), Header(file.Header), Cells(static_cast<int>(file.Blocks.size())) {}

  // The cell next to `cell` in direction d, or -1 off the grid.
  int Neighbour(int cell, int d) const;
  bool Open(int cell, int d) const { return File.Blocks[static_cast<size_t>(cell)].Line[d].Line == 0; }
  bool Valid(int cell) const { return cell >= 0 && cell < Cells; }
  bool Excluded(int cell) const { return File.Blocks[static_cast<size_t>(cell)].Block_Flag != 0; }
  // The first live exit standing on the cell, as the game looks it up (exits
  // in `used`, one bit a slot, are spent); -1 none.
  int Exit_At(int cell, unsigned used) const;

  // Where a run entering `cell` in direction d goes on: d itself along a
  // straight piece of corridor, the one open side at a bend, kStop where the
  // character stops (a crossing or a dead end).
  static constexpr int kStop = -1;
  int Next_Direction(int cell, int d) const;

  // The run a swipe in direction d from `start` makes in the view of origin
  // `view`: only cells lying wholly inside the view are walked. `path`, when
  // given, receives the cells stepped onto, in order.
  Grid_Run Run(int start, int d, engine::Vec2 view, unsigned used, std::vector<int>* path = nullptr) const;

  const Stage_File& File;
  const Map_Info& Header;
  const int Cells;
};
