// The character by simulated frames: runs, bends, halts, turns, the view
// edge, the three kinds of exit, and runs at different frame rates.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <sstream>

#include "tests/maze/play_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using play_test::Cell;
using play_test::Draw_Maze;
using play_test::kComb;
using play_test::kZigzag;
using play_test::Place;
using play_test::Play_Harness;

constexpr float kFrame = 1.0f / 60;

class CharacterTest : public ::testing::Test {
 protected:
  void Start(const Stage_File& f) {
    h.Load(f);
    ASSERT_TRUE(h.Skip_Opening());
    h.audio().clear();
  }
  int Blocks() { return h.audio().count("SOUND_BLOCK.wav"); }
  bool Arrow_Shown(int d) { return h.hero().Get_Arrows().Get_Arrow(d)->isVisible(); }
  void Expect_At_Centre(int cell) {
    EXPECT_EQ(h.Hero_Cell(), cell);
    EXPECT_NEAR(h.Hero_Position().x, h.Center(cell).x, 1e-3);
    EXPECT_NEAR(h.Hero_Position().y, h.Center(cell).y, 1e-3);
  }
  Play_Harness h;
};

TEST_F(CharacterTest, WaitsWithArrowsOnTheOpenWaysAndIgnoresASwipeIntoAWall) {
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 10);
  Place(f, 1, OBJECT_ESCAPE, 14);
  Start(f);
  EXPECT_TRUE(Arrow_Shown(DIR_UP));
  EXPECT_FALSE(Arrow_Shown(DIR_DOWN));
  EXPECT_FALSE(Arrow_Shown(DIR_LEFT));
  EXPECT_FALSE(Arrow_Shown(DIR_RIGHT));
  EXPECT_EQ(h.hero().Get_Arrows().Get_Arrow(DIR_UP)->getNumberOfRunningActions(), 1u);  // blinking
  h.Swipe(DIR_RIGHT);
  h.Step(kFrame, 10);
  EXPECT_EQ(h.hero().Get_State(), CHARACTER_WAIT);
  Expect_At_Centre(10);
  EXPECT_TRUE(Arrow_Shown(DIR_UP));
}

// A hint bought mid-run stops the character between two centres; play resumes
// with it on the centre of the cell it is in, and the next run keeps to the
// corridor's middle.
TEST(CharacterHintTest, AHintTakenMidRunLeavesTheCharacterOnACellCentre) {
  Stage_File f = Draw_Maze({
      "#########",
      "#.......#",
      "#.#####.#",
      "#.......#",
      "#########",
  });
  Place(f, 0, 0, 0);
  Place(f, 1, OBJECT_ESCAPE, 6);
  // Two frames stop it still in cell 0, five in cell 1.
  for (int frames : {2, 5}) {
    SCOPED_TRACE(frames);
    Play_Harness h;
    h.Load(f);
    ASSERT_TRUE(h.Skip_Opening());
    h.Swipe(DIR_RIGHT);
    h.Step(kFrame, frames);
    ASSERT_EQ(h.hero().Get_State(), CHARACTER_WALK);
    const int cell = h.Hero_Cell();
    ASSERT_GT(std::fabs(h.Hero_Position().x - h.Center(cell).x), 5.0f) << "not between two centres";
    ASSERT_TRUE(h.stage().Item_Use());
    ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_PLAY; }, 10));
    h.Step(kFrame);
    EXPECT_EQ(h.hero().Get_State(), CHARACTER_WAIT);
    EXPECT_EQ(h.Hero_Cell(), cell);
    EXPECT_NEAR(h.Hero_Position().x, h.Center(cell).x, 1e-3);
    EXPECT_NEAR(h.Hero_Position().y, h.Center(cell).y, 1e-3);
    // The next run keeps to the corridor's middle line.
    const int d = cell == 0 ? DIR_DOWN : DIR_RIGHT;
    h.Swipe(d);
    h.Step(kFrame, 3);
    EXPECT_EQ(h.hero().Get_State(), CHARACTER_WALK);
    if (d == DIR_DOWN)
      EXPECT_NEAR(h.Hero_Position().x, h.Center(cell).x, 1e-3);
    else
      EXPECT_NEAR(h.Hero_Position().y, h.Center(cell).y, 1e-3);
  }
}

TEST_F(CharacterTest, RunsRoundABendAndHaltsAtTheNextCrossing) {
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 10);
  Place(f, 1, OBJECT_ESCAPE, 14);
  Start(f);
  h.Swipe(DIR_UP);
  EXPECT_EQ(h.hero().Get_State(), CHARACTER_WALK);
  EXPECT_FALSE(Arrow_Shown(DIR_UP));
  // The trail: every cell of the run but the first, pointing the way.
  const int trail[3] = {5, 0, 1};
  const float angle[3] = {270, 0, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(h.hero().Get_Guide(i).Guide_Block, h.stage().Get_MAZE_BLOCK(trail[i]));
    EXPECT_EQ(h.stage().Get_Cell_Arrow(trail[i])->getRotation(), angle[i]);
  }
  EXPECT_EQ(h.hero().Get_Guide(3).Guide_Block, nullptr);
  ASSERT_TRUE(h.Settle());
  Expect_At_Centre(1);
  EXPECT_EQ(Blocks(), 2);  // the bend at cell 0 and the halt
  for (int c : trail) EXPECT_FALSE(h.stage().Get_Cell_Arrow(c)->isVisible()) << c;
  EXPECT_TRUE(Arrow_Shown(DIR_LEFT));
  EXPECT_TRUE(Arrow_Shown(DIR_RIGHT));
  EXPECT_TRUE(Arrow_Shown(DIR_DOWN));

  // From a crossing the run does not stop where it starts.
  ASSERT_TRUE(h.Go(DIR_RIGHT));
  Expect_At_Centre(2);
  ASSERT_TRUE(h.Go(DIR_DOWN));
  Expect_At_Centre(12);
}

TEST_F(CharacterTest, FollowsEveryBendWithTheBlockSound) {
  Stage_File f = Draw_Maze(kZigzag);
  Place(f, 0, 0, 0);
  Place(f, 1, OBJECT_ESCAPE, -1);
  Start(f);
  ASSERT_TRUE(h.Go(DIR_RIGHT));
  Expect_At_Centre(3);
  EXPECT_EQ(Blocks(), 6);  // five bends and the halt
}

TEST_F(CharacterTest, AReversalTurnsAtOnceAndASidewaysSwipeWaitsForTheNextStop) {
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 12);
  Place(f, 1, OBJECT_ESCAPE, 14);
  Start(f);
  h.Swipe(DIR_UP);
  h.Step(kFrame, 12);  // in cell 7
  ASSERT_EQ(h.Hero_Cell(), 7);
  const float y = h.Hero_Position().y;
  h.Swipe(DIR_LEFT);
  EXPECT_EQ(h.hero().Get_Direction(), DIR_UP);
  h.Swipe(DIR_DOWN);
  EXPECT_EQ(h.hero().Get_Direction(), DIR_DOWN);
  h.Step(kFrame, 1);
  EXPECT_LT(h.Hero_Position().y, y);
  ASSERT_TRUE(h.Settle());
  Expect_At_Centre(12);

  // Sideways: the run goes on to the crossing at cell 2 and turns right there.
  h.Swipe(DIR_UP);
  h.Step(kFrame, 12);
  h.Swipe(DIR_RIGHT);
  EXPECT_EQ(h.hero().Get_Direction(), DIR_UP);
  EXPECT_EQ(h.hero().Get_Queued_Direction(), DIR_RIGHT);
  ASSERT_TRUE(h.Settle());
  Expect_At_Centre(3);
  EXPECT_EQ(h.hero().Get_Queued_Direction(), -1);
}

// Swipes made during a run, from cell 12 up to the crossing at cell 2: only the
// latest is kept; one into a wall of the stopping cell is dropped there.
struct Queued_Case {
  const char* name;
  std::vector<int> during_run;
  int stops_at;
};

class QueuedSwipeTest : public CharacterTest, public ::testing::WithParamInterface<Queued_Case> {};

TEST_P(QueuedSwipeTest, TheLatestSwipeOfARunIsTakenWhereItStops) {
  const Queued_Case& c = GetParam();
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 12);
  Place(f, 1, OBJECT_ESCAPE, 14);
  Start(f);
  h.Swipe(DIR_UP);
  for (int d : c.during_run) {
    h.Step(kFrame, 3);
    h.Swipe(d);
  }
  ASSERT_TRUE(h.Settle());
  Expect_At_Centre(c.stops_at);
  EXPECT_EQ(h.hero().Get_State(), CHARACTER_WAIT);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, QueuedSwipeTest,
    ::testing::Values(Queued_Case{"NoneStopsAtTheCrossing", {}, 2},
                      Queued_Case{"OneTurnsThere", {DIR_LEFT}, 1},
                      Queued_Case{"TheLatestWins", {DIR_LEFT, DIR_RIGHT}, 3},
                      Queued_Case{"IntoAWallIsDropped", {DIR_UP}, 2}),
    [](const ::testing::TestParamInfo<Queued_Case>& info) { return std::string(info.param.name); });

// A corridor wider than the view: cells 0-15 on row 0 (the view's right edge,
// x = 720, lies inside cell 15), a branch down at cell 3.
Stage_File Wide_Corridor() {
  std::string top(33, '#'), row0(33, '.'), mid(33, '#'), row1(33, '#');
  row0[0] = row0[32] = '#';
  mid[2 * 3 + 1] = '.';
  for (int c = 0; c < 16; ++c) row1[static_cast<size_t>(2 * c + 1)] = '.';
  return Draw_Maze({top, row0, mid, row1, top});
}

TEST_F(CharacterTest, BouncesOffTheViewEdge) {
  Stage_File f = Wide_Corridor();
  Place(f, 0, 0, 8);
  Place(f, 1, OBJECT_ESCAPE, 19);
  Start(f);
  ASSERT_GT(h.Center(15).x, 720);
  h.Swipe(DIR_RIGHT);
  float right_most = 0;
  bool turned = false;
  ASSERT_TRUE(h.Run_Until(
      [&] {
        right_most = std::max(right_most, h.Hero_Position().x);
        turned = turned || h.hero().Get_Direction() == DIR_LEFT;
        return h.hero().Get_State() == CHARACTER_WAIT;
      },
      10));
  EXPECT_TRUE(turned);
  EXPECT_LE(right_most, 720);
  EXPECT_GT(right_most, 700);
  Expect_At_Centre(3);  // back to the crossing
  EXPECT_EQ(Blocks(), 2);  // the bounce and the halt
}

TEST_F(CharacterTest, AtTheViewEdgeWithNoWayBackItStands) {
  // Cell 15 stands across the view's right edge, walled on its left and open
  // through the outer wall: a run to the right meets the edge at once and the
  // way back is walled, so the character stands instead of bouncing in place.
  std::string wall(33, '#'), row(33, '#');
  row[31] = row[32] = '.';
  Stage_File f = Draw_Maze({wall, row, wall});
  Place(f, 0, 0, 15);
  Place(f, 1, OBJECT_ESCAPE, 0);
  Start(f);
  ASSERT_GT(h.Center(15).x, 720);
  h.Swipe(DIR_RIGHT);
  h.Step(kFrame, 30);
  EXPECT_EQ(h.hero().Get_State(), CHARACTER_WAIT);
  Expect_At_Centre(15);
  EXPECT_EQ(Blocks(), 1);
}

TEST_F(CharacterTest, AnEscapeExitEndsTheStageWithTheResult) {
  Stage_File f = Draw_Maze({"#########", "#.......#", "#########"});
  Place(f, 0, 0, 0);
  Place(f, 1, OBJECT_ESCAPE, 3);
  G.Info.Set_Stage_Select(7);
  G.Info.Set_Stage(7);
  Start(f);
  h.Swipe(DIR_RIGHT);
  ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_ESCAPED; }, 5));
  EXPECT_EQ(h.hero().Get_State(), CHARACTER_ESCAPE);
  Expect_At_Centre(3);
  EXPECT_EQ(h.audio().count("SOUND_STAGE_SELECT.wav"), 1);
  const float clock = h.stage().Get_Stage_Clock();
  EXPECT_NEAR(clock, 3.0f / 7 + 2 * kFrame, 2 * kFrame);
  h.Step(kFrame, 5);  // 0.083 s: not yet
  EXPECT_EQ(h.stage().Get_State(), STAGE_ESCAPED);
  h.Step(kFrame, 2);
  EXPECT_EQ(h.stage().Get_State(), STAGE_RESULT);
  EXPECT_EQ(h.screen->results, 1);
  EXPECT_EQ(h.screen->result_seconds, static_cast<int>(clock));
  EXPECT_EQ(h.screen->result_stage_select, 7);
  EXPECT_EQ(G.Info.Get_Stage_Select(), 8);
  EXPECT_EQ(G.Info.Get_Stage(), 8);
  EXPECT_EQ(h.screen->saves, 1);
  h.Step(kFrame, 30);
  EXPECT_FLOAT_EQ(h.stage().Get_Stage_Clock(), clock);
  EXPECT_EQ(h.screen->results, 1);
}

TEST_F(CharacterTest, AfterTheLastStageTheSelectionStays) {
  Stage_File f = Draw_Maze({"#####", "#...#", "#####"});
  Place(f, 0, 0, 0);
  Place(f, 1, OBJECT_ESCAPE, 1);
  G.Info.Set_Stage_Select(kStageCount);
  G.Info.Set_Stage(kStageCount);
  Start(f);
  ASSERT_TRUE(h.Go(DIR_RIGHT));
  EXPECT_EQ(h.stage().Get_State(), STAGE_RESULT);
  EXPECT_EQ(G.Info.Get_Stage_Select(), kStageCount);
  EXPECT_EQ(G.Info.Get_Stage(), kStageCount);
}

// 26 cells on one row, 1300 units: the start and a move exit in the first
// view, an escape only inside the view the move exit leads to.
Stage_File Two_Views() {
  std::string wall(53, '#'), row(53, '.');
  row[0] = row[52] = '#';
  row[2 * 8] = '#';  // the start at cell 8 is a dead end
  Stage_File f = Draw_Maze({wall, row, wall});
  Place(f, 0, 0, 8);
  Place(f, 1, OBJECT_MOVE, 13, {400, 0});
  Place(f, 2, OBJECT_ESCAPE, 25);
  return f;
}

// A swipe kept during a run that ends on a move exit belongs to the old view: after the
// glide the character waits for a new one.
TEST_F(CharacterTest, ASwipeKeptDuringARunEndsWithItOnAMoveExit) {
  h.Load(Two_Views());
  ASSERT_TRUE(h.Skip_Opening());
  h.Swipe(DIR_RIGHT);
  h.Step(kFrame, 3);
  h.Swipe(DIR_RIGHT);
  EXPECT_EQ(h.hero().Get_Queued_Direction(), DIR_RIGHT);
  ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_VIEW_MOVE; }, 5));
  EXPECT_EQ(h.hero().Get_Queued_Direction(), -1);
  ASSERT_TRUE(h.Settle());
  h.Step(kFrame, 30);
  Expect_At_Centre(13);
  EXPECT_EQ(h.hero().Get_State(), CHARACTER_WAIT);
}

TEST_F(CharacterTest, AMoveExitGlidesTheViewOnAndIsUsedUp) {
  h.Load(Two_Views());
  ASSERT_TRUE(h.Skip_Opening());
  ASSERT_GT(h.Center(25).x, 720);
  h.Swipe(DIR_RIGHT);
  ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_VIEW_MOVE; }, 5));
  EXPECT_EQ(h.hero().Get_State(), CHARACTER_MOVE_EXIT);
  Expect_At_Centre(13);
  const float clock = h.stage().Get_Stage_Clock();
  h.Step(kFrame, 30);
  EXPECT_NEAR(h.stage().Get_Camera_Pos().x, 200, 1);  // half way
  EXPECT_EQ(h.stage().Get_State(), STAGE_VIEW_MOVE);
  ASSERT_TRUE(h.Settle());
  EXPECT_NEAR(h.stage().Get_Stage_Clock() - clock, 1.0f, 2 * kFrame);  // the clock ran
  EXPECT_EQ(h.stage().Get_Camera_Pos(), engine::Vec2(400, 0));
  EXPECT_FLOAT_EQ(h.stage().Get_Stage_Camera()->getPosition3D().x, 400);
  EXPECT_EQ(h.stage().Get_MAZE_OBJECT(1)->Type, OBJECT_NONE);
  EXPECT_FALSE(h.stage().Get_Object_SPR(1)->isVisible());
  Expect_At_Centre(13);
  // The view's edge moved with it: the run reaches the escape beyond x = 720.
  ASSERT_TRUE(h.Go(DIR_RIGHT));
  EXPECT_EQ(h.stage().Get_State(), STAGE_RESULT);
  EXPECT_EQ(h.Hero_Cell(), 25);
}

TEST_F(CharacterTest, AWarpShrinksTheCharacterAndGrowsItOnTheDestination) {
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
  Start(f);
  const float s = h.stage().Get_Display_Scale();
  h.Swipe(DIR_RIGHT);
  ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_WARP; }, 5));
  EXPECT_EQ(h.hero().Get_State(), CHARACTER_WARP);
  engine::Sprite* figure = h.hero().Get_SPR();
  h.Step(kFrame, 27);  // 0.45 s
  EXPECT_FLOAT_EQ(figure->getScale(), s);
  h.Step(kFrame, 18);  // 0.75 s: gone, still on the warp
  EXPECT_FLOAT_EQ(figure->getScale(), 0);
  Expect_At_Centre(2);
  h.Step(kFrame, 18);  // 1.05 s: out on cell 3, growing
  Expect_At_Centre(3);
  EXPECT_EQ(h.stage().Get_State(), STAGE_WARP);
  ASSERT_TRUE(h.Settle());
  EXPECT_FLOAT_EQ(figure->getScale(), s);
  EXPECT_EQ(h.hero().Get_Block_Index(), 3);
  EXPECT_EQ(h.stage().Get_MAZE_OBJECT(1)->Type, OBJECT_NONE);
  EXPECT_FALSE(h.stage().Get_Object_SPR(1)->isVisible());
  ASSERT_TRUE(h.Go(DIR_DOWN));
  EXPECT_EQ(h.stage().Get_State(), STAGE_RESULT);
}

TEST_F(CharacterTest, AWarpToNoCellLeavesTheCharacterOnTheWarp) {
  Stage_File f = Draw_Maze({"#########", "#.......#", "#########"});
  Place(f, 0, 0, 0);
  Place(f, 1, OBJECT_WARP, 2, {}, 57);
  Place(f, 2, OBJECT_ESCAPE, 3);
  Start(f);
  LogCapture log;
  ASSERT_TRUE(h.Go(DIR_RIGHT));
  EXPECT_TRUE(log.contains("is not a cell"));
  Expect_At_Centre(2);
  EXPECT_EQ(h.stage().Get_MAZE_OBJECT(1)->Type, OBJECT_NONE);
  ASSERT_TRUE(h.Go(DIR_RIGHT));
  EXPECT_EQ(h.stage().Get_State(), STAGE_RESULT);
}

TEST_F(CharacterTest, ALongFrameNeverCarriesItPastACrossingOrAnExit) {
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 10);
  Place(f, 1, OBJECT_ESCAPE, 14);
  Start(f);
  h.Swipe(DIR_UP);
  h.Step(3.0f);  // 21 cells' worth of walking in one frame
  Expect_At_Centre(1);
  EXPECT_EQ(h.hero().Get_State(), CHARACTER_WAIT);

  Play_Harness h2;
  std::string wall(21, '#'), row(21, '.');
  row[0] = row[20] = '#';
  Stage_File g = Draw_Maze({wall, row, wall});
  Place(g, 0, 0, 0);
  Place(g, 1, OBJECT_MOVE, 5, {});  // in the middle of a straight corridor
  Place(g, 2, OBJECT_ESCAPE, 9);
  h2.Load(g);
  ASSERT_TRUE(h2.Skip_Opening());
  h2.Swipe(DIR_RIGHT);
  h2.Step(2.0f);
  EXPECT_EQ(h2.stage().Get_State(), STAGE_VIEW_MOVE);
  EXPECT_EQ(h2.Hero_Cell(), 5);
}

// Replays: a stage file, a fixed list of swipes, the cell each run ends in,
// the end cell and the clock, at several frame rates.
struct Replay_Result {
  std::vector<int> halts;
  int end_cell = -1;
  int end_state = -1;
  float clock = 0;
  std::string Describe() const {
    std::ostringstream out;
    out << "halts:";
    for (int c : halts) out << ' ' << c;
    out << " end cell " << end_cell << " state " << end_state << " clock " << clock;
    return out.str();
  }
};

Replay_Result Replay(float dt, const std::vector<int>& swipes) {
  Play_Harness h;
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 10);
  Place(f, 1, OBJECT_ESCAPE, 14);
  h.Load_As_Files(f, 12);
  Replay_Result r;
  if (!h.Skip_Opening(dt)) return r;
  for (int d : swipes) {
    if (!h.Go(d, dt)) break;
    r.halts.push_back(h.Hero_Cell());
  }
  r.end_cell = h.Hero_Cell();
  r.end_state = h.stage().Get_State();
  r.clock = h.stage().Get_Stage_Clock();
  return r;
}

TEST(ReplayTest, TheSameSwipesTakeTheSameRouteAtAnyFrameRate) {
  const std::vector<int> swipes = {DIR_UP, DIR_RIGHT, DIR_RIGHT, DIR_DOWN, DIR_UP, DIR_RIGHT};
  const std::vector<int> halts = {1, 2, 3, 13, 3, 14};
  const float walked = 12.0f / 7;  // twelve cells at seven cells a second
  for (float fps : {10.0f, 60.0f, 120.0f, 45.0f}) {
    const float dt = 1 / fps;
    Replay_Result r = Replay(dt, swipes);
    EXPECT_EQ(r.halts, halts) << fps << " fps: " << r.Describe();
    EXPECT_EQ(r.end_cell, 14) << fps << " fps: " << r.Describe();
    EXPECT_EQ(r.end_state, STAGE_RESULT) << fps << " fps: " << r.Describe();
    // Each run ends in the frame that reaches its last cell's centre, and one
    // frame of play passes before the first swipe.
    EXPECT_GE(r.clock, walked - 1e-3f) << fps << " fps: " << r.Describe();
    EXPECT_LE(r.clock, walked + (swipes.size() + 2) * dt) << fps << " fps: " << r.Describe();
  }
}

}  // namespace
