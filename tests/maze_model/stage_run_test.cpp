// A stage played on the model alone: small fixture stages whose clock, swipes
// and outcome follow from the rules, and every shipped stage held to the
// committed golden report that the screen's autoplay is held to as well (the
// two agreeing shows that the stage screen owns no rule of play).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "maze/model/autoplay_golden.h"
#include "maze/model/exit_use.h"
#include "maze/model/stage_layout.h"
#include "maze/model/stage_run.h"
#include "tests/support/stage_art.h"
#include "tests/maze_model/walk_harness.h"
#include "tests/support/case_names.h"

namespace {

using play_test::Draw_Maze;
using play_test::Place;
using walk_test::Corridor;

constexpr float kFrame = 1.0f / 60;

class Quiet_Log {
 public:
  Quiet_Log() { engine::setLogQuiet(true); }
  ~Quiet_Log() { engine::setLogQuiet(false); }
};

// A corridor of `cells` with the entrance at its left end and the escape at its right.
Stage_File Corridor_Stage(int cells, int target = 10) {
  Stage_File f = Draw_Maze(Corridor(cells), 2);
  f.Header.Time = target;
  Place(f, 0, OBJECT_ENTRANCE, 0);
  Place(f, 1, OBJECT_ESCAPE, cells - 1);
  return f;
}

// The seconds a run over `cells` cells takes at the character's pace.
float Run_Seconds(int cells) { return static_cast<float>(cells) / kCellsPerSecond; }

TEST(Stage_Run, A_Straight_Corridor_Clears_With_One_Swipe_In_The_Time_Its_Run_Takes) {
  const Autoplay_Result r = Run_Stage_On_Model(1, Corridor_Stage(8));
  EXPECT_TRUE(r.Cleared) << r.Reason;
  EXPECT_EQ(r.Swipes, 1);
  EXPECT_EQ(r.Stars, 3);
  EXPECT_NEAR(r.Clock, Run_Seconds(7), 2 * kFrame);
}

// The clock counts a move exit's whole glide on, also when reduced motion
// shows a quarter of it; the clock stands while a warp takes the character away.
struct Exit_Case {
  const char* name;
  int type;
  bool reduced;
  float more;  // seconds the exit adds to the clock
};

const Exit_Case kExits[] = {
    {"a move exit adds its glide", OBJECT_MOVE, false, kViewMoveSeconds},
    {"a move exit adds its whole glide with reduced motion", OBJECT_MOVE, true, kViewMoveSeconds},
    {"a warp adds nothing", OBJECT_WARP, false, 0},
};

class StageRunExitTest : public ::testing::TestWithParam<Exit_Case> {};

TEST_P(StageRunExitTest, TheClockCountsWhatTheExitAsks) {
  const Exit_Case& c = GetParam();
  // Entrance at 0, the exit at 3 (a warp leads on to cell 4), the escape at 7.
  Stage_File f = Draw_Maze(Corridor(8), 3);
  f.Header.Time = 10;
  Place(f, 0, OBJECT_ENTRANCE, 0);
  Place(f, 1, c.type, 3, {}, 4);
  Place(f, 2, OBJECT_ESCAPE, 7);
  Stage_Run_Setup setup;
  setup.Reduced_Motion = c.reduced;
  const Autoplay_Result r = Run_Stage_On_Model(1, f, setup);
  ASSERT_TRUE(r.Cleared) << r.Reason;
  EXPECT_EQ(r.Swipes, 2);
  const int walked = c.type == OBJECT_WARP ? 6 : 7;
  EXPECT_NEAR(r.Clock, Run_Seconds(walked) + c.more, 3 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Exits, StageRunExitTest, ::testing::ValuesIn(kExits),
                         [](const ::testing::TestParamInfo<Exit_Case>& info) { return Case_Name(info.param.name); });

// A used move exit is gone: the character leaves its cell in the new view
// instead of reaching it again.
TEST(Stage_Run, A_Used_Move_Exit_Lets_The_Character_Walk_On) {
  // The escape at the far end lies outside the entrance's view; the move
  // exit at the near end brings a view that holds it.
  Stage_File f = Draw_Maze(Corridor(20), 3);
  f.Header.Time = 10;
  // exit towards the near end brings a view that holds it. (The corridor is
  // wider than the screen: its cells 3 to 16 are in the entrance's view.)
  Place(f, 0, OBJECT_ENTRANCE, 8);
  Place(f, 1, OBJECT_MOVE, 3, {480, 0});
  Place(f, 2, OBJECT_ESCAPE, 19, {480, 0});
  const Autoplay_Result r = Run_Stage_On_Model(1, f);
  ASSERT_TRUE(r.Cleared) << r.Reason;
  EXPECT_EQ(r.Swipes, 2);
  EXPECT_NEAR(r.Clock, Run_Seconds(5 + 16) + kViewMoveSeconds, 3 * kFrame);
}

TEST(Stage_Run, Stars_Follow_The_Clock_Against_The_Target_Time) {
  // Nine cells and two move exits' glides: a clock of 3.3 s, 3 whole seconds.
  const struct {
    int target, stars;
  } cases[] = {{3, 3}, {2, 2}, {1, 1}};
  for (const auto& c : cases) {
    Stage_File f = Draw_Maze(Corridor(10), 4);
    f.Header.Time = c.target;
    Place(f, 0, OBJECT_ENTRANCE, 0);
    Place(f, 1, OBJECT_MOVE, 3);
    Place(f, 2, OBJECT_MOVE, 6);
    Place(f, 3, OBJECT_ESCAPE, 9);
    const Autoplay_Result r = Run_Stage_On_Model(1, f);
    ASSERT_TRUE(r.Cleared) << r.Reason;
    EXPECT_EQ(r.Swipes, 3);
    EXPECT_NEAR(r.Clock, Run_Seconds(9) + 2 * kViewMoveSeconds, 3 * kFrame);
    EXPECT_EQ(r.Stars, c.stars) << "target " << c.target;
  }
}

TEST(Stage_Run, A_Stage_Without_A_Way_Out_Fails_Naming_The_Cell) {
  const Quiet_Log quiet;
  // Two pockets walled apart: the escape lies in the other one.
  Stage_File f = Draw_Maze({"#############", "#.....#.....#", "#############"}, 2);
  Place(f, 0, OBJECT_ENTRANCE, 0);
  Place(f, 1, OBJECT_ESCAPE, 5);
  const Autoplay_Result r = Run_Stage_On_Model(7, f);
  EXPECT_FALSE(r.Cleared);
  EXPECT_EQ(r.Reason, "no way to an escape exit from cell 0");
  EXPECT_EQ(r.Swipes, 0);
  EXPECT_EQ(r.Stars, 0);
  EXPECT_EQ(Format_Autoplay_Line(r).rfind("stage 7: failed (no way to an escape exit from cell 0)", 0), 0u);
}

TEST(Stage_Run, A_Stage_With_No_Cells_Fails_Without_Play) {
  const Quiet_Log quiet;
  const Autoplay_Result r = Run_Stage_On_Model(3, Stage_File());
  EXPECT_EQ(r.Swipes, 0);
  EXPECT_FALSE(r.Cleared);
  EXPECT_EQ(r.Reason, "the stage has no grid of cells to play");
  EXPECT_EQ(r.Stars, 0);
}

TEST(Stage_Run, An_Entrance_Off_The_Grid_Fails_Before_Play) {
  const Quiet_Log quiet;
  Stage_File f = Corridor_Stage(8);
  f.Objects[0].Block = -1;
  const Autoplay_Result r = Run_Stage_On_Model(4, f);
  EXPECT_FALSE(r.Cleared);
  EXPECT_EQ(r.Reason, "the entrance stands on no cell");
  EXPECT_EQ(r.Swipes, 0);
}

// The game's step is read in whole milliseconds: frames of 16.667 ms step by
// 16 or 17 ms, and a second of frames adds up to a second.
TEST(Stage_Run, The_Frame_Clock_Steps_By_Whole_Milliseconds) {
  Autoplay_Frame_Clock clock;
  std::vector<long> first;
  for (int i = 0; i < 4; ++i) first.push_back(std::lround(clock.Next() * 1000));
  EXPECT_EQ(first, (std::vector<long>{16, 17, 17, 16}));
  long total = 0;
  for (int i = 4; i < 60; ++i) total += std::lround(clock.Next() * 1000);
  EXPECT_EQ(total + 16 + 17 + 17 + 16, 1000);
}

Autoplay_Result Play_Shipped_Stage(int stage) {
  const std::string dir = MAZE_TEST_STAGE_DIR;
  Stage_File file;
  if (!Read_Stage_File_Paths(dir + "/" + Maze_File_Name(stage), dir + "/" + Maze_Color_File_Name(stage), file)) {
    Autoplay_Result failed;
    failed.Stage = stage;
    failed.Reason = "the stage files cannot be read";
    return failed;
  }
  return Run_Stage_On_Model(stage, file);
}

TEST(Stage_Run, Every_Stage_Plays_As_The_Golden_Report_Says) {
  const Quiet_Log quiet;
  Autoplay_Golden golden;
  std::string error;
  ASSERT_TRUE(golden.Load(MAZE_TEST_AUTOPLAY_GOLDEN, error)) << error;
  ASSERT_EQ(golden.Size(), 400u);
  for (int stage = 1; stage <= 400; ++stage) {
    const std::string line = Format_Autoplay_Line(Play_Shipped_Stage(stage));
    EXPECT_EQ(golden.Compare(line), "") << line;
  }
}

}  // namespace
