// The stage settings popup: the header's size, rotation, cell counts and
// target time, each entered through the keypad. "적용" refuses a header the
// game cannot build, with a message box, and rebuilds the grid when its size
// changed; "닫기" puts back the header as it was when the popup opened, so the
// header never disagrees with the grid the tools work on.
#pragma once

#include <string>

#include "editor/popup_input.h"
#include "editor/settings_form.h"
#include "maze/model/maze_cells.h"

class Popup_Make_Stage {
 public:
  // Field indices, in the order of the buttons from the top.
  enum Field { FIELD_WIDTH = 0, FIELD_HEIGHT, FIELD_ROTATION, FIELD_Y, FIELD_COLS, FIELD_ROWS, FIELD_TIME, kFields };
  static constexpr const char* kTitle = "스테이지 만들기 알림";

  void Init_Popup_Make_Stage(Game_Tool* tool);
  void Set_Visible(bool visible);
  bool Get_Visible() const { return Visible; }
  void Set_Run(bool run);
  // Stores the keypad's number into the field being entered.
  void Refresh(bool all);

  void Callback_Width(engine::Node*) { Open_Field(FIELD_WIDTH); }
  void Callback_Height(engine::Node*) { Open_Field(FIELD_HEIGHT); }
  void Callback_X(engine::Node*) { Open_Field(FIELD_ROTATION); }
  void Callback_Y(engine::Node*) { Open_Field(FIELD_Y); }
  void Callback_Row_Count(engine::Node*) { Open_Field(FIELD_COLS); }
  void Callback_Col_Count(engine::Node*) { Open_Field(FIELD_ROWS); }
  void Callback_Time(engine::Node*) { Open_Field(FIELD_TIME); }
  void Callback_Apply(engine::Node* sender);
  void Callback_Close(engine::Node* sender);

  // Why the game could not build a stage with this header, or "" when it can.
  static std::string Refusal(const Map_Info& header);

  Popup_Input& Get_Input() { return Input; }
  engine::MenuItemSprite* Get_Field_Button(int field) const;
  engine::MenuItemSprite* Get_Apply_Button() const { return Form.Apply_Button; }
  engine::MenuItemSprite* Get_Close_Button() const { return Form.Close_Button; }
  bool Get_Grid_Changed() const { return Grid_Changed; }
  int Get_Field() const { return Field_Index; }

 private:
  void Open_Field(int field);
  // Closes the popup with the header applied: the grid keeps what it can, or starts empty.
  void Apply_Size(bool keep);
  void Write_Label(int field);
  static int* Header_Field(Map_Info& h, int field);

  Game_Tool* Tool = nullptr;
  Settings_Form Form;
  Popup_Input Input;
  Map_Info Opened_With;  // the header when the popup opened, for "닫기"
  int Field_Index = -1;
  bool Grid_Changed = false;
  bool Visible = false;
};
