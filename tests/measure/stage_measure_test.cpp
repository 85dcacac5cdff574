// The stage measure on small mazes drawn by hand, whose swipe graphs are
// worked out in the comments: stops, the quickest way's swipes and
// decisions, the dead ends off it and their depth, exits taken, the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "measure/play_view.h"
#include "measure/stage_measure.h"
#include "tests/support/stage_art.h"

namespace {

// Cells 0-4 / 5-9 / 10-14. The top row is one corridor; 2 opens down to the
// dead end 7; 0 bends down to the crossing 5, which opens right to the dead
// end 6 and down to 10, whose corridor runs right along the bottom to 13 and
// bends up into the dead end 8; 4 bends down through 9 to 14.
const std::vector<std::string> kComb = {
    "###########",
    "#. . . . .#",
    "# ### ### #",
    "#. .#.#.#.#",
    "# ##### # #",
    "#. . . .#.#",
    "###########",
};

float Log2(float x) { return std::log2(x); }

TEST(Stage_Measure_Test, AStraightCorridorIsOneSwipeWithNothingToDecide) {
  Stage_File f = Draw_Stage(Corridor_Art(3));
  Place_Object(f, 0, OBJECT_ENTRANCE, 0);
  Place_Object(f, 1, OBJECT_ESCAPE, 2);
  Stage_Measure m = Measure_Stage(f);
  ASSERT_TRUE(m.Ok()) << m.Fault;
  EXPECT_EQ(m.Reachable_Stops, 2);
  EXPECT_EQ(m.Reachable_Cells, 3);
  EXPECT_EQ(m.Swipes, 1);
  EXPECT_EQ(m.Decisions, 0);
  EXPECT_TRUE(m.Dead_Ends.empty());
  EXPECT_EQ(m.Way, (std::vector<int>{0, 2}));
  EXPECT_FLOAT_EQ(m.Clear_Time, kSwipeSeconds + 2 / kCellsPerSecond);
  EXPECT_FLOAT_EQ(m.Score, 1.0f);
  EXPECT_FLOAT_EQ(m.Slack, 30 / m.Clear_Time);
}

TEST(Stage_Measure_Test, ADeadEndBranchIsAsDeepAsItsSwipes) {
  // From the entrance 2: right runs 3, 4, 9 to the escape 14; left runs 1, 0
  // and stops at the crossing 5; down stops at 7. From 5, right is the dead
  // end 6 and down runs the bottom corridor to the dead end 8: two swipes deep.
  Stage_File f = Draw_Stage(kComb);
  Place_Object(f, 0, OBJECT_ENTRANCE, 2);
  Place_Object(f, 1, OBJECT_ESCAPE, 14);
  Stage_Measure m = Measure_Stage(f);
  ASSERT_TRUE(m.Ok()) << m.Fault;
  EXPECT_EQ(m.Reachable_Stops, 6);  // 2, 5, 6, 7, 8, 14
  EXPECT_EQ(m.Reachable_Cells, 15);
  EXPECT_EQ(m.Swipes, 1);
  EXPECT_EQ(m.Steps, 4);
  EXPECT_EQ(m.Decisions, 1);  // the entrance: three ways on
  ASSERT_EQ(m.Dead_Ends.size(), 2u);
  EXPECT_EQ(m.Dead_Ends[0].Direction, DIR_DOWN);
  EXPECT_EQ(m.Dead_Ends[0].Depth, 1);
  EXPECT_EQ(m.Dead_Ends[1].Direction, DIR_LEFT);
  EXPECT_EQ(m.Dead_Ends[1].Depth, 2);
  EXPECT_EQ(m.Dead_Ends[1].Stops, 3);  // 5, 6, 8
  EXPECT_EQ(m.Deepest_Dead_End, 2);
  EXPECT_FLOAT_EQ(m.Score, Log2(6) + Log2(2) + 0.5f);
}

TEST(Stage_Measure_Test, TheWayBackIsNoChoice) {
  // The escape on 8: left to the crossing 5 (arrived moving down: right and
  // down are the choices, up the way back), then down to 8. Two decisions.
  Stage_File f = Draw_Stage(kComb);
  Place_Object(f, 0, OBJECT_ENTRANCE, 2);
  Place_Object(f, 1, OBJECT_ESCAPE, 8);
  Stage_Measure m = Measure_Stage(f);
  ASSERT_TRUE(m.Ok()) << m.Fault;
  EXPECT_EQ(m.Way, (std::vector<int>{2, 5, 8}));
  EXPECT_EQ(m.Swipes, 2);
  EXPECT_EQ(m.Decisions, 2);
  EXPECT_EQ(m.Dead_Ends.size(), 3u);  // 2 right to 14, 2 down to 7, 5 right to 6
  EXPECT_EQ(m.Deepest_Dead_End, 1);
  EXPECT_FLOAT_EQ(m.Clear_Time, 2 * kSwipeSeconds + (3 + 5) / kCellsPerSecond);
}

TEST(Stage_Measure_Test, AnEntranceInACorridorHasTwoWaysAndOneDeadEnd) {
  // The run back from the dead end 0 passes the entrance and goes on to the
  // escape: the far side of the entrance is still a dead end one swipe deep.
  Stage_File f = Draw_Stage(Corridor_Art(5));
  Place_Object(f, 0, OBJECT_ENTRANCE, 2);
  Place_Object(f, 1, OBJECT_ESCAPE, 4);
  Stage_Measure m = Measure_Stage(f);
  ASSERT_TRUE(m.Ok()) << m.Fault;
  EXPECT_EQ(m.Reachable_Stops, 3);
  EXPECT_EQ(m.Decisions, 1);
  ASSERT_EQ(m.Dead_Ends.size(), 1u);
  EXPECT_EQ(m.Dead_Ends[0].Depth, 1);
}

TEST(Stage_Measure_Test, ABranchWithAnotherEscapeIsNoDeadEnd) {
  Stage_File f = Draw_Stage(kComb);
  Place_Object(f, 0, OBJECT_ENTRANCE, 2);
  Place_Object(f, 1, OBJECT_ESCAPE, 14);
  Place_Object(f, 2, OBJECT_ESCAPE, 8);
  Stage_Measure m = Measure_Stage(f);
  ASSERT_TRUE(m.Ok()) << m.Fault;
  EXPECT_EQ(m.Escape_Exits, 2);
  ASSERT_EQ(m.Dead_Ends.size(), 1u);
  EXPECT_EQ(m.Dead_Ends[0].Direction, DIR_DOWN);
}

// 20 cells of 60 units across: the view at (0, 0) holds cells 4 to 15 whole,
// the view at (240, 0) cells 8 to 19.
TEST(Stage_Measure_Test, AMoveExitGlidesTheViewOnAndTheClockRuns) {
  Stage_File f = Draw_Stage(Corridor_Art(20));
  Place_Object(f, 0, OBJECT_ENTRANCE, 4);
  Place_Object(f, 1, OBJECT_MOVE, 10, {240, 0});
  Place_Object(f, 2, OBJECT_ESCAPE, 19);
  Stage_Measure m = Measure_Stage(f);
  ASSERT_TRUE(m.Ok()) << m.Fault;
  EXPECT_EQ(m.Move_Exits, 1);
  EXPECT_EQ(m.Moves, 1);
  EXPECT_EQ(m.Warps, 0);
  EXPECT_EQ(m.Way, (std::vector<int>{4, 10, 19}));
  EXPECT_EQ(m.Reachable_Stops, 3);  // the view edge turns every other run back
  EXPECT_EQ(m.Decisions, 0);
  EXPECT_FLOAT_EQ(m.Clear_Time, 2 * kSwipeSeconds + 15 / kCellsPerSecond + kViewMoveSeconds);

  // Without the move the escape lies beyond the view.
  f.Objects[1].Type = OBJECT_NONE;
  EXPECT_FALSE(Measure_Stage(f).Ok());
}

TEST(Stage_Measure_Test, AWarpCarriesTheWayToAnotherTree) {
  // Two corridors, 0-1-2 and 6-7-8, not joined; the warp on 2 lands on 6.
  Stage_File f = Draw_Stage({"#######", "#.....#", "#######", "#.#.#.#", "#######", "#.....#", "#######"});
  Place_Object(f, 0, OBJECT_ENTRANCE, 0);
  Place_Object(f, 1, OBJECT_WARP, 2, {0, 0}, 6);
  Place_Object(f, 2, OBJECT_ESCAPE, 8);
  Stage_Measure m = Measure_Stage(f);
  ASSERT_TRUE(m.Ok()) << m.Fault;
  EXPECT_EQ(m.Warps, 1);
  EXPECT_EQ(m.Way, (std::vector<int>{0, 6, 8}));
  EXPECT_EQ(m.Reachable_Stops, 3);
  EXPECT_FLOAT_EQ(m.Clear_Time, 2 * kSwipeSeconds + 4 / kCellsPerSecond);
}

TEST(Stage_Measure_Test, StagesThatCannotBeMeasuredSayWhy) {
  Stage_File f = Draw_Stage(Corridor_Art(3));
  Place_Object(f, 0, OBJECT_ENTRANCE, 0);
  EXPECT_NE(Measure_Stage(f).Fault.find("no escape"), std::string::npos);
  Place_Object(f, 0, OBJECT_ENTRANCE, 9);
  Place_Object(f, 1, OBJECT_ESCAPE, 2);
  EXPECT_NE(Measure_Stage(f).Fault.find("entrance"), std::string::npos);
  f.Objects.resize(1);
  EXPECT_FALSE(Measure_Stage(f).Ok());
  EXPECT_FALSE(Measure_Stage_Bytes(nullptr, 0, nullptr, 0).Ok());
  EXPECT_FALSE(Measure_Stage_Files("/nonexistent/Maze_01.txt", "/nonexistent/Maze_01_Color.txt").Ok());
}

TEST(Stage_Measure_Test, LoopsAndOpenOuterWallsAreMeasuredWithoutCircling) {
  // A room of 3 x 3 open cells holds loops (no shipped stage does); a ring corridor round a pillar
  // would run for ever; an open outer wall lets no run through, so the swipe towards it is no choice.
  struct Case {
    const char* name;
    std::vector<std::string> art;
    int entrance, escape, decisions;
  } cases[] = {
      {"an open room", {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######"}, 0, 8, -1},
      {"a ring round a pillar", {"#######", "#.....#", "#.###.#", "#.....#", "#######"}, 0, 4, -1},
      {"an open outer wall", {"#######", "#......", "#######"}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    Stage_File f = Draw_Stage(c.art);
    Place_Object(f, 0, OBJECT_ENTRANCE, c.entrance);
    Place_Object(f, 1, OBJECT_ESCAPE, c.escape);
    Stage_Measure m = Measure_Stage(f);
    ASSERT_TRUE(m.Ok()) << c.name << ": " << m.Fault;
    EXPECT_GE(static_cast<float>(Measured_Target_Time(m)), m.Clear_Time) << c.name;
    if (c.decisions >= 0) {
      EXPECT_EQ(m.Decisions, c.decisions) << c.name;
    }
  }
}

TEST(Stage_Measure_Test, TheFilesMeasureAsTheParsedStage) {
  Stage_File f = Draw_Stage(kComb);
  Place_Object(f, 0, OBJECT_ENTRANCE, 2);
  Place_Object(f, 1, OBJECT_ESCAPE, 14);
  std::vector<uint8_t> maze = Encode_Maze_File(f), color = Encode_Color_File({});
  Stage_Measure a = Measure_Stage(f), b = Measure_Stage_Bytes(maze.data(), maze.size(), color.data(), color.size());
  ASSERT_TRUE(b.Ok()) << b.Fault;
  EXPECT_EQ(b.Way, a.Way);
  EXPECT_FLOAT_EQ(b.Score, a.Score);
  EXPECT_EQ(b.Target_Time, 30);
}

TEST(Stage_Measure_Test, TheTargetTimeGrowsWithWhatThereIsToReadAndNeverFallsBelowTheClear) {
  // One way of ten swipes in 20 s; then with five decisions; then with a wrong turn eight swipes deep at each.
  Stage_Measure plain;
  plain.Clear_Time = 20;
  plain.Swipes = 10;
  plain.Reachable_Cells = 100;
  plain.Way.assign(11, 0);
  plain.Score = 15;
  Stage_Measure asks = plain;
  asks.Decisions = 5;
  Stage_Measure deep = asks;
  deep.Wrong_Turn_Swipes = 5 * 8;
  const int a = Measured_Target_Time(plain), b = Measured_Target_Time(asks), c = Measured_Target_Time(deep);
  EXPECT_GT(a, 20);
  EXPECT_GT(b, a);
  EXPECT_GT(c, b);
  // The same way through a harder maze (a higher score) is given longer to read.
  Stage_Measure harder = deep;
  harder.Score = 20;
  EXPECT_GT(Measured_Target_Time(harder), c);

  // Drawn stages: never below the quickest clear, however little there is to read.
  Stage_File f = Draw_Stage(Corridor_Art(5));
  Place_Object(f, 0, OBJECT_ENTRANCE, 0);
  Place_Object(f, 1, OBJECT_ESCAPE, 4);
  Stage_Measure m = Measure_Stage(f);
  EXPECT_GE(static_cast<float>(Measured_Target_Time(m)), m.Clear_Time);
  m.Clear_Time = 500.5f;
  EXPECT_GE(Measured_Target_Time(m), 501);
}

}  // namespace
