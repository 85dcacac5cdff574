// Touches (one at a time) and key releases.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/types.h"

namespace engine {

class Node;
class FocusRing;
struct FocusTarget;

class Touch {
 public:
  // Positions in design units, y up (the default camera's space).
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  int getId() const { return id_; }

 private:
  friend class EventDispatcher;
  Vec2 location_, previous_, start_;
  int id_ = 0;
};

enum class KeyCode {
  NONE, BACK, ESCAPE, BACKSPACE, ENTER, SPACE,
  UP_ARROW, DOWN_ARROW, LEFT_ARROW, RIGHT_ARROW,
  A, D, H, P, S, W, PAGE_UP, PAGE_DOWN, HOME, END, F11,
  // The stage editor's shortcuts: the modifiers are reported pressed and released like any key.
  CTRL, SHIFT, Y, Z, NUM_0, NUM_1, NUM_2, NUM_3, NUM_4, NUM_5, NUM_6, NUM_7, NUM_8, NUM_9, OTHER
};

class EventListener {
 public:
  virtual ~EventListener() = default;
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }
  Node* getNode() const { return node_; }

 private:
  friend class Node;
  friend class EventDispatcher;
  Node* node_ = nullptr;
  bool enabled_ = true;
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static std::unique_ptr<EventListenerTouchOneByOne> create() {
    return std::make_unique<EventListenerTouchOneByOne>();
  }
  // Began returns true to claim the touch; the claimant alone then gets the rest.
  std::function<bool(Touch*)> onTouchBegan;
  std::function<void(Touch*)> onTouchMoved;
  std::function<void(Touch*)> onTouchEnded;
  std::function<void(Touch*)> onTouchCancelled;
  // A claim by a swallowing listener hides the touch from listeners behind it.
  void setSwallowTouches(bool s) { swallow_ = s; }
  bool isSwallowTouches() const { return swallow_; }

 private:
  bool swallow_ = true;
};

class EventListenerKeyboard : public EventListener {
 public:
  static std::unique_ptr<EventListenerKeyboard> create() {
    return std::make_unique<EventListenerKeyboard>();
  }
  std::function<void(KeyCode)> onKeyPressed;
  std::function<void(KeyCode)> onKeyReleased;
};

// Mouse wheel, for desktop scrolling; dy > 0 scrolls up.
class EventListenerMouseWheel : public EventListener {
 public:
  static std::unique_ptr<EventListenerMouseWheel> create() {
    return std::make_unique<EventListenerMouseWheel>();
  }
  std::function<void(float dy)> onScroll;
};

class EventDispatcher {
 public:
  void addListener(EventListener* listener, Node* node);
  void removeListener(EventListener* listener);
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }

  // One touch at a time: a second finger is ignored until the first lifts.
  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void touchCancelled(int id, Vec2 location);
  void keyPressed(KeyCode key);
  void keyReleased(KeyCode key);
  void mouseWheel(float dy);
  // The mouse moved with no button down: the focus ring hides.
  void pointerMoved();

  // Keyboard focus over what the running screen offers; the director updates it each frame.
  FocusRing& getFocusRing() { return *focus_; }
  std::vector<FocusTarget> collectFocusTargets() const;
  void updateFocus();

  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

 private:
  // Listeners of running, visible nodes, the front-most (last drawn) first.
  std::vector<EventListener*> orderedListeners() const;
  void finishTouch(bool cancelled, Vec2 location);

  std::vector<EventListener*> listeners_;
  bool enabled_ = true;
  bool touchActive_ = false;
  Touch touch_;
  std::vector<EventListenerTouchOneByOne*> claimants_;
  std::unique_ptr<FocusRing> focus_;
};

}  // namespace engine
