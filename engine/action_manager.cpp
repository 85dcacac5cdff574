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
  added_.push_back(std::make_unique<Entry>(Entry{std::move(action), target, false}));
  byTarget_[target].push_back(added_.back().get());
  return raw;
}

void ActionManager::remove(Entry* entry) {
  if (entry->removed) return;
  entry->removed = true;
  auto it = byTarget_.find(entry->target);
  if (it != byTarget_.end()) {
    std::vector<Entry*>& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] != entry) continue;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
    if (list.empty()) byTarget_.erase(it);
  }
  entry->action->stop();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  for (auto* list : {&entries_, &added_}) {
    for (auto& e : *list) {
      if (e->removed || e->action.get() != action) continue;
      remove(e.get());
      return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  // Taken out first: stopping an action may run code that adds another.
  std::vector<Entry*> list = std::move(it->second);
  byTarget_.erase(it);
  for (Entry* e : list) {
    if (e->removed) continue;
    e->removed = true;
    e->action->stop();
  }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  Action* found = getActionByTag(tag, target);
  if (found) removeAction(found);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return nullptr;
  for (const Entry* e : it->second)
    if (!e->removed && e->action->getTag() == tag) return e->action.get();
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? 0 : it->second.size();
}

void ActionManager::update(float dt) {
  // Swapped out first: dropping a removed action may run code that adds another.
  std::vector<std::unique_ptr<Entry>> pending;
  pending.swap(added_);
  std::vector<std::unique_ptr<Action>> finished;
  for (auto& e : pending) {
    if (!e->removed) entries_.push_back(std::move(e));
    else finished.push_back(std::move(e->action));
  }

  // Indexes, not iterators: nothing is erased during the loop and actions run
  // from callbacks go to added_, so entries_ keeps its size.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry* e = entries_[i].get();
    // A node that is not running keeps its actions paused.
    if (e->removed || !e->target->isRunning()) continue;
    e->action->step(dt);
    // Removed from inside its own step: already stopped, and its node may be gone.
    if (e->removed) continue;
    if (e->action->isDone()) remove(e);
  }

  // Finished actions are destroyed once the list is whole again, in case a
  // callback's captures reach back into the manager as they go.
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i]->removed) {
      finished.push_back(std::move(entries_[i]->action));
    } else {
      if (kept != i) entries_[kept] = std::move(entries_[i]);
      ++kept;
    }
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
}

}  // namespace engine
