// The walls after a run of "자동", in one pass over the lines.
//
// Carving branch by branch opens the way from each new cell to the next one
// of its branch (the last cell's into the maze) and turns on every other wall
// of a new cell except the one back to the cell before it in its branch.
// Where that ends, for the line between cells a and b:
//   - a's walk left a towards b, or b's towards a: open;
//   - otherwise, when a or b was carved: a wall;
//   - neither carved: as it was (the cells joined before the run have had
//     their walls settled before it, see Close_Joined).
// A line on the border has a single cell and takes the same rule.
#include <cstddef>
#include <cstring>

#include "editor/model/edit_grid.h"

namespace {

enum Settle : uint8_t { kOpen = 0, kWall = 1, kAsItWas = 2 };

// A line's key: the near cell's part (low bits) or'ed with the far cell's.
//   bit 0 near carved, bit 1 near last of its branch, bit 2 near left towards far,
//   bit 3 far carved, bit 4 far last, bit 5 far left towards near,
//   bit 6 near joined, bit 7 far joined.
constexpr uint8_t Settle_Line(unsigned key) {
  const bool near_carved = key & 1, near_towards = key & 4;
  const bool far_carved = key & 8, far_towards = key & 32;
  if (near_towards || far_towards) return kOpen;
  if (near_carved || far_carved) return kWall;
  return kAsItWas;
}

// What a line's key does to its On and Opacity, as one mask to keep and one
// to set over the four bytes from On to Opacity: a load and a store a line
// and no branch (about half the lines change, in no order a guess could follow).
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "On is the low byte of the four");
static_assert(offsetof(Line_Info, Made) == offsetof(Line_Info, On) + 1 &&
                  offsetof(Line_Info, Visible) == offsetof(Line_Info, On) + 2 &&
                  offsetof(Line_Info, Opacity) == offsetof(Line_Info, On) + 3 && sizeof(bool) == 1,
              "On, Made, Visible and Opacity are four bytes in a row");

struct Line_Change_Bits {
  uint32_t keep, set;
};

constexpr uint32_t Line_Bytes(uint8_t on, uint8_t made, uint8_t visible, uint8_t opacity) {
  return uint32_t{on} | uint32_t{made} << 8 | uint32_t{visible} << 16 | uint32_t{opacity} << 24;
}

struct Settle_Table {
  Line_Change_Bits change[256];
  constexpr Settle_Table() : change() {
    for (unsigned key = 0; key < 256; ++key) {
      const uint8_t code = Settle_Line(key);
      change[key] = code == kAsItWas
                        ? Line_Change_Bits{Line_Bytes(0xFF, 0xFF, 0xFF, 0xFF), 0}
                        : Line_Change_Bits{Line_Bytes(0, 0xFF, 0xFF, 0),
                                           Line_Bytes(code, 0, 0, code == kWall ? kLineOpacityOn : kLineOpacityOff)};
    }
  }
};
constexpr Settle_Table kSettle;

inline void Settle(Line_Info& line, unsigned key) {
  const Line_Change_Bits& c = kSettle.change[key];
  uint32_t bytes;
  std::memcpy(&bytes, &line.On, sizeof bytes);
  bytes = (bytes & c.keep) | c.set;
  std::memcpy(&line.On, &bytes, sizeof bytes);
}

}  // namespace

void Edit_Grid::Settle_Walls() {
  const int cols = Cols, rows = Rows, total = Block_Total;
  const uint8_t* carved = Auto_Carved.data();
  const uint8_t* state = Auto_State.data();
  // Each cell's part in the key of its four lines: as the near cell (above
  // or left of the line) towards down and right, as the far one from up and left.
  uint8_t* near_down = Auto_Scratch.data();
  uint8_t* near_right = near_down + kEditBlockCapacity;
  uint8_t* far_up = near_right + kEditBlockCapacity;
  uint8_t* far_left = far_up + kEditBlockCapacity;
  // The records first take the states: the cells of the run are joined.
  for (int i = 0; i < total; ++i) Blocks[static_cast<size_t>(i)].State = state[i];
  const int16_t* next = Auto_Next.data();
  const int sideways = cols > 1;  // one column wide, +1 and -1 are down and up
  for (int i = 0; i < total; ++i) {
    const unsigned c = carved[i], carved_bit = c & 1, joined = state[i] == BLOCK_JOINED;
    const int to = next[i];
    const unsigned down = carved_bit & (to == i + cols), up = carved_bit & (to == i - cols);
    const unsigned right = carved_bit & sideways & (to == i + 1), left = carved_bit & sideways & (to == i - 1);
    near_down[i] = static_cast<uint8_t>(c | down << 2 | joined << 6);
    near_right[i] = static_cast<uint8_t>(c | right << 2 | joined << 6);
    far_up[i] = static_cast<uint8_t>((c | up << 2) << 3 | joined << 7);
    far_left[i] = static_cast<uint8_t>((c | left << 2) << 3 | joined << 7);
  }
  Line_Info* lines = Lines.data();
  // Vertical lines, row by row: the left border, the lines between, the right border.
  for (int row = 0; row < rows; ++row) {
    const int first = row * cols;
    Line_Info* line = lines + Wall_Line(0, row, DIR_LEFT);
    Settle(line[0], far_left[first]);
    for (int x = 1; x < cols; ++x) Settle(line[x], near_right[first + x - 1] | far_left[first + x]);
    Settle(line[cols], near_right[first + cols - 1]);
  }
  // Horizontal lines, column by column.
  for (int column = 0; column < cols; ++column) {
    Line_Info* line = lines + Wall_Line(column, 0, DIR_UP);
    Settle(line[0], far_up[column]);
    for (int y = 1; y < rows; ++y)
      Settle(line[y], near_down[column + (y - 1) * cols] | far_up[column + y * cols]);
    Settle(line[rows], near_down[column + (rows - 1) * cols]);
  }
}
