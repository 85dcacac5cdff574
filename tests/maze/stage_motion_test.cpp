// Reduced motion: the opening tour and the view's glides after a move exit or
// a warp take a quarter of their time, and the clock counts a move exit's
// glide whole, so that the stars do not hang on the setting.
#include <gtest/gtest.h>

#include "tests/support/stage_screen_fixture.h"

namespace {

using namespace screen_test;

// Six cells in a row: the entrance on 0, an exit of `kind` on 2 whose view lies
// 120 units to the right (a warp comes out on 4), the flag on 5.
Stage_File Glide_Corridor(int kind) {
  return Art_Stage({"#############", "#...........#", "#############"},
                   {{OBJECT_ENTRANCE, 0}, {kind, 2, {120, 0}, 4}, {OBJECT_ESCAPE, 5}});
}

struct Timing {
  double tour = 0;   // seconds from the tour's start to play
  double glide = 0;  // seconds the controller spends in the glide's state
  float clock = 0;   // the stage clock at the result
};

class StageMotionTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.sheet_loaded) << "the sprite sheet is missing: build the assets target"; }

  // Seconds of frames while `busy` holds (at most `limit`).
  double Seconds_While(const std::function<bool()>& busy, double limit) {
    int frames = 0;
    while (busy() && frames < limit * 60) {
      h.Step();
      ++frames;
    }
    return frames / 60.0;
  }

  Timing Play(int kind, bool reduced) {
    G.Option.Set_Reduced_Motion(reduced);
    Timing t;
    h.Write(6, Glide_Corridor(kind));
    EXPECT_NE(h.Open(6), nullptr);
    EXPECT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_PREVIEW; }, 10));
    t.tour = Seconds_While([&] { return h.stage().Get_State() == STAGE_PREVIEW; }, 30);
    EXPECT_TRUE(h.Until_Play());
    h.Swipe(DIR_RIGHT);
    const int glide_state = kind == OBJECT_MOVE ? STAGE_VIEW_MOVE : STAGE_WARP;
    EXPECT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == glide_state; }, 10));
    t.glide = Seconds_While([&] { return h.stage().Get_State() == glide_state; }, 10);
    EXPECT_TRUE(h.Until_Play());
    EXPECT_TRUE(h.Clear_Corridor());
    t.clock = h.stage().Get_Stage_Clock();
    return t;
  }

  Screen_Harness h;
};

TEST_F(StageMotionTest, ReducedMotionShortensTheTourAndTheGlideOnFromAMoveExitButNotTheClock) {
  const Timing full = Play(OBJECT_MOVE, false);
  const Timing reduced = Play(OBJECT_MOVE, true);
  EXPECT_GT(full.tour, 1.0);
  EXPECT_LT(reduced.tour, full.tour * 0.4) << full.tour << " s against " << reduced.tour << " s";
  EXPECT_NEAR(full.glide, 1.0, 0.05);
  EXPECT_NEAR(reduced.glide, 0.25, 0.05);
  // The same swipes at the same moments: the same time, to a frame or two.
  EXPECT_NEAR(reduced.clock, full.clock, 0.05);
}

TEST_F(StageMotionTest, ReducedMotionShortensTheWarpsGlide) {
  const Timing full = Play(OBJECT_WARP, false);
  const Timing reduced = Play(OBJECT_WARP, true);
  EXPECT_LT(reduced.tour, full.tour * 0.4);
  EXPECT_GT(full.glide, 1.0);
  EXPECT_LT(reduced.glide, full.glide - 0.6);
}

}  // namespace
