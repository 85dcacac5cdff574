// Keyboard and pad focus. The arrow keys move a visible ring between the things a
// screen offers to be pressed, and Enter or Space presses the one in focus, as a tap
// on it would. Menus offer their enabled items; a screen offers anything else (the
// tower's doors) through a focus listener on one of its nodes. The pointer hides the
// ring again; it comes back on the next arrow key.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/event.h"
#include "engine/types.h"

namespace engine {

class Scene;

struct FocusTarget {
  Rect box;                     // design units, in the running scene's space
  std::function<void()> press;  // what Enter does
  std::function<void()> reveal; // optional: brings the target into view once it has focus
  const void* id = nullptr;     // the same thing from one frame to the next
  int priority = 0;             // the highest is focused first (the next stage's door, "continue")
};

// A node's offer of focus targets; asked only while the node runs and is visible.
class EventListenerFocus : public EventListener {
 public:
  static std::unique_ptr<EventListenerFocus> create() { return std::make_unique<EventListenerFocus>(); }
  std::function<void(std::vector<FocusTarget>&)> onCollect;
};

enum class FocusMove { UP, DOWN, LEFT, RIGHT };

class FocusRing {
 public:
  static constexpr float kMargin = 6;     // design units between a target and its ring
  static constexpr float kThickness = 6;  // design units
  static constexpr int kZOrder = (1 << 30) - 1;  // above popups, below a toast
  static const char* const kNodeName;

  // Arrow keys move, Enter and Space press. True when the key was used, so that it
  // reaches no screen; keys are left alone while the screen offers nothing.
  bool keyPressed(KeyCode key, const std::vector<FocusTarget>& targets);
  void pointerUsed() { shown_ = false; }
  bool isShown() const { return shown_; }
  const void* focusedId() const { return focused_; }
  // Once a frame: forgets focus on a new screen, falls back to the first target when
  // the focused one has gone, and keeps the ring's node on the focused target.
  void update(Scene* scene, const std::vector<FocusTarget>& targets);

  // The target `from` moves to in `move`, or -1: the nearest whose centre lies that way,
  // sideways distance counting double.
  static int nearest(const std::vector<FocusTarget>& targets, int from, FocusMove move);
  // The target focus starts on: the highest priority, the first among equals.
  static int preferred(const std::vector<FocusTarget>& targets);

 private:
  int indexOf(const std::vector<FocusTarget>& targets, const void* id) const;
  void placeRing(Scene* scene, const FocusTarget* target);

  const void* focused_ = nullptr;
  const void* scene_ = nullptr;  // compared, never followed
  bool shown_ = false;
};

}  // namespace engine
