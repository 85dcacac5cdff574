/*
 * Keeps the scene tree: parents own their children, pass life-cycle calls and drawing down to
 * them, and combine placement, colour and opacity on the way. A running parent enters a child as
 * it is added; removing one exits it, cleans it up and hands it to the director for later
 * destruction. Setters only mark transforms or child order stale, and const getters rebuild the
 * mutable caches when asked. Actions, scheduled functions and listeners go through the services of
 * the director found from the root of the tree.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/camera.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/render_context.h"

namespace engine {
namespace {
uint64_t g_orderOfArrival = 0;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace

// The director that runs this node's scene; a node not yet in a scene (made and set
// up before it is added) belongs to the current one.
Director* Node::owningDirector() const {
  Scene* scene = getScene();
  // A root scene whose director is not set yet also falls back to the current one; callers check
  // the result for null.
  if (scene && scene->getDirector()) return scene->getDirector();
  return Director::getInstance();
}

Node::Node() = default;

Node::~Node() {
  // Not only the current director: a node may have registered with an earlier
  // one that still runs, and must not leave it a dead target.
  Director::forEachLive([this](Director& d) {
    // These services were given raw pointers to this node and its listeners, so the entries must
    // go before the memory does.
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getScheduler().unscheduleAll(this);
    for (auto& l : listeners_) d.getEventDispatcher().removeListener(l.get());
  });
  // Children go first so that none outlives its parent pointer.
  for (auto& c : children_) c->parent_ = nullptr;
  children_.clear();
}

void Node::addChildNode(std::unique_ptr<Node> child, int localZOrder, int tag) {
  if (!child) return;
  Node* raw = child.get();
  if (raw->parent_) {
    log("===>> addChild: node already has a parent; ignored");
    // The existing parent still owns this node, so the pointer is released rather than left to
    // delete it.
    child.release();
    return;
  }
  raw->parent_ = this;
  raw->localZ_ = localZOrder;
  // A tag of -1 means none was given and leaves the child's own tag alone.
  if (tag != -1) raw->tag_ = tag;
  raw->orderOfArrival_ = ++g_orderOfArrival;
  children_.push_back(std::move(child));
  childrenDirty_ = true;
  // The child is linked in first, so getScene already works inside its onEnter. If this node is
  // still in a transition, the child gets its finish call later, along with the other children.
  if (running_) {
    raw->onEnter();
    if (entered_transition_finished_) raw->onEnterTransitionDidFinish();
  }
}

// The exit calls come while the child is still attached, so they can reach its scene. Unlike
// removeChild, this does not call cleanup. Returns null when the node is not a direct child.
std::unique_ptr<Node> Node::releaseChild(Node* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() != child) continue;
    if (child->running_) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    childrenDirty_ = true;
    owned->parent_ = nullptr;
    return owned;
  }
  return nullptr;
}

void Node::removeChild(Node* child) {
  std::unique_ptr<Node> owned = releaseChild(child);
  if (!owned) return;
  owned->cleanup();
  // Destroyed at the end of the frame: a callback may still be running on it.
  if (Director* d = owningDirector())
    d->retireNode(std::move(owned));
}

void Node::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

void Node::removeChildByTag(int tag) {
  if (Node* c = getChildByTag(tag)) removeChild(c);
}

// Takes children from the back, so an erase has nothing to shift.
void Node::removeAllChildren() {
  while (!children_.empty()) removeChild(children_.back().get());
}

// Looks at direct children only, in insertion order rather than z order, and returns the first
// match. As -1 is the default tag, asking for it finds the first untagged child.
Node* Node::getChildByTag(int tag) const {
  for (auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Rebuilds the raw-pointer list from the owning one, which keeps insertion order. Children with z
// 0, 0 and -1 and arrival numbers 5, 7 and 9 come out as 9, 5, 7. Code that changes children_ or a
// child's z must set childrenDirty_, because an equal size alone does not prove the list current.
void Node::sortChildren() const {
  if (!childrenDirty_ && sortedChildren_.size() == children_.size()) return;
  sortedChildren_.clear();
  for (auto& c : children_) sortedChildren_.push_back(c.get());
  std::stable_sort(sortedChildren_.begin(), sortedChildren_.end(), [](Node* a, Node* b) {
    if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
    return a->orderOfArrival_ < b->orderOfArrival_;
  });
  childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
  sortChildren();
  return sortedChildren_;
}

// Null when the topmost ancestor is not a Scene, as in a subtree that has not been added yet.
Scene* Node::getScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::markTransformDirty() { transformDirty_ = true; }

void Node::setPosition(const Vec2& p) {
  position_ = p;
  markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& a) {
  anchor_ = a;
  markTransformDirty();
}

// The anchor is a fraction of the size, so a new size moves the anchor point and the transform
// must be rebuilt.
void Node::setContentSize(const Size& s) {
  contentSize_ = s;
  markTransformDirty();
  onContentChanged();
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  markTransformDirty();
}

void Node::setScaleX(float s) { setScale(s, scaleY_); }
void Node::setScaleY(float s) { setScale(scaleX_, s); }

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  markTransformDirty();
}

void Node::setLocalZOrder(int z) {
  localZ_ = z;
  // The sorted list belongs to the parent; it is re-sorted on next use. The arrival number stays,
  // so ties still go by insertion.
  if (parent_) parent_->childrenDirty_ = true;
}

uint8_t Node::getDisplayedOpacity() const {
  unsigned value = opacity_;
  // Stops at the first parent that does not cascade, even if one above it does. Division rounds
  // down at each level: 128 under a cascading parent of 128 gives 16384 / 255 = 64.
  for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) value = value * p->opacity_ / 255;
  return static_cast<uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
  unsigned r = color_.r, g = color_.g, b = color_.b;
  for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
    r = r * p->color_.r / 255;
    g = g * p->color_.g / 255;
    b = b * p->color_.b / 255;
  }
  return Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// Sets the mask on present descendants only; a child added later keeps its own.
void Node::setCameraMask(unsigned short mask, bool applyChildren) {
  cameraMask_ = mask;
  if (applyChildren)
    for (auto& c : children_) c->setCameraMask(mask, true);
}

const Affine& Node::getNodeToParentTransform() const {
  if (!transformDirty_) return localTransform_;
  Vec2 anchorPts(contentSize_.width * anchor_.x, contentSize_.height * anchor_.y);
  Vec2 pos = position_;
  // Shifting by the unscaled anchor offset puts the bottom-left corner at the position when the
  // scale is 1 and there is no rotation; scaling and turning still happen around the anchor.
  if (ignoreAnchor_) pos += anchorPts;
  float rad = rotation_ * kDegToRad;
  float cs = std::cos(rad), sn = std::sin(rad);
  // Clockwise rotation in a y-up space, after the scale, around the anchor.
  Affine t;
  t.a = cs * scaleX_;
  t.b = -sn * scaleX_;
  t.c = sn * scaleY_;
  t.d = cs * scaleY_;
  // Chosen so that the anchor point lands on pos. With size 100 x 50, anchor (0.5, 0.5), scale 2,
  // no rotation and position (200, 100), the anchor offset is (50, 25), so the origin goes to
  // (100, 50).
  t.tx = pos.x - (t.a * anchorPts.x + t.c * anchorPts.y);
  t.ty = pos.y - (t.b * anchorPts.x + t.d * anchorPts.y);
  localTransform_ = t;
  transformDirty_ = false;
  return localTransform_;
}

Affine Node::getNodeToWorldTransform() const {
  Affine t = getNodeToParentTransform();
  // Ancestors multiply on the left because the child's own transform applies first. The product is
  // not cached, so a call costs one step per level.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Affine Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor instead of the bottom-left corner: in a 100 x 50 node anchored at its
// centre, node point (60, 30) becomes (10, 5).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  Vec2 p = convertToNodeSpace(worldPoint);
  return p - Vec2(contentSize_.width * anchor_.x, contentSize_.height * anchor_.y);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + Vec2(contentSize_.width * anchor_.x, contentSize_.height * anchor_.y));
}

// All four corners are needed because rotation can make any of them the extreme one; a 100 x 50
// node turned by 90 degrees has a box of 50 x 100.
Rect Node::getBoundingBox() const {
  const Affine& t = getNodeToParentTransform();
  Vec2 pts[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}), t.apply({0, contentSize_.height}),
                 t.apply({contentSize_.width, contentSize_.height})};
  float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
  for (auto& p : pts) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

// With no director or no action this returns null, and an action passed in is destroyed on return.
Action* Node::runAction(std::unique_ptr<Action> action) {
  Director* d = owningDirector();
  if (!d || !action) return nullptr;
  return d->getActionManager().addAction(std::move(action), this);
}

void Node::stopAllActions() {
  if (Director* d = owningDirector()) d->getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  if (Director* d = owningDirector()) d->getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
  if (Director* d = owningDirector()) d->getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  Director* d = owningDirector();
  return d ? d->getActionManager().getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
  Director* d = owningDirector();
  return d ? d->getActionManager().getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
  if (Director* d = owningDirector()) d->getScheduler().schedule(this, key, std::move(callback));
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  if (Director* d = owningDirector()) d->getScheduler().schedule(this, key, std::move(callback), delay, true);
}

void Node::unschedule(const std::string& key) {
  if (Director* d = owningDirector()) d->getScheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
  if (Director* d = owningDirector()) d->getScheduler().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
  Director* d = owningDirector();
  return d && d->getScheduler().isScheduled(this, key);
}

void Node::scheduleUpdate() {
  // Shares the scheduler's keys with ordinary callbacks, so "__update" is reserved, and
  // unscheduleAllCallbacks stops update as well.
  schedule([this](float dt) { update(dt); }, "__update");
}

void Node::unscheduleUpdate() { unschedule("__update"); }

// Marks itself running before its children enter. The loop walks a copy because a child's callback
// may add or remove siblings, which can rebuild sortedChildren_; the other life-cycle calls copy
// it for the same reason.
void Node::onEnter() {
  running_ = true;
  sortChildren();
  std::vector<Node*> kids = sortedChildren_;
  for (Node* c : kids) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  entered_transition_finished_ = true;
  sortChildren();
  std::vector<Node*> kids = sortedChildren_;
  for (Node* c : kids) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  sortChildren();
  std::vector<Node*> kids = sortedChildren_;
  for (Node* c : kids) c->onExitTransitionDidStart();
}

void Node::onExit() {
  running_ = false;
  // Cleared so that, after entering again, children added during the new transition wait for its
  // end.
  entered_transition_finished_ = false;
  sortChildren();
  std::vector<Node*> kids = sortedChildren_;
  for (Node* c : kids) c->onExit();
}

// Drops actions and scheduled functions for the whole subtree; event listeners stay until
// removeEventListeners or the destructor.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (auto& c : children_) c->cleanup();
}

// An invisible node hides its whole subtree. Children with negative z draw before the node and the
// rest after it, so z 0 lies above the parent.
void Node::visit(RenderContext& ctx, const Affine& parentToWorld, bool parentDirty) {
  if (!visible_) return;
  Affine world = parentToWorld * getNodeToParentTransform();
  sortChildren();
  size_t i = 0;
  for (; i < sortedChildren_.size() && sortedChildren_[i]->localZ_ < 0; ++i)
    sortedChildren_[i]->visit(ctx, world, parentDirty);
  // The mask covers this node alone: children are visited even when the camera skips their parent.
  // The visit order is taken only when drawn, so it keeps its last value otherwise.
  if (cameraMask_ & ctx.cameraFlag()) {
    visitOrder_ = ctx.nextVisitOrder();
    draw(ctx, world);
  }
  for (; i < sortedChildren_.size(); ++i) sortedChildren_[i]->visit(ctx, world, parentDirty);
}

void Node::addEventListener(std::unique_ptr<EventListener> listener) {
  if (!listener) return;
  listener->node_ = this;
  if (Director* d = owningDirector()) d->getEventDispatcher().addListener(listener.get(), this);
  listeners_.push_back(std::move(listener));
}

void Node::removeEventListeners() {
  // The dispatcher must let go of the listeners before clear destroys them.
  if (Director* d = owningDirector())
    for (auto& l : listeners_) d->getEventDispatcher().removeListener(l.get());
  listeners_.clear();
}

Scene::Scene() {
  ignoreAnchor_ = true;
  anchor_ = Vec2(0.5f, 0.5f);
  // No director is set during construction, so the size comes from the current one, and stays
  // zero-argument default if there is none.
  if (Director* d = owningDirector()) contentSize_ = d->getWinSize();
  auto cam = Camera::createDefault();
  defaultCamera_ = cam.get();
  ownedDefaultCamera_ = std::move(cam);
}

// Children (cameras among them) go while the scene's camera list still exists.
Scene::~Scene() { children_.clear(); }

void Scene::registerCamera(Camera* camera) {
  // Registering the same camera twice has no effect, so it cannot draw twice.
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void Scene::unregisterCamera(Camera* camera) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), camera), cameras_.end());
}

std::vector<Camera*> Scene::camerasInDrawOrder() const {
  std::vector<Camera*> order;
  camerasInDrawOrder(order);
  return order;
}

void Scene::camerasInDrawOrder(std::vector<Camera*>& order) const {
  order.assign(cameras_.begin(), cameras_.end());
  // Added last, so at equal depth the default camera draws after the user cameras.
  order.push_back(defaultCamera_);
  // Lower depth draws first; equal depths keep the order the cameras entered the scene. A sorted list (the
  // usual case) is left as it is: stable_sort would take a buffer every frame.
  auto byDepth = [](Camera* a, Camera* b) { return a->getDepth() < b->getDepth(); };
  if (!std::is_sorted(order.begin(), order.end(), byDepth)) std::stable_sort(order.begin(), order.end(), byDepth);
}

Layer::Layer() {
  ignoreAnchor_ = true;
  anchor_ = Vec2(0.5f, 0.5f);
  // Read once, at construction; a later change of window size does not reach the layer from here.
  if (Director* d = owningDirector()) contentSize_ = d->getWinSize();
}

}  // namespace engine
