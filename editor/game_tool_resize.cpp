// A new size from the settings popup keeps what it can: a new width or
// height alone keeps every wall, mark, paint and object; new cell counts keep
// what the model's rule keeps (Resize_Edit_Stage), and the designer is told
// what was dropped.
#include <cstdio>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/message_box.h"

void Game_Tool::Resize_Grid() {
  const Map_Info& h = *G.Info.Get_MAP_INFO();
  const int old_cols = Grid.Cols, old_rows = Grid.Rows;
  if (h.Cols == old_cols && h.Rows == old_rows) {
    Create_Maze();
    return;
  }
  const Edit_Resize resized = Resize_Edit_Stage(Take_Snapshot(), h);
  Reset_Map();
  Clear_Fills();
  Create_Maze();
  Apply_Records(resized.Stage);
  Create_Maze();
  const int cols = Grid.Cols, rows = Grid.Rows, kept = resized.Cells_Kept;
  const int cells_dropped = resized.Cells_Dropped, objects_dropped = resized.Objects_Dropped;
  engine::log("===>> Game_Tool : grid %d x %d -> %d x %d; %d cells kept, %d dropped, %d objects dropped", old_cols,
              old_rows, cols, rows, kept, cells_dropped, objects_dropped);
  if (cells_dropped > 0 || objects_dropped > 0) {
    char text[300];
    std::snprintf(text, sizeof text, Editor_Text(TEXT_SIZE_DROPPED), cells_dropped, objects_dropped);
    if (engine::Director* d = engine::Director::getInstance()) d->getMessageBox().show(text, Editor_Tr(Popup_Make_Stage::kTitle));
  }
}
