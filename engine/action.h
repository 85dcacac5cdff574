// Timed actions. An action acts on one target node from the frame it is run;
// the action manager steps it with each frame's time step until it is done.
#pragma once

#include <memory>

namespace engine {

class Node;

class Action {
 public:
  virtual ~Action() = default;
  virtual void startWithTarget(Node* target) { target_ = target; }
  virtual void stop() { target_ = nullptr; }
  // Advances by dt seconds.
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  // A fresh, unstarted copy (sequences and repeats re-run their parts).
  virtual std::unique_ptr<Action> clone() const = 0;

  Node* getTarget() const { return target_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  Node* target_ = nullptr;
  int tag_ = -1;
};

class TimedAction;

// An action with a duration.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  // The action as one that reports leftover time, or null (cheaper than a cast every frame).
  virtual TimedAction* asTimed() { return nullptr; }
  void setDuration(float d) { duration_ = d; }

 protected:
  float duration_ = 0;
};

}  // namespace engine
