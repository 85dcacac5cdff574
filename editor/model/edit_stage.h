// The stage as the editor edits it, without the screen: the header, each
// cell's mark and paint, each wall line, the ten object slots. A value of it
// is what an undo step keeps and what a new grid size is worked out on.
//
// Lines are numbered as the stage file numbers them (Edit_Wall_Line); cells
// column + row * Cols.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "maze/model/maze_cells.h"

// Cell states as the editor's tools and the generator use them.
enum Block_State : uint8_t { BLOCK_FREE = 0, BLOCK_EXCLUDED = 1, BLOCK_JOINED = 2 };

// The largest grid the editor holds (Cols x Rows <= 1024) and its largest
// line count, (Cols + 1) x Rows + Cols x (Rows + 1), reached by 1 x 1024.
constexpr int kEditBlockCapacity = 1024;
constexpr int kEditLineCapacity = 3073;
// Object slots: 0 the entrance, 1 to 9 the exits.
constexpr int kEditObjects = 10;

// The line of wall `wall` of the cell at (column, row) in a grid of cols x
// rows: the vertical lines row by row (cols + 1 a row), then the horizontal
// lines column by column (rows + 1 a column).
constexpr int Edit_Wall_Line(int cols, int rows, int column, int row, int wall) {
  switch (wall) {
    case DIR_LEFT: return column + row * (cols + 1);
    case DIR_RIGHT: return column + 1 + row * (cols + 1);
    case DIR_UP: return (cols + 1) * rows + row + column * (rows + 1);
    default: return (cols + 1) * rows + row + 1 + column * (rows + 1);
  }
}

// Whether the header's grid fits the editor's capacities; `fault` says why not.
bool Edit_Grid_Fits(const Map_Info& header, std::string* fault = nullptr);

struct Edit_Object {
  uint8_t Type = OBJECT_NONE;  // 0 none, 1 entrance, 2 escape, 3 move, 4 warp
  int Block = -1;              // cell it stands on; -1 = not placed
  engine::Vec2 Camera_Pos;     // entrance: the start view; exit: the view taken on arrival
  int Warp_Block = 0;          // a warp's destination cell
  bool operator==(const Edit_Object& o) const {
    return Type == o.Type && Block == o.Block && Camera_Pos.x == o.Camera_Pos.x && Camera_Pos.y == o.Camera_Pos.y &&
           Warp_Block == o.Warp_Block;
  }
};

struct Edit_Stage {
  Map_Info Header;          // as the settings hold it (it may name another size than the grid)
  int Cols = 0, Rows = 0;   // the grid the records below are of
  std::vector<uint8_t> State, Fill;  // a cell's Block_State and paint (1: solid in the game)
  std::vector<uint8_t> On;           // a line: 1 wall, 0 open
  std::array<Edit_Object, kEditObjects> Objects;

  bool operator==(const Edit_Stage& o) const;
  bool operator!=(const Edit_Stage& o) const { return !(*this == o); }
};

// A stage moved onto a grid of another size.
struct Edit_Resize {
  Edit_Stage Stage;
  int Cells_Kept = 0;
  int Cells_Dropped = 0;
  int Objects_Dropped = 0;  // placed objects whose cell is gone
};

// `before` on the grid of `header` (an empty grid when it does not fit): each
// cell still in the grid (same column and row) keeps its state, paint and
// four walls, each object standing on such a cell keeps it, and a warp's
// destination that is gone becomes cell 0. An object whose cell is gone is
// taken off, its slot back to an unplaced entrance (slot 0) or escape.
// Everything else starts clear.
Edit_Resize Resize_Edit_Stage(const Edit_Stage& before, const Map_Info& header);
