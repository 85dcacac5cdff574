/*
 * Edits the settings of one object slot in place, in the Object_Info the tool owns. A field button
 * records its index and opens the keypad; when that closes with a number, Refresh writes it to the
 * slot and renews the label. Showing the popup pauses the tool and begins an edit, and hiding it
 * ends the edit and lets the tool run, so the two must stay paired.
 */
#include "editor/popup_make_object.h"

#include <cstdio>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"

namespace {
// The field buttons' callbacks, by field index.
constexpr void (Popup_Make_Object::*kFieldCallbacks[Popup_Make_Object::kFields])(engine::Node*) = {
    &Popup_Make_Object::Callback_X, &Popup_Make_Object::Callback_Y, &Popup_Make_Object::Callback_Type,
    &Popup_Make_Object::Callback_Block};
}  // namespace

void Popup_Make_Object::Init_Popup_Make_Object(Game_Tool* tool) {
  Tool = tool;
  Form = Build_Settings_Form(
      tool, kFields, [this](int field, engine::Node* s) { (this->*kFieldCallbacks[field])(s); },
      [this](engine::Node* s) { Callback_Apply(s); }, [this](engine::Node* s) { Callback_Close(s); }, "");
  // The keypad keeps this pointer, and the form's callbacks capture it too, so the popup must stay
  // at the same address after this call.
  Input.Init_Popup_Input(nullptr, this, tool);
  Visible = true;
  Set_Visible(false, 0);
}

engine::MenuItemSprite* Popup_Make_Object::Get_Field_Button(int field) const {
  return field >= 0 && field < kFields ? Form.Fields[field] : nullptr;
}

void Popup_Make_Object::Write_Label(int field) {
  const Object_Info* o = Tool->Get_OBJECT_INFO(Slot);
  if (!o) return;
  switch (field) {
    case FIELD_X: std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "X : %.1f", o->Camera_Pos.x); break;
    case FIELD_Y: std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "Y : %.1f", o->Camera_Pos.y); break;
    case FIELD_TYPE: std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "Type : %d", o->Type); break;
    case FIELD_BLOCK: std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "Block : %d", o->Warp_Block); break;
    default: return;
  }
  Game_Tool::Set_Item_Text(Form.Fields[field], G.Text_Buffer);
}

void Popup_Make_Object::Set_Visible(bool visible, int slot) {
  if (!Form.Root) return;
  // Comes first because closing the keypad turns this popup's menu back on; Set_Run below then
  // turns it off. Digits not yet applied are dropped.
  if (!visible && Input.Get_Visible()) Input.Set_Visible(false);
  // Tested only when showing, and before anything changes, so a refused slot leaves the popup and
  // the tool as they were.
  if (visible && !Tool->Get_OBJECT_INFO(slot)) {
    engine::log("===>> Popup_Make_Object : there is no object slot %d", slot);
    return;
  }
  Slot = slot;
  Visible = visible;
  Form.Root->setVisible(visible);
  // Visible must already hold the new value, since Set_Run combines it with its argument.
  Set_Run(visible);
  Tool->Set_Run(!visible);
  Field_Index = -1;
  if (!visible) {
    Tool->Edit_End();
    return;
  }
  Tool->Edit_Begin();
  for (int i = 0; i < kFields; ++i) Write_Label(i);
  const bool entrance = Tool->Get_OBJECT_INFO(slot)->Type == OBJECT_ENTRANCE;
  // The entrance has only a position to set. Hiding the other two buttons also closes them to
  // Open_Field, which refuses an invisible field.
  Form.Fields[FIELD_TYPE]->setVisible(!entrance);
  Form.Fields[FIELD_BLOCK]->setVisible(!entrance);
  Form.Help->setString(Editor_Tr(entrance ? "입구(게임 시작할때 카메라 위치)"
                                          : "X, Y => 이 출구에 도착하면 이동할 카메라 위치\nType => (2:탈출, 3:이동, 4:워프)\nBlock => "
                                            "워프 할 때 이동할 블록 인덱스"));
}

void Popup_Make_Object::Set_Run(bool run) {
  // The keypad calls this with true whenever it closes; the test of Visible keeps a hidden popup's
  // menu from coming alive.
  if (Form.Menu) Form.Menu->setEnabled(run && Visible);
}

void Popup_Make_Object::Open_Field(int field) {
  if (!Visible || !Form.Fields[field]->isVisible()) return;
  Field_Index = field;
  Input.Set_Visible(true);
}

// With `all` false only the field opened last is written, and none when Field_Index is -1. With
// `all` true the same number goes into every field.
void Popup_Make_Object::Refresh(bool all) {
  Object_Info* o = Tool->Get_OBJECT_INFO(Slot);
  if (!o) return;
  const int number = Input.Get_Num();
  for (int i = 0; i < kFields; ++i) {
    if (!(all || i == Field_Index)) continue;
    switch (i) {
      // The keypad has digits only, so a position entered here is a whole number, zero or more.
      case FIELD_X: o->Camera_Pos.x = static_cast<float>(number); break;
      case FIELD_Y: o->Camera_Pos.y = static_cast<float>(number); break;
      // Type is one byte. Clamping keeps 300 from wrapping round to 44; it becomes 255, which
      // Callback_Apply then turns into an escape exit.
      case FIELD_TYPE: o->Type = static_cast<uint8_t>(number > 255 ? 255 : number); break;
      case FIELD_BLOCK: o->Warp_Block = number; break;
      default: break;
    }
    Write_Label(i);
  }
  Field_Index = -1;
}

void Popup_Make_Object::Callback_Apply(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  Object_Info* o = Tool->Get_OBJECT_INFO(Slot);
  // An exit is none, escape, move or warp: another type the keypad allows becomes an escape exit.
  if (o && Slot > 0 && (o->Type == OBJECT_ENTRANCE || o->Type > OBJECT_WARP)) {
    engine::log("===>> Popup_Make_Object : exit type %d is none of 0, 2, 3, 4; slot %d becomes an escape exit", o->Type, Slot);
    o->Type = OBJECT_ESCAPE;
  }
  // Must precede the hide, which sets Slot to 0 and ends the edit.
  Tool->Reset_Object(Slot);
  Set_Visible(false, 0);
}

void Popup_Make_Object::Callback_Close(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  Set_Visible(false, 0);
}
