// The automatic maze generator: a spanning tree grown by loop-erased random
// walks (each walk starts at a random free cell and ends on a joined one).
// The walk keeps its path in the cells' Auto_Direction bytes, so a cell left a
// second time simply forgets the loop it closed.
//
// A run of "자동" prepares its tables once: each cell's four neighbours a walk
// may step to (excluded cells never change during a run), the cells' states
// and walk directions in small arrays beside the records (the walk touches one
// byte a step), and a bit set of the free cells. Directions are two bits of a
// draw, fifteen to a draw of lrand48 (uniform, as whole draws would be). A
// carved cell's record gets the direction its branch left it in; the
// directions of loops the walk erased stay in the walk's own array.
#include <algorithm>
#include <cstdlib>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "engine/log.h"

namespace {
// The three walls a carved cell closes, by the direction it leaves in; the
// wall ahead stays as it is.
constexpr int kCarveWalls[4][3] = {{DIR_LEFT, DIR_RIGHT, DIR_DOWN},
                                   {DIR_LEFT, DIR_RIGHT, DIR_UP},
                                   {DIR_UP, DIR_DOWN, DIR_RIGHT},
                                   {DIR_UP, DIR_DOWN, DIR_LEFT}};
constexpr int kDirectionsPerDraw = 15;  // lrand48 gives 31 random bits

int First_Bit_From(const std::vector<uint64_t>& bits, int from, int end) {
  for (int word = from / 64; word * 64 < end; ++word) {
    uint64_t w = bits[static_cast<size_t>(word)];
    if (word == from / 64) w &= ~uint64_t{0} << (from % 64);
    if (w) {
      int i = word * 64 + __builtin_ctzll(w);
      return i < end ? i : -1;
    }
  }
  return -1;
}
}  // namespace

void Game_Tool::Reset_Auto_Direction() {
  for (Block_Info& b : Blocks) b.Auto_Direction = kNoAutoDirection;
  std::fill(Auto_Way.begin(), Auto_Way.end(), kNoAutoDirection);
  Auto_Path.clear();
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

int Game_Tool::Random_Free_Cell() {
  int start = static_cast<int>(lrand48() % Block_Total);
  int cell = First_Bit_From(Auto_Free, start, Block_Total);
  return cell >= 0 ? cell : First_Bit_From(Auto_Free, 0, Block_Total);
}

int Game_Tool::Draw_Direction() {
  if (Directions_Left == 0) {
    Direction_Bits = static_cast<uint32_t>(lrand48());
    Directions_Left = kDirectionsPerDraw;
  }
  int d = static_cast<int>(Direction_Bits & 3);
  Direction_Bits >>= 2;
  --Directions_Left;
  return d;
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

// One breadth-first pass out of every joined cell at once, on the prepared table.
bool Game_Tool::Every_Free_Cell_Reaches_Joined() {
  if (++Seen_Stamp == 0) {
    std::fill(Seen_Mark.begin(), Seen_Mark.end(), 0);
    Seen_Stamp = 1;
  }
  int head = 0, tail = 0;
  for (int i = 0; i < Block_Total; ++i)
    if (Auto_State[static_cast<size_t>(i)] == BLOCK_JOINED) {
      Queue[static_cast<size_t>(tail++)] = i;
      Seen_Mark[static_cast<size_t>(i)] = Seen_Stamp;
    }
  while (head < tail) {
    const int cell = Queue[static_cast<size_t>(head++)];
    for (int d = 0; d < 4; ++d) {
      const int next = Auto_Next[static_cast<size_t>(4 * cell + d)];
      if (next < 0 || Seen_Mark[static_cast<size_t>(next)] == Seen_Stamp) continue;
      Seen_Mark[static_cast<size_t>(next)] = Seen_Stamp;
      Queue[static_cast<size_t>(tail++)] = next;
    }
  }
  for (int i = 0; i < Block_Total; ++i)
    if (Auto_State[static_cast<size_t>(i)] == BLOCK_FREE && Seen_Mark[static_cast<size_t>(i)] != Seen_Stamp) {
      engine::log("===>> Game_Tool::Callback_Auto : free cell %d can reach no joined cell; nothing generated", i);
      return false;
    }
  return true;
}

void Game_Tool::Auto_Prepare() {
  const int cols = G.Info.Get_MAP_INFO()->Cols;
  std::fill(Auto_Free.begin(), Auto_Free.end(), 0);
  for (int i = 0; i < Block_Total; ++i) {
    const Block_Info& b = Blocks[static_cast<size_t>(i)];
    const int step[4] = {b.Y > 0 ? i - cols : -1, i + cols < Block_Total ? i + cols : -1, b.X > 0 ? i - 1 : -1,
                         b.X + 1 < cols ? i + 1 : -1};
    for (int d = 0; d < 4; ++d)
      Auto_Next[static_cast<size_t>(4 * i + d)] = static_cast<int16_t>(
          step[d] >= 0 && Blocks[static_cast<size_t>(step[d])].State != BLOCK_EXCLUDED ? step[d] : -1);
    Auto_State[static_cast<size_t>(i)] = b.State;
    if (b.State == BLOCK_FREE) Auto_Free[static_cast<size_t>(i / 64)] |= uint64_t{1} << (i % 64);
  }
  Reset_Auto_Direction();
  Directions_Left = 0;
}

void Game_Tool::Walk(int first) {
  const int16_t* next = Auto_Next.data();
  const uint8_t* state = Auto_State.data();
  uint8_t* way = Auto_Way.data();
  int cell = first;
  while (state[cell] != BLOCK_JOINED) {
    int d;
    do d = Draw_Direction();
    while (next[4 * cell + d] < 0);
    way[cell] = static_cast<uint8_t>(d);
    cell = next[4 * cell + d];
  }
}

// The border and excluded cells are not in the neighbour table: their walls are closed too.
void Game_Tool::Carve(int first) {
  const int16_t* next = Auto_Next.data();
  uint8_t* state = Auto_State.data();
  int cell = first;
  for (;;) {
    Block_Info& b = Blocks[static_cast<size_t>(cell)];
    int d = Auto_Way[static_cast<size_t>(cell)];
    b.Auto_Direction = static_cast<uint8_t>(d);
    Auto_Path.push_back(static_cast<int16_t>(cell));
    for (int wall : kCarveWalls[d]) {
      int beyond = next[4 * cell + wall];
      if (beyond >= 0 && state[beyond] == BLOCK_JOINED) continue;
      b.Line_Change(wall, 1);
    }
    state[cell] = b.State = BLOCK_JOINED;
    Auto_Free[static_cast<size_t>(cell / 64)] &= ~(uint64_t{1} << (cell % 64));
    int ahead = next[4 * cell + d];
    if (state[ahead] == BLOCK_JOINED) {
      // The branch joins the maze through the last cell's way ahead.
      b.Line_Change(d, 0);
      return;
    }
    cell = ahead;
  }
}

int Game_Tool::Auto_Branch(bool check) {
  for (int16_t cell : Auto_Path) Blocks[static_cast<size_t>(cell)].Auto_Direction = kNoAutoDirection;
  Auto_Path.clear();
  int first = Random_Free_Cell();
  if (first < 0) {
    engine::log("===>> Maze_Auto Finish!!");
    return 0;
  }
  // A walk that can never meet a joined cell would never end.
  if (check && !Reaches_Joined(&Blocks[static_cast<size_t>(first)])) {
    engine::log("===>> Maze_Auto : free cell %d can reach no joined cell; refused", first);
    return kAutoRefused;
  }
  Walk(first);
  Carve(first);
  return 1;
}

int Game_Tool::Maze_Auto() {
  if (Block_Total <= 0) {
    engine::log("===>> Maze_Auto : the grid has no cell; refused");
    return kAutoRefused;
  }
  Auto_Prepare();
  return Auto_Branch(true);
}

void Game_Tool::Callback_Auto(engine::Node*) {
  if (Block_Total <= 0) {
    engine::log("===>> Game_Tool::Callback_Auto : the grid has no cell; nothing generated");
    Auto_Branches = kAutoRefused;
    return;
  }
  // Joined cells only ever grow, so once every free cell reaches one, every walk ends.
  Auto_Prepare();
  if (!Every_Free_Cell_Reaches_Joined()) {
    Auto_Branches = kAutoRefused;
    return;
  }
  int calls = 0;
  while (Auto_Branch(false) == 1) ++calls;
  Auto_Branches = calls;
  engine::log("===>> Game_Tool::Callback_Auto   만든 길 %d개", calls);
}
