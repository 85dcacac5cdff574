/*
 * Turns Begin and End pairs into undo steps, and moves steps between two lists whose newest entry
 * is at the back.
 */
#include "editor/model/edit_history.h"

#include <utility>

void Edit_History::Begin(const Edit_Stage& before) {
  if (!Pending) Pending = std::make_unique<Edit_Stage>(before);
}

bool Edit_History::End(const Edit_Stage& now) {
  if (!Pending) return false;
  std::unique_ptr<Edit_Stage> before = std::move(Pending);
  if (*before == now) return false;
  Undo_List.push_back(std::move(*before));
  if (Undo_List.size() > static_cast<size_t>(kSteps)) Undo_List.pop_front();
  Redo_List.clear();
  return true;
}

bool Edit_History::Step(std::deque<Edit_Stage>& from, std::deque<Edit_Stage>& onto, const Edit_Stage& now,
                        Edit_Stage& to) {
  // An edit still open becomes the step Undo takes back; if it changed the stage, Redo finds its
  // list emptied.
  End(now);
  if (from.empty()) return false;
  // Copied before `to` is written, so both may be one object.
  onto.push_back(now);
  to = std::move(from.back());
  from.pop_back();
  return true;
}

bool Edit_History::Undo(const Edit_Stage& now, Edit_Stage& to) { return Step(Undo_List, Redo_List, now, to); }

bool Edit_History::Redo(const Edit_Stage& now, Edit_Stage& to) { return Step(Redo_List, Undo_List, now, to); }

void Edit_History::Clear() {
  Pending.reset();
  Undo_List.clear();
  Redo_List.clear();
}
