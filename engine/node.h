// The node tree: every visible thing is a Node owned by its parent.
//
// Transforms are lazy: setters store and mark dirty; the getters rebuild on
// demand. Rotation is in degrees, clockwise, as the game's art expects.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/types.h"

namespace engine {

class Action;
class Director;
class Scene;
class RenderContext;
class EventListener;

// Camera flags: the default camera is 1, user cameras 2, 4, 8, ...
enum class CameraFlag : unsigned short {
  DEFAULT = 1,
  USER1 = 1 << 1,
  USER2 = 1 << 2,
  USER3 = 1 << 3,
  USER4 = 1 << 4,
  USER5 = 1 << 5,
  USER6 = 1 << 6,
  USER7 = 1 << 7,
  USER8 = 1 << 8,
};

class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

  // Tree. addChild takes ownership and returns the child for further set-up.
  template <class T>
  T* addChild(std::unique_ptr<T> child, int localZOrder = 0, int tag = -1) {
    T* raw = child.get();
    addChildNode(std::unique_ptr<Node>(child.release()), localZOrder, tag);
    return raw;
  }
  // Detaches and destroys the node at the end of the frame; it stops running at once.
  void removeFromParent();
  void removeChild(Node* child);
  void removeChildByTag(int tag);
  void removeAllChildren();
  // Detaches the child and hands it back to the caller instead of destroying it.
  std::unique_ptr<Node> releaseChild(Node* child);
  Node* getParent() const { return parent_; }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // Children sorted by z order, then insertion order.
  const std::vector<Node*>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  Scene* getScene() const;
  // The director running this node's scene, else the current one.
  Director* owningDirector() const;

  // Placement.
  void setPosition(const Vec2& p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(x, position_.y); }
  void setPositionY(float y) { setPosition(position_.x, y); }
  void setAnchorPoint(const Vec2& a);
  const Vec2& getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(const Size& s);
  virtual const Size& getContentSize() const { return contentSize_; }
  void setScale(float s);
  void setScale(float sx, float sy);
  void setScaleX(float s);
  void setScaleY(float s);
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setRotation(float degrees);
  float getRotation() const { return rotation_; }
  // Layers and scenes place their bottom-left corner at the position whatever the anchor.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZ_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }

  virtual void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }

  // Opacity and colour; cascading parents multiply into their children.
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(const Color3B& c) { color_ = c; }
  const Color3B& getColor() const { return color_; }
  void setCascadeOpacityEnabled(bool e) { cascadeOpacity_ = e; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool e) { cascadeColor_ = e; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  uint8_t getDisplayedOpacity() const;
  Color3B getDisplayedColor() const;

  // Which cameras draw this node (a mask of CameraFlag values).
  void setCameraMask(unsigned short mask, bool applyChildren = true);
  unsigned short getCameraMask() const { return cameraMask_; }

  // Transforms and space conversions.
  const Affine& getNodeToParentTransform() const;
  Affine getNodeToWorldTransform() const;
  Affine getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  // The content rectangle in the parent's space.
  virtual Rect getBoundingBox() const;

  // Actions (run by the director's action manager while the node runs).
  Action* runAction(std::unique_ptr<Action> action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Per-frame functions, keyed by name; run while the node runs.
  void schedule(std::function<void(float)> callback, const std::string& key);
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;
  // Calls update(dt) every frame.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float) {}

  // Life cycle, called by the director and the tree.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // Drawing: visit walks the tree for one camera; draw renders this node alone.
  virtual void visit(RenderContext& ctx, const Affine& parentToWorld, bool parentDirty);
  virtual void draw(RenderContext&, const Affine&) {}

  // Listener ownership: the node's listeners are dispatched while it runs and
  // removed with it.
  void addEventListener(std::unique_ptr<EventListener> listener);
  void removeEventListeners();
  // Order of the last visit; later means drawn above. Used for touch priority.
  uint64_t getVisitOrder() const { return visitOrder_; }

 protected:
  void addChildNode(std::unique_ptr<Node> child, int localZOrder, int tag);
  void sortChildren() const;
  void markTransformDirty();
  virtual void onContentChanged() {}

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  mutable std::vector<Node*> sortedChildren_;
  mutable bool childrenDirty_ = false;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchor_ = false;
  int localZ_ = 0;
  uint64_t orderOfArrival_ = 0;
  int tag_ = -1;
  std::string name_;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;
  unsigned short cameraMask_ = 1;
  bool running_ = false;
  bool entered_transition_finished_ = false;
  uint64_t visitOrder_ = 0;

  mutable Affine localTransform_;
  mutable bool transformDirty_ = true;

 private:
  std::vector<std::unique_ptr<EventListener>> listeners_;
  friend class EventDispatcher;
};

// A scene is the root of a tree that the director runs.
class Scene : public Node {
 public:
  Scene();
  ~Scene() override;
  static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
  // Cameras register themselves with their scene while they run.
  void registerCamera(class Camera* camera);
  void unregisterCamera(class Camera* camera);
  const std::vector<class Camera*>& getCameras() const { return cameras_; }
  // The director the scene was handed to; null until then.
  Director* getDirector() const { return director_; }
  void setDirector(Director* d) { director_ = d; }
  // The camera that draws flag 1; made by the scene itself.
  class Camera* getDefaultCamera() const { return defaultCamera_; }
  // User cameras by depth (lower first; ties in the order they entered), the default camera among them.
  std::vector<class Camera*> camerasInDrawOrder() const;
  // The same into a list the caller keeps, so that a frame allocates nothing.
  void camerasInDrawOrder(std::vector<class Camera*>& order) const;

 protected:
  std::vector<class Camera*> cameras_;
  class Camera* defaultCamera_ = nullptr;
  std::unique_ptr<Node> ownedDefaultCamera_;
  Director* director_ = nullptr;
};

// A full-screen node that places its bottom-left corner at its position.
class Layer : public Node {
 public:
  Layer();
  static std::unique_ptr<Layer> create() { return std::make_unique<Layer>(); }
};

}  // namespace engine
