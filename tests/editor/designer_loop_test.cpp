// The designer's loop inside one process: a shipped stage opens in the editor,
// is changed and saved into the "Maze" folder, and the game's reader, told to
// look in that folder first, plays the saved stage while every other stage
// still comes from the game's own files. And every shipped stage goes through
// the chooser and comes back byte for byte when saved.
#include "editor/popup_stage_select.h"
#include "maze/stage_file.h"
#include "tests/editor/editor_screen_fixture.h"

namespace {

class Designer_Loop_Test : public Editor_Screen_Test {
 protected:
  void TearDown() override {
    Set_Stage_Dir("");
    Editor_Screen_Test::TearDown();
  }

  // Opens the chooser and taps stage n's slot, scrolling it into view first.
  void Choose(int n) {
    Press_Tag(Game_Tool::TAG_LOAD);
    Popup_Stage_Select& chooser = tool_->Get_Popup_Stage_Select();
    ASSERT_TRUE(chooser.Get_Visible());
    const int row = (n - 1) / Popup_Stage_Select::kColumns;
    chooser.Get_Slider().Set_Pos_Y(Popup_Stage_Select::kSlotPitch * static_cast<float>(row - 5));
    Tap(chooser.Slot_Screen_Position(n - 1));
    ASSERT_EQ(tool_->Get_Stage(), n);
  }

  std::string Shipped(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return Read_Bytes(engine_.director().getFileUtils().fullPathForFilename(name));
  }
};

TEST_F(Designer_Loop_Test, ASavedStageIsWhatTheGameReadsFromTheDesignersFolderAndOnlyThatOne) {
  Open();
  Choose(37);
  Stage_File shipped;
  ASSERT_TRUE(Read_Stage_Files(37, shipped));
  EXPECT_EQ(G.Info.Get_MAP_INFO()->Cols, shipped.Header.Cols);
  // Change it: a wall more and a new target time, then save.
  const int cell = 3;
  const bool had_wall = Wall(cell, DIR_DOWN);
  tool_->Get_Block_Info(cell)->Line_Change(DIR_DOWN);
  G.Info.Get_MAP_INFO()->Time = shipped.Header.Time + 7;
  ASSERT_TRUE(tool_->Save());

  Set_Stage_Dir(storage_.path() + "/Maze/");
  Stage_File tried, other;
  ASSERT_TRUE(Read_Stage_Files(37, tried));
  EXPECT_EQ(tried.Header.Time, shipped.Header.Time + 7);
  EXPECT_EQ(tried.Blocks[cell].Line[DIR_DOWN].Line != 0, !had_wall);
  ASSERT_TRUE(Read_Stage_Files(38, other));
  EXPECT_EQ(Read_Bytes(Maze_Path(38)), "");

  Set_Stage_Dir("");
  Stage_File again;
  ASSERT_TRUE(Read_Stage_Files(37, again));
  EXPECT_EQ(again.Header.Time, shipped.Header.Time);
}

TEST_F(Designer_Loop_Test, AStageTheFolderHoldsIsReadWhollyFromThereEvenWithoutItsColourFile) {
  Open(4, 4, 400, 400);
  tool_->Set_Stage(12);
  Map_Info* h = G.Info.Get_MAP_INFO();
  h->Cols = h->Rows = 4;
  h->Width = h->Height = 400;
  tool_->Reset_Map();
  tool_->Create_Maze();
  ASSERT_TRUE(tool_->Save());
  std::remove(Color_Path(12).c_str());
  Set_Stage_Dir(storage_.path() + "/Maze");
  Stage_File f;
  ASSERT_TRUE(Read_Stage_Files(12, f));
  EXPECT_EQ(f.Header.Cols, 4);
  EXPECT_TRUE(f.Colors.empty());
}

TEST_F(Designer_Loop_Test, EveryShippedStageThroughTheChooserSavesBackByteForByte) {
  Open();
  for (int n = 1; n <= Popup_Stage_Select::kSlots; ++n) {
    SCOPED_TRACE("stage " + std::to_string(n));
    Choose(n);
    ASSERT_TRUE(tool_->Save());
    EXPECT_EQ(Read_Bytes(Maze_Path(n)), Shipped("Maze_%02d.txt", n));
    EXPECT_EQ(Read_Bytes(Color_Path(n)), Shipped("Maze_%02d_Color.txt", n));
  }
}

}  // namespace
