// The automatic maze generator: a spanning tree grown by loop-erased random
// walks (each walk starts at a random free cell and ends on a joined one).
// The walk keeps its path in the cell each cell was last left for, so a cell
// left a second time simply forgets the loop it closed.
//
// A run prepares its tables once, since excluded cells never change during a
// run: for each cell the directions a walk may step in, the cells' states and
// where the walk last left each for, in small arrays beside the records (the
// walk touches a few bytes a step and finds a neighbour by adding the step),
// and a bit set of the free cells. One Maze_Auto carves its branch into the records at once;
// "자동" marks the cells of each branch and settles every wall in one pass at
// the end (edit_auto_walls.cpp), which ends the same as carving branch by
// branch. The cells' own Auto_Direction is written only by a single
// Maze_Auto: a run to the end resets it anyway when it finds no free cell left.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "editor/model/auto_random.h"
#include "editor/model/edit_grid.h"
#include "engine/log.h"

namespace {
// The neighbour of a cell in direction d (0 up, 1 down, 2 left, 3 right) on a
// grid of `cols` columns, by adding to its number; whether the step stays in
// the grid is the step table's business.
struct Auto_Steps_Of {
  std::ptrdiff_t delta[4];
  explicit Auto_Steps_Of(int cols) : delta{-cols, cols, -1, 1} {}
  int operator()(int cell, int d) const { return static_cast<int>(cell + delta[d]); }
  std::ptrdiff_t operator()(std::ptrdiff_t cell, int d) const { return cell + delta[d]; }
};

// One bit for each of eight cell states that is free (zero): the zero bytes
// found without a branch (a byte's top bit stays clear only if it was zero),
// then the eight top bits gathered into one byte.
uint64_t Free_Bits_Of_Eight(const uint8_t* states) {
  uint64_t x;
  std::memcpy(&x, states, sizeof x);
  const uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
  const uint64_t zero = ~(((x & low7) + low7) | x) & ~low7;
  return ((zero >> 7) * 0x0102040810204080ULL) >> 56;
}
}  // namespace

static_assert(kEditBlockCapacity / 64 < 32, "one summary bit a word of free cells, and one for none");

void Edit_Grid::Reset_Auto_Direction() {
  for (Block_Info& b : Blocks) b.Auto_Direction = kNoAutoDirection;
  std::fill(Auto_Next.begin(), Auto_Next.end(), int16_t{-1});
}

int Edit_Grid::Auto_Way(int cell) const {
  const int step = Auto_Next[static_cast<size_t>(cell)] - cell;
  // Up and down first: on a grid one column wide, -1 and +1 are up and down.
  return step == -Cols ? DIR_UP : step == Cols ? DIR_DOWN : step == -1 ? DIR_LEFT : DIR_RIGHT;
}

Block_Info* Edit_Grid::Get_Random_Block(unsigned char state) {
  if (Block_Total <= 0) return nullptr;
  int start = Auto_Random::Below(Block_Total);
  for (int i = start; i < Block_Total; ++i)
    if (Blocks[static_cast<size_t>(i)].State == state) return &Blocks[static_cast<size_t>(i)];
  for (int i = 0; i < Block_Total; ++i)
    if (Blocks[static_cast<size_t>(i)].State == state) return &Blocks[static_cast<size_t>(i)];
  return nullptr;
}

// Get_Random_Block(BLOCK_FREE) on the bit set: the word of the start, then
// the first word after it with a free cell (from the summary of non-empty
// words), else the first such word from the top. Chosen without a branch:
// which case holds is as good as random. A last word that is always empty
// stands for "no word at all".
int Edit_Grid::Random_Free_Cell() {
  constexpr int kNoWord = kEditBlockCapacity / 64;
  const int start = Auto_Random::Below(Block_Total);
  const int word = start / 64;
  const uint64_t here = Auto_Free[static_cast<size_t>(word)] & (~uint64_t{0} << (start % 64));
  const uint32_t later = Auto_Words & ~((uint32_t{2} << word) - 1);
  const uint32_t words = (later ? later : Auto_Words) | uint32_t{1} << kNoWord;
  const int other = __builtin_ctz(words);
  const uint64_t bits = here ? here : Auto_Free[static_cast<size_t>(other)];
  const int base = here ? word : other;
  if (!bits) return -1;
  return base * 64 + __builtin_ctzll(bits);
}

void Edit_Grid::Auto_Prepare() {
  const int cols = Cols, total = Block_Total;
  uint8_t* state = Auto_State.data();
  Block_Info* blocks = Blocks.data();
  int excluded = 0, joined = 0;
  // Reset_Auto_Direction's work is done in the pass that reads the states.
  for (int i = 0; i < total; ++i) {
    Block_Info& b = blocks[i];
    b.Auto_Direction = kNoAutoDirection;
    const uint8_t st = b.State;
    state[i] = st;
    excluded += st == BLOCK_EXCLUDED;
    joined += st == BLOCK_JOINED;
  }
  for (int i = total; i < kEditBlockCapacity; ++i) blocks[i].Auto_Direction = kNoAutoDirection;
  Auto_Excluded = excluded;
  Auto_Joined = joined;
  std::fill(Auto_Next.begin(), Auto_Next.end(), int16_t{-1});
  std::fill(Auto_Carved.begin(), Auto_Carved.end(), kNotCarved);

  uint64_t* free = Auto_Free.data();
  Auto_Words = 0;
  std::fill(state + total, state + kEditBlockCapacity, BLOCK_EXCLUDED);  // never free
  for (int w = 0; w < kEditBlockCapacity / 64; ++w) {
    uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) bits |= Free_Bits_Of_Eight(state + w * 64 + 8 * k) << (8 * k);
    free[w] = bits;
    Auto_Words |= uint32_t{bits != 0} << w;
  }
  free[kEditBlockCapacity / 64] = 0;

  // A step is open towards a neighbour in the grid that is not excluded: the
  // cells' passability with a closed row above and below the grid, and the
  // steps off the left and right edges closed afterwards.
  uint8_t* pass = Auto_Scratch.data();
  std::fill(pass, pass + cols, 0);
  for (int i = 0; i < total; ++i) pass[cols + i] = state[i] != BLOCK_EXCLUDED;
  std::fill(pass + cols + total, pass + 2 * cols + total, 0);
  uint8_t* steps = Auto_Steps.data();
  for (int i = 0; i < total; ++i)
    steps[i] = static_cast<uint8_t>(pass[i] | pass[i + 2 * cols] << 1 | pass[cols + i - 1] << 2 |
                                    pass[cols + i + 1] << 3);
  for (int i = 0; i < total; i += cols) {
    steps[i] &= static_cast<uint8_t>(~(1u << DIR_LEFT));
    steps[i + cols - 1] &= static_cast<uint8_t>(~(1u << DIR_RIGHT));
  }
}

// Breadth first from `start` through every cell that is not excluded, walls
// ignored (the walk ignores them too); stops at the first joined cell.
bool Edit_Grid::Reaches_Joined(int start) {
  if (++Seen_Stamp == 0) {
    std::fill(Seen_Mark.begin(), Seen_Mark.end(), 0);
    Seen_Stamp = 1;
  }
  const Auto_Steps_Of step(Cols);
  int head = 0, tail = 0;
  Queue[static_cast<size_t>(tail++)] = start;
  Seen_Mark[static_cast<size_t>(start)] = Seen_Stamp;
  while (head < tail) {
    const int cell = Queue[static_cast<size_t>(head++)];
    if (Auto_State[static_cast<size_t>(cell)] == BLOCK_JOINED) return true;
    for (int d = 0; d < 4; ++d) {
      if (!(Auto_Steps[static_cast<size_t>(cell)] >> d & 1)) continue;
      const int next = step(cell, d);
      if (Seen_Mark[static_cast<size_t>(next)] == Seen_Stamp) continue;
      Seen_Mark[static_cast<size_t>(next)] = Seen_Stamp;
      Queue[static_cast<size_t>(tail++)] = next;
    }
  }
  return false;
}

// One breadth-first pass out of every joined cell at once. A whole grid with
// no excluded cell is all one piece: any joined cell will do.
bool Edit_Grid::Every_Free_Cell_Reaches_Joined() {
  if (Auto_Excluded == 0 && Auto_Joined > 0) return true;
  if (++Seen_Stamp == 0) {
    std::fill(Seen_Mark.begin(), Seen_Mark.end(), 0);
    Seen_Stamp = 1;
  }
  const Auto_Steps_Of step(Cols);
  int* seen = Seen_Mark.data();
  int* queue = Queue.data();
  int head = 0, tail = 0;
  for (int i = 0; i < Block_Total; ++i)
    if (Auto_State[static_cast<size_t>(i)] == BLOCK_JOINED) {
      queue[tail++] = i;
      seen[i] = Seen_Stamp;
    }
  while (head < tail) {
    const int cell = queue[head++];
    const unsigned open = Auto_Steps[static_cast<size_t>(cell)];
    for (int d = 0; d < 4; ++d) {
      if (!(open >> d & 1)) continue;
      const int next = step(cell, d);
      if (seen[next] == Seen_Stamp) continue;
      seen[next] = Seen_Stamp;
      queue[tail++] = next;
    }
  }
  for (int i = 0; i < Block_Total; ++i)
    if (Auto_State[static_cast<size_t>(i)] == BLOCK_FREE && seen[i] != Seen_Stamp) {
      engine::log("===>> Game_Tool::Callback_Auto : free cell %d can reach no joined cell; nothing generated", i);
      Auto_Unreached = i;
      return false;
    }
  return true;
}

// The hot loop of the generator: a draw, a step if the way is open, until a
// joined cell is reached. A draw that points at the border or an excluded
// cell is simply drawn again.
void Edit_Grid::Walk(int first) {
  const uint8_t* open = Auto_Steps.data();
  const uint8_t* state = Auto_State.data();
  int16_t* next = Auto_Next.data();
  const Auto_Steps_Of step(Cols);
  uint64_t bits = Auto_Random::Direction_Bits;
  std::ptrdiff_t cell = first;
  for (;;) {
    if (__builtin_expect(bits <= 1, 0)) bits = Auto_Random::Fresh_Directions();
    const uint64_t d = bits & 3;
    bits >>= 2;
    if (!(open[cell] >> d & 1)) continue;
    const std::ptrdiff_t ahead = step(cell, static_cast<int>(d));
    next[cell] = static_cast<int16_t>(ahead);
    cell = ahead;
    if (state[cell] == BLOCK_JOINED) break;
  }
  Auto_Random::Direction_Bits = bits;
}

void Edit_Grid::Take_Free(int cell) {
  uint64_t& word = Auto_Free[static_cast<size_t>(cell / 64)];
  word &= ~(uint64_t{1} << (cell % 64));
  if (word == 0) Auto_Words &= ~(uint32_t{1} << (cell / 64));
}

// Maze_Auto's carve, into the records at once: each cell of the branch opens
// its way ahead and turns on every other wall but the one back to the cell
// before it (a passage whatever walls were drawn there, so the branch is one
// corridor). The border and excluded cells are closed in the step table:
// their walls are turned on too.
void Edit_Grid::Carve(int first) {
  const Auto_Steps_Of step(Cols);
  int cell = first, back = -1;
  for (;;) {
    Block_Info& b = Blocks[static_cast<size_t>(cell)];
    const int d = Auto_Way(cell);
    b.Auto_Direction = static_cast<uint8_t>(d);
    for (int wall = 0; wall < 4; ++wall) {
      if (wall == d || wall == back) continue;
      b.Line_Change(wall, 1);
    }
    b.Line_Change(d, 0);
    Auto_State[static_cast<size_t>(cell)] = b.State = BLOCK_JOINED;
    Take_Free(cell);
    const int ahead = step(cell, d);
    // The branch joins the maze through the last cell's way ahead.
    if (Auto_State[static_cast<size_t>(ahead)] == BLOCK_JOINED) return;
    back = d ^ 1;  // up and down, left and right are pairs
    cell = ahead;
  }
}

int Edit_Grid::Tree_Root(int cell) {
  int16_t* parent = Auto_Parent.data();
  while (parent[cell] != cell) {
    parent[cell] = parent[parent[cell]];
    cell = parent[cell];
  }
  return cell;
}

// The cells joined before a run are part of the maze already, but nothing
// walled them: their sides on the border and towards excluded cells are
// turned on, and the passages among them that would close a loop are walled
// (the first found, in cell order, stays open). Joined cells that meet no
// loop and no border keep their walls.
void Edit_Grid::Close_Joined() {
  const int cols = Cols, total = Block_Total;
  const uint8_t* state = Auto_State.data();
  int16_t* parent = Auto_Parent.data();
  for (int i = 0; i < total; ++i) parent[i] = static_cast<int16_t>(i);
  for (int i = 0; i < total; ++i) {
    if (state[i] != BLOCK_JOINED) continue;
    Block_Info& b = Blocks[static_cast<size_t>(i)];
    const unsigned open = Auto_Steps[static_cast<size_t>(i)];
    for (int d = 0; d < 4; ++d)
      if (!(open >> d & 1) && b.Line[d]->On != 1) b.Line_Change(d, 1);
    for (int d : {DIR_DOWN, DIR_RIGHT}) {
      if (!(open >> d & 1) || b.Line[d]->On == 1) continue;
      const int next = d == DIR_DOWN ? i + cols : i + 1;
      if (state[next] != BLOCK_JOINED) continue;
      const int a = Tree_Root(i), c = Tree_Root(next);
      if (a == c)
        b.Line_Change(d, 1);
      else
        parent[a] = static_cast<int16_t>(c);
    }
  }
}

// "자동"'s carve: the cells join the walk's tables at once; the records take
// their states and walls from Settle_Walls.
void Edit_Grid::Mark_Branch(int first) {
  const int16_t* next = Auto_Next.data();
  uint8_t* state = Auto_State.data();
  uint8_t* carved = Auto_Carved.data();
  int cell = first;
  for (;;) {
    const int ahead = next[cell];
    state[cell] = BLOCK_JOINED;
    Take_Free(cell);
    if (state[ahead] == BLOCK_JOINED) {
      carved[cell] = kCarvedLast;
      return;
    }
    carved[cell] = kCarved;
    cell = ahead;
  }
}

bool Edit_Grid::Auto_Grid_Ready(const char* who) {
  if (Block_Total <= 0) {
    engine::log("===>> %s : the grid has no cell; nothing generated", who);
    return false;
  }
  // A stage loaded but not yet built (Load without Create_Maze) has cells
  // the tables of the built grid do not describe.
  if (Cols * Rows != Block_Total) {
    engine::log("===>> %s : the grid of %d cells is not built (%d x %d); nothing generated", who, Block_Total,
                Cols, Rows);
    return false;
  }
  return true;
}

int Edit_Grid::Maze_Auto() {
  if (!Auto_Grid_Ready("Maze_Auto")) return kAutoRefused;
  Auto_Prepare();
  const int first = Random_Free_Cell();
  if (first < 0) {
    // The last call closes the joined cells as a run to the end does.
    Close_Joined();
    engine::log("===>> Maze_Auto Finish!!");
    return 0;
  }
  // A walk that can never meet a joined cell would never end.
  if (!Reaches_Joined(first)) {
    engine::log("===>> Maze_Auto : free cell %d can reach no joined cell; refused", first);
    return kAutoRefused;
  }
  Close_Joined();
  Walk(first);
  Carve(first);
  return 1;
}

int Edit_Grid::Run_Auto() {
  Refusal = AUTO_DONE;
  if (!Auto_Grid_Ready("Game_Tool::Callback_Auto")) {
    Refusal = AUTO_NO_CELL;
    return Auto_Branches = kAutoRefused;
  }
  // Joined cells only ever grow, so once every free cell reaches one, every walk ends.
  Auto_Prepare();
  Auto_Unreached = -1;
  if (!Every_Free_Cell_Reaches_Joined()) {
    Refusal = Auto_Joined == 0 ? AUTO_NOTHING_JOINED : AUTO_UNREACHED;
    return Auto_Branches = kAutoRefused;
  }
  Close_Joined();
  int calls = 0;
  for (int first; (first = Random_Free_Cell()) >= 0; ++calls) {
    Walk(first);
    Mark_Branch(first);
  }
  engine::log("===>> Maze_Auto Finish!!");
  Settle_Walls();
  Auto_Branches = calls;
  engine::log("===>> Game_Tool::Callback_Auto   만든 길 %d개", calls);
  return calls;
}
