// The character's motion on the grid alone: runs, bends, halts, the queued
// swipe and the turn back, the view's edge, the exits and the warp landing,
// stepped by plain calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "maze/model/character_walk.h"
#include "tests/maze_model/walk_harness.h"
#include "tests/support/stage_art.h"
#include "tests/support/case_names.h"

namespace {

using play_test::Cell;
using play_test::Draw_Maze;
using play_test::kCellUnits;
using play_test::kComb;
using play_test::kZigzag;
using play_test::Place;
using walk_test::Corridor;
using walk_test::kFrame;
using walk_test::kSpeed;
using walk_test::Walk_Harness;

// ---------------------------------------------------------------------------
// Runs

struct Run_Case {
  const char* name;
  std::vector<std::string> art;
  int start, swipe;
  int stop;               // the cell the run ends in
  std::vector<int> ways;  // the swipe's direction, then the way after each bend
};

const Run_Case kRuns[] = {
    // Up the comb's first tooth, round the corner at cell 0, halting at the crossing at cell 1.
    {"up a tooth and round the corner to a crossing", kComb, 10, DIR_UP, 1, {DIR_UP, DIR_RIGHT}},
    // A run from a crossing does not stop where it starts.
    {"along the top from one crossing to the next", kComb, 1, DIR_RIGHT, 2, {DIR_RIGHT}},
    {"down a tooth to its dead end", kComb, 2, DIR_DOWN, 12, {DIR_DOWN}},
    {"the whole zigzag round five bends", kZigzag, 0, DIR_RIGHT, 3,
     {DIR_RIGHT, DIR_DOWN, DIR_LEFT, DIR_DOWN, DIR_RIGHT, DIR_UP}},
    {"the zigzag backwards", kZigzag, 3, DIR_DOWN, 0, {DIR_DOWN, DIR_LEFT, DIR_UP, DIR_RIGHT, DIR_UP, DIR_LEFT}},
    {"a straight corridor to its dead end", Corridor(6), 0, DIR_RIGHT, 5, {DIR_RIGHT}},
};

class CharacterWalkRunTest : public ::testing::TestWithParam<Run_Case> {};

TEST_P(CharacterWalkRunTest, ARunFollowsTheBendsAndStopsAtTheCrossingOrDeadEnd) {
  const Run_Case& c = GetParam();
  Stage_File f = Draw_Maze(c.art, 2);
  Place(f, 0, OBJECT_ENTRANCE, c.start);
  Walk_Harness h(f);
  ASSERT_EQ(h.walk.Get_State(), CHARACTER_WAIT);
  h.Swipe(c.swipe);
  ASSERT_EQ(h.walk.Get_State(), CHARACTER_WALK);
  ASSERT_GT(h.Run(kFrame), 0);
  EXPECT_EQ(h.walk.Get_State(), CHARACTER_WAIT);
  h.Expect_At_Centre(c.stop);
  EXPECT_EQ(h.Ways(), c.ways);
  EXPECT_EQ(h.Count(Walk_Event::Turned), static_cast<int>(c.ways.size()) - 1);
  EXPECT_EQ(h.Count(Walk_Event::Bumped), 1);
  EXPECT_EQ(h.Count(Walk_Event::Bounced), 0);
  // The last event: waiting, with the stop cell's open ways.
  ASSERT_FALSE(h.events.empty());
  const Walk_Event& last = h.events.back();
  EXPECT_EQ(last.Type, Walk_Event::Waiting);
  EXPECT_EQ(last.Cell, c.stop);
  const Maze_Block* stop = h.grid.Get_Block(c.stop);
  for (int d = 0; d < 4; ++d) EXPECT_EQ((last.Open_Ways >> d & 1) == 1, stop->Line[d].Line == 0) << "way " << d;
}

INSTANTIATE_TEST_SUITE_P(Runs, CharacterWalkRunTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<Run_Case>& info) { return Case_Name(info.param.name); });

TEST(CharacterWalkTest, ASwipeIntoAWallLeavesItWaiting) {
  Stage_File f = Draw_Maze(kComb, 2);
  Place(f, 0, OBJECT_ENTRANCE, 10);
  Walk_Harness h(f);
  h.events.clear();
  for (int d : {DIR_DOWN, DIR_LEFT, DIR_RIGHT}) h.Swipe(d);
  h.Step(kFrame, 10);
  EXPECT_EQ(h.walk.Get_State(), CHARACTER_WAIT);
  h.Expect_At_Centre(10);
  EXPECT_TRUE(h.events.empty());
}

// The run's trail: every cell of the run but the first, each with the way it is left by.
TEST(CharacterWalkTest, TheTrailHoldsTheCellsOfTheRunWithTheirWays) {
  Stage_File f = Draw_Maze(kComb, 2);
  Place(f, 0, OBJECT_ENTRANCE, 10);
  Walk_Harness h(f);
  h.Swipe(DIR_UP);
  ASSERT_EQ(h.Count(Walk_Event::Guide_Laid), 1);
  const int cells[3] = {5, 0, 1};
  const int ways[3] = {DIR_UP, DIR_RIGHT, DIR_RIGHT};
  ASSERT_EQ(h.walk.Get_Guide_Total(), 3);
  for (int i = 0; i < 3; ++i) {
    const Maze_Guide& g = h.walk.Get_Guide(i);
    EXPECT_EQ(g.Guide_Block, h.grid.Get_Block(cells[i])) << i;
    EXPECT_EQ(g.Guide_X + g.Guide_Y * f.Header.Cols, cells[i]) << i;
    EXPECT_EQ(g.Arrow, ways[i]) << i;
  }
  EXPECT_EQ(h.walk.Get_Guide(3).Guide_Block, nullptr);
  // The next, shorter run's trail leaves nothing of the first behind.
  ASSERT_GT(h.Run(kFrame), 0);
  h.Swipe(DIR_RIGHT);
  EXPECT_EQ(h.walk.Get_Guide_Total(), 1);
  EXPECT_EQ(h.walk.Get_Guide(0).Guide_Block, h.grid.Get_Block(2));
  EXPECT_EQ(h.walk.Get_Guide(1).Guide_Block, nullptr);
}

// A long trail keeps its first kGuideTotal cells.
TEST(CharacterWalkTest, ALongRunsTrailKeepsItsFirstCells) {
  Stage_File f = Draw_Maze(Corridor(kGuideTotal + 20), 2);
  Place(f, 0, OBJECT_ENTRANCE, 0);
  Walk_Harness h(f);
  h.Swipe(DIR_RIGHT);
  ASSERT_EQ(h.walk.Get_Guide_Total(), kGuideTotal);
  EXPECT_EQ(h.walk.Get_Guide(kGuideTotal - 1).Guide_Block, h.grid.Get_Block(kGuideTotal));
  EXPECT_EQ(h.walk.Get_Guide(kGuideTotal).Guide_Block, nullptr);
}

// ---------------------------------------------------------------------------
// Frames of any length

struct Frame_Case {
  const char* name;
  float dt;
};

class CharacterWalkFrameTest : public ::testing::TestWithParam<Frame_Case> {};

// The zigzag is 11 cells of walking round five bends. However the time is cut
// into frames, the run takes the same turns, ends on the same centre, and
// ends on the frame that walks its last bit of way.
TEST_P(CharacterWalkFrameTest, AnyFrameLengthTakesTheSameDecisionsAndTime) {
  const Frame_Case& c = GetParam();
  Stage_File f = Draw_Maze(kZigzag, 2);
  Place(f, 0, OBJECT_ENTRANCE, 0);
  Walk_Harness h(f);
  h.Swipe(DIR_RIGHT);
  const int frames = h.Run(c.dt);
  ASSERT_GT(frames, 0);
  h.Expect_At_Centre(3);
  EXPECT_EQ(h.Ways(), (std::vector<int>{DIR_RIGHT, DIR_DOWN, DIR_LEFT, DIR_DOWN, DIR_RIGHT, DIR_UP}));
  EXPECT_EQ(h.Count(Walk_Event::Bumped), 1);
  const float walk_seconds = 11.0f * kCellUnits / kSpeed;
  const float elapsed = static_cast<float>(frames) * c.dt;
  EXPECT_GE(elapsed, walk_seconds - 1e-4f);
  // Each bend may cost the rest of one sub-step (under 0.4 of a cell).
  const float sub_step = std::min(c.dt, kMaxSubStepCells * kCellUnits / kSpeed);
  EXPECT_LT(elapsed, walk_seconds + c.dt + 5 * sub_step);
}

INSTANTIATE_TEST_SUITE_P(Frames, CharacterWalkFrameTest,
                         ::testing::Values(Frame_Case{"120 a second", 1.0f / 120}, Frame_Case{"60 a second", kFrame},
                                           Frame_Case{"20 a second", 1.0f / 20}, Frame_Case{"a quarter second", 0.25f},
                                           Frame_Case{"one long frame", 3.0f}),
                         [](const ::testing::TestParamInfo<Frame_Case>& info) { return Case_Name(info.param.name); });

// A stall of seconds is walked in one frame, and stops on an exit in the middle
// of a straight corridor instead of passing over it.
TEST(CharacterWalkTest, ALongFrameStopsOnAnExitMidCorridor) {
  Stage_File f = Draw_Maze(Corridor(10), 2);
  Place(f, 0, OBJECT_ENTRANCE, 0);
  Place(f, 1, OBJECT_ESCAPE, 5);
  Walk_Harness h(f);
  h.Swipe(DIR_RIGHT);
  h.Step(3.0f);
  EXPECT_EQ(h.walk.Get_State(), CHARACTER_ESCAPE);
  h.Expect_At_Centre(5);
}

// ---------------------------------------------------------------------------
// The swipe during a run

TEST(CharacterWalkTest, ASwipeDuringARunIsTakenWhereTheRunStops) {
  Stage_File f = Draw_Maze(kComb, 2);
  Place(f, 0, OBJECT_ENTRANCE, 10);
  Walk_Harness h(f);
  h.Swipe(DIR_UP);
  h.Step(kFrame, 3);
  h.Swipe(DIR_DOWN);   // into a wall where it will stop: replaced by the next
  h.Swipe(DIR_RIGHT);  // the latest one counts
  EXPECT_EQ(h.walk.Get_Queued_Direction(), DIR_RIGHT);
  EXPECT_EQ(h.walk.Get_Direction(), DIR_UP);
  ASSERT_GT(h.Run(kFrame), 0);
  // It stopped at cell 1 and went on right at once, to the crossing at cell 2.
  EXPECT_EQ(h.walk.Get_Queued_Direction(), -1);
  EXPECT_EQ(h.Ways(), (std::vector<int>{DIR_UP, DIR_RIGHT, DIR_RIGHT}));
  h.Expect_At_Centre(2);
}

TEST(CharacterWalkTest, AQueuedSwipeIntoAWallIsDroppedAtTheStop) {
  Stage_File f = Draw_Maze(kComb, 2);
  Place(f, 0, OBJECT_ENTRANCE, 10);
  Walk_Harness h(f);
  h.Swipe(DIR_UP);
  h.Step(kFrame, 3);
  h.Swipe(DIR_UP);  // cell 1 is walled above
  ASSERT_GT(h.Run(kFrame), 0);
  EXPECT_EQ(h.walk.Get_State(), CHARACTER_WAIT);
  EXPECT_EQ(h.walk.Get_Queued_Direction(), -1);
  h.Expect_At_Centre(1);
}

TEST(CharacterWalkTest, ATurnBackActsAtOnce) {
  Stage_File f = Draw_Maze(Corridor(8), 2);
  Place(f, 0, OBJECT_ENTRANCE, 2);
  Walk_Harness h(f);
  h.Swipe(DIR_RIGHT);
  h.Step(kFrame, 15);  // into cell 4
  ASSERT_EQ(h.Cell_Under(), 4);
  const float x = h.walk.Get_Position().x;
  h.Swipe(DIR_LEFT);
  EXPECT_EQ(h.walk.Get_Direction(), DIR_LEFT);
  EXPECT_EQ(h.walk.Get_Queued_Direction(), -1);
  h.Step(kFrame);
  EXPECT_LT(h.walk.Get_Position().x, x);
  ASSERT_GT(h.Run(kFrame), 0);
  h.Expect_At_Centre(0);
  EXPECT_EQ(h.Ways(), (std::vector<int>{DIR_RIGHT, DIR_LEFT}));
}

// Play resumed with the figure between two centres (a hint taken mid-run):
// it steps onto the centre of the cell it is in and waits there.
TEST(CharacterWalkTest, PlayResumesOnTheCentreOfTheCellItIsIn) {
  Stage_File f = Draw_Maze(Corridor(8), 2);
  Place(f, 0, OBJECT_ENTRANCE, 2);
  Walk_Harness h(f);
  h.Swipe(DIR_RIGHT);
  h.Step(kFrame, 10);
  const int cell = h.Cell_Under();
  ASSERT_GT(std::abs(h.walk.Get_Position().x - h.walk.Get_Block_Center(cell).x), 5.0f);
  h.walk.Set_State(CHARACTER_READY);
  h.Step(kFrame);
  EXPECT_EQ(h.walk.Get_State(), CHARACTER_WAIT);
  h.Expect_At_Centre(cell);
}

// ---------------------------------------------------------------------------
// The view's edge

TEST(CharacterWalkTest, ARunTurnsBackAtTheViewsEdge) {
  // 20 cells of corridor on the middle row, 1000 units; the view is 720 wide,
  // so cell 34 holds its edge. The corridor's first cell is a crossing, open
  // above and below.
  const std::string wall(41, '#');
  std::string ends = wall, middle = "#" + std::string(39, '.') + "#";
  ends[1] = '.';
  std::string lone = "#";
  for (int c = 0; c < 20; ++c) lone += ".#";
  Stage_File f = Draw_Maze({wall, lone, ends, middle, ends, lone, wall}, 2);
  Place(f, 0, OBJECT_ENTRANCE, 23);
  Walk_Harness h(f);
  h.Swipe(DIR_RIGHT);
  h.Step(kFrame);
  h.Swipe(DIR_DOWN);  // waits for the stop; the bounce is no swipe and keeps it
  ASSERT_GT(h.Run(kFrame), 0);
  EXPECT_EQ(h.Count(Walk_Event::Bounced), 1);
  // Back to the crossing at the corridor's start, and down from there.
  EXPECT_EQ(h.Ways(), (std::vector<int>{DIR_RIGHT, DIR_LEFT, DIR_DOWN}));
  h.Expect_At_Centre(40);
  // Nowhere past the edge: the furthest the run went right.
  float right = 0;
  Walk_Harness again(f);
  again.Swipe(DIR_RIGHT);
  for (int i = 0; i < 200 && again.walk.Get_State() == CHARACTER_WALK; ++i) {
    again.Step(kFrame);
    right = std::max(right, again.walk.Get_Position().x);
  }
  EXPECT_LE(right, 720.0f);
  EXPECT_GT(right, 700.0f);
}

TEST(CharacterWalkTest, ItStandsAtTheEdgeWhenTheWayBackIsWalled) {
  // The entrance's view lies so far left that its right edge cuts the first
  // cell, just right of its centre; the way back from there is the maze's wall.
  Stage_File f = Draw_Maze(Corridor(6), 2);
  Place(f, 0, OBJECT_ENTRANCE, 0, {-680, 0});
  Walk_Harness h(f);
  h.Swipe(DIR_RIGHT);
  ASSERT_GT(h.Run(kFrame), 0);
  EXPECT_EQ(h.walk.Get_State(), CHARACTER_WAIT);
  EXPECT_EQ(h.Count(Walk_Event::Bounced), 1);
  EXPECT_EQ(h.Cell_Under(), 0);
  EXPECT_LE(h.walk.Get_Position().x, 40.0f);
}

// The view of a move exit taken is the one walked in from then on.
TEST(CharacterWalkTest, AMoveExitsViewIsTheOneWalkedIn) {
  Stage_File f = Draw_Maze(Corridor(20), 2);
  Place(f, 0, OBJECT_ENTRANCE, 0);
  Place(f, 1, OBJECT_MOVE, 2, {480, 0});
  Walk_Harness h(f);
  h.Swipe(DIR_RIGHT);
  ASSERT_GT(h.Run(kFrame), 0);
  ASSERT_EQ(h.walk.Get_State(), CHARACTER_MOVE_EXIT);
  h.grid.Get_Object(1)->Type = OBJECT_NONE;  // used up, as the stage does
  h.walk.Set_State(CHARACTER_READY);
  h.Step(kFrame);
  h.Swipe(DIR_RIGHT);
  ASSERT_GT(h.Run(kFrame), 0);
  EXPECT_EQ(h.Count(Walk_Event::Bounced), 0);
  h.Expect_At_Centre(19);
}

// ---------------------------------------------------------------------------
// Exits

struct Exit_Case {
  const char* name;
  int type;
  int state;
};

class CharacterWalkExitTest : public ::testing::TestWithParam<Exit_Case> {};

TEST_P(CharacterWalkExitTest, AnExitOnTheWayEndsTheRunOnItsCentre) {
  const Exit_Case& c = GetParam();
  Stage_File f = Draw_Maze(kZigzag, 3);
  Place(f, 0, OBJECT_ENTRANCE, 0);
  Place(f, 1, c.type, Cell(f, 1, 1), {}, Cell(f, 3, 2));  // on the second row, between two bends
  Walk_Harness h(f);
  h.Swipe(DIR_RIGHT);
  h.Swipe(DIR_DOWN);  // a swipe waiting for the stop is dropped on an exit
  ASSERT_GT(h.Run(kFrame), 0);
  EXPECT_EQ(h.walk.Get_State(), c.state);
  EXPECT_EQ(h.walk.Get_Queued_Direction(), -1);
  h.Expect_At_Centre(Cell(f, 1, 1));
  EXPECT_EQ(h.walk.Get_MAZE_OBJECT(), h.grid.Get_Object(1));
  ASSERT_EQ(h.Count(Walk_Event::Reached_Exit), 1);
  const Walk_Event& reached = h.events.back();
  EXPECT_EQ(reached.Type, Walk_Event::Reached_Exit);
  EXPECT_EQ(reached.Exit, h.grid.Get_Object(1));
  EXPECT_EQ(reached.Cell, Cell(f, 1, 1));
  EXPECT_EQ(h.Count(Walk_Event::Bumped), 0);
  // Nothing moves it on until the stage lets play go on.
  h.Step(kFrame, 30);
  h.Expect_At_Centre(Cell(f, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Exits, CharacterWalkExitTest,
                         ::testing::Values(Exit_Case{"escape", OBJECT_ESCAPE, CHARACTER_ESCAPE},
                                           Exit_Case{"move", OBJECT_MOVE, CHARACTER_MOVE_EXIT},
                                           Exit_Case{"warp", OBJECT_WARP, CHARACTER_WARP}),
                         [](const ::testing::TestParamInfo<Exit_Case>& info) { return Case_Name(info.param.name); });

struct Warp_Case {
  const char* name;
  int warp_block;
  int lands;  // -1: on the warp's own cell
};

class CharacterWalkWarpTest : public ::testing::TestWithParam<Warp_Case> {};

TEST_P(CharacterWalkWarpTest, AWarpLandsOnItsCellOrStaysWhenThatIsNoCell) {
  const Warp_Case& c = GetParam();
  Stage_File f = Draw_Maze(Corridor(6), 2);
  Place(f, 0, OBJECT_ENTRANCE, 0);
  Place(f, 1, OBJECT_WARP, 2, {}, c.warp_block);
  Walk_Harness h(f);
  h.Swipe(DIR_RIGHT);
  ASSERT_GT(h.Run(kFrame), 0);
  ASSERT_EQ(h.walk.Get_State(), CHARACTER_WARP);
  h.walk.Set_Warp();
  Walk_Event landed;
  ASSERT_TRUE(h.walk.Take_Event(landed));
  EXPECT_EQ(landed.Type, Walk_Event::Warp_Landed);
  const int cell = c.lands < 0 ? 2 : c.lands;
  EXPECT_EQ(landed.Cell, cell);
  h.Expect_At_Centre(cell);
  EXPECT_EQ(h.walk.Get_Start_Block(), cell);
  // Play goes on from there.
  h.grid.Get_Object(1)->Type = OBJECT_NONE;  // used up, as the stage does
  h.walk.Set_State(CHARACTER_READY);
  h.Step(kFrame);
  h.Swipe(DIR_LEFT);
  ASSERT_GT(h.Run(kFrame), 0);
  h.Expect_At_Centre(0);
}

INSTANTIATE_TEST_SUITE_P(Warps, CharacterWalkWarpTest,
                         ::testing::Values(Warp_Case{"to a cell", 4, 4}, Warp_Case{"to the last cell", 5, 5},
                                           Warp_Case{"past the grid", 57, -1}, Warp_Case{"to no cell", -1, -1}),
                         [](const ::testing::TestParamInfo<Warp_Case>& info) { return Case_Name(info.param.name); });

}  // namespace
