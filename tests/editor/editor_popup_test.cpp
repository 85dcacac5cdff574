// The editor's popups: the keypad, the stage settings and what they refuse,
// the object settings, and the stage chooser's tap against drag.
#include "editor/popup_input.h"
#include "editor/popup_make_object.h"
#include "editor/popup_make_stage.h"
#include "editor/popup_stage_select.h"
#include "tests/editor/editor_screen_fixture.h"

namespace {

// Tests here enter values through the buttons a designer presses, so the keypad, the popup and the
// header are checked together. The popup that owns the field must already be open, because Enter
// starts by pressing a field button inside it.
class Popup_Test : public Editor_Screen_Test {
 protected:
  // Enters a number into a settings field through its button and the keypad's keys.
  void Enter(engine::MenuItemSprite* field, Popup_Input& keypad, const std::string& digits, bool apply = true) {
    Press(field);
    // An ASSERT that fails here returns from this helper only; the calling test goes on with the
    // value not entered.
    ASSERT_TRUE(keypad.Get_Visible());
    // A digit's character less '0' is its button index: "45" presses buttons 4 and 5. An empty
    // string presses none, which lets a case apply before any digit. Only the characters 0 to 9
    // are valid.
    for (char d : digits) Press(keypad.Get_Digit_Button(d - '0'));
    Press(apply ? keypad.Get_Apply_Button() : keypad.Get_Close_Button());
  }
  // The fields of the settings popup share one keypad, so each value must be finished with apply
  // or close before the next field is pressed.
  void Enter_Stage(int field, const std::string& digits, bool apply = true) {
    Popup_Make_Stage& p = tool_->Get_Popup_Make_Stage();
    Enter(p.Get_Field_Button(field), p.Get_Input(), digits, apply);
  }
};

// Ten keys are pressed and nine are kept: the last, 9, is dropped. The leading 0 takes one of the
// nine places but adds nothing to the number, so "012345678" reads as 12345678.
TEST_F(Popup_Test, TheKeypadShowsItsDigitsKeepsNineAndGivesTheirNumber) {
  Open();
  Press_Tag(Game_Tool::TAG_SET);
  Popup_Make_Stage& p = tool_->Get_Popup_Make_Stage();
  Press(p.Get_Field_Button(Popup_Make_Stage::FIELD_TIME));
  Popup_Input& keypad = p.Get_Input();
  ASSERT_TRUE(keypad.Get_Visible());
  // This "0" shows before any key is pressed and does not count as an entered digit.
  EXPECT_EQ(keypad.Get_Label()->getString(), "0");
  EXPECT_EQ(keypad.Get_Num(), 0);
  for (char d : std::string("0123456789")) Press(keypad.Get_Digit_Button(d - '0'));
  EXPECT_EQ(keypad.Get_Digits(), "012345678");
  EXPECT_EQ(keypad.Get_Label()->getString(), "012345678");
  EXPECT_EQ(keypad.Get_Num(), 12345678);
  // While the keypad is up the settings buttons under it do nothing.
  Press(p.Get_Field_Button(Popup_Make_Stage::FIELD_WIDTH));
  // The field must still be the time, or the keypad's apply below would put the number into the
  // width.
  EXPECT_EQ(p.Get_Field(), Popup_Make_Stage::FIELD_TIME);
  Press(keypad.Get_Apply_Button());
  EXPECT_FALSE(keypad.Get_Visible());
  // The keypad's apply writes straight into the header; the settings popup's own apply has not
  // been pressed yet.
  EXPECT_EQ(G.Info.Get_MAP_INFO()->Time, 12345678);
  EXPECT_EQ(Game_Tool::Item_Text(p.Get_Field_Button(Popup_Make_Stage::FIELD_TIME)), "시간 : 12345678");
}

// One way of leaving the keypad. time_after is the header's time afterwards; 60 is the value it
// had before, so 60 means nothing was stored.
struct Keypad_Case {
  const char* name;
  const char* digits;
  bool apply;
  int time_after;
};

class KeypadCloseTest : public Popup_Test, public ::testing::WithParamInterface<Keypad_Case> {};

// Leaving the keypad by either button hides only the keypad. The settings popup stays open under
// it for the next field.
TEST_P(KeypadCloseTest, OnlyApplyAfterADigitStoresTheNumber) {
  const Keypad_Case& c = GetParam();
  Open();
  Press_Tag(Game_Tool::TAG_SET);
  Enter_Stage(Popup_Make_Stage::FIELD_TIME, c.digits, c.apply);
  EXPECT_EQ(G.Info.Get_MAP_INFO()->Time, c.time_after);
  EXPECT_TRUE(tool_->Get_Popup_Make_Stage().Get_Visible());
  EXPECT_FALSE(tool_->Get_Popup_Make_Stage().Get_Input().Get_Visible());
}

// The last two cases look alike on the keypad, which shows "0" in both, but only a 0 that was
// really pressed replaces the 60. The names become part of the test names, so they must be unique
// and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Keypad, KeypadCloseTest,
                         ::testing::Values(Keypad_Case{"ApplyAfterDigits", "45", true, 45},
                                           Keypad_Case{"CloseAfterDigits", "45", false, 60},
                                           Keypad_Case{"ApplyBeforeAnyDigit", "", true, 60},
                                           Keypad_Case{"ApplyAZero", "0", true, 0}),
                         [](const ::testing::TestParamInfo<Keypad_Case>& info) { return std::string(info.param.name); });

// The six values typed into the settings and the outcome expected. A refusal must match the
// message exactly.
struct Settings_Case {
  const char* name;
  int width, height, rotation, cols, rows, time;
  const char* refusal;  // nullptr: applied
};

class SettingsTest : public Popup_Test, public ::testing::WithParamInterface<Settings_Case> {};

// Starts from the 12 x 12 grid with one wall, types all six values and applies them. A refused
// case must leave the grid alone and let close restore the header; an accepted one must rebuild
// the grid and keep the wall of cell 0.
TEST_P(SettingsTest, ApplyRefusesWhatTheGameCannotBuildAndOtherwiseBuildsTheGrid) {
  const Settings_Case& c = GetParam();
  Open();
  // This wall is the drawing that a change of size could lose, and the mark by which both outcomes
  // are checked later.
  tool_->Get_Block_Info(0)->Line_Change(DIR_UP, 1);
  Press_Tag(Game_Tool::TAG_SET);
  ASSERT_FALSE(tool_->Get_Run());
  const std::pair<int, int> fields[] = {{Popup_Make_Stage::FIELD_WIDTH, c.width},  {Popup_Make_Stage::FIELD_HEIGHT, c.height},
                                        {Popup_Make_Stage::FIELD_ROTATION, c.rotation}, {Popup_Make_Stage::FIELD_COLS, c.cols},
                                        {Popup_Make_Stage::FIELD_ROWS, c.rows}, {Popup_Make_Stage::FIELD_TIME, c.time}};
  // The values are only judged together, on apply. The 32 x 32 case passes through 32 columns by
  // 12 rows on the way, which is not square, and must still end with no message.
  for (const auto& [field, value] : fields) Enter_Stage(field, std::to_string(value));
  Press(tool_->Get_Popup_Make_Stage().Get_Apply_Button());
  // New cell counts over a drawing ask first; "남기기" keeps what fits.
  if (!c.refusal && (c.cols != 12 || c.rows != 12)) {
    ASSERT_TRUE(tool_->Get_Popup_Ask().Get_Visible()) << c.name;
    EXPECT_EQ(tool_->Get_Popup_Ask().Get_Text(), "칸 수가 바뀝니다.\n그린 것을 남길까요, 비울까요?");
    Press(tool_->Get_Popup_Ask().Get_Answer_Button(0));
  }
  EXPECT_FALSE(tool_->Get_Popup_Ask().Get_Visible());

  // A reference to the live header, so the same h shows the typed values while the popup is open
  // and the restored ones after it closes.
  const Map_Info& h = *G.Info.Get_MAP_INFO();
  if (c.refusal) {
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].message, c.refusal);
    EXPECT_EQ(Messages()[0].title, "스테이지 만들기 알림");
    // Still open with the values entered; the tools' grid is the old one.
    EXPECT_TRUE(tool_->Get_Popup_Make_Stage().Get_Visible());
    // Until the popup is closed the header holds the typed counts while the grid still has its 12
    // x 12 = 144 cells, so the two may disagree here.
    EXPECT_EQ(h.Cols, c.cols);
    EXPECT_EQ(tool_->Get_Block_Total(), 144);
    EXPECT_TRUE(Wall(0, DIR_UP));
    // "닫기" puts the header back: it agrees with the grid again, and a save works.
    Press(tool_->Get_Popup_Make_Stage().Get_Close_Button());
    EXPECT_EQ(h.Cols, 12);
    EXPECT_EQ(h.Rows, 12);
    EXPECT_EQ(h.Width, 700);
    EXPECT_EQ(h.Time, 60);
    EXPECT_TRUE(tool_->Save_As(1));
    return;
  }
  // A grid smaller than the 12 x 12 one says how many cells it dropped.
  if (c.cols >= 12 && c.rows >= 12) {
    // Both counts must reach 12 for nothing to be lost. The 1 x 50 grid has more rows but only one
    // column, so it keeps 12 of the old cells and drops 132.
    EXPECT_TRUE(Messages().empty());
  } else {
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].message.find("빠졌습니다"), std::string::npos) << Messages()[0].message;
  }
  EXPECT_FALSE(tool_->Get_Popup_Make_Stage().Get_Visible());
  EXPECT_TRUE(tool_->Get_Run());
  EXPECT_EQ(tool_->Get_Block_Total(), c.cols * c.rows);
  // The division is done in floats because a cell's width need not be whole: 700 over 32 columns
  // is 21.875.
  EXPECT_FLOAT_EQ(tool_->Get_Block_Width(), static_cast<float>(c.width) / c.cols);
  // Cell 0 is in every grid and keeps its walls; the bottom right cell has no neighbour below or right.
  EXPECT_TRUE(Wall(0, DIR_UP));
  // Cells are numbered row by row, so the bottom right one has the highest index, columns times
  // rows less one.
  Block_Info* last = tool_->Get_Block_Info(c.cols * c.rows - 1);
  EXPECT_EQ(tool_->Get_Direction_Block(last, DIR_DOWN), nullptr);
  EXPECT_EQ(tool_->Get_Direction_Block(last, DIR_RIGHT), nullptr);
  EXPECT_EQ(tool_->Get_Info_Label()->getString(),
            "넓이 : " + std::to_string(c.width) + ", 높이 : " + std::to_string(c.height) + "\n회전 여부 : " +
                std::to_string(c.rotation) + "\n가로 칸수 : " + std::to_string(c.cols) + "\n세로 칸수: " +
                std::to_string(c.rows) + "\n시간: " + std::to_string(c.time));
}

// 32 x 32 is 1024 cells and is accepted; 33 x 32 is 1056 and is refused. That case is not square
// either, so the cell count has to be checked before the shape to give this message. In the same
// way a count of 0 must be caught before a cell size is worked out from it.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsTest,
    ::testing::Values(Settings_Case{"ThirtyTwoSquared", 700, 700, 0, 32, 32, 30, nullptr},
                      Settings_Case{"EightByEightTurned", 640, 640, 1, 8, 8, 25, nullptr},
                      Settings_Case{"OneColumn", 20, 1000, 0, 1, 50, 30, nullptr},
                      Settings_Case{"TooManyCells", 700, 700, 0, 33, 32, 30, "최대 블록 수 초과입니다."},
                      Settings_Case{"NotSquare", 700, 600, 0, 12, 12, 30, "블록이 정사각형이 아닙니다."},
                      Settings_Case{"NoColumns", 700, 700, 0, 0, 12, 30, "가로, 세로 칸 수는 1 이상이어야 합니다."},
                      Settings_Case{"NoRows", 700, 700, 0, 12, 0, 30, "가로, 세로 칸 수는 1 이상이어야 합니다."},
                      Settings_Case{"CellsSmallerThanAUnit", 8, 8, 0, 10, 10, 30, "넓이, 높이는 칸 수 이상이어야 합니다."},
                      Settings_Case{"NoTargetTime", 700, 700, 0, 12, 12, 0, "시간은 1 이상이어야 합니다."},
                      Settings_Case{"RotationNeitherZeroNorOne", 700, 700, 2, 12, 12, 30, "회전 여부는 0 또는 1입니다."}),
    [](const ::testing::TestParamInfo<Settings_Case>& info) { return std::string(info.param.name); });

// Walks one drawing through a change that keeps the counts, a shrink to 7 x 7 with undo and redo,
// and a 5 x 5 grid first cancelled and then started empty. The steps build on each other, so their
// order matters.
TEST_F(Popup_Test, ChangingOnlyRotationOrTimeKeepsTheDrawingAndChangingColumnsRebuilds) {
  Open();
  tool_->Get_Block_Info(5)->Line_Change(DIR_LEFT, 1);
  Press_Tag(Game_Tool::TAG_SET);
  Enter_Stage(Popup_Make_Stage::FIELD_ROTATION, "1");
  Enter_Stage(Popup_Make_Stage::FIELD_TIME, "33");
  // The same value again is no change.
  Enter_Stage(Popup_Make_Stage::FIELD_COLS, "12");
  // The counts are unchanged, so no question is answered here and the wall must simply still be
  // there.
  Press(tool_->Get_Popup_Make_Stage().Get_Apply_Button());
  EXPECT_TRUE(Wall(5, DIR_LEFT));
  EXPECT_TRUE(tool_->Get_Item(Game_Tool::TAG_ROTATION)->isVisible());

  // In 12 columns, cell 9 is column 9, row 0 and falls outside 7 columns; cell 13 is column 1, row
  // 1 and stays.
  tool_->Get_Block_Info(9)->Set_Fill(1);
  tool_->Get_Block_Info(13)->Set_Fill(1);
  tool_->Get_Block_Info(13)->Line_Change(DIR_DOWN, 1);
  tool_->Place_Exit(2, 100, OBJECT_ESCAPE);  // column 4, row 8: outside a 7 x 7 grid
  tool_->Place_Entrance(26);  // column 2, row 2
  Press_Tag(Game_Tool::TAG_SET);
  Enter_Stage(Popup_Make_Stage::FIELD_COLS, "7");
  Enter_Stage(Popup_Make_Stage::FIELD_ROWS, "7");
  // 350 over 7 gives square cells of 50. The size has to shrink to match in both directions only
  // because the popup refuses cells that are not square.
  Enter_Stage(Popup_Make_Stage::FIELD_WIDTH, "350");
  Enter_Stage(Popup_Make_Stage::FIELD_HEIGHT, "350");
  Press(tool_->Get_Popup_Make_Stage().Get_Apply_Button());
  Press(tool_->Get_Popup_Ask().Get_Answer_Button(0));  // "남기기"
  // A new size keeps what it can: each cell still in the grid, by column and
  // row, with its walls and paint; objects on such cells; and says what went.
  EXPECT_EQ(tool_->Get_Block_Total(), 49);
  // Row 0 keeps its indices whatever the column count, so cell 5 is still cell 5. Lower rows are
  // renumbered: column 1, row 1 moves from 12 + 1 = 13 to 7 + 1 = 8.
  EXPECT_TRUE(Wall(5, DIR_LEFT));
  EXPECT_TRUE(Wall(8, DIR_DOWN));                        // was cell 13 (1, 1)
  EXPECT_EQ(tool_->Get_Block_Info(8)->Get_Fill(), 1);    // was cell 13
  EXPECT_EQ(tool_->Get_Block_Info(9)->Get_Fill(), 0);    // (2, 1): cell 9 of 12 x 12 was (9, 0), gone
  EXPECT_EQ(tool_->Get_OBJECT_INFO(0)->Block, 16);       // (2, 2)
  // An object whose cell is gone is taken off the grid, and -1 marks it as standing nowhere.
  EXPECT_EQ(tool_->Get_OBJECT_INFO(2)->Block, -1);
  ASSERT_FALSE(Messages().empty());
  // 144 old cells less the 49 kept leaves 95 dropped.
  EXPECT_NE(Messages().back().message.find("95"), std::string::npos) << Messages().back().message;
  // "되돌리기" brings back the 12 x 12 grid whole.
  Press(tool_->Get_Undo_Button());
  EXPECT_EQ(tool_->Get_Block_Total(), 144);
  EXPECT_EQ(tool_->Get_OBJECT_INFO(2)->Block, 100);
  EXPECT_EQ(tool_->Get_Block_Info(9)->Get_Fill(), 1);
  Press(tool_->Get_Redo_Button());
  EXPECT_EQ(tool_->Get_Block_Total(), 49);
  // The tools step through the new grid: row 1 begins at cell 7.
  EXPECT_EQ(tool_->Get_Direction_Block(tool_->Get_Block_Info(0), DIR_DOWN)->s_Block_Index, 7);

  // "비우기" starts the new grid empty; "취소" leaves the popup open with the grid as it was.
  Press_Tag(Game_Tool::TAG_SET);
  Enter_Stage(Popup_Make_Stage::FIELD_COLS, "5");
  Enter_Stage(Popup_Make_Stage::FIELD_ROWS, "5");
  Press(tool_->Get_Popup_Make_Stage().Get_Apply_Button());
  // The answers are numbered 0 to keep, 1 to empty and 2 to cancel.
  Press(tool_->Get_Popup_Ask().Get_Answer_Button(2));
  EXPECT_TRUE(tool_->Get_Popup_Make_Stage().Get_Visible());
  EXPECT_EQ(tool_->Get_Block_Total(), 49);
  // The cancelled popup still holds 5 x 5, so applying again asks the same question without typing
  // anything.
  Press(tool_->Get_Popup_Make_Stage().Get_Apply_Button());
  Press(tool_->Get_Popup_Ask().Get_Answer_Button(1));
  EXPECT_EQ(tool_->Get_Block_Total(), 25);
  EXPECT_FALSE(Wall(5, DIR_LEFT));
  // The entrance stood at column 2, row 2, which also lies inside 5 x 5. Keeping the drawing would
  // have kept it, so -1 shows that the grid really started empty.
  EXPECT_EQ(tool_->Get_OBJECT_INFO(0)->Block, -1);
}

// Snapping goes down to a multiple of the cell size, not to the nearest: 30 is over half of 58 and
// still becomes 0, and 130 becomes 2 x 58 = 116.
TEST_F(Popup_Test, TheEntrancesPopupTakesOnlyItsViewOriginAndApplySnapsIt) {
  Open(12, 12, 696, 696);  // cells of 58
  tool_->Place_Entrance(0);
  Press_Tag(Game_Tool::TAG_ENTRANCE);
  Press(tool_->Get_Enterence_Camera_Button());
  Popup_Make_Object& p = tool_->Get_Popup_Make_Object();
  ASSERT_TRUE(p.Get_Visible());
  EXPECT_FALSE(tool_->Get_Run());
  EXPECT_FALSE(p.Get_Field_Button(Popup_Make_Object::FIELD_TYPE)->isVisible());
  EXPECT_FALSE(p.Get_Field_Button(Popup_Make_Object::FIELD_BLOCK)->isVisible());
  EXPECT_EQ(p.Get_Help_Label()->getString(), "입구(게임 시작할때 카메라 위치)");
  Enter(p.Get_Field_Button(Popup_Make_Object::FIELD_X), p.Get_Input(), "30");
  Enter(p.Get_Field_Button(Popup_Make_Object::FIELD_Y), p.Get_Input(), "130");
  // The field shows the number as typed; it is snapped only when the popup itself is applied.
  EXPECT_EQ(Game_Tool::Item_Text(p.Get_Field_Button(Popup_Make_Object::FIELD_Y)), "Y : 130.0");
  // The type button is hidden for the entrance, and pressing where it stands must not open the
  // keypad.
  Press(p.Get_Field_Button(Popup_Make_Object::FIELD_TYPE));
  EXPECT_FALSE(p.Get_Input().Get_Visible());
  Press(p.Get_Apply_Button());
  EXPECT_FALSE(p.Get_Visible());
  const Object_Info* o = tool_->Get_OBJECT_INFO(0);
  EXPECT_FLOAT_EQ(o->Camera_Pos.x, 0);
  EXPECT_FLOAT_EQ(o->Camera_Pos.y, 116);
  EXPECT_EQ(o->Type, OBJECT_ENTRANCE);
  // Applying also moves the editor's own view to the snapped origin, not just the value in the
  // object's slot.
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().y, 116);
  EXPECT_EQ(Game_Tool::Item_Text(tool_->Get_Enterence_Camera_Button()), "[0]카메라 위치 [0.0, 116.0]");
}

// A type as typed, the type expected in the slot, and the whole text of the exit's camera button,
// line break included.
struct Exit_Type_Case {
  const char* name;
  const char* type;
  int type_after;
  const char* label;
};

class ExitPopupTest : public Popup_Test, public ::testing::WithParamInterface<Exit_Type_Case> {};

// Puts an exit in slot 2, selects that slot through the exit tool and its object button, then sets
// type, warp cell and view origin together. The x of 120 snaps down to 116, as 2 x 58.
TEST_P(ExitPopupTest, AnExitsTypeAndWarpCellGoIntoItsSlotAndItsLabel) {
  const Exit_Type_Case& c = GetParam();
  Open(12, 12, 696, 696);
  tool_->Place_Exit(2, 30, OBJECT_ESCAPE);
  Press_Tag(Game_Tool::TAG_EXIT);
  Press_Tag(Game_Tool::TAG_OBJECT + 2);
  Press(tool_->Get_Exit_Camera_Button());
  Popup_Make_Object& p = tool_->Get_Popup_Make_Object();
  ASSERT_TRUE(p.Get_Visible());
  EXPECT_TRUE(p.Get_Field_Button(Popup_Make_Object::FIELD_TYPE)->isVisible());
  Enter(p.Get_Field_Button(Popup_Make_Object::FIELD_TYPE), p.Get_Input(), c.type);
  Enter(p.Get_Field_Button(Popup_Make_Object::FIELD_BLOCK), p.Get_Input(), "17");
  Enter(p.Get_Field_Button(Popup_Make_Object::FIELD_X), p.Get_Input(), "120");
  Press(p.Get_Apply_Button());
  const Object_Info* o = tool_->Get_OBJECT_INFO(2);
  EXPECT_EQ(o->Type, c.type_after);
  // The warp cell is stored for each of the types tried, not only for a warp.
  EXPECT_EQ(o->Warp_Block, 17);
  EXPECT_FLOAT_EQ(o->Camera_Pos.x, 116);
  EXPECT_EQ(Game_Tool::Item_Text(tool_->Get_Exit_Camera_Button()), c.label);
}

// Type 9 is outside the types offered and falls back to 2, in the slot as well as in the label.
INSTANTIATE_TEST_SUITE_P(
    Types, ExitPopupTest,
    ::testing::Values(Exit_Type_Case{"Escape", "2", 2, "[2]카메라 위치 [116.0, 0.0]\n2:탈출, Block:17"},
                      Exit_Type_Case{"Move", "3", 3, "[2]카메라 위치 [116.0, 0.0]\n3:이동, Block:17"},
                      Exit_Type_Case{"Warp", "4", 4, "[2]카메라 위치 [116.0, 0.0]\n4:워프, Block:17"},
                      Exit_Type_Case{"NoSuchTypeBecomesEscape", "9", 2, "[2]카메라 위치 [116.0, 0.0]\n2:탈출, Block:17"}),
    [](const ::testing::TestParamInfo<Exit_Type_Case>& info) { return std::string(info.param.name); });

struct Chooser_Case {
  const char* name;
  float scroll;                          // the list's y before the touch
  int slot;                              // 0-based slot touched down on
  std::vector<engine::Vec2> moves;       // offsets from the slot's centre
  int loaded;                            // stage loaded, 0 none
};

class ChooserTest : public Popup_Test, public ::testing::WithParamInterface<Chooser_Case> {};

// Scrolls the list, touches one slot and moves through the given offsets. A tap must close the
// chooser and load the stage; a drag must leave it open with stage 0, meaning none loaded.
TEST_P(ChooserTest, ATapLoadsItsSlotsStageAndADragOnlyScrolls) {
  const Chooser_Case& c = GetParam();
  Open();
  Press_Tag(Game_Tool::TAG_LOAD);
  Popup_Stage_Select& chooser = tool_->Get_Popup_Stage_Select();
  ASSERT_TRUE(chooser.Get_Visible());
  chooser.Get_Slider().Set_Pos_Y(c.scroll);
  // Asked for after the scroll, because the slot's place on the screen moves with the list.
  const engine::Vec2 at = chooser.Slot_Screen_Position(c.slot);
  std::vector<engine::Vec2> points{at};
  // Each offset is added to the starting point, not to the previous one, so {0, 0} means back
  // where the finger went down.
  for (const engine::Vec2& m : c.moves) points.push_back(at + m);
  Stroke(points);
  if (c.loaded) {
    EXPECT_FALSE(chooser.Get_Visible());
    EXPECT_TRUE(tool_->Get_Run());
    EXPECT_EQ(tool_->Get_Stage(), c.loaded);
    EXPECT_EQ(tool_->Get_Stage_Label()->getString(), "[스테이지 " + std::to_string(c.loaded) + "]");
    EXPECT_GT(tool_->Get_Block_Total(), 0);
  } else {
    EXPECT_TRUE(chooser.Get_Visible());
    EXPECT_EQ(tool_->Get_Stage(), 0);
    // The list follows the finger from where it stood: its y ends at the scroll plus the last
    // offset, 0 + 120 for the plain drag and 0 for the one that returns.
    EXPECT_FLOAT_EQ(chooser.Get_List_Layer()->getPositionY(), c.scroll + (c.moves.empty() ? 0 : c.moves.back().y));
  }
}

// Offset {4, 9} is about 9.8 units from the start, just inside the ten a tap allows. The drag that
// goes 40 away and returns ends on its slot and still loads nothing, so where the finger has been
// counts, not only where it lifts. Slots count from 0 and stages from 1: slot 399 is stage 400.
INSTANTIATE_TEST_SUITE_P(
    Chooser, ChooserTest,
    ::testing::Values(Chooser_Case{"TapOnSlotSeven", 0, 6, {}, 7},
                      Chooser_Case{"FingerStaysWithinTenUnits", 0, 6, {{3, 6}, {4, 9}}, 7},
                      Chooser_Case{"DragScrollsAndLoadsNothing", 0, 6, {{0, 20}, {0, 120}}, 0},
                      Chooser_Case{"DragAwayAndBackLoadsNothing", 0, 6, {{0, 40}, {0, 0}}, 0},
                      Chooser_Case{"TapAfterScrollingToTheLastRow", 1816, 399, {}, 400}),
    [](const ::testing::TestParamInfo<Chooser_Case>& info) { return std::string(info.param.name); });

TEST_F(Popup_Test, CancelAndTheWheelOnTheChooser) {
  Open();
  Press_Tag(Game_Tool::TAG_LOAD);
  Popup_Stage_Select& chooser = tool_->Get_Popup_Stage_Select();
  Events().mouseWheel(-3);  // towards the end of the list: three rows on
  EXPECT_FLOAT_EQ(chooser.Get_List_Layer()->getPositionY(), 3 * 72);
  // Ten rows back from row three would pass the start of the list, so the position must stop at 0.
  Events().mouseWheel(10);
  EXPECT_FLOAT_EQ(chooser.Get_List_Layer()->getPositionY(), 0);
  // Cancelling gives control back to the editor with no stage loaded.
  Press(chooser.Get_Cancel_Button());
  EXPECT_FALSE(chooser.Get_Visible());
  EXPECT_TRUE(tool_->Get_Run());
  EXPECT_EQ(tool_->Get_Stage(), 0);
}

}  // namespace
