// Undo and redo on the editor's screen: the steps are the model's
// (editor/model/edit_history.h); here the stage is taken from the grid's
// records and put back into them.
#include <cstddef>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "engine/log.h"

Edit_Stage Game_Tool::Take_Snapshot() const { return Grid.Take(*G.Info.Get_MAP_INFO()); }

void Game_Tool::Apply_Records(const Edit_Stage& s) { Grid.Apply(s); }

void Game_Tool::Restore_Snapshot(const Edit_Stage& s) {
  Map_Info& h = *G.Info.Get_MAP_INFO();
  // The grid of the step first, then its records, then everything shown again.
  h = s.Header;
  h.Cols = s.Cols;
  h.Rows = s.Rows;
  Reset_Map();
  Create_Maze();
  Apply_Records(s);
  h = s.Header;
  Create_Maze();
  Clear_Fault_Cells();
  Refresh(true);
  Show_Stage_Label();
}

void Game_Tool::Edit_Begin() {
  if (!History.Editing()) History.Begin(Take_Snapshot());
}

void Game_Tool::Edit_End() {
  if (!History.Editing()) return;
  if (!History.End(Take_Snapshot())) return;
  Clear_Fault_Cells();
  Show_Stage_Label();
}

void Game_Tool::Clear_History() { History.Clear(); }

bool Game_Tool::Undo() {
  Edit_End();
  if (History.Undo_Steps() == 0) return false;
  Edit_Stage step;
  History.Undo(Take_Snapshot(), step);
  Restore_Snapshot(step);
  engine::log("===>> Game_Tool : undone (%d more to undo, %d to redo)", History.Undo_Steps(), History.Redo_Steps());
  return true;
}

bool Game_Tool::Redo() {
  Edit_End();
  if (History.Redo_Steps() == 0) return false;
  Edit_Stage step;
  History.Redo(Take_Snapshot(), step);
  Restore_Snapshot(step);
  engine::log("===>> Game_Tool : redone (%d to undo, %d more to redo)", History.Undo_Steps(), History.Redo_Steps());
  return true;
}

void Game_Tool::Callback_Undo(engine::Node*) {
  if (Run) Undo();
}

void Game_Tool::Callback_Redo(engine::Node*) {
  if (Run) Redo();
}
