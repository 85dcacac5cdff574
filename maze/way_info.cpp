#include "maze/way_info.h"

#include "app/globals.h"
#include "engine/log.h"
#include "maze/corridor.h"
#include "maze/stage.h"

Way_Info::Way_Info() : Map(G.Info.Get_MAP_INFO()) {}

Way_Info::Way_Info(Stage* stage) : Map(G.Info.Get_MAP_INFO()), Stage_(stage) {}

Way_Info::~Way_Info() { Reset(); }

void Way_Info::Set_Block_Index(int index) {
  Block_Index = index;
  int cols = Map->Cols > 0 ? Map->Cols : 1;
  Block_Row = index % cols;
  Block_Col = index / cols;
}

Way_Info* Way_Info::Add_Way_Info(int direction) {
  if (direction < 0 || direction > 3) return nullptr;
  if (!Way[direction]) Way[direction] = std::make_unique<Way_Info>(Stage_);
  return Way[direction].get();
}

void Way_Info::Del_Way_Info(int direction) {
  if (direction < 0 || direction > 3) return;
  Way[direction].reset();
}

Way_Info* Way_Info::Get_Way_Info(int direction) const {
  if (direction < 0 || direction > 3) return nullptr;
  return Way[direction].get();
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

Find_Road_Info Way_Info::Find_Road(int direction, int column, int row) const {
  Find_Road_Info info;
  int d = direction, last = direction;
  const int limit = Corridor_Step_Limit(*Map);
  bool going = Stage_ != nullptr && d >= 0 && d <= 3;
  if (!going) info.Type = WAY_DEAD_END;
  while (going) {
    Corridor_Step(*Map, d, column, row);
    ++info.Distance;
    int index = column + row * Map->Cols;
    if (Stage_->Find_MAZE_OBJECT(index)) {
      info.Type = WAY_EXIT;
      break;
    }
    if (info.Distance >= limit) {
      engine::log("===>> Find_Road : the corridor from (%d, %d) circles; ended at cell %d", column, row, index);
      info.Type = WAY_DEAD_END;
      break;
    }
    Maze_Block* stop = Path_Stop_CHK(d, column, row);
    if (!stop) continue;
    int n = Path_Find_One_Way(stop, d);
    if (n >= 0) {
      d = last = n;
    } else {
      info.Type = n == kWayDeadEnd ? WAY_DEAD_END : WAY_CROSSING;
      break;
    }
  }
  info.Direction = last;
  info.Block_Index = column + row * Map->Cols;
  return info;
}
