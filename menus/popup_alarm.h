// The option screen's message box and its waiting overlay.
//
// Popup_Alarm shows one of twelve fixed messages (its type) with its buttons;
// Yes may lead on: type 0 opens the type it was given as next (the two-step
// customer-service result), type 2 shows the granted jewels (credited when the
// answer arrived), type 7 starts a cloud load. Util_Alarm_Connect darkens the screen with a
// spinning icon while the host works on a cloud save or load.
//
// Both add their nodes to their owner, lazily, and switch the owner's menu off
// while they are up. The owner is the option screen or the tower; when both
// are given, the tower's menu is the one switched.
#pragma once

#include "engine/node.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class Scene_Main;
class Scene_Option;

enum class Alarm_Buttons { Yes, Yes_No, Ok };
enum class Alarm_Follow { None, Next_Type, Cloud_Load };

struct Alarm_Type_Info {
  int Text;  // number of the message in the text table; kAlarmGoldText: the granted amount
  Alarm_Buttons Buttons;
  Alarm_Follow Yes_Does;
};

constexpr int kAlarmTypeCount = 12;
constexpr int kAlarmGoldText = -1;
// The type that shows the granted amount.
constexpr int kAlarmGold = 2;
constexpr int kAlarmOffline = 6;
constexpr int kAlarmCloudLoadQuestion = 7;
constexpr int kAlarmError = 10;
// Customer service cannot be asked at all: no server is set for this edition.
constexpr int kAlarmNoService = 11;
// What each type shows and what its Yes does, by type number.
extern const Alarm_Type_Info kAlarmTypes[kAlarmTypeCount];

class Popup_Alarm : public engine::Layer {
 public:
  void Init_Popup_Alarm(Scene_Option* option, Scene_Main* tower);
  // Lays out `type` (0-11) and remembers `next`; builds the nodes on the first
  // call. It does not show the popup. Another type is logged and ignored.
  void Set_Type(int type, int next);
  // Does nothing before the first Set_Type.
  void Set_Visible(bool visible);
  bool Get_Visible() const;
  // The amount type 2 shows next; it only tells, the grant is credited where its answer arrives.
  void Set_Gold(int amount) { Gold = amount; }
  int Get_Gold() const { return Gold; }
  int Get_Type() const { return Alarm_Type; }
  int Get_Next() const { return Alarm_Next; }

  void Callback_Yes(engine::Node* sender);
  void Callback_No(engine::Node* sender);
  void Callback_Ok(engine::Node* sender);
  // The back key: the question's No, otherwise the one button that goes on,
  // so that a grant waiting behind type 0 is never dropped.
  void Key_Back();

  void Process(float) {}
  void Touch_Down(const engine::Vec2&) {}
  void Touch_Move(const engine::Vec2&) {}
  void Touch_Up(const engine::Vec2&) {}

  // For tests: null until the first Set_Type.
  engine::Sprite* Get_Panel() const { return Panel; }
  engine::Label* Get_Label() const { return Message; }
  engine::MenuItemSprite* Get_Yes() const { return Yes; }
  engine::MenuItemSprite* Get_No() const { return No; }
  engine::MenuItemSprite* Get_Ok() const { return Ok; }

 private:
  void Build();
  void Set_Owner_Run(bool run);

  engine::LayerColor* Dim = nullptr;
  Scene_Option* Option_Owner = nullptr;
  Scene_Main* Tower_Owner = nullptr;
  engine::Sprite* Panel = nullptr;
  engine::Label* Message = nullptr;
  engine::MenuItemSprite* Yes = nullptr;
  engine::MenuItemSprite* No = nullptr;
  engine::MenuItemSprite* No_Second = nullptr;  // same action as No; never shown
  engine::MenuItemSprite* Ok = nullptr;
  engine::Menu* Buttons = nullptr;
  int Alarm_Type = 0;
  int Gold = 0;
  int Alarm_Next = 1;
};

class Util_Alarm_Connect : public engine::Layer {
 public:
  void Init_Util_Alarm_Connect(Scene_Option* option, Scene_Main* tower);
  void Set_Visible(bool visible);
  bool Get_Visible() const;
  // For tests: null until first shown.
  engine::Sprite* Get_Overlay() const { return Overlay; }

 private:
  Scene_Option* Option_Owner = nullptr;
  Scene_Main* Tower_Owner = nullptr;
  engine::Sprite* Overlay = nullptr;
};
