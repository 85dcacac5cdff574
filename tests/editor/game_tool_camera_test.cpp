// The editor's camera: view origins snapped to whole cells, the grid drawn
// by its own camera under fixed buttons, the wheel, and the turned preview,
// which must show a stage as the game's camera shows it.
#include <cmath>

#include "engine/camera.h"
#include "tests/editor/editor_screen_fixture.h"

namespace {

struct Snap_Case {
  const char* name;
  int width, cols;         // square cells of width / cols
  engine::Vec2 asked, snapped;
};

class SnapTest : public Editor_Screen_Test, public ::testing::WithParamInterface<Snap_Case> {};

TEST_P(SnapTest, AViewOriginKeepsItsWholeCellsTruncatedTowardsZero) {
  const Snap_Case& c = GetParam();
  Open(c.cols, c.cols, c.width, c.width);
  engine::Vec2 origin = c.asked;
  tool_->Set_Camera_Pos(origin);
  EXPECT_NEAR(origin.x, c.snapped.x, 1e-3);
  EXPECT_NEAR(origin.y, c.snapped.y, 1e-3);
  EXPECT_NEAR(tool_->Get_Camera_Pos().x, c.snapped.x, 1e-3);
  EXPECT_NEAR(tool_->Get_Camera_Pos().y, c.snapped.y, 1e-3);
  // The camera looks at the origin from above: the grid point at origin + p shows at screen point p.
  const engine::Vec2 seen = tool_->Get_Camera()->getViewTransform().apply(c.snapped + engine::Vec2(100, 200));
  EXPECT_NEAR(seen.x, 100, 1e-2);
  EXPECT_NEAR(seen.y, 200, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Snaps, SnapTest,
    ::testing::Values(Snap_Case{"ThirdsOfAHundredAndSeventyFive", 700, 12, {100, -70}, {700.f / 12, -700.f / 12}},
                      Snap_Case{"NegativeHalfCellsTowardsZero", 700, 10, {-105, -35}, {-70, 0}},
                      Snap_Case{"WholeCellsStayPut", 700, 12, {3 * 700.f / 12, 5 * 700.f / 12}, {3 * 700.f / 12, 5 * 700.f / 12}},
                      Snap_Case{"LessThanACellIsNone", 696, 12, {57.9f, 30}, {0, 0}}),
    [](const ::testing::TestParamInfo<Snap_Case>& info) { return std::string(info.param.name); });

TEST_F(Editor_Screen_Test, OnlyTheGridIsDrawnByTheEditorsCamera) {
  Open();
  EXPECT_EQ(tool_->Get_Camera()->getCameraFlag(), Game_Tool::kEditCameraFlag);
  EXPECT_EQ(tool_->Get_Edit_Layer()->getCameraMask(), Game_Tool::kEditCameraFlag);
  EXPECT_EQ(tool_->Get_Cell_Sprite(143)->getCameraMask(), Game_Tool::kEditCameraFlag);
  EXPECT_EQ(tool_->Get_Line_Sprite(0)->getCameraMask(), Game_Tool::kEditCameraFlag);
  EXPECT_EQ(tool_->Get_Object_Sprite(9)->getCameraMask(), Game_Tool::kEditCameraFlag);
  EXPECT_EQ(tool_->Get_Main_Menu()->getCameraMask(), 1);
  EXPECT_EQ(tool_->Get_Help_Label()->getCameraMask(), 1);
}

TEST_F(Editor_Screen_Test, TheWheelScrollsTheViewOneCellANotchButNotInTheDrawingTools) {
  Open(12, 12, 696, 696);
  Events().mouseWheel(1);
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().y, 58);
  Events().mouseWheel(1);
  Events().mouseWheel(-3);
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().y, -58);
  Press_Tag(Game_Tool::TAG_ROAD);
  Events().mouseWheel(1);
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().y, -58);
}

TEST_F(Editor_Screen_Test, TheTurnedPreviewShowsTheMazeAsTheGameDoesAndASecondPressRestoresTheScroll) {
  Open(10, 10, 700, 700, /*rotation=*/1);
  tool_->Get_OBJECT_INFO(0)->Camera_Pos = engine::Vec2(70, -70);  // the view the game opens on
  engine::Vec2 origin(140, 70);
  tool_->Set_Camera_Pos(origin);
  engine::MenuItemSprite* button = tool_->Get_Item(Game_Tool::TAG_ROTATION);
  ASSERT_TRUE(button->isVisible());
  Press(button);
  EXPECT_TRUE(tool_->Is_Turned_View());
  EXPECT_EQ(Game_Tool::Item_Text(button), "회전(복구)");
  // A view, not a tool: every button stays.
  EXPECT_EQ(tool_->Get_Run_Select(), Game_Tool::MODE_NONE);
  for (int tag = 0; tag < Game_Tool::kTaggedItems; ++tag) EXPECT_TRUE(tool_->Get_Item(tag)->isVisible()) << tag;

  // The game's turned camera turns the maze 45 degrees anticlockwise about
  // the maze's own centre m = (360, 500), which stays where the upright view
  // from the opening origin shows it: m - (70, -70).
  const engine::Affine view = tool_->Get_Camera()->getViewTransform();
  const engine::Vec2 centre(360, 500);
  const engine::Vec2 c = view.apply(centre);
  EXPECT_NEAR(c.x, 290, 0.5);
  EXPECT_NEAR(c.y, 570, 0.5);
  const engine::Vec2 up = view.apply(centre + engine::Vec2(0, 100)) - c;
  EXPECT_NEAR(up.x, -70.71, 0.5);
  EXPECT_NEAR(up.y, 70.71, 0.5);

  // A drag does not scroll the turned view.
  Stroke({{360, 500}, {360, 560}, {360, 620}});
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().x, 140);
  // A tap edits the cell shown under the finger, not the one an upright view has there.
  Press_Tag(Game_Tool::TAG_BOX_REVERSE);
  const engine::Vec2 shown = view.apply(tool_->Get_Block_Position(7, 2));
  Tap(shown);
  EXPECT_TRUE(Wall(27, DIR_LEFT) && Wall(27, DIR_RIGHT) && Wall(27, DIR_UP) && Wall(27, DIR_DOWN));
  for (int i = 0; i < tool_->Get_Line_Total(); ++i) {
    if (i == tool_->Wall_Line(7, 2, DIR_LEFT) || i == tool_->Wall_Line(7, 2, DIR_RIGHT) ||
        i == tool_->Wall_Line(7, 2, DIR_UP) || i == tool_->Wall_Line(7, 2, DIR_DOWN))
      continue;
    EXPECT_EQ(tool_->Get_Line_Info(i)->On, 0) << "line " << i;
  }
  tool_->Set_Run_Select(Game_Tool::MODE_NONE);

  Press(button);
  EXPECT_FALSE(tool_->Is_Turned_View());
  EXPECT_EQ(Game_Tool::Item_Text(button), "회전(확인)");
  const engine::Vec2 back = tool_->Get_Camera()->getViewTransform().apply(engine::Vec2(140, 70));
  EXPECT_NEAR(back.x, 0, 1e-2);
  EXPECT_NEAR(back.y, 0, 1e-2);
  EXPECT_EQ(tool_->Get_Help_Label()->getString(),
            "회전된 상태에서 맵 작업을 하면 안됩니다.\n회전 버튼은 상태를 확인하기 위함입니다.");
}

TEST_F(Editor_Screen_Test, ResetObjectSnapsTheStoredOriginAndMovesTheViewThere) {
  Open(12, 12, 696, 696);
  tool_->Place_Exit(3, 20, OBJECT_MOVE, engine::Vec2(30, 30));
  tool_->Reset_Object(3);
  EXPECT_FLOAT_EQ(tool_->Get_OBJECT_INFO(3)->Camera_Pos.x, 0);
  EXPECT_FLOAT_EQ(tool_->Get_OBJECT_INFO(3)->Camera_Pos.y, 0);
  tool_->Get_OBJECT_INFO(3)->Camera_Pos = engine::Vec2(130, -70);
  tool_->Reset_Object(3);
  EXPECT_FLOAT_EQ(tool_->Get_OBJECT_INFO(3)->Camera_Pos.x, 116);
  EXPECT_FLOAT_EQ(tool_->Get_OBJECT_INFO(3)->Camera_Pos.y, -58);
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().x, 116);
  EXPECT_EQ(tool_->Get_Object_Sprite(3)->getSpriteFrame(),
            engine_.director().getSpriteFrameCache().getSpriteFrameByName("img_goal_link.png"));
}

}  // namespace
