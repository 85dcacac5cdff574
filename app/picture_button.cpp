/*
 * Builds a menu button from sprite sheet pictures, looking the same in all three states.
 */
#include "app/picture_button.h"

std::unique_ptr<engine::MenuItemSprite> Make_Picture_Button(const char* picture, const char* icon,
                                                            engine::MenuItem::Callback callback,
                                                            engine::Sprite** icon_out) {
  auto item = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(picture),
                                             engine::Sprite::createWithSpriteFrameName(picture),
                                             engine::Sprite::createWithSpriteFrameName(picture), std::move(callback));
  engine::Sprite* mark = nullptr;
  if (icon) {
    auto sprite = engine::Sprite::createWithSpriteFrameName(icon);
    // Child positions count from the item's lower left corner, so a 100 x 60 button puts the icon
    // at (50, 30).
    sprite->setPosition(item->getContentSize().width * 0.5f, item->getContentSize().height * 0.5f);
    mark = item->addChild(std::move(sprite), 1);
  }
  // The item owns the icon, so this pointer is good only while the icon stays its child; without
  // an icon it is set to null.
  if (icon_out) *icon_out = mark;
  return item;
}
