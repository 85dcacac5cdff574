/*
 * Collects digits from an on-screen keypad and hands them to the one settings popup that owns it.
 * Key presses append to Digits; closing through Set_Visible(false) calls the owner's Refresh,
 * which pulls the value back with Get_Num. The owner's menu is off while the keypad is up and gets
 * its turn again when it closes. Entered and Applied decide whether a close stores anything.
 */
#include "editor/popup_input.h"

#include <cstdio>
#include <cstdlib>

#include "app/globals.h"
#include "editor/editor_button.h"
#include "editor/game_tool.h"
#include "editor/popup_make_object.h"
#include "editor/popup_make_stage.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace {
constexpr int kPopupZ = 999;
constexpr float kKeySize = 72;
constexpr float kPanelHeight = 300;
constexpr float kWideKey = 129.6f;
const engine::Color3B kPanelGreen(0, 120, 0);
}  // namespace

void Popup_Input::Init_Popup_Input(Popup_Make_Stage* stage_owner, Popup_Make_Object* object_owner, Game_Tool* tool) {
  Stage_Owner = stage_owner;
  Object_Owner = object_owner;
  Tool = tool;
  auto root = engine::Node::create();
  Root = tool->addChild(std::move(root), kPopupZ);

  auto panel = engine::Sprite::create();
  panel->setColor(kPanelGreen);
  panel->setColorRect({G.Screen_Width, kPanelHeight});
  panel->setAnchorPoint({0.5f, 0});
  panel->setPosition(G.Screen_Center_X, 0);
  Root->addChild(std::move(panel));

  auto display = engine::Label::createWithSystemFont("0", "Arial", 72, engine::Size(), engine::TextHAlignment::CENTER);
  display->setTextColor(engine::Color4B(255, 255, 255, 255));
  display->setAnchorPoint({0.5f, 0.5f});
  display->setPosition(G.Screen_Center_X, G.Screen_Center_Y);
  Display = Root->addChild(std::move(display), 1);

  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  // Five columns, each key centred in its own: with a width of 640 the step is 128, and digit 7
  // falls in column 2 of the lower row at x = 64 + 256 = 320.
  const float step = G.Screen_Width / 5;
  for (int d = 0; d < 10; ++d) {
    std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%d", d);
    auto key = Make_Editor_Button(G.Text_Buffer, kKeySize, kKeySize, [this](engine::Node* s) { Callback_Number(s); });
    key->setPosition(step * 0.5f + step * static_cast<float>(d % 5), d < 5 ? 220.f : 130.f);
    // The digit is also the item's tag, which Callback_Number reads back.
    Digit_Buttons[d] = menu->addItem(std::move(key), 0, d);
  }
  auto apply = Make_Editor_Button(Editor_Tr("적용"), kWideKey, kKeySize, [this](engine::Node* s) { Callback_Apply(s); });
  apply->setPosition(G.Screen_Center_X + 120, 45);
  Apply_Button = menu->addItem(std::move(apply));
  auto close = Make_Editor_Button(Editor_Tr("닫기"), kWideKey, kKeySize, [this](engine::Node* s) { Callback_Close(s); });
  close->setPosition(G.Screen_Center_X - 120, 45);
  Close_Button = menu->addItem(std::move(close));
  Menu = Root->addChild(std::move(menu), 1);
  Visible = true;
  Set_Visible(false);
}

void Popup_Input::Set_Visible(bool visible) {
  if (!Root) return;
  // Entered and Applied stay set until the next opening, so the former state is needed to keep a
  // repeated hide from storing the number twice.
  bool was = Visible;
  Visible = visible;
  Root->setVisible(visible);
  Menu->setEnabled(visible);
  if (visible) {
    Entered = Applied = false;
    // Digits are cleared on opening, not on closing, because the owner still reads them from
    // Refresh during the close.
    Digits.clear();
    Display->setString("0");
  } else if (was && Entered && Applied) {
    // Reached only with both a digit and an apply. Applying with no digit leaves the field as it
    // was instead of storing 0, and an owner that hides the keypad itself discards what was typed.
    if (Stage_Owner) Stage_Owner->Refresh(false);
    if (Object_Owner) Object_Owner->Refresh(false);
  }
  Owner_Run(!visible);
}

void Popup_Input::Set_Run(bool run) {
  if (Menu) Menu->setEnabled(run);
}

void Popup_Input::Owner_Run(bool run) {
  if (Stage_Owner) Stage_Owner->Set_Run(run);
  if (Object_Owner) Object_Owner->Set_Run(run);
}

// Nine digits at most, so the largest value, 999999999, fits a 32-bit int. Leading zeros use up
// places but do not change the number: "007" gives 7.
int Popup_Input::Get_Num() const { return Digits.empty() ? 0 : std::atoi(Digits.c_str()); }

void Popup_Input::Callback_Number(engine::Node* sender) {
  if (!sender || !Visible) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  if (static_cast<int>(Digits.size()) >= kMaxDigits) {
    engine::log("===>> Popup_Input : %d digits at most; the key is ignored", kMaxDigits);
    return;
  }
  Digits += std::to_string(sender->getTag());
  Display->setString(Digits);
  Entered = true;
}

void Popup_Input::Callback_Apply(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  // Must be set before the hide, which tests it.
  Applied = true;
  Set_Visible(false);
}

void Popup_Input::Callback_Close(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  Set_Visible(false);
}
