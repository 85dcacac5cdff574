// A new size from the settings popup keeps what it can: a new width or
// height alone keeps every wall, mark, paint and object; new cell counts keep
// each cell that is still in the grid (same column and row) with its walls,
// state and paint, and each object standing on such a cell.
#include <algorithm>
#include <cstdio>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/message_box.h"

namespace {
// Wall_Line for a grid of any size.
int Line_Of(int cols, int rows, int column, int row, int wall) {
  switch (wall) {
    case DIR_LEFT: return column + row * (cols + 1);
    case DIR_RIGHT: return column + 1 + row * (cols + 1);
    case DIR_UP: return (cols + 1) * rows + row + column * (rows + 1);
    default: return (cols + 1) * rows + row + 1 + column * (rows + 1);
  }
}
}  // namespace

bool Game_Tool::Has_Drawing() const {
  for (int i = 0; i < Line_Total; ++i)
    if (Lines[static_cast<size_t>(i)].On) return true;
  for (int i = 0; i < Block_Total; ++i)
    if (Blocks[static_cast<size_t>(i)].State != BLOCK_FREE || Blocks[static_cast<size_t>(i)].Fill) return true;
  for (const Object_Info& o : Objects)
    if (o.Block >= 0) return true;
  return false;
}

void Game_Tool::Resize_Grid() {
  const Map_Info& h = *G.Info.Get_MAP_INFO();
  const int old_cols = Grid_Cols, old_rows = Grid_Rows;
  if (h.Cols == old_cols && h.Rows == old_rows) {
    Create_Maze();
    return;
  }
  const Edit_Snapshot before = Take_Snapshot();
  Reset_Map();
  Clear_Fills();
  Create_Maze();
  const int cols = Grid_Cols, rows = Grid_Rows;
  int kept = 0;
  for (int r = 0; r < rows && r < old_rows; ++r)
    for (int c = 0; c < cols && c < old_cols; ++c) {
      Block_Info& b = Blocks[static_cast<size_t>(c + r * cols)];
      const size_t old = static_cast<size_t>(c + r * old_cols);
      b.State = before.State[old];
      b.Fill = before.Fill[old];
      for (int wall = 0; wall < 4; ++wall)
        Lines[static_cast<size_t>(Line_Of(cols, rows, c, r, wall))].On =
            before.On[static_cast<size_t>(Line_Of(old_cols, old_rows, c, r, wall))];
      ++kept;
    }
  // An old cell number in the new grid, or -1 when the cell is gone.
  auto moved = [&](int cell) {
    if (cell < 0 || old_cols <= 0 || cell >= old_cols * old_rows) return -1;
    const int c = cell % old_cols, r = cell / old_cols;
    return c < cols && r < rows ? c + r * cols : -1;
  };
  int objects_dropped = 0;
  for (int i = 0; i < kObjectCapacity; ++i) {
    const Object_Info& was = before.Objects[static_cast<size_t>(i)];
    Object_Info& o = Objects[static_cast<size_t>(i)];
    o.Type = was.Type;
    o.Camera_Pos = was.Camera_Pos;
    o.Block = moved(was.Block);
    o.Warp_Block = was.Type == OBJECT_WARP ? std::max(moved(was.Warp_Block), 0) : was.Warp_Block;
    if (was.Block >= 0 && o.Block < 0) {
      ++objects_dropped;
      o.Reset();
      o.Type = i == 0 ? OBJECT_ENTRANCE : OBJECT_ESCAPE;
    }
  }
  Create_Maze();
  const int cells_dropped = old_cols * old_rows - kept;
  engine::log("===>> Game_Tool : grid %d x %d -> %d x %d; %d cells kept, %d dropped, %d objects dropped", old_cols,
              old_rows, cols, rows, kept, cells_dropped, objects_dropped);
  if (cells_dropped > 0 || objects_dropped > 0) {
    char text[300];
    std::snprintf(text, sizeof text, Editor_Text(TEXT_SIZE_DROPPED), cells_dropped, objects_dropped);
    if (engine::Director* d = engine::Director::getInstance()) d->getMessageBox().show(text, Editor_Tr(Popup_Make_Stage::kTitle));
  }
}
