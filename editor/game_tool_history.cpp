// Undo and redo over every edit of the stage: each edit (a stroke, a tap, a
// button such as "자동", a settings popup applied) is one step. A step keeps
// the whole editable stage as it was before the edit (header, cell states,
// walls, paint, objects: a few kilobytes), so any edit, however it was made,
// comes back whole.
#include <cstddef>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "engine/log.h"

bool Game_Tool::Edit_Snapshot::operator==(const Edit_Snapshot& o) const {
  auto same_header = [](const Map_Info& a, const Map_Info& b) {
    return a.Width == b.Width && a.Height == b.Height && a.Rotation == b.Rotation && a.Reserved == b.Reserved &&
           a.Cols == b.Cols && a.Rows == b.Rows && a.Time == b.Time;
  };
  if (!same_header(Header, o.Header) || Cols != o.Cols || Rows != o.Rows || State != o.State || On != o.On ||
      Fill != o.Fill)
    return false;
  for (size_t i = 0; i < Objects.size(); ++i) {
    const Object_Info& a = Objects[i];
    const Object_Info& b = o.Objects[i];
    if (a.Type != b.Type || a.Block != b.Block || a.Camera_Pos.x != b.Camera_Pos.x ||
        a.Camera_Pos.y != b.Camera_Pos.y || a.Warp_Block != b.Warp_Block)
      return false;
  }
  return true;
}

Game_Tool::Edit_Snapshot Game_Tool::Take_Snapshot() const {
  Edit_Snapshot s;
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
    Object_Info& to = s.Objects[static_cast<size_t>(i)];
    to.Type = from.Type;
    to.Block = from.Block;
    to.Camera_Pos = from.Camera_Pos;
    to.Warp_Block = from.Warp_Block;
  }
  return s;
}

void Game_Tool::Restore_Snapshot(const Edit_Snapshot& s) {
  Map_Info& h = *G.Info.Get_MAP_INFO();
  // The grid of the step first, then its records, then everything shown again.
  h = s.Header;
  h.Cols = s.Cols;
  h.Rows = s.Rows;
  Reset_Map();
  Create_Maze();
  for (int i = 0; i < Block_Total && i < static_cast<int>(s.State.size()); ++i) {
    Blocks[static_cast<size_t>(i)].State = s.State[static_cast<size_t>(i)];
    Blocks[static_cast<size_t>(i)].Fill = s.Fill[static_cast<size_t>(i)];
  }
  for (int i = 0; i < Line_Total && i < static_cast<int>(s.On.size()); ++i) Lines[static_cast<size_t>(i)].On = s.On[static_cast<size_t>(i)];
  for (int i = 0; i < kObjectCapacity; ++i) {
    Object_Info& to = Objects[static_cast<size_t>(i)];
    const Object_Info& from = s.Objects[static_cast<size_t>(i)];
    to.Type = from.Type;
    to.Block = from.Block;
    to.Camera_Pos = from.Camera_Pos;
    to.Warp_Block = from.Warp_Block;
  }
  h = s.Header;
  Create_Maze();
  Clear_Fault_Cells();
  Refresh(true);
  Show_Stage_Label();
}

void Game_Tool::Edit_Begin() {
  if (!Pending_Edit) Pending_Edit = std::make_unique<Edit_Snapshot>(Take_Snapshot());
}

void Game_Tool::Edit_End() {
  if (!Pending_Edit) return;
  std::unique_ptr<Edit_Snapshot> before = std::move(Pending_Edit);
  if (*before == Take_Snapshot()) return;
  Undo_Steps.push_back(std::move(*before));
  if (Undo_Steps.size() > static_cast<size_t>(kUndoSteps)) Undo_Steps.pop_front();
  Redo_Steps.clear();
  Clear_Fault_Cells();
  Show_Stage_Label();
}

void Game_Tool::Clear_History() {
  Pending_Edit.reset();
  Undo_Steps.clear();
  Redo_Steps.clear();
}

bool Game_Tool::Undo() {
  Edit_End();
  if (Undo_Steps.empty()) return false;
  Redo_Steps.push_back(Take_Snapshot());
  Edit_Snapshot step = std::move(Undo_Steps.back());
  Undo_Steps.pop_back();
  Restore_Snapshot(step);
  engine::log("===>> Game_Tool : undone (%d more to undo, %d to redo)", static_cast<int>(Undo_Steps.size()),
              static_cast<int>(Redo_Steps.size()));
  return true;
}

bool Game_Tool::Redo() {
  Edit_End();
  if (Redo_Steps.empty()) return false;
  Undo_Steps.push_back(Take_Snapshot());
  Edit_Snapshot step = std::move(Redo_Steps.back());
  Redo_Steps.pop_back();
  Restore_Snapshot(step);
  engine::log("===>> Game_Tool : redone (%d to undo, %d more to redo)", static_cast<int>(Undo_Steps.size()),
              static_cast<int>(Redo_Steps.size()));
  return true;
}

void Game_Tool::Callback_Undo(engine::Node*) {
  if (Run) Undo();
}

void Game_Tool::Callback_Redo(engine::Node*) {
  if (Run) Redo();
}
