/*
 * Tests whether a grid fits the editor, compares stages field by field, and carries a stage over
 * to a grid of another size. Resizing rebuilds each record, because cell and line numbers both
 * depend on the grid's size.
 */
#include "editor/model/edit_stage.h"

#include <algorithm>
#include <cstdio>

bool Edit_Grid_Fits(const Map_Info& h, std::string* fault) {
  // Counted in 64 bits, so that huge header sizes cannot overflow before they are compared.
  const int64_t cells = int64_t{h.Cols} * h.Rows;
  const int64_t lines = (int64_t{h.Cols} + 1) * h.Rows + int64_t{h.Cols} * (int64_t{h.Rows} + 1);
  // The signs are tested on their own because two negative sides would give a positive cell count.
  if (h.Cols >= 0 && h.Rows >= 0 && cells <= kEditBlockCapacity && lines <= kEditLineCapacity) return true;
  if (fault) {
    char text[160];
    std::snprintf(text, sizeof text, "%d x %d cells do not fit %d cells and %d lines", h.Cols, h.Rows,
                  kEditBlockCapacity, kEditLineCapacity);
    *fault = text;
  }
  return false;
}

bool Edit_Stage::operator==(const Edit_Stage& o) const {
  const Map_Info &a = Header, &b = o.Header;
  return a.Width == b.Width && a.Height == b.Height && a.Rotation == b.Rotation && a.Reserved == b.Reserved &&
         a.Cols == b.Cols && a.Rows == b.Rows && a.Time == b.Time && Cols == o.Cols && Rows == o.Rows &&
         State == o.State && On == o.On && Fill == o.Fill && Objects == o.Objects;
}

Edit_Resize Resize_Edit_Stage(const Edit_Stage& before, const Map_Info& header) {
  Edit_Resize out;
  Edit_Stage& s = out.Stage;
  s.Header = header;
  if (Edit_Grid_Fits(header)) {
    s.Cols = header.Cols;
    s.Rows = header.Rows;
  }
  const int cols = s.Cols, rows = s.Rows, old_cols = before.Cols, old_rows = before.Rows;
  const size_t cells = static_cast<size_t>(cols * rows);
  s.State.assign(cells, BLOCK_FREE);
  s.Fill.assign(cells, 0);
  s.On.assign(static_cast<size_t>((cols + 1) * rows + cols * (rows + 1)), 0);
  for (int r = 0; r < rows && r < old_rows; ++r)
    for (int c = 0; c < cols && c < old_cols; ++c) {
      const size_t now = static_cast<size_t>(c + r * cols), old = static_cast<size_t>(c + r * old_cols);
      if (old < before.State.size()) s.State[now] = before.State[old];
      if (old < before.Fill.size()) s.Fill[now] = before.Fill[old];
      for (int wall = 0; wall < 4; ++wall) {
        const size_t from = static_cast<size_t>(Edit_Wall_Line(old_cols, old_rows, c, r, wall));
        if (from < before.On.size()) s.On[static_cast<size_t>(Edit_Wall_Line(cols, rows, c, r, wall))] = before.On[from];
      }
      ++out.Cells_Kept;
    }
  out.Cells_Dropped = old_cols * old_rows - out.Cells_Kept;
  // An old cell number in the new grid, or -1 when the cell is gone.
  auto moved = [&](int cell) {
    if (cell < 0 || old_cols <= 0 || cell >= old_cols * old_rows) return -1;
    // Cell 7 of a 5-wide grid is column 2, row 1, so it becomes cell 6 in a 4-wide one.
    const int c = cell % old_cols, r = cell / old_cols;
    return c < cols && r < rows ? c + r * cols : -1;
  };
  for (int i = 0; i < kEditObjects; ++i) {
    const Edit_Object& was = before.Objects[static_cast<size_t>(i)];
    Edit_Object& o = s.Objects[static_cast<size_t>(i)];
    o.Type = was.Type;
    o.Camera_Pos = was.Camera_Pos;
    o.Block = moved(was.Block);
    o.Warp_Block = was.Type == OBJECT_WARP ? std::max(moved(was.Warp_Block), 0) : was.Warp_Block;
    // An object that was never placed (-1) also has no cell now, but is not counted as dropped.
    if (was.Block >= 0 && o.Block < 0) {
      ++out.Objects_Dropped;
      o = Edit_Object();
      o.Type = i == 0 ? OBJECT_ENTRANCE : OBJECT_ESCAPE;
    }
  }
  return out;
}
