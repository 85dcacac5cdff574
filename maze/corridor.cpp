/*
 * Decides from a cell's walls and the travel direction whether a run goes on, turns or ends. A
 * walk moves with Corridor_Step, asks Corridor_Stop_Check about the cell it landed on, and only
 * when that returns a cell asks Corridor_One_Way for the turn or the reason to end. Nothing is
 * remembered between calls; the caller keeps column, row and direction.
 */
#include "maze/corridor.h"

#include "maze/stage.h"

int Corridor_Step(const Map_Info& map, int d, int& column, int& row) {
  switch (d) {
    case DIR_UP:
      if (row - 1 < 0) return DIR_UP;
      --row;
      return -1;
    case DIR_DOWN:
      if (row + 1 > map.Rows - 1) return DIR_DOWN;
      ++row;
      return -1;
    case DIR_LEFT:
      if (column - 1 < 0) return DIR_LEFT;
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

Maze_Block* Corridor_Stop_Check(Stage& stage, const Map_Info& map, int d, int column, int row) {
  if (d < 0 || d > 3) return nullptr;
  if (column < 0 || column >= map.Cols || row < 0 || row >= map.Rows) return nullptr;
  Maze_Block* cell = stage.Get_MAZE_BLOCK(column + row * map.Cols);
  if (!cell) return nullptr;
  // For d = 3 (right) this needs wall 3 open and walls 0 and 1 standing; one side opening is
  // enough to make the cell a decision.
  bool straight = cell->Line[d].Line == 0 && cell->Line[First_Side(d)].Line == 1 &&
                  cell->Line[Second_Side(d)].Line == 1;
  return straight ? nullptr : cell;
}

int Corridor_One_Way(const Maze_Block* cell, int d) {
  if (!cell || d < 0 || d > 3) return kWayDeadEnd;
  if (cell->Line[d].Line != 1) return kWayCrossing;
  int first = First_Side(d), second = Second_Side(d);
  bool first_open = cell->Line[first].Line == 0, second_open = cell->Line[second].Line == 0;
  if (!first_open && second_open) return second;
  if (first_open && !second_open) return first;
  if (!first_open && !second_open) return kWayDeadEnd;
  return kWayCrossing;
}

int Corridor_Step_Limit(const Map_Info& map) {
  // A 12 x 12 map has 144 cells, so the limit is 577 steps.
  int cells = map.Cols > 0 && map.Rows > 0 ? map.Cols * map.Rows : 0;
  // Every (cell, direction) pair once, and one more step to notice the repeat.
  return cells * 4 + 1;
}
