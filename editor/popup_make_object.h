// The object settings popup: the view origin of the entrance or of an exit,
// and an exit's type and warp destination, entered through the keypad.
#pragma once

#include "editor/popup_input.h"
#include "editor/settings_form.h"

class Popup_Make_Object {
 public:
  enum Field { FIELD_X = 0, FIELD_Y, FIELD_TYPE, FIELD_BLOCK, kFields };

  void Init_Popup_Make_Object(Game_Tool* tool);
  void Set_Visible(bool visible, int slot = 0);
  bool Get_Visible() const { return Visible; }
  void Set_Run(bool run);
  // Stores the keypad's number into the field being entered.
  void Refresh(bool all);

  void Callback_X(engine::Node*) { Open_Field(FIELD_X); }
  void Callback_Y(engine::Node*) { Open_Field(FIELD_Y); }
  void Callback_Type(engine::Node*) { Open_Field(FIELD_TYPE); }
  void Callback_Block(engine::Node*) { Open_Field(FIELD_BLOCK); }
  void Callback_Apply(engine::Node* sender);
  void Callback_Close(engine::Node* sender);

  Popup_Input& Get_Input() { return Input; }
  engine::MenuItemSprite* Get_Field_Button(int field) const;
  engine::MenuItemSprite* Get_Apply_Button() const { return Form.Apply_Button; }
  engine::MenuItemSprite* Get_Close_Button() const { return Form.Close_Button; }
  engine::Label* Get_Help_Label() const { return Form.Help; }
  int Get_Slot() const { return Slot; }

 private:
  void Open_Field(int field);
  void Write_Label(int field);

  Game_Tool* Tool = nullptr;
  Settings_Form Form;
  Popup_Input Input;
  int Field_Index = -1;
  int Slot = 0;
  bool Visible = false;
};
