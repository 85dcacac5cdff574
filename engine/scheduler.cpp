/*
 * Runs keyed callbacks from one flat list, in the list's order. Unscheduling only marks an entry,
 * and update() erases the marked ones after its loop, so a callback may schedule or unschedule
 * while that loop runs. Repeating entries receive the frame's dt, one-shot ones the time they have
 * accumulated.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn, float delay,
                         bool once) {
  for (Entry& e : entries_) {
    if (e.target == target && e.key == key && !e.removed) {
      e.fn = std::move(fn);
      e.delay = delay;
      e.elapsed = 0;
      e.once = once;
      return;
    }
  }
  entries_.push_back(Entry{target, key, std::move(fn), delay, 0, once, false});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  for (Entry& e : entries_)
    if (e.target == target && e.key == key) e.removed = true;
}

void Scheduler::unscheduleAll(Node* target) {
  for (Entry& e : entries_)
    if (e.target == target) e.removed = true;
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  for (const Entry& e : entries_)
    if (e.target == target && e.key == key && !e.removed) return true;
  return false;
}

void Scheduler::update(float dt) {
  // Functions scheduled during this update first run in the next one.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // The removed test comes first, so an unscheduled entry's target is not dereferenced.
    if (entries_[i].removed || !entries_[i].target->isRunning()) continue;
    Entry& e = entries_[i];
    if (e.once) {
      e.elapsed += dt;
      if (e.elapsed + 1e-5f < e.delay) continue;
      // Marked before the call, so a function that schedules its own key again gets a new entry
      // instead of refilling this one, which is about to be erased.
      e.removed = true;
      auto fn = e.fn;
      fn(e.elapsed);
      continue;
    }
    auto fn = e.fn;  // the function may reschedule or unschedule itself
    fn(dt);
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                 entries_.end());
}

}  // namespace engine
