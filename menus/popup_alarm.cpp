/*
 * Shows modal alarms over a menu screen, and a dimmed spinner overlay for the time a connection is
 * busy. An alarm is prepared by Set_Type, which picks text and buttons from a table, and then
 * shown by Set_Visible; the button callbacks hide it and carry out the row's follow-up. Both
 * classes build their nodes on first use under the owner screen given to their Init method, and
 * switch that owner's running off while they are visible. The owner's tree holds the nodes, and
 * the classes keep plain pointers to them.
 */
#include "menus/popup_alarm.h"

#include <cstdio>
#include <string>

#include "app/globals.h"
#include "app/picture_button.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "host/host_bridge.h"
#include "menus/scene_main.h"
#include "menus/scene_option.h"

namespace {
constexpr int kAlarmZ = 1000000;
// One below the alarm, so an alarm raised under the same owner is drawn over the spinner overlay.
constexpr int kOverlayZ = 999999;
constexpr engine::Color4B kMessageColor{38, 31, 37, 255};
constexpr float kSpinSeconds = 3;
// The message's box on the panel, above the buttons that hang below it.
constexpr float kMessageSize = 32;
constexpr float kMessageBoxWidth = 620;
constexpr float kMessageBoxHeight = 340;
constexpr float kMessageMiddle = 0.52f;  // of the panel's height
}  // namespace

// Indexed directly by alarm type, so a row's position is its type number and rows cannot be
// reordered. The first column is a text id, except kAlarmGoldText, which makes Set_Type print the
// Gold amount instead.
const Alarm_Type_Info kAlarmTypes[kAlarmTypeCount] = {
    {110, Alarm_Buttons::Yes, Alarm_Follow::Next_Type},      // 0: a customer-service answer arrived
    {111, Alarm_Buttons::Yes, Alarm_Follow::None},           // 1: nothing granted
    {kAlarmGoldText, Alarm_Buttons::Yes, Alarm_Follow::None},  // 2: the grant (already credited)
    {119, Alarm_Buttons::Yes, Alarm_Follow::None},           // 3: sign in first
    {121, Alarm_Buttons::Yes, Alarm_Follow::None},           // 4: cloud save done
    {122, Alarm_Buttons::Yes, Alarm_Follow::None},           // 5: cloud save failed
    {123, Alarm_Buttons::Yes, Alarm_Follow::None},           // 6: no network
    {124, Alarm_Buttons::Yes_No, Alarm_Follow::Cloud_Load},  // 7: load from the cloud?
    {125, Alarm_Buttons::Yes, Alarm_Follow::None},           // 8: cloud load done
    {126, Alarm_Buttons::Yes, Alarm_Follow::None},           // 9: cloud load failed
    {127, Alarm_Buttons::Ok, Alarm_Follow::None},            // 10: an error
    {128, Alarm_Buttons::Yes, Alarm_Follow::None},           // 11: no customer service in this edition
};

// Forgets the node pointers without removing any nodes, so the next Set_Type builds a fresh set
// under the new owner.
void Popup_Alarm::Init_Popup_Alarm(Scene_Option* option, Scene_Main* tower) {
  Option_Owner = option;
  Tower_Owner = tower;
  Dim = nullptr;
  Panel = nullptr;
  Message = nullptr;
  Yes = No = No_Second = Ok = nullptr;
  Buttons = nullptr;
  Alarm_Type = 0;
  Gold = 0;
  Alarm_Next = 1;
}

// Tells one owner only, the tower first; with neither set it does nothing.
void Popup_Alarm::Set_Owner_Run(bool run) {
  if (Tower_Owner)
    Tower_Owner->Set_Run(run);
  else if (Option_Owner)
    Option_Owner->Set_Run(run);
}

// Creates the nodes hidden, with no text and no button layout yet. Without an owner Panel stays
// null, which the other methods test before touching any node.
void Popup_Alarm::Build() {
  engine::Node* owner = Option_Owner ? static_cast<engine::Node*>(Option_Owner) : Tower_Owner;
  if (!owner) {
    engine::log("===>> Popup_Alarm : no owner screen; no alarm can be shown");
    return;
  }
  auto dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), G.Screen_Width, G.Screen_Height);
  dim->setVisible(false);
  Dim = owner->addChild(std::move(dim), kAlarmZ);
  auto panel = engine::Sprite::createWithSpriteFrameName("popup_small.png");
  panel->setPosition(G.Screen_Center_X, G.Screen_Center_Y);
  panel->setVisible(false);
  Panel = owner->addChild(std::move(panel), kAlarmZ);

  auto message = engine::Label::createWithSystemFont("", "Arial", kMessageSize, engine::Size(),
                                                     engine::TextHAlignment::CENTER);
  message->setAnchorPoint({0.5f, 0.5f});
  message->setTextColor(kMessageColor);
  Message = Panel->addChild(std::move(message));

  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  // The button lambdas capture this, so the popup object must live as long as its buttons can be
  // pressed.
  Yes = menu->addItem(
      Make_Picture_Button("btn_big_blue.png", "icon_o.png", [this](engine::Node* s) { Callback_Yes(s); }));
  No = menu->addItem(Make_Picture_Button("btn_big_blue.png", "icon_x.png", [this](engine::Node* s) { Callback_No(s); }));
  No_Second = menu->addItem(
      Make_Picture_Button("btn_big_blue.png", "icon_x.png", [this](engine::Node* s) { Callback_No(s); }));
  Ok = menu->addItem(Make_Picture_Button("btn_big_blue.png", "icon_o.png", [this](engine::Node* s) { Callback_Ok(s); }));
  Buttons = Panel->addChild(std::move(menu), 1);
}

// Prepares an alarm but does not show it; Set_Visible must follow. A bad type is rejected before
// any state changes, because Alarm_Type later indexes the table unchecked.
void Popup_Alarm::Set_Type(int type, int next) {
  if (type < 0 || type >= kAlarmTypeCount) {
    engine::log("===>> Popup_Alarm : no alarm of type %d; nothing changes", type);
    return;
  }
  Alarm_Type = type;
  Alarm_Next = next;
  if (!Panel) Build();
  if (!Panel) return;

  const float pw = Panel->getContentSize().width, ph = Panel->getContentSize().height;
  // Negative, so the buttons hang under the panel's bottom edge: a button 100 high is placed at y
  // -67.
  const float below = -0.67f * Yes->getContentSize().height;
  // The nodes are reused between alarms, so every button is first reset to the centre and switched
  // off, clearing the previous type's layout.
  for (engine::MenuItemSprite* item : {Yes, No, No_Second, Ok}) {
    item->setPosition(pw * 0.5f, below);
    item->setVisible(false);
    item->setEnabled(false);
  }
  Yes->setVisible(true);
  Yes->setEnabled(true);
  Message->setPosition(pw * 0.5f, ph * kMessageMiddle);

  const Alarm_Type_Info& info = kAlarmTypes[type];
  if (info.Buttons == Alarm_Buttons::Yes_No) {
    No->setVisible(true);
    No->setEnabled(true);
    // Two buttons share the width: on a panel 600 wide they sit at 150 and 450.
    Yes->setPositionX(pw * 0.25f);
    No->setPositionX(pw * 0.75f);
  } else if (info.Buttons == Alarm_Buttons::Ok) {
    Ok->setVisible(true);
    Ok->setEnabled(true);
    Yes->setVisible(false);
    Yes->setEnabled(false);
  }
  if (info.Text == kAlarmGoldText) {
    Message->setString(std::to_string(Gold));
    // Shown once: a second type 2 in the same screen (a grant without an amount) shows 0.
    Gold = 0;
  } else {
    Message->setString(G.Text.Get_Text(info.Text));
  }
  // The message fills its box: a text too long for it at the full size is drawn smaller.
  const engine::Size size = Message->getContentSize();
  // Never enlarges. A 1240 by 800 text first gets 0.5 for its width, but is then still 400 high,
  // so 340 / 800 = 0.425 replaces it; that is smaller, so the width still fits.
  float scale = 1;
  if (size.width > kMessageBoxWidth) scale = kMessageBoxWidth / size.width;
  if (size.height * scale > kMessageBoxHeight) scale = kMessageBoxHeight / size.height;
  Message->setScale(scale);
}

void Popup_Alarm::Set_Visible(bool visible) {
  if (!Panel) return;
  Dim->setVisible(visible);
  Panel->setVisible(visible);
  Set_Owner_Run(!visible);
}

bool Popup_Alarm::Get_Visible() const { return Panel && Panel->isVisible(); }

// Hides first, because the follow-up may show the panel again with a new type.
void Popup_Alarm::Callback_Yes(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  Set_Visible(false);
  switch (kAlarmTypes[Alarm_Type].Yes_Does) {
    case Alarm_Follow::Next_Type:
      if (Alarm_Next == 1 || Alarm_Next == kAlarmGold) {
        // The -1 is no accepted follow-up, so a chain ends after this second alarm.
        Set_Type(Alarm_Next, -1);
        Set_Visible(true);
      }
      break;
    case Alarm_Follow::Cloud_Load:
      // Comes after the hide above, which set the owner running again; the overlay stops it once
      // more before the load is requested.
      if (Option_Owner) Option_Owner->Get_Util_Alarm_Connect()->Set_Visible(true);
      Google_Cloud_Load();
      break;
    case Alarm_Follow::None:
      break;
  }
}

void Popup_Alarm::Callback_No(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  Set_Visible(false);
}

void Popup_Alarm::Callback_Ok(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  Set_Visible(false);
}

// Presses the button that commits to least: No on a yes/no alarm, so the back key never starts a
// cloud load. On a one-button alarm it acts as that button, follow-up included.
void Popup_Alarm::Key_Back() {
  if (!Get_Visible()) return;
  const Alarm_Type_Info& info = kAlarmTypes[Alarm_Type];
  if (info.Buttons == Alarm_Buttons::Yes_No)
    Callback_No(nullptr);
  else if (info.Buttons == Alarm_Buttons::Ok)
    Callback_Ok(nullptr);
  else
    Callback_Yes(nullptr);
}

void Util_Alarm_Connect::Init_Util_Alarm_Connect(Scene_Option* option, Scene_Main* tower) {
  Option_Owner = option;
  Tower_Owner = tower;
  Overlay = nullptr;
}

// Builds the overlay on the first show only; hiding one that was never shown leaves the owner
// untouched.
void Util_Alarm_Connect::Set_Visible(bool visible) {
  if (visible && !Overlay) {
    engine::Node* owner = Option_Owner ? static_cast<engine::Node*>(Option_Owner) : Tower_Owner;
    if (!owner) {
      engine::log("===>> Util_Alarm_Connect : no owner screen");
      return;
    }
    auto overlay = engine::Sprite::create();
    overlay->setColorRect(engine::Size(G.Screen_Width, G.Screen_Height));
    overlay->setColor(engine::Color3B(0, 0, 0));
    overlay->setOpacity(150);
    overlay->setPosition(G.Screen_Center_X, G.Screen_Center_Y);
    overlay->setVisible(false);
    auto icon = engine::Sprite::createWithSpriteFrameName("icon_restart.png");
    icon->setPosition(G.Screen_Width * 0.5f, G.Screen_Height * 0.5f);
    // One full turn every three seconds, repeated for as long as the icon exists.
    icon->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, 360)));
    overlay->addChild(std::move(icon));
    Overlay = owner->addChild(std::move(overlay), kOverlayZ);
  }
  if (!Overlay) return;
  if (Tower_Owner)
    Tower_Owner->Set_Run(!visible);
  else if (Option_Owner)
    Option_Owner->Set_Run(!visible);
  Overlay->setVisible(visible);
}

bool Util_Alarm_Connect::Get_Visible() const { return Overlay && Overlay->isVisible(); }
