// Undo and redo over the edits of a stage: each edit (a stroke, a tap, a
// button such as "자동", a settings popup applied) is one step, and a step
// keeps the whole editable stage as it was before the edit (a few
// kilobytes), so any edit, however it was made, comes back whole.
//
//   history.Begin(now);              // an edit starts
//   ... the edit ...
//   history.End(now);                // a step, when the stage changed
//   if (history.Undo(now, back)) restore(back);
#pragma once

#include <deque>
#include <memory>

#include "editor/model/edit_stage.h"

class Edit_History {
 public:
  // At least this many steps are kept; the oldest go first.
  static constexpr int kSteps = 200;

  // Whether an edit has begun and not ended.
  bool Editing() const { return Pending != nullptr; }
  // An edit starts from `before`. Nested starts keep the first.
  void Begin(const Edit_Stage& before);
  // The edit under way ends at `now`: true when it changed the stage and
  // became a step to undo (the steps to redo are dropped then).
  bool End(const Edit_Stage& now);
  // The stage one step back: `now` (after ending an edit under way) becomes
  // the step to redo and `to` receives what to restore. False when there is
  // nothing to undo; nothing changes then.
  bool Undo(const Edit_Stage& now, Edit_Stage& to);
  // The same forwards.
  bool Redo(const Edit_Stage& now, Edit_Stage& to);
  void Clear();

  int Undo_Steps() const { return static_cast<int>(Undo_List.size()); }
  int Redo_Steps() const { return static_cast<int>(Redo_List.size()); }

 private:
  bool Step(std::deque<Edit_Stage>& from, std::deque<Edit_Stage>& onto, const Edit_Stage& now, Edit_Stage& to);

  std::unique_ptr<Edit_Stage> Pending;  // the stage before the edit under way
  std::deque<Edit_Stage> Undo_List, Redo_List;
};
