// The editor's screen in the game's language: Korean by default, word for
// word, and English for a player of any other language; the help text sits
// below the grid; excluded cells stay marked after a load.
#include "tests/editor/editor_screen_fixture.h"

namespace {

// Each case sets the language before Open(), then reads menu items, the stage label and the help
// text. Codes 13 and 1 expect the same English words, and only 0 expects Korean.
TEST_F(Editor_Screen_Test, LabelsAndHelpFollowTheGamesLanguage) {
  struct Case {
    int language;
    const char* entrance;
    const char* save_as;
    const char* stage;
    const char* help_start;
  } cases[] = {
      {0, "입구", "다른 번호로", "[스테이지 0]", "사용하지 않는 블록을 설정합니다."},
      {13, "Entrance", "Save as", "[Stage 0]", "Marks the cells not used."},
      {1, "Entrance", "Save as", "[Stage 0]", "Marks the cells not used."},
  };
  for (const Case& c : cases) {
    G.Option.Set_Language(c.language);
    Open();
    EXPECT_EQ(Game_Tool::Item_Text(tool_->Get_Item(Game_Tool::TAG_ENTRANCE)), c.entrance) << c.language;
    EXPECT_EQ(Game_Tool::Item_Text(tool_->Get_Save_As_Button()), c.save_as) << c.language;
    EXPECT_EQ(tool_->Get_Stage_Label()->getString(), c.stage) << c.language;
    Press_Tag(Game_Tool::TAG_BLOCK);
    // rfind from position 0 returns 0 only when the text begins with help_start, so the rest of
    // the help can change freely.
    EXPECT_EQ(tool_->Get_Help_Label()->getString().rfind(c.help_start, 0), 0u)
        << c.language << ": " << tool_->Get_Help_Label()->getString();
  }
  // A failed EXPECT does not leave the test, so this line is reached even when a label was wrong.
  G.Option.Set_Language(0);
}

TEST_F(Editor_Screen_Test, TheHelpTextStaysBelowTheGrid) {
  Open(12, 12, 700, 700);
  // y grows upwards, so the grid's lower edge is its top less its height of 700.
  const float maze_bottom = tool_->Get_Maze_Top() - 700;
  for (int tag : {Game_Tool::TAG_BLOCK, Game_Tool::TAG_ROAD, Game_Tool::TAG_BOX, Game_Tool::TAG_LINE}) {
    tool_->Set_Run_Select(Game_Tool::MODE_NONE);
    Press_Tag(tag);
    ASSERT_TRUE(tool_->Get_Help_Label()->isVisible());
    const engine::Rect box = tool_->Get_Help_Label()->getBoundingBox();
    EXPECT_LE(box.getMaxY(), maze_bottom) << "tag " << tag;
    EXPECT_GE(box.getMinY(), 0) << "tag " << tag;
  }
}

// Cell 6 of a 4 x 4 grid is column 2, row 1. It is excluded by a tap, saved as stage 2 and loaded
// again, so both its state and its colour must come from the load.
TEST_F(Editor_Screen_Test, ExcludedCellsStayMarkedAfterALoad) {
  Open(4, 4, 400, 400);
  tool_->Set_Run_Select(Game_Tool::TAG_BLOCK);
  Tap(Cell_Point(6));
  ASSERT_TRUE(tool_->Save_As(2));
  tool_->Set_Stage(2);
  ASSERT_EQ(tool_->Get_Block_Info(6)->State, BLOCK_EXCLUDED);
  const engine::Color3B colour = tool_->Get_Cell_Sprite(6)->getColor();
  EXPECT_EQ(colour.r, 120);
  EXPECT_EQ(colour.g, 0);
  EXPECT_EQ(colour.b, 0);
  EXPECT_EQ(tool_->Get_Cell_Sprite(6)->getOpacity(), 255);
}

}  // namespace
