// Buttons: a Menu holds MenuItems and turns touches into activations. A touch
// that begins on an enabled, visible item is claimed; the item shows its
// selected image while the finger stays on it and fires on release inside it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/node.h"

namespace engine {

class Touch;
struct FocusTarget;

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Node* sender)>;
  MenuItem();
  virtual void activate();
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  virtual void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }
  // Among a screen's buttons, the highest is where keyboard focus starts.
  void setFocusPriority(int p) { focusPriority_ = p; }
  int getFocusPriority() const { return focusPriority_; }
  void setCallback(Callback cb) { callback_ = std::move(cb); }
  // The item's rectangle in its parent's space.
  Rect rect() const { return getBoundingBox(); }

 protected:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
  int focusPriority_ = 0;
};

class MenuItemSprite : public MenuItem {
 public:
  // Any image may be null; a missing selected or disabled image shows the normal one.
  static std::unique_ptr<MenuItemSprite> create(std::unique_ptr<Node> normal, std::unique_ptr<Node> selected,
                                                std::unique_ptr<Node> disabled, Callback callback);
  static std::unique_ptr<MenuItemSprite> create(std::unique_ptr<Node> normal, std::unique_ptr<Node> selected,
                                                Callback callback) {
    return create(std::move(normal), std::move(selected), nullptr, std::move(callback));
  }
  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selectedImage_; }
  Node* getDisabledImage() const { return disabled_; }
  void selected() override;
  void unselected() override;
  void setEnabled(bool e) override;

 private:
  void updateImages();
  Node* normal_ = nullptr;
  Node* selectedImage_ = nullptr;
  Node* disabled_ = nullptr;
};

class Menu : public Layer {
 public:
  Menu();
  static std::unique_ptr<Menu> create();
  template <class T>
  T* addItem(std::unique_ptr<T> item, int z = 0, int tag = -1) {
    return addChild(std::move(item), z, tag);
  }
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }
  // A menu whose screen takes the arrow keys itself (a stage in play) offers no focus.
  void setFocusable(bool f) { focusable_ = f; }
  bool isFocusable() const { return focusable_; }
  void onEnter() override;

  // Touch handling, public so that screens may forward touches by hand.
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch);
  void onTouchCancelled(Touch* touch);

 private:
  MenuItem* itemForTouch(Touch* touch) const;
  void collectFocus(std::vector<FocusTarget>& out);
  bool enabled_ = true;
  bool focusable_ = true;
  bool listening_ = false;
  MenuItem* selectedItem_ = nullptr;
};

}  // namespace engine
