/*
 * Assembles a menu button from three flat rectangles of one size, one for each state of the item,
 * and adds the text as a tagged child of the item itself.
 */
#include "editor/editor_button.h"

#include "engine/label.h"
#include "engine/sprite.h"

namespace {
const engine::Color3B kNormalGrey(90, 90, 90);
const engine::Color3B kSelectedGrey(150, 150, 150);
const engine::Color3B kDisabledGrey(60, 60, 60);

std::unique_ptr<engine::Sprite> Plain(const engine::Color3B& colour, float width, float height) {
  auto sprite = engine::Sprite::create();
  sprite->setColor(colour);
  sprite->setColorRect({width, height});
  return sprite;
}
}  // namespace

std::unique_ptr<engine::MenuItemSprite> Make_Editor_Button(const std::string& text, float width, float height,
                                                           engine::MenuItem::Callback callback, float font_size) {
  auto item = engine::MenuItemSprite::create(Plain(kNormalGrey, width, height), Plain(kSelectedGrey, width, height),
                                             Plain(kDisabledGrey, width, height), std::move(callback));
  auto label = engine::Label::createWithSystemFont(text, "Arial", font_size, engine::Size(),
                                                   engine::TextHAlignment::CENTER);
  // The anchor is the label's middle, so a 200 x 60 button puts the text's centre at (100, 30)
  // however long the text is.
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(width * 0.5f, height * 0.5f);
  // The tag lets getChildByTag find the label again.
  item->addChild(std::move(label), 1, kEditorLabelTag);
  return item;
}
