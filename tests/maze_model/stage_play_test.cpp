// The stage's state machine, clock and stars, stepped by plain calls.
#include <gtest/gtest.h>

#include <vector>

#include "maze/model/stage_play.h"

namespace {

constexpr float kFrame = 1.0f / 60;

std::vector<Stage_Event> Step_Frames(Stage_Play& play, int frames, bool paused = false) {
  std::vector<Stage_Event> events;
  for (int i = 0; i < frames; ++i) {
    play.Step(kFrame, paused);
    Stage_Event e;
    while (play.Take_Event(e)) events.push_back(e);
  }
  return events;
}

struct Stars_Case {
  int seconds, target, stars;
};

class StageStarsTest : public ::testing::TestWithParam<Stars_Case> {};

TEST_P(StageStarsTest, StarsFollowTheTargetTime) {
  const Stars_Case& c = GetParam();
  EXPECT_EQ(Stage_Stars(c.seconds, c.target), c.stars) << c.seconds << " s against " << c.target;
}

const Stars_Case kStarsCases[] = {
    {0, 30, 3},  {30, 30, 3}, {31, 30, 2}, {45, 30, 2}, {46, 30, 1},
    {7, 5, 2},   {8, 5, 1},   {0, 0, 3},   {1, 0, 1},   {600, 30, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, StageStarsTest, ::testing::ValuesIn(kStarsCases));

TEST(StagePlayTest, TheClockRunsInPlayAndInAMoveGlideOnlyAndStandsWhilePaused) {
  Stage_Play play;
  play.Reset(30);
  Step_Frames(play, 60);
  EXPECT_EQ(play.Get_Clock(), 0);  // built: the opening does not count
  play.Enter(STAGE_PREVIEW);
  Step_Frames(play, 60);
  EXPECT_EQ(play.Get_Clock(), 0);
  play.Enter(STAGE_PLAY);
  Step_Frames(play, 60);
  EXPECT_NEAR(play.Get_Clock(), 1.0f, 1e-4);
  Step_Frames(play, 120, true);
  EXPECT_NEAR(play.Get_Clock(), 1.0f, 1e-4);
  play.Begin_View_Move(1.0f, 1.0f);
  Step_Frames(play, 30);
  EXPECT_NEAR(play.Get_Clock(), 1.5f, 1e-4);
  EXPECT_EQ(play.Get_State(), STAGE_VIEW_MOVE);
  Step_Frames(play, 30);  // the rest of the glide: play resumes
  play.Begin_Warp();
  Step_Frames(play, 30);
  EXPECT_NEAR(play.Get_Clock(), 2.0f, 1e-4);
  EXPECT_EQ(play.Get_State(), STAGE_WARP);
  EXPECT_EQ(play.Get_Stars(), 3);
}

struct Glide_Case {
  const char* name;
  float shown;     // seconds the glide is drawn for
  int frames;      // frames until play resumes
};

class StageGlideTest : public ::testing::TestWithParam<Glide_Case> {};

// The glide on from a move exit ends on the state machine's own time, and the
// clock counts the whole glide however short it was drawn.
TEST_P(StageGlideTest, PlayResumesAfterTheGlideWithTheWholeGlideCounted) {
  const Glide_Case& c = GetParam();
  Stage_Play play;
  play.Reset(30);
  play.Enter(STAGE_PLAY);
  play.Begin_View_Move(1.0f, c.shown);
  EXPECT_TRUE(Step_Frames(play, c.frames - 1).empty());
  EXPECT_EQ(play.Get_State(), STAGE_VIEW_MOVE);
  EXPECT_EQ(Step_Frames(play, 1), std::vector<Stage_Event>{Stage_Event::View_Moved});
  EXPECT_EQ(play.Get_State(), STAGE_PLAY);
  EXPECT_NEAR(play.Get_Clock(), 1.0f, 1e-4);
  // The part not drawn is counted once.
  play.Enter(STAGE_PLAY);
  Step_Frames(play, 0);
  EXPECT_NEAR(play.Get_Clock(), 1.0f, 1e-4);
}

const Glide_Case kGlideCases[] = {
    {"whole", 1.0f, 60},
    {"reduced_to_a_quarter", 0.25f, 15},
};

INSTANTIATE_TEST_SUITE_P(Table, StageGlideTest, ::testing::ValuesIn(kGlideCases),
                         [](const ::testing::TestParamInfo<Glide_Case>& info) { return info.param.name; });

TEST(StagePlayTest, TheResultComesATenthOfASecondAfterTheEscapeWithTheClockStopped) {
  Stage_Play play;
  play.Reset(10);
  play.Enter(STAGE_PLAY);
  Step_Frames(play, 60 * 12 + 1);
  play.Enter(STAGE_ESCAPED);
  const float at_escape = play.Get_Clock();
  EXPECT_TRUE(Step_Frames(play, 5).empty());
  EXPECT_EQ(play.Get_State(), STAGE_ESCAPED);
  const std::vector<Stage_Event> events = Step_Frames(play, 2);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], Stage_Event::Result);
  EXPECT_EQ(play.Get_State(), STAGE_RESULT);
  EXPECT_EQ(play.Get_Clock(), at_escape);
  EXPECT_TRUE(Step_Frames(play, 60).empty());  // one result only
  EXPECT_EQ(play.Get_Seconds(), 12);
  EXPECT_EQ(play.Get_Stars(), 2);
}

// Play resumes when the state machine says so, not when an animation ends.
TEST(StagePlayTest, AHintEndsOnItsOwnTimeAndPlayResumes) {
  Stage_Play play;
  play.Reset(30);
  play.Enter(STAGE_PLAY);
  play.Begin_Hint(0.5f, false);
  EXPECT_EQ(play.Get_State(), STAGE_HINT);
  EXPECT_TRUE(Step_Frames(play, 29).empty());
  EXPECT_EQ(play.Get_Clock(), 0);  // the hint stops the clock
  const std::vector<Stage_Event> events = Step_Frames(play, 1);
  EXPECT_EQ(events, (std::vector<Stage_Event>{Stage_Event::Hint_Drawn, Stage_Event::Hint_Ended}));
  EXPECT_EQ(play.Get_State(), STAGE_PLAY);
  EXPECT_NEAR(play.Get_Clock(), kFrame, 1e-6);  // the frame play resumed in counts
}

TEST(StagePlayTest, AHintWhoseViewFollowedWaitsForTheViewToComeBack) {
  Stage_Play play;
  play.Reset(30);
  play.Enter(STAGE_PLAY);
  play.Begin_Hint(0.5f, true);
  EXPECT_EQ(Step_Frames(play, 30), std::vector<Stage_Event>{Stage_Event::Hint_Drawn});
  EXPECT_TRUE(play.Get_Hint_Returning());
  EXPECT_TRUE(Step_Frames(play, 59).empty());
  EXPECT_EQ(play.Get_State(), STAGE_HINT);
  EXPECT_EQ(Step_Frames(play, 1), std::vector<Stage_Event>{Stage_Event::Hint_Ended});
  EXPECT_EQ(play.Get_State(), STAGE_PLAY);
  EXPECT_FALSE(play.Get_Hint_Returning());
}

// A warp: the character shrinks away, the view glides as long as it is told,
// holds, and the character grows back before play resumes, the clock standing.
TEST(StagePlayTest, AWarpGoesThroughItsPartsOnItsOwnTime) {
  Stage_Play play;
  play.Reset(30);
  play.Enter(STAGE_PLAY);
  play.Begin_Warp();
  EXPECT_TRUE(Step_Frames(play, 41).empty());
  EXPECT_EQ(Step_Frames(play, 1), std::vector<Stage_Event>{Stage_Event::Warp_Shrunk});
  play.Warp_Glide(1.0f);
  EXPECT_TRUE(Step_Frames(play, 71).empty());
  EXPECT_EQ(Step_Frames(play, 1), std::vector<Stage_Event>{Stage_Event::Warp_Landed});
  play.Warp_Glide(5.0f);  // too late: the glide is over
  EXPECT_TRUE(Step_Frames(play, 11).empty());
  EXPECT_EQ(Step_Frames(play, 1), std::vector<Stage_Event>{Stage_Event::Warp_Ended});
  EXPECT_EQ(play.Get_State(), STAGE_PLAY);
  EXPECT_NEAR(play.Get_Clock(), kFrame, 1e-6);  // only the frame play resumed in
}

TEST(StagePlayTest, AResetStageStartsBuiltWithNoEventLeft) {
  Stage_Play play;
  play.Reset(30);
  play.Enter(STAGE_PLAY);
  play.Begin_Hint(0, false);
  play.Step(kFrame, false);
  play.Reset(20);
  Stage_Event e;
  EXPECT_FALSE(play.Take_Event(e));
  EXPECT_EQ(play.Get_State(), STAGE_BUILT);
  EXPECT_EQ(play.Get_Clock(), 0);
  EXPECT_EQ(play.Get_Target_Time(), 20);
}

}  // namespace
