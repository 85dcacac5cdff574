// The two corridor rules that decide where a run goes straight on, bends or
// stops, shared by the hint search (Way_Info), the hint drawing and the
// character. A run never asks the player at a cell that is a straight piece of
// corridor or a bend; it stops at crossings, dead ends and exits.
#pragma once

#include "maze/model/maze_cells.h"
#include "maze/model/maze_grid.h"

// Results of Corridor_One_Way besides a direction (0-3).
constexpr int kWayCrossing = -1;  // more than one way on
constexpr int kWayDeadEnd = -10;  // no way on

// The two side directions of travel direction d: up and down have left (2) then
// right (3), left and right have top (0) then bottom (1).
constexpr int First_Side(int d) { return d < 2 ? DIR_LEFT : DIR_UP; }
constexpr int Second_Side(int d) { return d < 2 ? DIR_RIGHT : DIR_DOWN; }

// Steps (column, row) one cell in direction d. A step that would leave the
// grid keeps the coordinate at the edge; returns the direction of the edge that
// held it, or -1 when the step stayed inside.
inline int Corridor_Step(const Map_Info& map, int d, int& column, int& row) {
  switch (d) {
    case DIR_UP:
      if (row < 1) return DIR_UP;
      --row;
      return -1;
    case DIR_DOWN:
      if (row + 1 > map.Rows - 1) return DIR_DOWN;
      ++row;
      return -1;
    case DIR_LEFT:
      if (column < 1) return DIR_LEFT;
      --column;
      return -1;
    case DIR_RIGHT:
      if (column + 1 > map.Cols - 1) return DIR_RIGHT;
      ++column;
      return -1;
    default:
      return -1;
  }
}

// Rule 1: null (go on) when the cell is a straight piece of corridor for
// travel in direction d (ahead open, both sides walled), or when d is not a
// direction or the cell lies outside the grid; otherwise the cell (decide here).
inline Maze_Block* Corridor_Stop_Check(Maze_Grid& grid, int d, int column, int row) {
  const Map_Info& map = grid.Get_Header();
  if (d < 0 || d > 3 || column < 0 || column >= map.Cols || row < 0 || row >= map.Rows) return nullptr;
  Maze_Block* cell = grid.Get_Block(column + row * map.Cols);
  if (!cell) return nullptr;
  bool straight = cell->Line[d].Line == 0 && cell->Line[First_Side(d)].Line == 1 &&
                  cell->Line[Second_Side(d)].Line == 1;
  return straight ? nullptr : cell;
}

// Rule 2, for a cell where rule 1 said decide: the one direction a bend takes
// (ahead walled, exactly one side open), kWayDeadEnd (all three walled) or
// kWayCrossing (anything else). A null cell is a dead end.
inline int Corridor_One_Way(const Maze_Block* cell, int d) {
  if (!cell || d < 0 || d > 3) return kWayDeadEnd;
  if (cell->Line[d].Line != 1) return kWayCrossing;
  const int first = First_Side(d), second = Second_Side(d);
  const bool first_open = cell->Line[first].Line == 0, second_open = cell->Line[second].Line == 0;
  if (first_open == second_open) return first_open ? kWayCrossing : kWayDeadEnd;
  return first_open ? first : second;
}

// Both rules at once, for the walks that ask them at every step: the
// direction a run entering `cell` in direction d leaves it by (straight on or
// round its one bend), or kWayCrossing / kWayDeadEnd where the run ends.
// Answers exactly as Corridor_Stop_Check followed by Corridor_One_Way.
int Corridor_Next(const Maze_Block& cell, int d);

// The most steps one corridor walk may take: a walk that goes on longer can
// only be circling (a ring corridor, or an open outer wall that holds the walk
// at the edge), so it is ended there as a dead end.
namespace corridor_detail {
// The answer for a cell whose walls are the bits of `walls` (bit i: wall i).
constexpr int Rule(int walls, int d) {
  const int first = First_Side(d), second = Second_Side(d);
  const bool ahead_open = !(walls >> d & 1), first_open = !(walls >> first & 1), second_open = !(walls >> second & 1);
  if (ahead_open) return !first_open && !second_open ? d : kWayCrossing;
  if (first_open != second_open) return first_open ? first : second;
  return first_open ? kWayCrossing : kWayDeadEnd;
}

struct Table {
  int8_t next[4][16] = {};
  constexpr Table() {
    for (int d = 0; d < 4; ++d)
      for (int walls = 0; walls < 16; ++walls) next[d][walls] = static_cast<int8_t>(Rule(walls, d));
  }
};
inline constexpr Table kTable{};
}  // namespace corridor_detail

// One step of a walk by cell index, from a cell whose walk-map word is
// `code` (Maze_Grid::Get_Walk_Map); a step out of the grid stays where it is.
inline int Corridor_Step_Index(int index, int d, int code, int cols) {
  if (code & (Maze_Grid::kWalkEdge << d)) return index;
  return index + (d == DIR_UP ? -cols : d == DIR_DOWN ? cols : d == DIR_LEFT ? -1 : 1);
}

// The same from a cell's walls as bits (bit d: wall d), as the grid's walk map holds them.
inline int Corridor_Next_Walls(int walls, int d) { return corridor_detail::kTable.next[d & 3][walls & 15]; }

inline int Corridor_Next(const Maze_Block& cell, int d) {
  const int walls = (cell.Line[0].Line == 1) | (cell.Line[1].Line == 1) << 1 | (cell.Line[2].Line == 1) << 2 |
                    (cell.Line[3].Line == 1) << 3;
  return Corridor_Next_Walls(walls, d);
}

inline int Corridor_Step_Limit(const Map_Info& map) {
  const int cells = map.Cols > 0 && map.Rows > 0 ? map.Cols * map.Rows : 0;
  // Every (cell, direction) pair once, and one more step to notice the repeat.
  return cells * 4 + 1;
}
