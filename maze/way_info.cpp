/*
 * Holds a tree of ways through the maze, up to four children to a node, one for each direction,
 * and walks a corridor from a cell to where it ends. Map comes from the global G.Info, while the
 * cells and objects are read through the stage pointer, which each child inherits. The wall rules
 * sit in the Corridor functions; the walk here only moves the position and sorts the end into
 * exit, crossing or dead end.
 */
#include "maze/way_info.h"

#include "app/globals.h"
#include "engine/log.h"
#include "maze/corridor.h"
#include "maze/stage.h"

Way_Info::Way_Info() : Map(G.Info.Get_MAP_INFO()) {}

Way_Info::Way_Info(Stage* stage) : Map(G.Info.Get_MAP_INFO()), Stage_(stage) {}

Way_Info::~Way_Info() { Reset(); }

// Block_Row takes the remainder and Block_Col the quotient: with 5 columns, index 13 gives 3 and
// 2. A column count below 1 counts as 1, which keeps the division defined.
void Way_Info::Set_Block_Index(int index) {
  Block_Index = index;
  int cols = Map->Cols > 0 ? Map->Cols : 1;
  Block_Row = index % cols;
  Block_Col = index / cols;
}

Way_Info* Way_Info::Add_Way_Info(int direction) {
  if (direction < 0 || direction > 3) return nullptr;
  // An existing child is handed back as it is, so a repeated call keeps the subtree below it.
  if (!Way[direction]) Way[direction] = std::make_unique<Way_Info>(Stage_);
  return Way[direction].get();
}

void Way_Info::Del_Way_Info(int direction) {
  if (direction < 0 || direction > 3) return;
  Way[direction].reset();
}

void Way_Info::Reset() {
  Parents = nullptr;
  for (auto& child : Way) child.reset();
}

Maze_Block* Way_Info::Path_Stop_CHK(int direction, int column, int row) const {
  if (!Stage_) return nullptr;
  return Corridor_Stop_Check(*Stage_, *Map, direction, column, row);
}

int Way_Info::Path_Find_One_Way(const Maze_Block* cell, int direction) const {
  return Corridor_One_Way(cell, direction);
}

// The step comes before any test, so the starting cell is never the answer and Distance is at
// least 1.
Find_Road_Info Way_Info::Find_Road(int direction, int column, int row) const {
  Find_Road_Info info;
  const int cols = Map->Cols, rows = Map->Rows;
  if (!Stage_ || direction < 0 || direction > 3) {
    info.Type = WAY_DEAD_END;
    info.Direction = direction;
    info.Block_Index = column + row * cols;
    return info;
  }
  static constexpr int kStepColumn[4] = {0, 0, -1, 1}, kStepRow[4] = {-1, 1, 0, 0};
  const int limit = Corridor_Step_Limit(*Map);
  const uint8_t* walk = Stage_->Get_Walk_Map();
  const int total = Stage_->Get_MAZE_BLOCK_Total();
  int d = direction;
  for (;;) {
    // One step; a step out of the grid keeps the coordinate at the edge.
    const int next_column = column + kStepColumn[d], next_row = row + kStepRow[d];
    column = next_column >= 0 && next_column < cols ? next_column : column;
    row = next_row >= 0 && next_row < rows ? next_row : row;
    ++info.Distance;
    const int index = column + row * cols;
    const int code = index < total ? walk[index] : 0;
    // Objects are tested before the step limit and the walls, so an exit reached on the very last
    // step still counts as one.
    if ((code & Stage::kWalkObject) && Stage_->Find_MAZE_OBJECT(index)) {
      info.Type = WAY_EXIT;
      break;
    }
    // Without this limit a corridor that closes on itself would never end the loop.
    if (info.Distance >= limit) {
      engine::log("===>> Find_Road : the corridor circles; ended at cell %d", index);
      info.Type = WAY_DEAD_END;
      break;
    }
    if (index >= total) continue;  // no such cell: go on
    const int n = Corridor_Next_Walls(code, d);
    if (n >= 0) {
      d = n;
      continue;
    }
    info.Type = n == kWayDeadEnd ? WAY_DEAD_END : WAY_CROSSING;
    break;
  }
  // Direction is the heading on arrival, which differs from the one asked for once the corridor
  // has bent.
  info.Direction = d;
  info.Block_Index = column + row * cols;
  return info;
}
