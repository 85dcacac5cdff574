// One node of the hint search tree: a corridor walked from its parent's end
// cell, what lies at its end, and the corridors that leave from there.
#pragma once

#include <memory>
#include <vector>

#include "maze/model/maze_cells.h"

class Maze_Grid;
class Way_Info;
class Way_Info_Pool;

// Children go back to their tree's pool instead of the heap (see Way_Info_Pool).
struct Way_Info_Deleter {
  void operator()(Way_Info* node) const;
};

// The result of one corridor walk.
struct Find_Road_Info {
  int Distance = 0;      // steps walked, the last one included
  int Type = 1;          // how the corridor ended: 0 dead end, 1 exit, 2 crossing
  int Direction = -1;    // direction of travel at the end
  int Block_Index = 0;   // the cell where the walk ended
};

// How a node's corridor ends (Way_Info::Type).
enum Way_End_Type { WAY_DEAD_END = 0, WAY_EXIT = 1, WAY_CROSSING = 2 };
// Distance marks written over a finished node.
constexpr int kWayNowhere = -1;   // leads to no exit
constexpr int kWayAtExit = -10;   // ends on an exit

class Way_Info {
 public:
  Way_Info() = default;
  explicit Way_Info(Maze_Grid* grid, Way_Info_Pool* pool = nullptr) : Grid_(grid), Pool_(pool) {}
  ~Way_Info();
  Way_Info(const Way_Info&) = delete;
  Way_Info& operator=(const Way_Info&) = delete;

  void Set_Grid(Maze_Grid* grid) { Grid_ = grid; }
  Maze_Grid* Get_Grid() const { return Grid_; }
  // Where this node's children come from and go back to; null: the heap.
  void Set_Pool(Way_Info_Pool* pool) { Pool_ = pool; }
  Way_Info_Pool* Get_Pool() const { return Pool_; }
  void Set_Parents(Way_Info* parent) { Parents = parent; }
  Way_Info* Get_Parents() const { return Parents; }
  void Set_Road(bool road) { Road = road; }
  bool Get_Road() const { return Road; }
  void Set_Type(int type) { Type = type; }
  int Get_Type() const { return Type; }
  void Set_Direction(int direction) { Direction = direction; }
  int Get_Direction() const { return Direction; }
  void Set_Distance(int distance) { Distance = distance; }
  int Get_Distance() const { return Distance; }
  // Also sets the column (Block_Row) and the row (Block_Col) of the cell.
  void Set_Block_Index(int index);
  int Get_Block_Index() const { return Block_Index; }
  int Get_Block_Row() const { return Block_Row; }  // the cell's column
  int Get_Block_Col() const { return Block_Col; }  // the cell's row

  // Creates the child in slot `direction` (with this node's grid and pool) unless one is there.
  Way_Info* Add_Way_Info(int direction);
  // Deletes the child in that slot with its whole subtree.
  void Del_Way_Info(int direction);
  Way_Info* Get_Way_Info(int direction) const {
    return direction >= 0 && direction < 4 ? Way[direction].get() : nullptr;
  }
  // Forgets the parent and deletes the four children with their subtrees.
  void Reset();

  // The corridor rules (see maze/model/corridor.h) on this node's grid.
  Maze_Block* Path_Stop_CHK(int direction, int column, int row) const;
  int Path_Find_One_Way(const Maze_Block* cell, int direction) const;
  // Walks one corridor from (column, row) in `direction`: straight on and
  // round bends, ending on an exit, at a dead end or at a crossing.
  Find_Road_Info Find_Road(int direction, int column, int row) const;

 private:
  Maze_Grid* Grid_ = nullptr;
  Way_Info_Pool* Pool_ = nullptr;
  Way_Info* Parents = nullptr;
  bool Road = false;
  int Type = -1;
  int Direction = 0;
  int Distance = 0;
  int Block_Index = 0;
  int Block_Row = 0;
  int Block_Col = 0;
  std::unique_ptr<Way_Info, Way_Info_Deleter> Way[4];

  friend class Way_Info_Pool;
  void Renew(Maze_Grid* grid, Way_Info_Pool* pool);
};

// Every hint deletes the last tree and grows one of about the same size; the
// nodes it frees are kept here for the next one. Owned by the hint search.
class Way_Info_Pool {
 public:
  Way_Info_Pool() = default;
  ~Way_Info_Pool();
  Way_Info_Pool(const Way_Info_Pool&) = delete;
  Way_Info_Pool& operator=(const Way_Info_Pool&) = delete;
  // A node as new, on `grid`, whose children come from this pool.
  Way_Info* Take(Maze_Grid* grid);
  // Takes a node back, deleting its subtree into the pool first.
  void Give(Way_Info* node);

 private:
  std::vector<Way_Info*> Spare;
};
