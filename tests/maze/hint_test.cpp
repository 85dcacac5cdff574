// The hint: the search tree and the drawn route, on small fixture mazes.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/maze/play_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/log_capture.h"

namespace {

using play_test::Cell;
using play_test::kComb;
using play_test::Draw_Maze;
using play_test::Place;
using play_test::Play_Harness;


std::vector<int> Route(Stage& stage) {
  std::vector<int> cells;
  for (int i = 0; i < stage.Get_Road_Total(); ++i) {
    Maze_Block* b = stage.Get_Road_List(i);
    cells.push_back(b ? static_cast<int>(b - stage.Get_MAZE_BLOCK(0)) : -1);
  }
  return cells;
}

std::string Show(const std::vector<int>& cells) {
  std::ostringstream out;
  for (int c : cells) out << c << ' ';
  return out.str();
}

class HintTest : public ::testing::Test {
 protected:
  // Builds the maze, runs the opening and asks for a hint where the character stands.
  bool Hint(const Stage_File& f) {
    h.Load(f);
    EXPECT_TRUE(h.Skip_Opening());
    return h.stage().Item_Use();
  }
  int Children(Way_Info& node) {
    int n = 0;
    for (int d = 0; d < 4; ++d) n += node.Get_Way_Info(d) != nullptr;
    return n;
  }
  float Arrow_Angle(int cell) { return h.stage().Get_Cell_Arrow(cell)->getRotation(); }
  Play_Harness h;
};

TEST_F(HintTest, FromADeadEndStraightToTheExit) {
  Stage_File f = Draw_Maze({
      "#########",
      "#.......#",
      "#########",
  });
  Place(f, 0, 0, 0);
  Place(f, 1, OBJECT_ESCAPE, 3);
  ASSERT_TRUE(Hint(f));
  EXPECT_EQ(h.stage().Get_State(), STAGE_HINT);
  Way_Info& root = h.stage().Get_Way_Root();
  EXPECT_EQ(Children(root), 1);
  ASSERT_NE(root.Get_Way_Info(DIR_RIGHT), nullptr);
  EXPECT_EQ(root.Get_Way_Info(DIR_RIGHT)->Get_Type(), WAY_EXIT);
  EXPECT_EQ(Route(h.stage()), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(h.stage().Get_Cell_Arrow(0)->isVisible());
  for (int c : {1, 2, 3}) {
    EXPECT_TRUE(h.stage().Get_Cell_Arrow(c)->isVisible());
    EXPECT_EQ(Arrow_Angle(c), 0);  // pointing right
  }
}

TEST_F(HintTest, ClimbsBackToTheNextCrossingAndDrawsTheMarkedWay) {
  // From the crossing at cell 2 the left branch holds dead ends only; the
  // search must climb back to the crossing at 3 to find the exit at 13.
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 2);
  Place(f, 1, OBJECT_ESCAPE, 13);
  ASSERT_TRUE(Hint(f));
  Way_Info& root = h.stage().Get_Way_Root();
  EXPECT_EQ(Children(root), 3);  // down, left, right
  EXPECT_FALSE(root.Get_Way_Info(DIR_LEFT)->Get_Road());
  EXPECT_EQ(root.Get_Way_Info(DIR_LEFT)->Get_Distance(), kWayNowhere);
  EXPECT_TRUE(root.Get_Way_Info(DIR_RIGHT)->Get_Road());
  std::vector<int> expected = {3, 8, 13};
  EXPECT_EQ(Route(h.stage()), expected) << Show(Route(h.stage()));
  EXPECT_EQ(h.stage().Get_Road_Count(), 2);
  EXPECT_EQ(Arrow_Angle(3), 0);    // the crossing keeps the way it was entered
  EXPECT_EQ(Arrow_Angle(8), 90);   // down
  EXPECT_EQ(Arrow_Angle(13), 90);
}

TEST_F(HintTest, WithExitsInTwoDirectionsTheLowerDirectionWins) {
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 2);
  Place(f, 1, OBJECT_ESCAPE, 14);  // right (3)
  Place(f, 2, OBJECT_ESCAPE, 10);  // left (2)
  ASSERT_TRUE(Hint(f));
  std::vector<int> expected = {1, 0, 5, 10};
  EXPECT_EQ(Route(h.stage()), expected) << Show(Route(h.stage()));
  EXPECT_EQ(Arrow_Angle(0), 90);  // the bend shows the new way, down
}

TEST_F(HintTest, FromACorridorBothWaysAreSearched) {
  Stage_File f = Draw_Maze({
      "###########",
      "#.........#",
      "#########.#",
      "#.........#",
      "###########",
  });
  Place(f, 0, 0, 2);
  Place(f, 1, OBJECT_ESCAPE, 5);  // down the right end and back along the bottom row
  ASSERT_TRUE(Hint(f));
  Way_Info& root = h.stage().Get_Way_Root();
  EXPECT_EQ(Children(root), 2);
  EXPECT_FALSE(root.Get_Way_Info(DIR_LEFT)->Get_Road());
  std::vector<int> expected = {3, 4, 9, 8, 7, 6, 5};
  EXPECT_EQ(Route(h.stage()), expected) << Show(Route(h.stage()));
}

TEST_F(HintTest, AnExitBeyondAWarpIsFoundFromTheWarpsDestination) {
  // The start's area holds only the warp (object 1); the escape lies in the
  // area the warp leads to.
  Stage_File f = Draw_Maze({
      "#########",
      "#.....#.#",
      "#######.#",
      "#.......#",
      "#########",
  });
  Place(f, 0, 0, 0);
  Place(f, 1, OBJECT_WARP, 2, {}, 3);
  Place(f, 2, OBJECT_ESCAPE, 4);
  ASSERT_TRUE(Hint(f));
  EXPECT_EQ(Route(h.stage()), (std::vector<int>{1, 2}));
  ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_PLAY; }, 10));

  // Walk into the warp and come out at cell 3; the next hint leads on to the escape.
  ASSERT_TRUE(h.Go(DIR_RIGHT));
  EXPECT_EQ(h.Hero_Cell(), 3);
  EXPECT_EQ(h.stage().Get_MAZE_OBJECT(1)->Type, OBJECT_NONE);
  ASSERT_TRUE(h.stage().Item_Use());
  std::vector<int> expected = {7, 6, 5, 4};
  EXPECT_EQ(Route(h.stage()), expected) << Show(Route(h.stage()));
}

TEST_F(HintTest, ALoopEndsTheSearchAndTheWayStillShows) {
  // Cells 0, 1, 4, 3 form a loop; the tail 4, 5, 2 leads to the exit.
  Stage_File f = Draw_Maze({
      "#######",
      "#...#.#",
      "#.#.#.#",
      "#.....#",
      "#######",
  });
  Place(f, 0, 0, 0);
  Place(f, 1, OBJECT_ESCAPE, 2);
  ASSERT_TRUE(Hint(f));
  std::vector<int> expected = {3, 4, 5, 2};
  EXPECT_EQ(Route(h.stage()), expected) << Show(Route(h.stage()));
}

struct No_Way_Case {
  const char* name;
  std::vector<std::string> art;
  int exit_cell;  // -1: no exit at all
};

class NoWayTest : public ::testing::TestWithParam<No_Way_Case> {};

TEST_P(NoWayTest, ShowsNothingAndGivesPlayBack) {
  const No_Way_Case& c = GetParam();
  Play_Harness h;
  Stage_File f = Draw_Maze(c.art);
  Place(f, 0, 0, 0);
  if (c.exit_cell >= 0) Place(f, 1, OBJECT_ESCAPE, c.exit_cell);
  h.Load(f);
  ASSERT_TRUE(h.Skip_Opening());
  LogCapture log;
  EXPECT_FALSE(h.stage().Item_Use()) << c.name;
  EXPECT_EQ(h.stage().Get_State(), STAGE_PLAY);
  EXPECT_EQ(h.stage().Get_Road_Total(), 0);
  EXPECT_TRUE(log.contains("no way to an exit"));
  h.Step(1.0f / 60, 2);
  EXPECT_EQ(h.hero().Get_State(), CHARACTER_WAIT);
  for (int i = 0; i < h.stage().Get_MAZE_BLOCK_Total(); ++i)
    EXPECT_FALSE(h.stage().Get_Cell_Arrow(i)->isVisible()) << c.name << " cell " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Mazes, NoWayTest,
    ::testing::Values(No_Way_Case{"loop without exit", {"#######", "#...#.#", "#.#.#.#", "#.....#", "#######"}, -1},
                      No_Way_Case{"ring without crossing", {"#####", "#...#", "#.#.#", "#...#", "#####"}, -1},
                      No_Way_Case{"exit walled off", {"#######", "#...#.#", "#######"}, 2}),
    [](const ::testing::TestParamInfo<No_Way_Case>& info) { return Case_Name(info.param.name); });

// A snake through every cell of a grid larger than any stage file holds:
// left to right on even rows, back on odd rows.
Stage_File Snake(int cols, int rows) {
  std::vector<std::string> art(static_cast<size_t>(2 * rows + 1), std::string(static_cast<size_t>(2 * cols + 1), '#'));
  for (int r = 0; r < rows; ++r) {
    std::string& line = art[static_cast<size_t>(2 * r + 1)];
    for (int c = 0; c < 2 * cols - 1; ++c) line[static_cast<size_t>(c + 1)] = '.';
    if (r + 1 < rows) {
      int c = r % 2 == 0 ? cols - 1 : 0;
      art[static_cast<size_t>(2 * r + 2)][static_cast<size_t>(2 * c + 1)] = '.';
    }
  }
  return Draw_Maze(art, 2, 17);  // 40 x 30 cells fit the view
}

TEST(LongRouteTest, AHintLongerThanTheListIsCutAndTheTrailStopsAtItsEnd) {
  Play_Harness h;
  Stage_File f = Snake(40, 30);  // 1200 cells on one way
  Place(f, 0, 0, 0);
  Place(f, 1, OBJECT_ESCAPE, 40 * 30 - 1);
  h.Load(f);
  ASSERT_TRUE(h.Skip_Opening(0.1f));
  ASSERT_TRUE(h.stage().Item_Use());
  EXPECT_EQ(h.stage().Get_Road_Total(), kRoadListTotal);
  // The 1024th cell after the start: row 25 runs right to left, its 25th cell is 1015.
  EXPECT_EQ(Route(h.stage()).back(), 1015);
  ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_PLAY; }, 200, 0.25f));

  // The run's trail holds its first 100 cells; the character walks the whole way.
  h.Step(0.1f, 2);
  h.Swipe(DIR_RIGHT);
  // The 100th cell after the start is the 21st of row 2, cell 100.
  EXPECT_EQ(h.hero().Get_Guide(kGuideTotal - 1).Guide_Block, h.stage().Get_MAZE_BLOCK(100));
  ASSERT_TRUE(h.Settle(0.1f, 400));
  EXPECT_EQ(h.stage().Get_State(), STAGE_RESULT);
  EXPECT_EQ(h.Hero_Cell(), 40 * 30 - 1);
}

TEST_F(HintTest, ArrowsComeOnInTurnWhileTheClockStandsAndStayWhilePlayGoesOn) {
  Stage_File f = Draw_Maze({
      "#########",
      "#.......#",
      "#########",
  });
  Place(f, 0, 0, 0);
  Place(f, 1, OBJECT_ESCAPE, 3);
  h.Load(f);
  ASSERT_TRUE(h.Skip_Opening());
  const float clock = h.stage().Get_Stage_Clock();
  ASSERT_TRUE(h.stage().Item_Use());
  auto arrow = [&](int c) { return h.stage().Get_Cell_Arrow(c); };
  EXPECT_EQ(arrow(1)->getOpacity(), 0);
  h.Step(0.05f, 2);  // 0.1 s: the first arrow is on, the third not yet begun
  EXPECT_EQ(arrow(1)->getOpacity(), 255);
  EXPECT_EQ(arrow(3)->getOpacity(), 0);
  // A swipe while the trail is drawn in is ignored, and the clock stands.
  h.Swipe(DIR_RIGHT);
  EXPECT_EQ(h.hero().Get_State(), CHARACTER_WAIT);
  EXPECT_FLOAT_EQ(h.stage().Get_Stage_Clock(), clock);
  ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_PLAY; }, 1));
  // Many seconds of play later the whole trail is still drawn, and the clock ran.
  h.Step(0.25f, 40);
  EXPECT_EQ(h.stage().Get_State(), STAGE_PLAY);
  EXPECT_TRUE(h.stage().Get_Hint_Trail_Shown());
  for (int c : {1, 2, 3}) {
    EXPECT_TRUE(arrow(c)->isVisible()) << c;
    EXPECT_EQ(arrow(c)->getOpacity(), 255) << c;
  }
  EXPECT_GT(h.stage().Get_Stage_Clock(), clock + 9);
}

// The comb with the character on the crossing at cell 2 and the exit at 13:
// the trail runs 3, 8, 13; a run right stops on the crossing at 3.
class KeptTrailTest : public HintTest {
 protected:
  void SetUp() override {
    Stage_File f = Draw_Maze(kComb);
    Place(f, 0, 0, 2);
    Place(f, 1, OBJECT_ESCAPE, 13);
    ASSERT_TRUE(Hint(f));
    ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_PLAY; }, 2));
    h.Step(1.0f / 60, 2);
    ASSERT_TRUE(h.Go(DIR_RIGHT));
    ASSERT_EQ(h.Hero_Cell(), 3);
  }
  engine::Sprite* arrow(int c) { return h.stage().Get_Cell_Arrow(c); }
};

TEST_F(KeptTrailTest, CellsWalkedAreDimmedAndTheWayAheadStaysBright) {
  EXPECT_TRUE(h.stage().Get_Hint_Trail_Shown());
  EXPECT_TRUE(h.stage().Hint_Trail_Walked(3));
  EXPECT_TRUE(arrow(3)->isVisible());
  EXPECT_LT(arrow(3)->getOpacity(), 128);
  for (int c : {8, 13}) {
    EXPECT_FALSE(h.stage().Hint_Trail_Walked(c)) << c;
    EXPECT_TRUE(arrow(c)->isVisible()) << c;
    EXPECT_EQ(arrow(c)->getOpacity(), 255) << c;
  }
}

TEST_F(KeptTrailTest, ASwipeOffTheWayClearsIt) {
  ASSERT_TRUE(h.Go(DIR_RIGHT));  // on along the top row, away from the way down
  EXPECT_FALSE(h.stage().Get_Hint_Trail_Shown());
  for (int c : {3, 8, 13}) EXPECT_FALSE(h.stage().Hint_Trail_Holds(c)) << c;
  for (int c : {8, 13}) EXPECT_FALSE(arrow(c)->isVisible()) << c;
}

TEST_F(KeptTrailTest, WalkingItToTheExitClearsIt) {
  h.Swipe(DIR_DOWN);
  ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_RESULT; }, 5));
  EXPECT_FALSE(h.stage().Get_Hint_Trail_Shown());
  for (int c : {3, 8, 13}) EXPECT_FALSE(arrow(c)->isVisible()) << c;
}

TEST_F(KeptTrailTest, AWalledSwipeKeepsIt) {
  h.Swipe(DIR_UP);  // the top row has no way up
  h.Step(1.0f / 60, 5);
  EXPECT_EQ(h.Hero_Cell(), 3);
  EXPECT_TRUE(h.stage().Get_Hint_Trail_Shown());
}

TEST(HintViewTest, OnAMazeWiderThanTheViewTheViewFollowsTheTrailAndComesBack) {
  // One corridor of 31 cells of 50 units: the view shows about 14 of them
  // around the middle, where the character starts; the exit is at the far end.
  std::string row = "#" + std::string(61, '.') + "#";
  Stage_File f = Draw_Maze({std::string(63, '#'), row, std::string(63, '#')});
  Place(f, 0, 0, 15);
  Place(f, 1, OBJECT_ESCAPE, 30);
  Play_Harness h;
  h.Load(f);
  ASSERT_TRUE(h.Skip_Opening());
  const engine::Vec2 home = h.stage().Get_Camera_Pos();
  ASSERT_TRUE(h.stage().Item_Use());
  EXPECT_TRUE(h.stage().Get_Hint_View_Follows());
  float furthest = home.x;
  ASSERT_TRUE(h.Run_Until(
      [&] {
        furthest = std::max(furthest, h.stage().Get_Camera_Pos().x);
        return h.stage().Get_State() == STAGE_PLAY;
      },
      5));
  // The view went right far enough to show the exit, then came back.
  const engine::Vec2 exit = h.Center(30);
  EXPECT_GT(furthest + G.Screen_Center_X + 360, exit.x);
  EXPECT_FLOAT_EQ(h.stage().Get_Camera_Pos().x, home.x);
  EXPECT_FLOAT_EQ(h.stage().Get_Camera_Pos().y, home.y);
  EXPECT_FALSE(h.stage().Get_Hint_View_Follows());
  EXPECT_TRUE(h.stage().Get_Hint_Trail_Shown());
}

TEST(HintViewTest, ATrailInsideTheViewLeavesTheViewWhereItIs) {
  Play_Harness h;
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 2);
  Place(f, 1, OBJECT_ESCAPE, 13);
  h.Load(f);
  ASSERT_TRUE(h.Skip_Opening());
  const engine::Vec2 home = h.stage().Get_Camera_Pos();
  ASSERT_TRUE(h.stage().Item_Use());
  EXPECT_FALSE(h.stage().Get_Hint_View_Follows());
  h.Step(0.05f, 10);
  EXPECT_EQ(h.stage().Get_Camera_Pos(), home);
}

}  // namespace
