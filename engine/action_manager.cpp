#include "engine/action_manager.h"

#include <cstddef>

#include "engine/log.h"
#include "engine/node.h"

namespace engine {

// Removal only marks an entry and stops its action; entries are erased in
// update. An action may be removed from inside its own step (a callback that
// removes its node), so no action is ever deleted while one could be running.

Action* ActionManager::addAction(std::unique_ptr<Action> action, Node* target) {
  if (!action || !target) {
    log("===>> ActionManager: action without %s ignored", action ? "a target" : "an action");
    return nullptr;
  }
  Action* raw = action.get();
  raw->startWithTarget(target);
  // Every new action waits for the next update: the frame it was run in gives it no time.
  added_.push_back(Entry{std::move(action), target, false});
  return raw;
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  for (auto* list : {&entries_, &added_}) {
    for (Entry& e : *list) {
      if (e.removed || e.action.get() != action) continue;
      e.removed = true;
      e.action->stop();
      return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  if (!target) return;
  for (auto* list : {&entries_, &added_}) {
    for (Entry& e : *list) {
      if (e.removed || e.target != target) continue;
      e.removed = true;
      e.action->stop();
    }
  }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  Action* found = getActionByTag(tag, target);
  if (found) removeAction(found);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (const auto* list : {&entries_, &added_}) {
    for (const Entry& e : *list) {
      if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action.get();
    }
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  size_t n = 0;
  for (const auto* list : {&entries_, &added_}) {
    for (const Entry& e : *list) {
      if (!e.removed && e.target == target) ++n;
    }
  }
  return n;
}

void ActionManager::update(float dt) {
  // Swapped out first: dropping a removed action may run code that adds another.
  std::vector<Entry> pending;
  pending.swap(added_);
  for (Entry& e : pending) {
    if (!e.removed) entries_.push_back(std::move(e));
  }

  // Indexes, not iterators: nothing is erased during the loop and actions run
  // from callbacks go to added_, so entries_ keeps its size and storage.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    // A node that is not running keeps its actions paused.
    if (e.removed || !e.target->isRunning()) continue;
    e.action->step(dt);
    // Removed from inside its own step: already stopped, and its node may be gone.
    if (e.removed) continue;
    if (e.action->isDone()) {
      e.removed = true;
      e.action->stop();
    }
  }

  // Finished actions are destroyed once the list is whole again, in case a
  // callback's captures reach back into the manager as they go.
  std::vector<std::unique_ptr<Action>> finished;
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].removed) {
      finished.push_back(std::move(entries_[i].action));
    } else {
      if (kept != i) entries_[kept] = std::move(entries_[i]);
      ++kept;
    }
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
}

}  // namespace engine
