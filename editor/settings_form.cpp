/*
 * Builds the shared form from top to bottom and returns pointers to its parts for the popup to
 * fill in. Everything hangs under one root node, so the popup can show, hide or remove the form
 * through that node alone.
 */
#include "editor/settings_form.h"

#include "app/globals.h"
#include "editor/editor_button.h"
#include "editor/game_tool.h"
#include "engine/label.h"
#include "engine/layer_color.h"

namespace {
constexpr int kPopupZ = 999;
constexpr float kButtonHeight = 45;
constexpr float kButtonPitch = 60;
const engine::Color4B kBackdrop(70, 70, 70, 255);
}  // namespace

Settings_Form Build_Settings_Form(Game_Tool* tool, int fields,
                                  std::function<void(int field, engine::Node* sender)> on_field,
                                  engine::MenuItem::Callback on_apply, engine::MenuItem::Callback on_close,
                                  const std::string& help) {
  Settings_Form form;
  form.Root = tool->addChild(engine::Node::create(), kPopupZ);
  form.Root->addChild(engine::LayerColor::create(kBackdrop, G.Screen_Width, G.Screen_Height));

  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  // The first field sits 560 above the screen centre, and the rest follow downwards from it.
  const float top = G.Screen_Center_Y + 640 - 80;
  for (int i = 0; i < fields; ++i) {
    // Each button keeps its own copy of on_field and its index, since both must outlive this call.
    auto button = Make_Editor_Button("", G.Screen_Width * 0.45f, kButtonHeight, [on_field, i](engine::Node* s) {
      G.Sound_Play("SOUND_BUTTON.wav");
      on_field(i, s);
    }, 42);
    button->setPosition(G.Screen_Center_X, top - kButtonPitch * static_cast<float>(i));
    form.Fields.push_back(menu->addItem(std::move(button), 0, i));
  }
  // The row moves down with the number of fields: with 5 the last field is at top - 240 and this
  // row at top - 320.
  const float row = top - kButtonPitch * static_cast<float>(fields) - 20;
  auto apply = Make_Editor_Button(Editor_Tr("적용"), 160, 60, std::move(on_apply), 36);
  apply->setPosition(G.Screen_Center_X + 100, row);
  form.Apply_Button = menu->addItem(std::move(apply));
  auto close = Make_Editor_Button(Editor_Tr("닫기"), 160, 60, std::move(on_close), 36);
  close->setPosition(G.Screen_Center_X - 100, row);
  form.Close_Button = menu->addItem(std::move(close));
  form.Menu = form.Root->addChild(std::move(menu), 1);

  auto label = engine::Label::createWithSystemFont(help, "Arial", 26, engine::Size(), engine::TextHAlignment::CENTER);
  // Anchored by its top edge, so a longer help text grows downwards, away from the buttons.
  label->setAnchorPoint({0.5f, 1});
  label->setPosition(G.Screen_Center_X, row - 60);
  form.Help = form.Root->addChild(std::move(label), 1);
  return form;
}
