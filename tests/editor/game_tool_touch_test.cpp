// Touch editing on the editor's screen, stroke by stroke through the event
// dispatcher, on a 4 x 4 grid of 100-unit cells: walls, cell states, fills,
// the entrance and exits, and the mode left afterwards.
#include <map>
#include <random>
#include <set>

#include "tests/editor/editor_screen_fixture.h"

namespace {

// The 4 x 4 grid of 400 x 400 lies from x 160 and below y 700; P gives the
// screen point at column c, row r of it (fractions for points within or
// beyond a cell).
engine::Vec2 P(float c, float r) { return {160 + 100 * c + 50, 700 - 100 * r - 50}; }

struct Wall_Name {
  int cell, dir;
};

struct Stroke_Case {
  const char* name;
  int mode;
  int exit_slot;                                 // an exit button pressed first, or -1
  std::vector<std::vector<engine::Vec2>> strokes;
  std::vector<Wall_Name> walls;                  // every wall on afterwards (all open before)
  std::map<int, int> states;                     // cells whose State is not 0
  std::set<int> fills;
  int entrance;                                  // slot 0's cell, or -1
  int exit_block;                                // exit_slot's cell, or -1
  int mode_after;
  engine::Vec2 camera = {};
};

class StrokeTest : public Editor_Screen_Test, public ::testing::WithParamInterface<Stroke_Case> {};

TEST_P(StrokeTest, AStrokeInAModeLeavesTheseWallsStatesAndObjects) {
  const Stroke_Case& c = GetParam();
  Open(4, 4, 400, 400);
  for (int i = 0; i < 16; ++i) tool_->Get_Block_Info(i)->Set_Fill(0);
  Press_Tag(c.mode);
  if (c.exit_slot > 0) Press_Tag(Game_Tool::TAG_OBJECT + c.exit_slot);
  for (const auto& stroke : c.strokes) Stroke(stroke);

  std::set<int> expected_lines, lines;
  for (const Wall_Name& w : c.walls) expected_lines.insert(tool_->Wall_Line(w.cell % 4, w.cell / 4, w.dir));
  for (int i = 0; i < tool_->Get_Line_Total(); ++i)
    if (tool_->Get_Line_Info(i)->On) lines.insert(i);
  EXPECT_EQ(lines, expected_lines);
  std::map<int, int> states;
  std::set<int> fills;
  for (int i = 0; i < 16; ++i) {
    if (tool_->Get_Block_Info(i)->State) states[i] = tool_->Get_Block_Info(i)->State;
    if (tool_->Get_Block_Info(i)->Fill) fills.insert(i);
  }
  EXPECT_EQ(states, c.states);
  EXPECT_EQ(fills, c.fills);
  const Object_Info* entrance = tool_->Get_OBJECT_INFO(0);
  EXPECT_EQ(entrance->Block, c.entrance);
  EXPECT_EQ(Game_Tool::Item_Text(tool_->Get_Item(Game_Tool::TAG_OBJECT)), c.entrance >= 0 ? "입구 O" : "입구 X");
  if (c.exit_slot > 0) {
    EXPECT_EQ(tool_->Get_OBJECT_INFO(c.exit_slot)->Block, c.exit_block);
  }
  if (c.exit_slot > 0 && c.exit_block >= 0) {
    EXPECT_EQ(tool_->Get_OBJECT_INFO(c.exit_slot)->Type, OBJECT_ESCAPE);
    EXPECT_EQ(Game_Tool::Item_Text(tool_->Get_Item(Game_Tool::TAG_OBJECT + c.exit_slot)),
              "[" + std::to_string(c.exit_slot) + "]출구 O");
  }
  for (int slot = 1; slot < 10; ++slot) {
    if (slot == c.exit_slot) continue;
    EXPECT_EQ(tool_->Get_OBJECT_INFO(slot)->Block, -1) << "slot " << slot;
  }
  EXPECT_EQ(tool_->Get_Run_Select(), c.mode_after);
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().x, c.camera.x);
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().y, c.camera.y);
}

const int U = DIR_UP, D = DIR_DOWN, L = DIR_LEFT, R = DIR_RIGHT;

INSTANTIATE_TEST_SUITE_P(
    Strokes, StrokeTest,
    ::testing::Values(
        Stroke_Case{"BoxTapTogglesTheFourWalls", 8, -1, {{P(1, 1)}}, {{5, U}, {5, D}, {5, L}, {5, R}}, {}, {}, -1, -1, 8},
        Stroke_Case{"BoxSecondTapOpensThemAgain", 8, -1, {{P(1, 1)}, {P(1, 1)}}, {}, {}, {}, -1, -1, 8},
        Stroke_Case{"BoxDragScrollsByWholeCellsAndTogglesNothing", 8, -1, {{P(1, 1), P(0.5f, 1), P(-0.5f, 1)}}, {}, {},
                    {}, -1, -1, 8, {100, 0}},
        Stroke_Case{"ColourTapPaints", 12, -1, {{P(1, 1)}}, {}, {}, {5}, -1, -1, 12},
        Stroke_Case{"ColourSecondTapClears", 12, -1, {{P(1, 1)}, {P(1, 1)}}, {}, {}, {}, -1, -1, 12},
        Stroke_Case{"EntranceTapPlacesItAndEndsTheMode", 1, -1, {{P(2, 3)}}, {}, {}, {}, 14, -1, -1},
        Stroke_Case{"EntranceTapOutsideKeepsTheMode", 1, -1, {{{50, 300}}}, {}, {}, {}, -1, -1, 1},
        Stroke_Case{"ExitTapBeforeAnExitButtonPlacesNothing", 2, -1, {{P(0, 0)}}, {}, {}, {}, -1, -1, -1},
        Stroke_Case{"ExitTapPlacesTheChosenExit", 2, 3, {{P(3, 0)}}, {}, {}, {}, -1, 3, -1},
        Stroke_Case{"LineIntoTheRightNeighbour", 7, -1, {{P(1, 1), P(2, 1)}}, {{5, R}}, {}, {}, -1, -1, 7},
        Stroke_Case{"LineOutPastTheLeftEdge", 7, -1, {{P(0, 1), P(-0.8f, 1)}}, {{4, L}}, {}, {}, -1, -1, 7},
        Stroke_Case{"LineOutPastTheTopEdge", 7, -1, {{P(2, 0), P(2, -0.8f)}}, {{2, U}}, {}, {}, -1, -1, 7},
        Stroke_Case{"LineDiagonalTogglesTheRightWall", 7, -1, {{P(1, 1), P(2, 2)}}, {{5, R}}, {}, {}, -1, -1, 7},
        Stroke_Case{"LineWithinTheCellTogglesNothing", 7, -1, {{P(1, 1), P(1.3f, 1.2f)}}, {}, {}, {}, -1, -1, 7},
        Stroke_Case{"EscapeRoadThroughThreeCells", 6, -1, {{P(0, 0), P(1, 0), P(2, 0)}},
                    {{0, U}, {0, D}, {0, L}, {1, U}, {1, D}, {2, U}, {2, D}, {2, R}}, {}, {}, -1, -1, 6},
        Stroke_Case{"EscapeRoadReenteringACellClosesItButTowardsTheLast", 6, -1, {{P(0, 0), P(1, 0), P(2, 0), P(1, 0)}},
                    {{0, U}, {0, D}, {0, L}, {1, L}, {1, U}, {1, D}, {2, U}, {2, D}, {2, R}}, {}, {}, -1, -1, 6},
        Stroke_Case{"RoadTouchDownJoins", 4, -1, {{P(1, 1)}}, {}, {{5, 2}}, {}, -1, -1, 4},
        Stroke_Case{"RoadTouchDownOnAJoinedCellFreesIt", 4, -1, {{P(1, 1)}, {P(1, 1)}}, {}, {}, {}, -1, -1, 4},
        Stroke_Case{"RoadDragJoinsAndNeverFrees", 4, -1, {{P(0, 0), P(1, 0), P(0, 0)}, {P(2, 0), P(1, 0)}}, {},
                    {{0, 2}, {1, 2}, {2, 2}}, {}, -1, -1, 4},
        Stroke_Case{"BlockDragExcludesAndATouchDownClears", 3, -1, {{P(1, 1), P(2, 1)}, {P(2, 1)}}, {}, {{5, 1}}, {}, -1,
                    -1, 3},
        Stroke_Case{"ATouchOnTheTopBandEndsAnyMode", 8, -1, {{{100, 1110}}}, {}, {}, {}, -1, -1, -1}),
    [](const ::testing::TestParamInfo<Stroke_Case>& info) { return std::string(info.param.name); });

// A drag with few samples, as a fast or slanted one gives: the road goes
// through every cell between them, cell by cell along the grid, and ends at
// the cell the finger is lifted on.
TEST_F(Editor_Screen_Test, TheEscapeRoadDrawsTheWholePathBetweenSamplesAndTheReleaseCell) {
  struct Case {
    const char* name;
    engine::Vec2 down;
    std::vector<engine::Vec2> moves;
    engine::Vec2 up;
    std::vector<Wall_Name> walls;  // every wall on afterwards
  } cases[] = {
      {"a fast drag along a row", P(0, 0), {P(2, 0)}, P(3, 0),
       {{0, U}, {0, D}, {0, L}, {1, U}, {1, D}, {2, U}, {2, D}, {3, U}, {3, D}, {3, R}}},
      {"a diagonal drag", P(0, 0), {P(2, 2)}, P(2, 2),
       {{0, U}, {0, D}, {0, L}, {1, U}, {1, R}, {5, L}, {5, D}, {6, U}, {6, R}, {10, L}, {10, R}, {10, D}}},
      {"released one cell further down", P(1, 3), {}, P(1, 2), {{13, L}, {13, R}, {13, D}, {9, L}, {9, R}, {9, U}}},
  };
  for (const Case& c : cases) {
    Open(4, 4, 400, 400);
    Press_Tag(Game_Tool::TAG_BOX);
    Events().touchBegan(0, c.down);
    for (const engine::Vec2& m : c.moves) Events().touchMoved(0, m);
    Events().touchEnded(0, c.up);
    engine_.step();
    std::set<int> expected, lines;
    for (const Wall_Name& w : c.walls) expected.insert(tool_->Wall_Line(w.cell % 4, w.cell / 4, w.dir));
    for (int i = 0; i < tool_->Get_Line_Total(); ++i)
      if (tool_->Get_Line_Info(i)->On) lines.insert(i);
    EXPECT_EQ(lines, expected) << c.name;
  }
}

// Scrolling with the entrance or an exit chosen only moves the view; "위치 기록"
// makes the view shown the object's view origin.
TEST_F(Editor_Screen_Test, ScrollingMovesOnlyTheViewAndTheRecordButtonGivesItToTheObject) {
  Open(4, 4, 400, 400);
  Press_Tag(Game_Tool::TAG_ENTRANCE);
  ASSERT_TRUE(tool_->Get_Record_Button()->isVisible());
  Stroke({{300, 500}, {300, 480}, {300, 290}});  // up the screen by 210: the view goes down two cells
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().y, 200);
  EXPECT_FLOAT_EQ(tool_->Get_OBJECT_INFO(0)->Camera_Pos.y, 0);
  Press(tool_->Get_Record_Button());
  EXPECT_FLOAT_EQ(tool_->Get_OBJECT_INFO(0)->Camera_Pos.y, 200);
  EXPECT_EQ(Game_Tool::Item_Text(tool_->Get_Enterence_Camera_Button()), "카메라 위치 [0.0, 200.0]");

  tool_->Set_Run_Select(Game_Tool::MODE_NONE);
  EXPECT_FALSE(tool_->Get_Record_Button()->isVisible());
  Press_Tag(Game_Tool::TAG_EXIT);
  EXPECT_FALSE(tool_->Get_Record_Button()->isVisible());
  Press_Tag(Game_Tool::TAG_OBJECT + 4);
  ASSERT_TRUE(tool_->Get_Exit_Camera_Button()->isVisible());
  // Selecting a slot of a type moves the view to its origin (0, 0) first.
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().y, 0);
  Stroke({{300, 500}, {420, 500}, {460, 500}});  // right by 160: the view goes one cell left
  EXPECT_FLOAT_EQ(tool_->Get_Camera_Pos().x, -100);
  EXPECT_FLOAT_EQ(tool_->Get_OBJECT_INFO(4)->Camera_Pos.x, 0);
  Press(tool_->Get_Record_Button());
  EXPECT_FLOAT_EQ(tool_->Get_OBJECT_INFO(4)->Camera_Pos.x, -100);
  EXPECT_EQ(Game_Tool::Item_Text(tool_->Get_Exit_Camera_Button()), "[4]카메라 위치 [-100.0, 0.0]\n2:탈출, 블록:0");
  EXPECT_FLOAT_EQ(tool_->Get_OBJECT_INFO(0)->Camera_Pos.y, 200);
}

// However far a drag or the wheel goes, the maze stays on screen: one that
// fits below the band stays inside that part, a larger one keeps it covered.
TEST_F(Editor_Screen_Test, ScrollingKeepsTheMazeOnScreen) {
  struct Case {
    const char* name;
    int cols, rows, width, height;
  } cases[] = {{"700 x 700", 12, 12, 700, 700}, {"1000 x 1400", 10, 14, 1000, 1400}, {"400 x 400", 4, 4, 400, 400}};
  for (const Case& c : cases) {
    Open(c.cols, c.rows, c.width, c.height);
    const float left = tool_->Get_Maze_Left(), top = tool_->Get_Maze_Top();
    auto on_screen = [&](const char* how) {
      const engine::Vec2 o = tool_->Get_Camera_Pos();
      const float l = left - o.x, r = left + c.width - o.x, t = top - o.y, b = top - c.height - o.y;
      if (c.width <= 720) {
        EXPECT_GE(l, 0) << c.name << ", " << how;
        EXPECT_LE(r, 720) << c.name << ", " << how;
      } else {
        EXPECT_LE(l, 0) << c.name << ", " << how;
        EXPECT_GE(r, 720) << c.name << ", " << how;
      }
      if (c.height <= 1000) {
        EXPECT_GE(b, 0) << c.name << ", " << how;
        EXPECT_LE(t, 1000) << c.name << ", " << how;
      } else {
        EXPECT_LE(b, 0) << c.name << ", " << how;
        EXPECT_GE(t, 1000) << c.name << ", " << how;
      }
    };
    for (int i = 0; i < 3; ++i) Events().mouseWheel(1);
    on_screen("three notches up");
    for (int i = 0; i < 9; ++i) Events().mouseWheel(-1);
    on_screen("nine notches down");
    Stroke({{360, 500}, {100, 500}, {-900, 900}});
    on_screen("a long drag to the upper left");
    Stroke({{100, 300}, {900, 100}, {1900, -900}});
    on_screen("a long drag to the lower right");
  }
}

TEST_F(Editor_Screen_Test, TouchesPassToNothingWhileAPopupIsUp) {
  Open(4, 4, 400, 400);
  Press_Tag(Game_Tool::TAG_LOAD);
  ASSERT_FALSE(tool_->Get_Run());
  tool_->Set_Run_Select(8);
  // Over cell 4 and between two of the chooser's slots.
  Tap({210, 575});
  EXPECT_TRUE(tool_->Get_Popup_Stage_Select().Get_Visible());
  for (int i = 0; i < tool_->Get_Line_Total(); ++i) EXPECT_EQ(tool_->Get_Line_Info(i)->On, 0) << "line " << i;
}

TEST_F(Editor_Screen_Test, RandomTouchesAnywhereInAnyModeLeaveAGridThatSavesAndLoadsBack) {
  Factories().Tower = nullptr;  // a double press on "나가기" stays
  Open(6, 6, 600, 600);
  std::mt19937 random(14);
  std::uniform_real_distribution<float> x(-50, 770), y(-50, 1330), grid_x(40, 680), grid_y(180, 820);
  int changed = 0;
  for (int stroke = 0; stroke < 600; ++stroke) {
    if (random() % 5 == 0) {
      // Any button: a tool, the settings, the chooser, save, "자동", an object.
      tool_->Set_Run_Select(Game_Tool::MODE_NONE);
      Press_Tag(static_cast<int>(random() % Game_Tool::kTaggedItems));
    }
    std::vector<engine::Vec2> points;
    const int moves = static_cast<int>(random() % 4);
    const bool on_grid = random() % 4 != 0;
    for (int i = 0; i <= moves; ++i)
      points.push_back(on_grid ? engine::Vec2(grid_x(random), grid_y(random)) : engine::Vec2(x(random), y(random)));
    Stroke(points);
    if (stroke % 20 == 19) {
      engine_.key(engine::KeyCode::BACK);
      engine_.step();
    }
    int on = 0;
    for (int i = 0; i < tool_->Get_Line_Total(); ++i) on += tool_->Get_Line_Info(i)->On;
    changed += on > 0;
  }
  EXPECT_GT(changed, 0) << "the strokes never drew a wall";
  // Whatever the touches did, the header and the tools' grid agree once no popup is up.
  for (int i = 0; i < 3; ++i) {
    engine_.key(engine::KeyCode::BACK);
    engine_.step();
  }
  const Map_Info& h = *G.Info.Get_MAP_INFO();
  ASSERT_EQ(tool_->Get_Block_Total(), h.Cols * h.Rows);
  ASSERT_TRUE(tool_->Save());
  const std::string maze = Read_Bytes(Maze_Path(tool_->Get_Stage()));
  tool_->Set_Stage(tool_->Get_Stage());
  ASSERT_TRUE(tool_->Save());
  EXPECT_EQ(Read_Bytes(Maze_Path(tool_->Get_Stage())), maze);
}

}  // namespace
