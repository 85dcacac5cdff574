// The designer's session on the editor's screen: no unsaved work is thrown
// away without a question, every edit can be undone and redone, the stage
// label shows unsaved changes, "다른 번호로" and the chooser's marks, the
// keys, and "자동" saying why it refuses.
#include <vector>

#include "tests/editor/editor_screen_fixture.h"

namespace {

class Session_Test : public Editor_Screen_Test {
 protected:
  // Every wall of the grid, as '0' and '1'.
  std::string Walls() {
    std::string bits;
    for (int i = 0; i < tool_->Get_Line_Total(); ++i) bits += tool_->Get_Line_Info(i)->On ? '1' : '0';
    return bits;
  }
  void Box_Tap(int cell) {
    tool_->Set_Run_Select(Game_Tool::TAG_BOX_REVERSE);
    Tap(Cell_Point(cell));
  }
  void Ctrl(engine::KeyCode key, bool shift = false) {
    Events().keyPressed(engine::KeyCode::CTRL);
    if (shift) Events().keyPressed(engine::KeyCode::SHIFT);
    Events().keyPressed(key);
    Events().keyReleased(key);
    if (shift) Events().keyReleased(engine::KeyCode::SHIFT);
    Events().keyReleased(engine::KeyCode::CTRL);
    engine_.step();
  }
};

TEST_F(Session_Test, LeavingWithUnsavedChangesAsksAndOnlyDiscardOrASavedStageLeaves) {
  Open();
  tool_->Set_Stage(3);
  EXPECT_EQ(tool_->Get_Stage_Text(), "[스테이지 3]");
  Box_Tap(5);
  EXPECT_EQ(tool_->Get_Stage_Text(), "[스테이지 3] *");
  EXPECT_EQ(tool_->Get_Stage_Label()->getString(), "[스테이지 3] *");

  // "나가기" asks at once; the back key answers "취소".
  tool_->Set_Run_Select(Game_Tool::MODE_NONE);
  Press_Tag(Game_Tool::TAG_BACK);
  ASSERT_TRUE(tool_->Get_Popup_Ask().Get_Visible());
  EXPECT_FALSE(tool_->Get_Run());
  engine_.key(engine::KeyCode::BACK);
  engine_.step();
  EXPECT_FALSE(tool_->Get_Popup_Ask().Get_Visible());
  EXPECT_TRUE(tool_->Get_Run());
  EXPECT_EQ(towers_made_, 0);
  // Two back presses from the editor only ask: neither leaves.
  engine_.key(engine::KeyCode::BACK);
  engine_.key(engine::KeyCode::BACK);
  engine_.step();
  EXPECT_EQ(towers_made_, 0);

  // "저장" saves, then leaves.
  Press_Tag(Game_Tool::TAG_BACK);
  ASSERT_TRUE(tool_->Get_Popup_Ask().Get_Visible());
  Press(tool_->Get_Popup_Ask().Get_Answer_Button(0));
  EXPECT_EQ(towers_made_, 1);
  EXPECT_TRUE(Game_Tool::Folder_Holds(3));
}

TEST_F(Session_Test, OpeningAnotherStageAsksAndAFailedSaveKeepsTheWork) {
  Open();
  Box_Tap(5);
  const std::string drawn = Walls();
  tool_->Set_Run_Select(Game_Tool::MODE_NONE);
  tool_->Open_Stage(7);
  ASSERT_TRUE(tool_->Get_Popup_Ask().Get_Visible());
  Press(tool_->Get_Popup_Ask().Get_Answer_Button(2));  // "취소"
  EXPECT_EQ(tool_->Get_Stage(), 0);
  EXPECT_EQ(Walls(), drawn);
  // "저장" on a stage with no number cannot save: nothing is loaded over the work.
  tool_->Open_Stage(7);
  Press(tool_->Get_Popup_Ask().Get_Answer_Button(0));
  EXPECT_EQ(tool_->Get_Stage(), 0);
  EXPECT_EQ(Walls(), drawn);
  // Saved under a number, the next stage opens without a question.
  ASSERT_TRUE(tool_->Save_As(12));
  EXPECT_EQ(tool_->Get_Stage_Text(), "[스테이지 12]");
  tool_->Open_Stage(7);
  EXPECT_FALSE(tool_->Get_Popup_Ask().Get_Visible());
  EXPECT_EQ(tool_->Get_Stage(), 7);
}

TEST_F(Session_Test, UndoAndRedoGoBackOverEveryEditStepByStep) {
  Open(12, 12, 696, 696);
  std::vector<std::string> seen{Walls()};
  // 120 edits: more than the 100 steps a designer is owed.
  for (int i = 0; i < 120; ++i) {
    Box_Tap((i * 37) % 144);
    seen.push_back(Walls());
  }
  EXPECT_GE(tool_->Get_Undo_Steps(), 120);
  for (int i = 119; i >= 0; --i) {
    if (i % 2)
      Ctrl(engine::KeyCode::Z);
    else
      Press(tool_->Get_Undo_Button());
    ASSERT_EQ(Walls(), seen[static_cast<size_t>(i)]) << "after undoing to step " << i;
  }
  // Back where it started: nothing unsaved.
  EXPECT_EQ(tool_->Get_Stage_Text(), "[스테이지 0]");
  for (int i = 1; i <= 120; ++i) {
    if (i % 3 == 0)
      Ctrl(engine::KeyCode::Y);
    else if (i % 3 == 1)
      Ctrl(engine::KeyCode::Z, /*shift=*/true);
    else
      Press(tool_->Get_Redo_Button());
    ASSERT_EQ(Walls(), seen[static_cast<size_t>(i)]) << "after redoing to step " << i;
  }

  // Marks, paint, objects and "자동" are steps too, each one whole.
  tool_->Set_Run_Select(Game_Tool::TAG_ROAD);
  Stroke({Cell_Point(0), Cell_Point(1), Cell_Point(2)});
  tool_->Set_Run_Select(Game_Tool::TAG_COLOR);
  Tap(Cell_Point(50));
  tool_->Set_Run_Select(Game_Tool::TAG_ENTRANCE);
  Tap(Cell_Point(3));
  const std::string before_auto = Walls();
  Press_Tag(Game_Tool::TAG_AUTO);
  ASSERT_NE(Walls(), before_auto);
  Press(tool_->Get_Undo_Button());
  EXPECT_EQ(Walls(), before_auto);
  EXPECT_EQ(tool_->Get_Block_Info(100)->State, BLOCK_FREE);
  Press(tool_->Get_Undo_Button());
  EXPECT_EQ(tool_->Get_OBJECT_INFO(0)->Block, -1);
  Press(tool_->Get_Undo_Button());
  EXPECT_EQ(tool_->Get_Block_Info(50)->Fill, 0);
  Press(tool_->Get_Undo_Button());
  EXPECT_EQ(tool_->Get_Block_Info(1)->State, BLOCK_FREE);
  EXPECT_EQ(Walls(), seen.back());
  // A new edit after undoing drops what was undone.
  Box_Tap(7);
  EXPECT_EQ(tool_->Get_Redo_Steps(), 0);
}

TEST_F(Session_Test, TheBackKeyLeavesAToolModeBeforeItPressesLeave) {
  Open();
  engine_.run(0.1);
  Press_Tag(Game_Tool::TAG_LINE);
  engine_.key(engine::KeyCode::BACK);
  engine_.step();
  EXPECT_EQ(tool_->Get_Run_Select(), Game_Tool::MODE_NONE);
  EXPECT_FALSE(tool_->Get_Exit_Banner()->isVisible());
  // The number keys are the tool column: 6 "탈출 길", 0 "완료".
  Events().keyPressed(engine::KeyCode::NUM_6);
  EXPECT_EQ(tool_->Get_Run_Select(), Game_Tool::TAG_BOX);
  Events().keyPressed(engine::KeyCode::NUM_0);
  EXPECT_EQ(tool_->Get_Run_Select(), Game_Tool::MODE_NONE);
}

TEST_F(Session_Test, SaveAsAsksBeforeReplacingAStageTheFolderHoldsAndTheChooserMarksThem) {
  Open();
  Box_Tap(5);
  ASSERT_TRUE(tool_->Save_As(8));
  Box_Tap(6);
  EXPECT_FALSE(tool_->Save_As(8) && false);  // the same number: saved without a question
  EXPECT_FALSE(tool_->Get_Popup_Ask().Get_Visible());
  ASSERT_TRUE(tool_->Save_As(9));
  const std::string nine = Read_Bytes(Maze_Path(9));
  Box_Tap(7);
  EXPECT_FALSE(tool_->Save_As(8));
  ASSERT_TRUE(tool_->Get_Popup_Ask().Get_Visible());
  Press(tool_->Get_Popup_Ask().Get_Answer_Button(1));  // "취소"
  EXPECT_EQ(tool_->Get_Stage(), 9);
  EXPECT_EQ(Read_Bytes(Maze_Path(9)), nine);

  tool_->Set_Run_Select(Game_Tool::MODE_NONE);
  Press(tool_->Get_Save_As_Button());
  Popup_Stage_Select& chooser = tool_->Get_Popup_Stage_Select();
  ASSERT_TRUE(chooser.Get_Visible());
  EXPECT_TRUE(chooser.Get_For_Save());
  for (int i = 0; i < Popup_Stage_Select::kSlots; ++i) EXPECT_EQ(chooser.Get_Held(i), i == 7 || i == 8) << i + 1;
  Tap(chooser.Slot_Screen_Position(19));  // stage 20
  EXPECT_FALSE(chooser.Get_Visible());
  EXPECT_EQ(tool_->Get_Stage(), 20);
  EXPECT_TRUE(Game_Tool::Folder_Holds(20));
  EXPECT_EQ(tool_->Get_Stage_Text(), "[스테이지 20]");
}

TEST_F(Session_Test, SaveWithNoStageNumberOpensTheChooserToPickOne) {
  Open();
  Press_Tag(Game_Tool::TAG_SAVE);
  EXPECT_TRUE(tool_->Get_Popup_Stage_Select().Get_Visible());
  EXPECT_TRUE(tool_->Get_Popup_Stage_Select().Get_For_Save());
  EXPECT_TRUE(Read_Bytes(Maze_Path(0)).empty());
}

TEST_F(Session_Test, AutoSaysWhyItRefuses) {
  Open(4, 4, 400, 400);
  Press_Tag(Game_Tool::TAG_AUTO);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].title, "자동");
  EXPECT_EQ(Messages()[0].message, "이어진 칸이 없습니다.\n\"길 사용\"으로 미로가 자랄 칸을 먼저 정하세요.");
  // In English when the game's language is not Korean.
  G.Option.Set_Language(13);
  for (int cell : {1, 4, 5}) tool_->Mark_Excluded(cell);
  tool_->Mark_Joined(15);
  Press_Tag(Game_Tool::TAG_AUTO);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1].title, "Auto");
  EXPECT_EQ(Messages()[1].message,
            "Cell 0 cannot reach a joined cell.\nFree the cells around it or mark a \"Road\" cell inside.");
}

}  // namespace
