// Steps every running action once a frame; an action stops with its node.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action.h"

namespace engine {

class ActionManager {
 public:
  Action* addAction(std::unique_ptr<Action> action, Node* target);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(const Node* target);
  void removeActionByTag(int tag, const Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  void update(float dt);

 private:
  struct Entry {
    std::unique_ptr<Action> action;
    Node* target;
    bool removed;
  };
  // Marks the entry removed, drops it from its target's list and stops its action.
  void remove(Entry* entry);

  // Entries live on the heap so that the lists below may hold their addresses.
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> added_;
  // The entries not yet removed, by target, in the order they were added: a
  // node that goes (with its actions, or without any, as most do) costs only
  // its own actions, not a look at every running one.
  std::unordered_map<const Node*, std::vector<Entry*>> byTarget_;
};

}  // namespace engine
