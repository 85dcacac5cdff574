// The automatic maze generator: a spanning tree grown by loop-erased random
// walks (each walk starts at a random free cell and ends on a joined one).
// The walk keeps its path in the cells' Auto_Direction bytes, so a cell left a
// second time simply forgets the loop it closed.
#include <algorithm>
#include <cstdlib>

#include "editor/game_tool.h"
#include "engine/log.h"

namespace {
// The three walls a carved cell closes, by the direction it leaves in; the
// wall ahead stays as it is.
constexpr int kCarveWalls[4][3] = {{DIR_LEFT, DIR_RIGHT, DIR_DOWN},
                                   {DIR_LEFT, DIR_RIGHT, DIR_UP},
                                   {DIR_UP, DIR_DOWN, DIR_RIGHT},
                                   {DIR_UP, DIR_DOWN, DIR_LEFT}};
}  // namespace

void Game_Tool::Reset_Auto_Direction() {
  for (Block_Info& b : Blocks) b.Auto_Direction = kNoAutoDirection;
}

Block_Info* Game_Tool::Get_Random_Block(unsigned char state) {
  if (Block_Total <= 0) return nullptr;
  int start = static_cast<int>(lrand48() % Block_Total);
  for (int i = start; i < Block_Total; ++i)
    if (Blocks[static_cast<size_t>(i)].State == state) return &Blocks[static_cast<size_t>(i)];
  for (int i = 0; i < Block_Total; ++i)
    if (Blocks[static_cast<size_t>(i)].State == state) return &Blocks[static_cast<size_t>(i)];
  return nullptr;
}

// Breadth first through every cell that is not excluded, walls ignored (the
// walk ignores them too); stops at the first joined cell.
bool Game_Tool::Reaches_Joined(const Block_Info* start) {
  if (!start) return false;
  if (++Seen_Stamp == 0) {
    std::fill(Seen_Mark.begin(), Seen_Mark.end(), 0);
    Seen_Stamp = 1;
  }
  int head = 0, tail = 0;
  Queue[static_cast<size_t>(tail++)] = start->s_Block_Index;
  Seen_Mark[static_cast<size_t>(start->s_Block_Index)] = Seen_Stamp;
  while (head < tail) {
    Block_Info* cell = &Blocks[static_cast<size_t>(Queue[static_cast<size_t>(head++)])];
    if (cell->State == BLOCK_JOINED) return true;
    for (int d = 0; d < 4; ++d) {
      Block_Info* next = Get_Direction_Block(cell, d);
      if (!next || next->State == BLOCK_EXCLUDED) continue;
      int& mark = Seen_Mark[static_cast<size_t>(next->s_Block_Index)];
      if (mark == Seen_Stamp) continue;
      mark = Seen_Stamp;
      Queue[static_cast<size_t>(tail++)] = next->s_Block_Index;
    }
  }
  return false;
}

// One breadth-first pass out of every joined cell at once.
bool Game_Tool::Every_Free_Cell_Reaches_Joined() {
  if (++Seen_Stamp == 0) {
    std::fill(Seen_Mark.begin(), Seen_Mark.end(), 0);
    Seen_Stamp = 1;
  }
  int head = 0, tail = 0;
  for (int i = 0; i < Block_Total; ++i)
    if (Blocks[static_cast<size_t>(i)].State == BLOCK_JOINED) {
      Queue[static_cast<size_t>(tail++)] = i;
      Seen_Mark[static_cast<size_t>(i)] = Seen_Stamp;
    }
  while (head < tail) {
    Block_Info* cell = &Blocks[static_cast<size_t>(Queue[static_cast<size_t>(head++)])];
    for (int d = 0; d < 4; ++d) {
      Block_Info* next = Get_Direction_Block(cell, d);
      if (!next || next->State == BLOCK_EXCLUDED) continue;
      int& mark = Seen_Mark[static_cast<size_t>(next->s_Block_Index)];
      if (mark == Seen_Stamp) continue;
      mark = Seen_Stamp;
      Queue[static_cast<size_t>(tail++)] = next->s_Block_Index;
    }
  }
  for (int i = 0; i < Block_Total; ++i)
    if (Blocks[static_cast<size_t>(i)].State == BLOCK_FREE && Seen_Mark[static_cast<size_t>(i)] != Seen_Stamp) {
      engine::log("===>> Game_Tool::Callback_Auto : free cell %d can reach no joined cell; nothing generated", i);
      return false;
    }
  return true;
}

void Game_Tool::Walk(Block_Info* first) {
  Block_Info* cell = first;
  while (cell->State != BLOCK_JOINED) {
    int d;
    Block_Info* next;
    do {
      d = static_cast<int>(lrand48() % 4);
      next = Get_Direction_Block(cell, d);
    } while (!next || next->State == BLOCK_EXCLUDED);
    cell->Auto_Direction = static_cast<uint8_t>(d);
    cell = next;
  }
}

void Game_Tool::Carve(Block_Info* first) {
  Block_Info* cell = first;
  for (;;) {
    int d = cell->Auto_Direction;
    for (int wall : kCarveWalls[d]) {
      Block_Info* beyond = Get_Direction_Block(cell, wall);
      if (beyond && beyond->State == BLOCK_JOINED) continue;
      cell->Line_Change(wall, 1);
    }
    cell->State = BLOCK_JOINED;
    Block_Info* next = Get_Direction_Block(cell, d);
    if (next->State == BLOCK_JOINED) {
      // The branch joins the maze through the last cell's way ahead.
      cell->Line_Change(d, 0);
      return;
    }
    cell = next;
  }
}

int Game_Tool::Maze_Auto() {
  if (Block_Total <= 0) {
    engine::log("===>> Maze_Auto : the grid has no cell; refused");
    return kAutoRefused;
  }
  Reset_Auto_Direction();
  Block_Info* first = Get_Random_Block(BLOCK_FREE);
  if (!first) {
    engine::log("===>> Maze_Auto Finish!!");
    return 0;
  }
  // A walk that can never meet a joined cell would never end.
  if (!Reaches_Joined(first)) {
    engine::log("===>> Maze_Auto : free cell %d can reach no joined cell; refused", first->s_Block_Index);
    return kAutoRefused;
  }
  Walk(first);
  Carve(first);
  return 1;
}

void Game_Tool::Callback_Auto(engine::Node*) {
  if (Block_Total <= 0) {
    engine::log("===>> Game_Tool::Callback_Auto : the grid has no cell; nothing generated");
    Auto_Branches = kAutoRefused;
    return;
  }
  if (!Every_Free_Cell_Reaches_Joined()) {
    Auto_Branches = kAutoRefused;
    return;
  }
  int calls = 0, result;
  do {
    result = Maze_Auto();
    ++calls;
  } while (result == 1);
  Auto_Branches = result == kAutoRefused ? kAutoRefused : calls - 1;
  engine::log("===>> Game_Tool::Callback_Auto   만든 길 %d개", calls - 1);
}
