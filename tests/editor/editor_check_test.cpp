// The pack's checks on the editor's screen: "검사" runs stageinstall's checks
// on the stage as it would be saved, marks the cells a fault is about and
// says what is wrong; "저장" checks first and asks before saving a stage that
// fails; the measure of the stage shows under the settings.
#include "editor/model/stage_check.h"
#include "maze/stage_file.h"
#include "tests/editor/editor_screen_fixture.h"

namespace {

class Check_Test : public Editor_Screen_Test {
 protected:
  // A 32 x 32 maze grown by "자동" from a joined corner, as a designer makes one.
  void Grow_From_Corner() {
    Open(32, 32, 704, 704);
    tool_->Set_Run_Select(Game_Tool::TAG_ROAD);
    Tap(Cell_Point(0));
    tool_->Set_Run_Select(Game_Tool::MODE_NONE);
    Press_Tag(Game_Tool::TAG_AUTO);
  }
  std::string Last_Message() { return Messages().empty() ? "" : Messages().back().message; }
};

TEST_F(Check_Test, AGeneratedStageFailsUntilItHasItsObjectsThenPassesAndInstallsAsStageinstallWould) {
  Grow_From_Corner();
  ASSERT_GT(tool_->Get_Auto_Branches(), 0);
  // Undone, the grid is open again; redone, the same maze is back.
  std::string grown;
  for (int i = 0; i < tool_->Get_Line_Total(); ++i) grown += tool_->Get_Line_Info(i)->On ? '1' : '0';
  Press(tool_->Get_Undo_Button());
  for (int i = 0; i < tool_->Get_Line_Total(); ++i) ASSERT_EQ(tool_->Get_Line_Info(i)->On, 0) << i;
  Press(tool_->Get_Redo_Button());
  std::string again;
  for (int i = 0; i < tool_->Get_Line_Total(); ++i) again += tool_->Get_Line_Info(i)->On ? '1' : '0';
  EXPECT_EQ(again, grown);
  Press(tool_->Get_Check_Button());
  EXPECT_EQ(Messages().back().title, "스테이지 검사");
  EXPECT_EQ(Last_Message(), "검사 실패: the entrance stands on cell -1, not in the grid");

  tool_->Place_Entrance(0);
  tool_->Place_Exit(1, 1023, OBJECT_ESCAPE);
  Press(tool_->Get_Check_Button());
  EXPECT_EQ(Last_Message(), "검사 통과: 게임에 넣을 수 있습니다.") << Last_Message();
  EXPECT_TRUE(tool_->Get_Fault_Cells().empty());
  EXPECT_NE(tool_->Get_Measure_Text().find("난이도"), std::string::npos) << tool_->Get_Measure_Text();
  EXPECT_NE(tool_->Get_Measure_Text().find("최단 클리어"), std::string::npos) << tool_->Get_Measure_Text();

  // Saved as stage 250 and saved again with "저장", which checks first: a stage
  // that passes saves at once, and its files pass stageinstall's checks.
  ASSERT_TRUE(tool_->Save_As(250));
  Press_Tag(Game_Tool::TAG_SAVE);
  EXPECT_FALSE(tool_->Get_Popup_Ask().Get_Visible());
  Stage_File file;
  ASSERT_TRUE(Read_Stage_File_Paths(Maze_Path(250), Color_Path(250), file));
  EXPECT_EQ(Pack_Fault(file), "");
}

TEST_F(Check_Test, TheCellsAFaultIsAboutAreMarkedUntilTheNextEdit) {
  Grow_From_Corner();
  tool_->Place_Entrance(0);
  tool_->Place_Exit(1, 1023, OBJECT_ESCAPE);
  // An outer wall opened by hand.
  tool_->Set_Run_Select(Game_Tool::TAG_LINE);
  Stroke({Cell_Point(5, 0), Cell_Point(5, 0) + engine::Vec2(0, 20)});
  tool_->Set_Run_Select(Game_Tool::MODE_NONE);
  ASSERT_FALSE(Wall(5, DIR_UP));
  Press(tool_->Get_Check_Button());
  EXPECT_NE(Last_Message().find("has an open outer wall"), std::string::npos) << Last_Message();
  ASSERT_EQ(tool_->Get_Fault_Cells(), std::vector<int>{5});
  EXPECT_TRUE(tool_->Fault_Marked(5));
  // The next edit clears the marks; undoing the opened wall passes again.
  Press(tool_->Get_Undo_Button());
  EXPECT_FALSE(tool_->Fault_Marked(5));
  Press(tool_->Get_Check_Button());
  EXPECT_EQ(Last_Message(), "검사 통과: 게임에 넣을 수 있습니다.") << Last_Message();

  // A loop: a wall opened between two cells of the tree; both ends of a passage that closes it are marked.
  int a = -1;
  for (int i = 0; i < 1023 && a < 0; ++i)
    if (i % 32 != 31 && Wall(i, DIR_RIGHT)) a = i;
  ASSERT_GE(a, 0);
  tool_->Edit_Begin();
  tool_->Get_Block_Info(a)->Line_Change(DIR_RIGHT, 0);
  tool_->Edit_End();
  Press(tool_->Get_Check_Button());
  EXPECT_NE(Last_Message().find("hold a loop"), std::string::npos) << Last_Message();
  ASSERT_EQ(tool_->Get_Fault_Cells().size(), 2u);
  for (int cell : tool_->Get_Fault_Cells()) EXPECT_TRUE(tool_->Fault_Marked(cell)) << cell;
}

TEST_F(Check_Test, SaveAsksBeforeSavingAStageThatFailsAndSavesWhenToldTo) {
  Grow_From_Corner();
  ASSERT_TRUE(tool_->Save_As(250));
  const std::string saved = Read_Bytes(Maze_Path(250));
  tool_->Place_Exit(1, 1023, OBJECT_ESCAPE);
  Press_Tag(Game_Tool::TAG_SAVE);
  ASSERT_TRUE(tool_->Get_Popup_Ask().Get_Visible());
  EXPECT_EQ(tool_->Get_Popup_Ask().Get_Text(),
            "검사 실패: the entrance stands on cell -1, not in the grid\n그래도 저장할까요?");
  Press(tool_->Get_Popup_Ask().Get_Answer_Button(1));  // "취소"
  EXPECT_EQ(Read_Bytes(Maze_Path(250)), saved);
  EXPECT_TRUE(tool_->Is_Unsaved());
  Press_Tag(Game_Tool::TAG_SAVE);
  Press(tool_->Get_Popup_Ask().Get_Answer_Button(0));  // "저장"
  EXPECT_NE(Read_Bytes(Maze_Path(250)), saved);
  EXPECT_FALSE(tool_->Is_Unsaved());
  EXPECT_EQ(tool_->Get_Stage_Text(), "[스테이지 250]");
}

}  // namespace
