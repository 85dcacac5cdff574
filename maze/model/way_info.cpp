/*
 * Grows and recycles the nodes of a search tree whose branches are corridor walks. Find_Road walks
 * by table: the direction of travel and the cell's walk code pick an entry that holds both the
 * next direction and the index offset. Deleting a child through its unique_ptr hands the whole
 * subtree back to the pool it came from, so a pool must outlive the trees built from it.
 */
#include "maze/model/way_info.h"

#include "engine/log.h"
#include "maze/model/corridor.h"
#include "maze/model/maze_grid.h"

Way_Info::~Way_Info() { Reset(); }

void Way_Info::Set_Block_Index(int index) {
  Block_Index = index;
  const int header_cols = Grid_ ? Grid_->Get_Header().Cols : 0;
  // A missing or empty grid counts as one column wide, which avoids a division by zero. With 10
  // columns, index 37 gives Block_Col 3 and Block_Row 7.
  const int cols = header_cols > 0 ? header_cols : 1;
  Block_Col = index / cols;
  Block_Row = index - Block_Col * cols;
}

// A node from the pool has no parent and no children left.
void Way_Info::Renew(Maze_Grid* grid, Way_Info_Pool* pool) {
  Grid_ = grid;
  Pool_ = pool;
  Road = false;
  Type = -1;
  Direction = 0;
  Distance = 0;
  Block_Index = Block_Row = Block_Col = 0;
}

Way_Info* Way_Info::Add_Way_Info(int direction) {
  if (direction < 0 || direction > 3) return nullptr;
  if (!Way[direction]) {
    Way[direction].reset(Pool_ ? Pool_->Take(Grid_) : new Way_Info(Grid_));
  }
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
  if (!Grid_) return nullptr;
  return Corridor_Stop_Check(*Grid_, direction, column, row);
}

int Way_Info::Path_Find_One_Way(const Maze_Block* cell, int direction) const {
  return Corridor_One_Way(cell, direction);
}

Find_Road_Info Way_Info::Find_Road(int direction, int column, int row) const {
  Find_Road_Info info;
  const Map_Info no_grid{};
  const Map_Info& map = Grid_ ? Grid_->Get_Header() : no_grid;
  const int cols = map.Cols, rows = map.Rows;
  const uint16_t* walk = Grid_ ? Grid_->Get_Walk_Map() : nullptr;
  // This answer keeps Distance at 0, while a corridor really walked counts at least 1. Its index
  // may lie off the grid.
  if (!walk || direction < 0 || direction > 3 || column < 0 || column >= cols || row < 0 || row >= rows) {
    info.Type = WAY_DEAD_END;
    info.Direction = direction;
    info.Block_Index = column + row * cols;
    return info;
  }
  const int limit = Corridor_Step_Limit(map);
  const int32_t* steps = Grid_->Get_Walk_Steps();
  int d = direction, index = column + row * cols;
  // The first step goes the given way, walled or not; the later ones go the
  // way the corridor rules give for the cell just entered.
  if (!(walk[index] & (Maze_Grid::kWalkEdge << d))) index += d == DIR_UP ? -cols : d == DIR_DOWN ? cols : d == DIR_LEFT ? -1 : 1;
  for (;;) {
    const int code = walk[index];
    ++info.Distance;
    // Tested before the step limit, so an exit reached on the last allowed step still counts as an
    // exit.
    if ((code & Maze_Grid::kWalkObject) && Grid_->Find_Object(index)) {
      info.Type = WAY_EXIT;
      break;
    }
    if (info.Distance >= limit) {
      engine::log("===>> Find_Road : the corridor circles; ended at cell %d", index);
      info.Type = WAY_DEAD_END;
      break;
    }
    // The entry's low byte is the next direction, signed so that a negative value ends the walk;
    // the rest is the offset. With 10 columns, a step up is -10 * 256 + 0 = -2560, and -2560 >> 8
    // gives -10 again.
    const int32_t step = steps[d * 256 + (code & 0xFF)];
    const int n = static_cast<int8_t>(step & 0xFF);
    if (n < 0) {
      info.Type = n == kWayDeadEnd ? WAY_DEAD_END : WAY_CROSSING;
      break;
    }
    d = n;
    index += step >> 8;
  }
  info.Direction = d;
  info.Block_Index = index;
  return info;
}

void Way_Info_Deleter::operator()(Way_Info* node) const {
  if (Way_Info_Pool* pool = node->Get_Pool())
    pool->Give(node);
  else
    delete node;
}

Way_Info_Pool::~Way_Info_Pool() {
  for (Way_Info* node : Spare) delete node;
}

Way_Info* Way_Info_Pool::Take(Maze_Grid* grid) {
  if (Spare.empty()) return new Way_Info(grid, this);
  Way_Info* node = Spare.back();
  Spare.pop_back();
  node->Renew(grid, this);
  return node;
}

// The subtree is taken apart breadth first, without recursion.
void Way_Info_Pool::Give(Way_Info* node) {
  // Starting at the old size leaves the nodes already spare alone. The vector doubles as the queue
  // and may reallocate while growing, hence the index instead of an iterator.
  size_t i = Spare.size();
  Spare.push_back(node);
  for (; i < Spare.size(); ++i) {
    Way_Info* n = Spare[i];
    n->Parents = nullptr;
    // The slots are emptied with release(), since reset() would run the deleter and enter Give
    // again for each child.
    for (auto& child : n->Way)
      if (child) Spare.push_back(child.release());
  }
}
