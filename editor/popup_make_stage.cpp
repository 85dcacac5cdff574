/*
 * Edits the stage header in place, in G.Info, and rebuilds the grid only when the result is
 * applied. Opening saves a copy in Opened_With and begins an edit; the keypad then changes one
 * header field at a time through Refresh. Applying checks the header, may ask what to do with an
 * existing drawing, and ends in Apply_Size, while closing puts the copy back. Until one of these
 * happens the header may differ from the grid, which is why the tool stays paused meanwhile.
 */
#include "editor/popup_make_stage.h"

#include <cstdio>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/message_box.h"

namespace {
// The field buttons' callbacks, by field index.
constexpr void (Popup_Make_Stage::*kFieldCallbacks[Popup_Make_Stage::kFields])(engine::Node*) = {
    &Popup_Make_Stage::Callback_Width,     &Popup_Make_Stage::Callback_Height,
    &Popup_Make_Stage::Callback_X,         &Popup_Make_Stage::Callback_Y,
    &Popup_Make_Stage::Callback_Row_Count, &Popup_Make_Stage::Callback_Col_Count,
    &Popup_Make_Stage::Callback_Time};

const char* const kFormats[Popup_Make_Stage::kFields] = {"넓이 : %d", "높이 : %d", "회전 여부 : %d", "", "가로 칸 수 : %d",
                                                         "세로 칸 수 : %d", "시간 : %d"};
// Fields whose change needs the grid rebuilt.
constexpr bool kGridField[Popup_Make_Stage::kFields] = {true, true, false, false, true, true, false};

// The log line is written even without a director, when no box can be shown.
void Show_Message(const std::string& text) {
  engine::log("===>> Popup_Make_Stage : %s", text.c_str());
  if (engine::Director* d = engine::Director::getInstance()) d->getMessageBox().show(text, Editor_Tr(Popup_Make_Stage::kTitle));
}
}  // namespace

void Popup_Make_Stage::Init_Popup_Make_Stage(Game_Tool* tool) {
  Tool = tool;
  std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer,
                Editor_Tr("최대 블록 수는 %d개입니다. (예 : %d x %d)\n블록은 꼭 정사각형이여야 합니다!!\n\n회전여부(0:일반, 1:중심을 "
                "기준으로 45도 회전)\n회전하면 스크롤(이동, 워프)사용 못합니다\n즉 카메라 이동을하지 않습니다."),
                1024, 32, 32);
  Form = Build_Settings_Form(
      tool, kFields, [this](int field, engine::Node* s) { (this->*kFieldCallbacks[field])(s); },
      [this](engine::Node* s) { Callback_Apply(s); }, [this](engine::Node* s) { Callback_Close(s); }, G.Text_Buffer);
  // The reserved header field is not the editor's to set.
  Form.Fields[FIELD_Y]->setVisible(false);

  Input.Init_Popup_Input(this, nullptr, tool);
  Visible = true;
  Set_Visible(false);
}

engine::MenuItemSprite* Popup_Make_Stage::Get_Field_Button(int field) const {
  return field >= 0 && field < kFields ? Form.Fields[field] : nullptr;
}

// Maps a field index to its place in the header. FIELD_Y gives null, and Write_Label, Open_Field
// and Refresh all take null as "leave this field alone".
int* Popup_Make_Stage::Header_Field(Map_Info& h, int field) {
  switch (field) {
    case FIELD_WIDTH: return &h.Width;
    case FIELD_HEIGHT: return &h.Height;
    case FIELD_ROTATION: return &h.Rotation;
    case FIELD_COLS: return &h.Cols;
    case FIELD_ROWS: return &h.Rows;
    case FIELD_TIME: return &h.Time;
    default: return nullptr;
  }
}

void Popup_Make_Stage::Write_Label(int field) {
  int* value = Header_Field(*G.Info.Get_MAP_INFO(), field);
  if (!value) return;
  std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, Editor_Tr(kFormats[field]), *value);
  Game_Tool::Set_Item_Text(Form.Fields[field], G.Text_Buffer);
}

void Popup_Make_Stage::Set_Visible(bool visible) {
  if (!Form.Root) return;
  if (!visible && Input.Get_Visible()) Input.Set_Visible(false);
  Visible = visible;
  Form.Root->setVisible(visible);
  Set_Run(visible);
  Tool->Set_Run(!visible);
  // What the popup applies is one step to undo.
  if (!visible) {
    Tool->Edit_End();
    return;
  }
  Tool->Edit_Begin();
  // Kept for two uses: Callback_Close restores it, and Callback_Apply compares the cell counts
  // with it.
  Opened_With = *G.Info.Get_MAP_INFO();
  for (int i = 0; i < kFields; ++i) Write_Label(i);
  Grid_Changed = false;
  Field_Index = -1;
}

void Popup_Make_Stage::Set_Run(bool run) {
  if (Form.Menu) Form.Menu->setEnabled(run && Visible);
}

void Popup_Make_Stage::Open_Field(int field) {
  if (!Visible || !Header_Field(*G.Info.Get_MAP_INFO(), field)) return;
  Field_Index = field;
  Input.Set_Visible(true);
}

void Popup_Make_Stage::Refresh(bool all) {
  Map_Info& h = *G.Info.Get_MAP_INFO();
  const int number = Input.Get_Num();
  for (int i = 0; i < kFields; ++i) {
    if (!(all || i == Field_Index)) continue;
    int* value = Header_Field(h, i);
    if (!value) continue;
    // Compared before the store, and never unset until the popup opens again. Columns going 20,
    // 30, 20 leave the flag true, but Callback_Apply then finds the counts equal to Opened_With
    // and asks nothing.
    if (*value != number && kGridField[i]) Grid_Changed = true;
    *value = number;
    Write_Label(i);
  }
  Field_Index = -1;
}

// The order of the tests matters: the first one rules out zero counts before the divisions further
// down.
std::string Popup_Make_Stage::Refusal(const Map_Info& h) {
  if (h.Cols < 1 || h.Rows < 1) return Editor_Tr("가로, 세로 칸 수는 1 이상이어야 합니다.");
  // Multiplied in 64 bits, because two counts of up to nine digits overflow an int; 100000 x
  // 100000 already does.
  if (int64_t{h.Cols} * h.Rows > Game_Tool::kBlockCapacity) return Editor_Tr("최대 블록 수 초과입니다.");
  // Whole-number division gives the cell size: 700 / 20 and 840 / 24 are both 35, so that header
  // passes. A remainder is ignored, as 710 / 20 is 35 too.
  if (h.Width / h.Cols != h.Height / h.Rows) return Editor_Tr("블록이 정사각형이 아닙니다.");
  // Catches a cell size of 0, such as a width of 10 over 20 columns. Testing the width is enough,
  // since the line above made both sizes equal.
  if (h.Width / h.Cols < 1) return Editor_Tr("넓이, 높이는 칸 수 이상이어야 합니다.");
  if (h.Rotation != 0 && h.Rotation != 1) return Editor_Tr("회전 여부는 0 또는 1입니다.");
  if (h.Time < 1) return Editor_Tr("시간은 1 이상이어야 합니다.");
  return "";
}

void Popup_Make_Stage::Callback_Apply(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  std::string refusal = Refusal(*G.Info.Get_MAP_INFO());
  if (!refusal.empty()) {
    Show_Message(refusal);
    // The popup stays open with the refused numbers still in the header, so they can be corrected
    // or dropped with Callback_Close.
    return;
  }
  const Map_Info& h = *G.Info.Get_MAP_INFO();
  // New cell counts over a drawing: keep it (what fits) or start empty, as the designer says.
  if (Grid_Changed && (h.Cols != Opened_With.Cols || h.Rows != Opened_With.Rows) && Tool->Has_Drawing()) {
    // The answers call Apply_Size later, so they capture only `this`. Cancel has no action: the
    // question goes away and this popup stays open with the entered header.
    Tool->Get_Popup_Ask().Ask(Editor_Text(TEXT_RESIZE_ASK), {{Editor_Text(TEXT_KEEP), [this] { Apply_Size(true); }},
                                                             {Editor_Text(TEXT_CLEAR), [this] { Apply_Size(false); }},
                                                             {Editor_Text(TEXT_CANCEL), nullptr}});
    return;
  }
  // Also the way for a new width or height with the same cell counts, where the drawing is kept
  // without asking.
  Apply_Size(true);
}

// When only the rotation or the time changed, Grid_Changed is false and the grid's cells are left
// alone.
void Popup_Make_Stage::Apply_Size(bool keep) {
  if (Grid_Changed) {
    if (keep) {
      Tool->Resize_Grid();
    } else {
      Tool->Clear_Fills();
      Tool->Reset_Map();
      Tool->Create_Maze();
    }
  }
  Tool->Refresh(true);
  // Last, because hiding ends the edit: the rebuilt grid and the new header then fall into the
  // same undo step.
  Set_Visible(false);
}

// Restoring the header is enough, since the grid is not touched before Apply_Size. It is done
// before the hide, so that the edit ends with the header it began with.
void Popup_Make_Stage::Callback_Close(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  *G.Info.Get_MAP_INFO() = Opened_With;
  Set_Visible(false);
}
