// Undo and redo on the editor's screen: the steps are the model's
// (editor/model/edit_history.h); here the stage is taken from the grid's
// records and put back into them.
#include <cstddef>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "engine/log.h"

Edit_Stage Game_Tool::Take_Snapshot() const {
  Edit_Stage s;
  s.Header = *G.Info.Get_MAP_INFO();
  s.Cols = Grid_Cols;
  s.Rows = Grid_Rows;
  s.State.resize(static_cast<size_t>(Block_Total));
  s.Fill.resize(static_cast<size_t>(Block_Total));
  for (int i = 0; i < Block_Total; ++i) {
    s.State[static_cast<size_t>(i)] = Blocks[static_cast<size_t>(i)].State;
    s.Fill[static_cast<size_t>(i)] = Blocks[static_cast<size_t>(i)].Fill;
  }
  s.On.resize(static_cast<size_t>(Line_Total));
  for (int i = 0; i < Line_Total; ++i) s.On[static_cast<size_t>(i)] = Lines[static_cast<size_t>(i)].On;
  for (int i = 0; i < kObjectCapacity; ++i) {
    const Object_Info& from = Objects[static_cast<size_t>(i)];
    Edit_Object& to = s.Objects[static_cast<size_t>(i)];
    to.Type = from.Type;
    to.Block = from.Block;
    to.Camera_Pos = from.Camera_Pos;
    to.Warp_Block = from.Warp_Block;
  }
  return s;
}

void Game_Tool::Apply_Records(const Edit_Stage& s) {
  for (int i = 0; i < Block_Total && i < static_cast<int>(s.State.size()); ++i) {
    Blocks[static_cast<size_t>(i)].State = s.State[static_cast<size_t>(i)];
    Blocks[static_cast<size_t>(i)].Fill = s.Fill[static_cast<size_t>(i)];
  }
  for (int i = 0; i < Line_Total && i < static_cast<int>(s.On.size()); ++i) Lines[static_cast<size_t>(i)].On = s.On[static_cast<size_t>(i)];
  for (int i = 0; i < kObjectCapacity; ++i) {
    Object_Info& to = Objects[static_cast<size_t>(i)];
    const Edit_Object& from = s.Objects[static_cast<size_t>(i)];
    to.Type = from.Type;
    to.Block = from.Block;
    to.Camera_Pos = from.Camera_Pos;
    to.Warp_Block = from.Warp_Block;
  }
}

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
