/*
 * Turns touches and keyboard focus into button activations. On entering, a Menu registers a touch
 * listener and a focus listener; a touch picks the front-most usable item, moves change which item
 * is selected, and release activates the one still selected. The menu keeps that item as a raw
 * pointer between events, so later events first check that it is still a child. Items own their
 * images as child nodes and switch which one is visible whenever their state changes.
 */
#include "engine/menu.h"

#include <algorithm>
#include <cmath>

#include "engine/event.h"
#include "engine/focus.h"

namespace engine {

MenuItem::MenuItem() {
  anchor_ = Vec2(0.5f, 0.5f);
  cascadeOpacity_ = true;
  cascadeColor_ = true;
}

void MenuItem::activate() {
  if (enabled_ && callback_) callback_(this);
}

std::unique_ptr<MenuItemSprite> MenuItemSprite::create(std::unique_ptr<Node> normal, std::unique_ptr<Node> selected,
                                                       std::unique_ptr<Node> disabled, Callback callback) {
  auto item = std::make_unique<MenuItemSprite>();
  if (normal) {
    // The normal image alone sets the item's size, and with it the area that takes touches. The
    // images get the same anchor and position, so they share one corner when swapped.
    item->setContentSize(normal->getContentSize());
    normal->setAnchorPoint(Vec2(0, 0));
    normal->setPosition(0, 0);
    // The item owns the image as a child; the raw pointer is only for switching it, and holds only
    // while the child stays.
    item->normal_ = item->addChild(std::move(normal));
  }
  if (selected) {
    selected->setAnchorPoint(Vec2(0, 0));
    selected->setPosition(0, 0);
    item->selectedImage_ = item->addChild(std::move(selected));
  }
  if (disabled) {
    disabled->setAnchorPoint(Vec2(0, 0));
    disabled->setPosition(0, 0);
    item->disabled_ = item->addChild(std::move(disabled));
  }
  item->callback_ = std::move(callback);
  item->updateImages();
  return item;
}

void MenuItemSprite::updateImages() {
  // Falls back to the normal image, so a disabled item without a disabled image shows the normal
  // one even while selected.
  Node* shown = normal_;
  if (!enabled_ && disabled_) shown = disabled_;
  else if (enabled_ && selected_ && selectedImage_) shown = selectedImage_;
  for (Node* img : {normal_, selectedImage_, disabled_})
    if (img) img->setVisible(img == shown);
}

void MenuItemSprite::selected() {
  // The base call comes first because updateImages reads the flag it sets.
  MenuItem::selected();
  updateImages();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImages();
}

void MenuItemSprite::setEnabled(bool e) {
  MenuItem::setEnabled(e);
  updateImages();
}

Menu::Menu() {
  cascadeOpacity_ = true;
  cascadeColor_ = true;
}

std::unique_ptr<Menu> Menu::create() {
  auto m = std::make_unique<Menu>();
  m->setPosition(0, 0);
  return m;
}

void Menu::onEnter() {
  Layer::onEnter();
  // Entering again must not add a second pair of listeners, or one touch would be handled twice.
  if (listening_) return;
  listening_ = true;
  auto listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
  listener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
  listener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
  listener->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
  addEventListener(std::move(listener));
  auto focus = EventListenerFocus::create();
  focus->onCollect = [this](std::vector<FocusTarget>& out) { collectFocus(out); };
  addEventListener(std::move(focus));
}

void Menu::collectFocus(std::vector<FocusTarget>& out) {
  if (!enabled_ || !focusable_ || !visible_ || !running_) return;
  for (Node* kid : getChildren()) {
    auto* item = dynamic_cast<MenuItem*>(kid);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    Rect r = item->rect();
    Vec2 a = convertToWorldSpace(r.origin);
    Vec2 b = convertToWorldSpace(Vec2(r.getMaxX(), r.getMaxY()));
    FocusTarget t;
    // A flipped menu can swap the two corners, so the smaller coordinate becomes the origin: x
    // values 300 and 100 give a box from 100 with width 200.
    t.box = Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    // Holds a raw pointer, so the target must not be pressed once the item is gone.
    t.press = [item] { item->activate(); };
    t.id = item;
    t.priority = item->getFocusPriority();
    out.push_back(std::move(t));
  }
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
  // Item rectangles are in the menu's space, so the touch is converted there once for all of them.
  Vec2 local = convertToNodeSpace(touch->getLocation());
  const auto& kids = getChildren();
  // Front-most item first.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    if (item->rect().containsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
  // A selected item means a touch is already in progress, so a second finger is not claimed.
  if (!enabled_ || !visible_ || !running_ || selectedItem_) return false;
  // The menu's own flag says nothing about a hidden ancestor, so the whole chain of parents is
  // checked.
  for (const Node* p = parent_; p; p = p->getParent())
    if (!p->isVisible()) return false;
  selectedItem_ = itemForTouch(touch);
  if (!selectedItem_) return false;
  selectedItem_->selected();
  return true;
}

// The selected item may have been removed since the touch began.
static bool holds(const Menu* menu, const MenuItem* item) {
  // Compares addresses only and never reads the item, so it works even when the item has been
  // destroyed.
  for (Node* c : menu->getChildren())
    if (c == item) return true;
  return false;
}

void Menu::onTouchMoved(Touch* touch) {
  // Must come before unselected below, which would otherwise be called on a removed item.
  if (selectedItem_ && !holds(this, selectedItem_)) selectedItem_ = nullptr;
  MenuItem* current = itemForTouch(touch);
  if (current == selectedItem_) return;
  if (selectedItem_) selectedItem_->unselected();
  // Null when the finger is on no item; sliding back onto one selects it again.
  selectedItem_ = current;
  if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
  (void)touch;
  MenuItem* item = selectedItem_;
  // Cleared before the callback can run, so the menu is ready for a new touch by then.
  selectedItem_ = nullptr;
  if (!item || !holds(this, item)) return;
  item->unselected();
  // Activation comes last, as the callback may remove the item or the menu; nothing here uses
  // either afterwards.
  if (enabled_) item->activate();
}

void Menu::onTouchCancelled(Touch*) {
  // A cancelled touch restores the item's look without activating it.
  if (selectedItem_ && holds(this, selectedItem_)) selectedItem_->unselected();
  selectedItem_ = nullptr;
}

}  // namespace engine
