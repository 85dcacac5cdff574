// Zoom and the wheel: "전체 보기" (or Ctrl and the wheel) shows a maze larger
// than the screen whole, where taps still reach the cell under the finger;
// Shift and the wheel scroll across.
#include "tests/editor/editor_screen_fixture.h"

namespace {

TEST_F(Editor_Screen_Test, ZoomShowsALargeMazeWholeAndTapsStillReachTheCellUnderTheFinger) {
  Open(10, 14, 1000, 1400);  // cells of 100: larger than the 720 x 1000 below the band
  Press(tool_->Get_Zoom_Button());
  EXPECT_NEAR(tool_->Get_View_Scale(), 1000.0f / 1400, 1e-4);
  EXPECT_EQ(Game_Tool::Item_Text(tool_->Get_Zoom_Button()), "원래 크기");
  // Every corner of the maze lies on screen below the band.
  const float left = tool_->Get_Maze_Left(), top = tool_->Get_Maze_Top();
  for (engine::Vec2 corner : {engine::Vec2(left, top), engine::Vec2(left + 1000, top - 1400)}) {
    const engine::Vec2 shown = tool_->Get_Grid_Layer()->convertToWorldSpace(corner) - tool_->Get_Camera_Pos();
    EXPECT_GE(shown.x, -0.5f);
    EXPECT_LE(shown.x, 720.5f);
    EXPECT_GE(shown.y, -0.5f);
    EXPECT_LE(shown.y, 1000.5f);
  }
  // A tap where cell (9, 13) is shown toggles that cell's walls.
  Press_Tag(Game_Tool::TAG_BOX_REVERSE);
  const engine::Vec2 at = tool_->Get_Grid_Layer()->convertToWorldSpace(tool_->Get_Block_Position(9, 13));
  Tap(at);
  EXPECT_TRUE(Wall(139, DIR_UP) && Wall(139, DIR_DOWN) && Wall(139, DIR_LEFT) && Wall(139, DIR_RIGHT));
  // Zoomed out, a drag does not scroll.
  Stroke({{360, 500}, {300, 400}, {200, 300}});
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().x, 0);
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().y, 0);
  tool_->Set_Run_Select(Game_Tool::MODE_NONE);

  // Ctrl and the wheel: away back to full size, towards you out again.
  Events().keyPressed(engine::KeyCode::CTRL);
  Events().mouseWheel(1);
  EXPECT_FLOAT_EQ(tool_->Get_View_Scale(), 1);
  Events().mouseWheel(-1);
  EXPECT_LT(tool_->Get_View_Scale(), 1);
  Events().mouseWheel(1);
  Events().keyReleased(engine::KeyCode::CTRL);
  EXPECT_FLOAT_EQ(tool_->Get_View_Scale(), 1);
  EXPECT_EQ(Game_Tool::Item_Text(tool_->Get_Zoom_Button()), "전체 보기");

  // Shift and the wheel scroll across by whole cells, a plain wheel up and down.
  Events().keyPressed(engine::KeyCode::SHIFT);
  Events().mouseWheel(-1);
  Events().keyReleased(engine::KeyCode::SHIFT);
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().x, 100);
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().y, 0);
  Events().mouseWheel(-1);
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().y, -100);
}

TEST_F(Editor_Screen_Test, AMazeThatFitsHasNothingToZoomOut) {
  Open(12, 12, 700, 700);
  Press(tool_->Get_Zoom_Button());
  EXPECT_FLOAT_EQ(tool_->Get_View_Scale(), 1);
}

}  // namespace
