// The editor's numeric keypad: ten digit keys, "적용" and "닫기". It serves
// one settings popup; when it closes with "적용" after a digit, that popup
// stores the number (Refresh(false)).
#pragma once

#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
}  // namespace engine

class Game_Tool;
class Popup_Make_Stage;
class Popup_Make_Object;

class Popup_Input {
 public:
  // The digits hold at most this many; more presses are ignored (a log line says so).
  static constexpr int kMaxDigits = 9;

  // Exactly one owner is given.
  void Init_Popup_Input(Popup_Make_Stage* stage_owner, Popup_Make_Object* object_owner, Game_Tool* tool);
  void Set_Visible(bool visible);
  bool Get_Visible() const { return Visible; }
  void Set_Run(bool run);
  // The entered digits as a number; 0 when none.
  int Get_Num() const;
  const std::string& Get_Digits() const { return Digits; }

  void Callback_Number(engine::Node* sender);
  void Callback_Apply(engine::Node* sender);
  void Callback_Close(engine::Node* sender);

  engine::Label* Get_Label() const { return Display; }
  engine::MenuItemSprite* Get_Digit_Button(int digit) const { return digit >= 0 && digit < 10 ? Digit_Buttons[digit] : nullptr; }
  engine::MenuItemSprite* Get_Apply_Button() const { return Apply_Button; }
  engine::MenuItemSprite* Get_Close_Button() const { return Close_Button; }

 private:
  void Owner_Run(bool run);

  Popup_Make_Stage* Stage_Owner = nullptr;
  Popup_Make_Object* Object_Owner = nullptr;
  Game_Tool* Tool = nullptr;
  engine::Node* Root = nullptr;
  engine::Label* Display = nullptr;
  engine::Menu* Menu = nullptr;
  engine::MenuItemSprite* Digit_Buttons[10] = {};
  engine::MenuItemSprite* Apply_Button = nullptr;
  engine::MenuItemSprite* Close_Button = nullptr;
  std::string Digits;
  bool Entered = false;
  bool Applied = false;
  bool Visible = false;
};
