// The slide scroller: its range, the inertia a release leaves and its decay,
// the tap test, and a finger that rests before lifting.
#include <gtest/gtest.h>

#include <vector>

#include "engine/node.h"
#include "menus/zk_slid.h"
#include "tests/support/headless.h"
#include "tests/support/case_names.h"

namespace {

// Drives the scroller by hand: Touch_Down, Touch_Move and Touch_Up stand for the finger, Process
// for a frame, and the engine's clock moves just when a test advances it. The speed at release
// therefore follows from the numbers in the test.
class SlidTest : public ::testing::Test {
 protected:
  // This global outlives a test while the engine and its clock are made anew, so a time left by
  // the previous test would spoil the first time difference.
  void SetUp() override { g_Slide_Tic_Time_Old = 0; }

  // A drag from y0 to y1 in `seconds`, in ten even moves (each of at least 20
  // units in these tests, so that the finger never counts as resting).
  void Drag(float y0, float y1, double seconds) {
    constexpr int kMoves = 10;
    slid_.Touch_Down({100, y0});
    for (int i = 1; i <= kMoves; ++i) {
      // The clock advances before the move, so that the move has a time span to be measured over.
      // Adding 0.5 rounds to the nearest microsecond: 0.25 s makes ten steps of 25000.
      engine_.clock().advanceMicros(static_cast<int64_t>(seconds * 1e6 / kMoves + 0.5));
      slid_.Touch_Move({100, y0 + (y1 - y0) * i / kMoves});
    }
  }

  // The order of these members matters: the engine exists before the layer is created, and on the
  // way out the scroller goes before the layer it was given.
  Headless_Engine engine_{0, 0};
  std::unique_ptr<engine::Layer> layer_ = engine::Layer::create();
  ZK_SLID slid_;
};

// Direction 1 allows 0 up to a positive limit, direction 0 a negative limit up to 0.
struct Clamp_Case {
  uint8_t direction;
  float limit;
  float asked;
  float placed;
};

class SlidClampTest : public SlidTest, public ::testing::WithParamInterface<Clamp_Case> {};

TEST_P(SlidClampTest, PositionsStayInsideTheRange) {
  const Clamp_Case& c = GetParam();
  slid_.Init_ZK_SLID(layer_.get(), c.direction, c.limit);
  slid_.Set_Pos_Y(c.asked);
  EXPECT_FLOAT_EQ(layer_->getPositionY(), c.placed);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SlidClampTest,
                         ::testing::Values(Clamp_Case{1, 1000, -50, 0}, Clamp_Case{1, 1000, 1200, 1000},
                                           Clamp_Case{1, 1000, 640, 640}, Clamp_Case{0, -1000, 50, 0},
                                           Clamp_Case{0, -1000, -1200, -1000},
                                           // A limit on the wrong side of 0 becomes 0: nothing moves.
                                           Clamp_Case{1, -300, 200, 0}, Clamp_Case{0, 300, -200, 0}),
                         [](const ::testing::TestParamInfo<Clamp_Case>& info) {
                           // The name is built from the inputs alone, which must differ between
                           // cases because gtest refuses duplicate names.
                           const Clamp_Case& c = info.param;
                           return Case_Name((c.direction ? "up to " : "down to ") + Number_Name(c.limit) + " asked " +
                                            Number_Name(c.asked));
                         });

// The range has shrunk to the single point 0, so neither the 400 unit drag nor half a second of
// frames after it may shift the layer.
TEST_F(SlidTest, ANegativeLimitInDirectionOneKeepsTheLayerStillUnderADrag) {
  slid_.Init_ZK_SLID(layer_.get(), 1, -500);
  EXPECT_EQ(slid_.Get_Limit(), 0);
  Drag(300, 700, 0.3);
  slid_.Touch_Up({100, 700});
  for (int i = 0; i < 30; ++i) slid_.Process(1.0f / 60);
  EXPECT_EQ(layer_->getPositionY(), 0);
}

TEST_F(SlidTest, AReleaseGlidesOnAtFivePercentOfTheFingersSpeedAndDecaysToRest) {
  slid_.Init_ZK_SLID(layer_.get(), 1, 10000);
  // 300 units upward in 0.5 s: 600 units a second, so 30 units a frame.
  Drag(200, 500, 0.5);
  slid_.Touch_Up({100, 500});
  EXPECT_NEAR(slid_.Get_Velocity(), 30, 0.01);
  EXPECT_FLOAT_EQ(layer_->getPositionY(), 300);

  slid_.Process(1.0f / 60);
  // A frame takes 5 times its length off the velocity: 30 x 5/60 = 2.5, leaving 27.5. The layer
  // then moves by the reduced value, to 327.5; moving before the decay would give 330.
  EXPECT_NEAR(slid_.Get_Velocity(), 30 - 30 * 5.0 / 60, 1e-3);
  EXPECT_NEAR(layer_->getPositionY(), 300 + 27.5, 1e-3);

  float last = layer_->getPositionY();
  // The cap of 600 frames, ten seconds, keeps the loop finite if the velocity should fail to reach
  // 0.
  for (int i = 0; i < 600 && slid_.Get_Velocity() != 0; ++i) {
    slid_.Process(1.0f / 60);
    ASSERT_GE(slid_.Get_Velocity(), 0) << "the decay turned the glide round";
    ASSERT_GE(layer_->getPositionY(), last);
    last = layer_->getPositionY();
  }
  // A long step ends the glide at once rather than reversing it.
  slid_.Touch_Down({100, 500});
  slid_.Touch_Up({100, 400});
  // Makes sure there is a glide to stop, or the check after the long step would prove nothing.
  ASSERT_NE(slid_.Get_Velocity(), 0);
  // Half a second would take off 5 x 0.5 = 2.5 times the velocity, which without a stop at 0 would
  // send the layer backwards.
  slid_.Process(0.5f);
  EXPECT_EQ(slid_.Get_Velocity(), 0);
}

TEST_F(SlidTest, AGlideStaysClampedAtTheEndOfTheRange) {
  slid_.Init_ZK_SLID(layer_.get(), 1, 400);
  // 300 units in 0.2 s are 1500 a second, so 75 a frame. The first frame brings the layer to
  // 368.75 and the second would pass 400.
  Drag(200, 500, 0.2);
  slid_.Touch_Up({100, 500});
  ASSERT_GT(slid_.Get_Velocity(), 0);
  for (int i = 0; i < 120; ++i) {
    slid_.Process(1.0f / 60);
    // Checked in each frame, so that an overshoot pulled back later is caught too.
    ASSERT_LE(layer_->getPositionY(), 400);
  }
  EXPECT_FLOAT_EQ(layer_->getPositionY(), 400);
}

struct Tap_Case {
  std::vector<float> moves;  // finger y after each move event, from a touch-down at 0
  float up;
  bool tap;
};

class SlidTapTest : public SlidTest, public ::testing::WithParamInterface<Tap_Case> {};

// The release point counts like a move: one move to 1 and a lift at 5 is no tap. Coming back does
// not help either, as the moves 5 and 0 with a lift at 0 show.
TEST_P(SlidTapTest, ATapIsAFingerThatNeverGoesFiveUnitsAway) {
  const Tap_Case& c = GetParam();
  slid_.Init_ZK_SLID(layer_.get(), 1, 1000);
  // Halfway along the range, so the layer has room to follow the finger both ways.
  slid_.Set_Pos_Y(500);
  slid_.Touch_Down({100, 600});
  for (float y : c.moves) {
    engine_.clock().advanceMicros(16667);
    slid_.Touch_Move({100, 600 + y});
  }
  engine_.clock().advanceMicros(16667);
  EXPECT_EQ(slid_.Touch_Up({100, 600 + c.up}), c.tap);
}

INSTANTIATE_TEST_SUITE_P(Fingers, SlidTapTest,
                         ::testing::Values(Tap_Case{{}, 0, true}, Tap_Case{{2, 4, -4}, 4, true},
                                           Tap_Case{{5, 0}, 0, false}, Tap_Case{{-3, -5.5f, 0}, 0, false},
                                           Tap_Case{{1}, 5, false}),
                         [](const ::testing::TestParamInfo<Tap_Case>& info) {
                           std::string name = "moves";
                           for (float y : info.param.moves) name += " " + Number_Name(y);
                           if (info.param.moves.empty()) name = "no moves";
                           return Case_Name(name + " up at " + Number_Name(info.param.up));
                         });

// Being a tap and leaving a glide are separate results: 3 units in 0.1 s stay under the tap
// distance yet give a speed of 30 units a second. A caller must not read true as a layer at rest.
TEST_F(SlidTest, ATapWithADistanceStillGlidesWhileAMoveReportsTheTap) {
  slid_.Init_ZK_SLID(layer_.get(), 1, 1000);
  slid_.Touch_Down({100, 600});
  engine_.clock().advanceMicros(100000);
  EXPECT_TRUE(slid_.Touch_Move({100, 603}));
  EXPECT_TRUE(slid_.Touch_Up({100, 603}));
  EXPECT_GT(slid_.Get_Velocity(), 0);
}

struct Rest_Case {
  double rest_seconds;  // small moves before the finger lifts
  bool glides;
};

class SlidRestTest : public SlidTest, public ::testing::WithParamInterface<Rest_Case> {};

// The drag alone would leave a glide. The rest then decides: 0.05 s keeps it, 0.2 s ends it.
TEST_P(SlidRestTest, AFingerThatRestsLongerThanATenthOfASecondStopsDead) {
  slid_.Init_ZK_SLID(layer_.get(), 1, 10000);
  Drag(200, 600, 0.25);
  // Rounds to whole frames of a sixtieth: 0.05 s gives 3, 0.2 s gives 12.
  int frames = static_cast<int>(GetParam().rest_seconds * 60 + 0.5);
  for (int i = 1; i <= frames; ++i) {
    engine_.clock().advanceMicros(16667);
    // The finger trembles between 603 and 600, so move events keep coming. Resting must be told by
    // the small distance, not by a lack of events.
    slid_.Touch_Move({100, 600.0f + (i % 2) * 3});
  }
  // Lifts 400 units from the touch-down, so a speed averaged over the whole touch would still be
  // above 0 after a full second of rest.
  slid_.Touch_Up({100, 600});
  EXPECT_EQ(slid_.Get_Velocity() != 0, GetParam().glides);
}

INSTANTIATE_TEST_SUITE_P(Rests, SlidRestTest,
                         ::testing::Values(Rest_Case{0, true}, Rest_Case{0.05, true}, Rest_Case{0.2, false},
                                           Rest_Case{1.0, false}),
                         [](const ::testing::TestParamInfo<Rest_Case>& info) {
                           return Case_Name("rests " + Number_Name(info.param.rest_seconds) + " s");
                         });

}  // namespace
