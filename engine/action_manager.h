// Steps every running action once a frame; an action stops with its node.
#pragma once

#include <memory>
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
  std::vector<Entry> entries_;
  std::vector<Entry> added_;
};

}  // namespace engine
