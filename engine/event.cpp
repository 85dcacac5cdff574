/*
 * Routes touches, keys and wheel steps to listeners attached to nodes of the running scene, asking
 * the front-most node first. The order is worked out afresh for each event by walking the scene,
 * so it follows changes in visibility and z-order. A touch lives in touch_ and claimants_ from the
 * moment a listener claims it until finishTouch(). Key presses are offered to the focus ring
 * before any keyboard listener.
 */
#include "engine/event.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/focus.h"
#include "engine/node.h"

namespace engine {
namespace {

// Nodes of the running scene in drawing order, skipping hidden branches.
void collectInDrawOrder(Node* node, std::vector<Node*>& out) {
  if (!node->isVisible()) return;
  const auto& kids = node->getChildren();
  size_t i = 0;
  // Relies on the children being sorted by z-order, as this stops at the first one not below zero.
  // Children at -1, 0 and 2 give the order -1, the node itself, 0, 2.
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectInDrawOrder(kids[i], out);
  out.push_back(node);
  for (; i < kids.size(); ++i) collectInDrawOrder(kids[i], out);
}

}  // namespace

EventDispatcher::EventDispatcher() : focus_(std::make_unique<FocusRing>()) {}

// Defined here, where FocusRing is a complete type, because the unique_ptr has to delete it.
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addListener(EventListener* listener, Node* node) {
  listener->node_ = node;
  // Only the raw pointer is kept, so a listener must be removed before it is destroyed.
  listeners_.push_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
  // Also drops its claim on an open touch, which is what the loops in touchMoved() and
  // finishTouch() check for.
  claimants_.erase(std::remove(claimants_.begin(), claimants_.end(), listener), claimants_.end());
}

std::vector<EventListener*> EventDispatcher::orderedListeners() const {
  std::vector<EventListener*> ordered;
  Director* d = Director::getInstance();
  Scene* scene = d ? d->getRunningScene() : nullptr;
  if (!scene) return ordered;
  std::vector<Node*> nodes;
  collectInDrawOrder(scene, nodes);
  // Front-most first: the last drawn node is the first asked.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    Node* n = *it;
    if (!n->isRunning()) continue;
    // Listeners on the same node keep the order in which they were added.
    for (EventListener* l : listeners_)
      if (l->node_ == n && l->isEnabled()) ordered.push_back(l);
  }
  return ordered;
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
  // Comes before the checks, so even a touch that is then ignored hides the focus ring.
  focus_->pointerUsed();
  if (!enabled_ || touchActive_) return;
  touch_.id_ = id;
  touch_.start_ = touch_.previous_ = touch_.location_ = location;
  claimants_.clear();
  for (EventListener* l : orderedListeners()) {
    auto* t = dynamic_cast<EventListenerTouchOneByOne*>(l);
    if (!t || !t->onTouchBegan) continue;
    if (!t->onTouchBegan(&touch_)) continue;
    claimants_.push_back(t);
    // A claimant that does not swallow lets the search go on, so one touch can have several
    // claimants.
    if (t->isSwallowTouches()) break;
  }
  // An unclaimed touch is not tracked: its later moves and its end are dropped, and another finger
  // may begin.
  touchActive_ = !claimants_.empty();
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
  if (!touchActive_ || id != touch_.id_) return;
  // Positions are tracked even while input is off, so the first delta after it returns covers one
  // step and not the whole gap.
  touch_.previous_ = touch_.location_;
  touch_.location_ = location;
  if (!enabled_) return;
  // Handlers may remove listeners, which changes claimants_, so the loop walks a copy and skips
  // those no longer claimed.
  std::vector<EventListenerTouchOneByOne*> targets = claimants_;
  for (auto* t : targets) {
    if (std::find(claimants_.begin(), claimants_.end(), t) == claimants_.end()) continue;
    if (t->onTouchMoved) t->onTouchMoved(&touch_);
  }
}

void EventDispatcher::finishTouch(bool cancelled, Vec2 location) {
  touch_.previous_ = touch_.location_;
  touch_.location_ = location;
  std::vector<EventListenerTouchOneByOne*> targets = claimants_;
  // Cleared before the handlers run, so an end or cancel arriving from inside one is ignored.
  touchActive_ = false;
  for (auto* t : targets) {
    if (std::find(claimants_.begin(), claimants_.end(), t) == claimants_.end()) continue;
    auto& fn = cancelled ? t->onTouchCancelled : t->onTouchEnded;
    if (fn) fn(&touch_);
  }
  claimants_.clear();
}

void EventDispatcher::touchEnded(int id, Vec2 location) {
  if (!touchActive_ || id != touch_.id_) return;
  // While input is shut off (a transition), an open touch ends as cancelled.
  finishTouch(!enabled_, location);
}

void EventDispatcher::touchCancelled(int id, Vec2 location) {
  if (!touchActive_ || id != touch_.id_) return;
  finishTouch(true, location);
}

void EventDispatcher::keyPressed(KeyCode key) {
  if (!enabled_) return;
  if (focus_->keyPressed(key, collectFocusTargets())) return;
  for (EventListener* l : orderedListeners()) {
    auto* k = dynamic_cast<EventListenerKeyboard*>(l);
    if (k && k->onKeyPressed) k->onKeyPressed(key);
  }
}

void EventDispatcher::keyReleased(KeyCode key) {
  if (!enabled_) return;
  for (EventListener* l : orderedListeners()) {
    auto* k = dynamic_cast<EventListenerKeyboard*>(l);
    if (!k || !k->onKeyReleased) continue;
    // A handler may replace the scene; stop once the listener is gone.
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;
    k->onKeyReleased(key);
  }
}

void EventDispatcher::mouseWheel(float dy) {
  if (!enabled_) return;
  for (EventListener* l : orderedListeners()) {
    auto* w = dynamic_cast<EventListenerMouseWheel*>(l);
    if (w && w->onScroll) w->onScroll(dy);
  }
}

void EventDispatcher::pointerMoved() { focus_->pointerUsed(); }

std::vector<FocusTarget> EventDispatcher::collectFocusTargets() const {
  std::vector<FocusTarget> targets;
  // With input off nothing is offered, so updateFocus() hides the ring's node, yet the ring still
  // counts as shown and returns afterwards.
  if (!enabled_) return targets;
  for (EventListener* l : orderedListeners()) {
    auto* f = dynamic_cast<EventListenerFocus*>(l);
    if (f && f->onCollect) f->onCollect(targets);
  }
  return targets;
}

// While the ring is hidden nothing needs collecting: the ring only hides.
void EventDispatcher::updateFocus() {
  Director* d = Director::getInstance();
  Scene* scene = d ? d->getRunningScene() : nullptr;
  focus_->update(scene, focus_->isShown() ? collectFocusTargets() : std::vector<FocusTarget>());
}

}  // namespace engine
