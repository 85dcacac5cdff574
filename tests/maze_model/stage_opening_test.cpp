// The stage's opening stepped by plain calls: the reveal, the exits growing
// in, the view's tour of the move and warp exits, skipping it, and play.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "maze/model/stage_play.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Frame numbers below follow from this: 18 frames of reveal, then 0.3 s wait and 0.2 s growth (30
// frames) make 48, where the tour or play begins.
constexpr float kReveal = 0.3f;  // 18 frames
const engine::Vec2 kEntrance(0, 0);

Maze_Object Object(int type, engine::Vec2 view = {}) {
  Maze_Object o;
  o.Type = static_cast<uint8_t>(type);
  o.Camera_Pos = view;
  return o;
}

// Exits 1 and 2 move, exit 3 escapes; each object's view lies further up.
std::vector<Maze_Object> Two_Move_Exits() {
  // The views are 100 apart, so a glide's end points tell which objects it ran between. The tour
  // starts at object 2, the last move exit, and exit 3 behind it grows in before the tour.
  return {Object(OBJECT_NONE, {0, 0}), Object(OBJECT_MOVE, {0, 100}), Object(OBJECT_MOVE, {0, 200}),
          Object(OBJECT_ESCAPE, {0, 300})};
}

// Object 1's view is off the entrance on purpose: with no move or warp exit the start view must
// still be (0,0). Slot 3 has no type, yet a growth cue is expected for it too.
std::vector<Maze_Object> Escape_Exits_Only() {
  return {Object(OBJECT_NONE), Object(OBJECT_ESCAPE, {0, 50}), Object(OBJECT_ESCAPE), Object(OBJECT_NONE)};
}

Opening_Plan Plan(std::vector<Maze_Object> objects, bool reduced = false, bool retry = false) {
  Opening_Plan plan;
  plan.Reveal_Seconds = kReveal;
  plan.Objects = std::move(objects);
  plan.Reduced_Motion = reduced;
  plan.Retry = retry;
  return plan;
}

// There is no default case, so a compiler that checks switches over enums can point out a kind
// without a name. The last return serves only values outside the enum.
const char* Kind_Name(Opening_Cue_Kind kind) {
  switch (kind) {
    case Opening_Cue_Kind::Reveal_Done: return "reveal done";
    case Opening_Cue_Kind::Exit_Grows: return "exit grows";
    case Opening_Cue_Kind::Tour_Glide: return "tour glide";
    case Opening_Cue_Kind::Tour_Skipped: return "tour skipped";
    case Opening_Cue_Kind::Character_Shown: return "character shown";
    case Opening_Cue_Kind::Opening_Done: return "opening done";
  }
  return "?";
}

// A cue as one line, with only what its kind uses.
std::string Describe(const Opening_Cue& c) {
  // %g prints six significant digits without trailing zeros, so a float such as 1.3f reads "1.3"
  // and the expected lines need no tolerance. A new field in a format changes the expected text of
  // the tests that compare whole lines.
  char text[160];
  switch (c.Kind) {
    case Opening_Cue_Kind::Exit_Grows:
      std::snprintf(text, sizeof text, "exit grows %d wait %g over %g%s", c.Slot, c.Wait, c.Seconds,
                    c.Sound ? " sound" : "");
      break;
    case Opening_Cue_Kind::Tour_Glide:
      std::snprintf(text, sizeof text, "tour glide (%g,%g) to (%g,%g) wait %g over %g", c.From.x, c.From.y, c.To.x,
                    c.To.y, c.Wait, c.Seconds);
      break;
    case Opening_Cue_Kind::Tour_Skipped:
    case Opening_Cue_Kind::Opening_Done:
      std::snprintf(text, sizeof text, "%s at (%g,%g)", Kind_Name(c.Kind), c.To.x, c.To.y);
      break;
    case Opening_Cue_Kind::Character_Shown:
      std::snprintf(text, sizeof text, "character shown over %g", c.Seconds);
      break;
    default:
      std::snprintf(text, sizeof text, "%s", Kind_Name(c.Kind));
  }
  return text;
}

// What the opening said, frame by frame.
struct Opening_Run {
  // Take appends to cues, plain and raw together, so an index means the same cue in all three
  // until a test clears one of them.
  std::vector<std::string> cues;  // "frame: cue"
  std::vector<std::string> plain;  // the cues alone
  std::vector<Opening_Cue> raw;
  std::vector<std::pair<int, int>> states;  // (frame, state entered)
  int frame = 0;                            // the last frame stepped

  // First frame at whose end the state was seen, or -1. A state entered and left within a single
  // frame is never recorded, so -1 after long frames does not prove that it was skipped.
  int Entered(int state) const {
    for (const auto& s : states)
      if (s.second == state) return s.first;
    return -1;
  }
};

// The cues and the state after the last frame.
void Take(Stage_Play& play, Opening_Run& run) {
  // Empties the play's cue queue and stamps what it finds with the current frame. It does not
  // step, so a test can call it right after Skip_Tour to log that call's cues on the same frame. A
  // state is added only when it differs from the last one logged.
  const int frame = run.frame;
  Opening_Cue cue;
  while (play.Take_Opening_Cue(cue)) {
    run.cues.push_back(std::to_string(frame) + ": " + Describe(cue));
    run.plain.push_back(Describe(cue));
    run.raw.push_back(cue);
  }
  if (run.states.empty() || run.states.back().second != play.Get_State())
    run.states.push_back({frame, play.Get_State()});
}

// `frames` more frames of `dt`.
Opening_Run Run_Frames(Stage_Play& play, int frames, float dt = kFrame, Opening_Run run = {}) {
  // A fresh run logs the starting state as frame 0 before any step. Without this the first entry
  // would be the state after frame 1, and Entered(STAGE_BUILT) could not be 0.
  if (run.states.empty()) Take(play, run);
  for (int i = 0; i < frames; ++i) {
    play.Step(dt, false);
    ++run.frame;
    Take(play, run);
  }
  return run;
}

// Reset has to come first, since it drops an opening that has already begun. The play is passed in
// so that the test can still ask for its state and clock afterwards.
Opening_Run Open(const Opening_Plan& plan, int frames, Stage_Play& play) {
  play.Reset(30);
  play.Begin_Opening(plan);
  return Run_Frames(play, frames);
}

TEST(StageOpeningTest, EscapeExitsOnlyGrowInTogetherAndPlayBeginsWithoutATour) {
  Stage_Play play;
  const Opening_Run run = Open(Plan(Escape_Exits_Only()), 60, play);
  // The character's cue comes with the exits' at frame 18 because no tour follows; with a tour it
  // waits until the tour's end. None of these growths carries a sound.
  const std::vector<std::string> expected = {
      "18: reveal done",
      "18: exit grows 1 wait 0.3 over 0.2",
      "18: exit grows 2 wait 0.3 over 0.2",
      "18: exit grows 3 wait 0.3 over 0.2",
      "18: character shown over 0.2",
      "48: opening done at (0,0)",
  };
  EXPECT_EQ(run.cues, expected);
  EXPECT_EQ(run.Entered(STAGE_BUILT), 0);
  EXPECT_EQ(run.Entered(STAGE_PREVIEW), -1);
  EXPECT_EQ(run.Entered(STAGE_PLAY), 48);
  EXPECT_EQ(play.Get_Opening().Get_Last_Exit(), 0);
  EXPECT_EQ(play.Get_Opening().Get_Start_View(), kEntrance);
  // The frame play began in counts, and each after it.
  EXPECT_NEAR(play.Get_Clock(), 13 * kFrame, 1e-5);
}

TEST(StageOpeningTest, MoveExitsAreTouredFromTheLastBackToTheEntranceThenPlayBegins) {
  Stage_Play play;
  play.Reset(30);
  play.Begin_Opening(Plan(Two_Move_Exits()));
  EXPECT_EQ(play.Get_Opening().Get_Last_Exit(), 2);
  EXPECT_EQ(play.Get_Opening().Get_Start_View(), engine::Vec2(0, 200));
  // Stops one frame short of play, so that the clock can be checked before and after the frame
  // that begins it.
  Opening_Run run = Run_Frames(play, 209);
  EXPECT_EQ(play.Get_Clock(), 0);  // nothing of the opening counts
  run = Run_Frames(play, 1, kFrame, run);
  // The first glide takes 0.2 + 1 s, 72 frames from 48 to 120; the second 0.5 + 1 s, 90 frames to
  // 210. Each glide is paired with the exit numbered one above the object it goes to, whose wait
  // ends 0.1 s after the glide in the first pair (1.3 against 1.2) and with it in the second
  // (1.5).
  const std::vector<std::string> expected = {
      "18: reveal done",
      "18: exit grows 3 wait 0.3 over 0.2 sound",
      "48: tour glide (0,200) to (0,100) wait 0.2 over 1",
      "48: exit grows 2 wait 1.3 over 0.2 sound",
      "120: tour glide (0,100) to (0,0) wait 0.5 over 1",
      "120: exit grows 1 wait 1.5 over 0.2",
      "210: character shown over 0.2",
      "210: opening done at (0,0)",
  };
  EXPECT_EQ(run.cues, expected);
  EXPECT_EQ(run.Entered(STAGE_PREVIEW), 48);
  EXPECT_EQ(run.Entered(STAGE_PLAY), 210);
  EXPECT_NEAR(play.Get_Clock(), kFrame, 1e-6);
}

TEST(StageOpeningTest, TheFirstGlideIsShortWhenTheViewIsAlreadyThere) {
  Stage_Play play;
  std::vector<Maze_Object> objects = Two_Move_Exits();
  // Exit 1 now has the view the tour starts from, so the first glide covers no distance.
  objects[1].Camera_Pos = objects[2].Camera_Pos;
  const Opening_Run run = Open(Plan(objects), 300, play);
  std::vector<std::string> glides;
  for (const std::string& cue : run.cues)
    if (cue.find("tour glide") != std::string::npos) glides.push_back(cue);
  // The glide is shortened from 1 s to 0.3 s, not left out: 0.2 + 0.3 s is 30 frames, 48 to 78,
  // and the full second glide adds 90, which puts play at 168.
  const std::vector<std::string> expected = {
      "48: tour glide (0,200) to (0,200) wait 0.2 over 0.3",
      "78: tour glide (0,200) to (0,0) wait 0.5 over 1",
  };
  EXPECT_EQ(glides, expected);
  EXPECT_EQ(run.Entered(STAGE_PLAY), 168);
}

// Whatever the kinds of exits, each grows in once, and the tour visits the
// objects before the last move or warp exit, down to the entrance, in order.
struct Layout_Case {
  const char* name;
  std::vector<int> types;  // objects 1 ..
  std::vector<int> tour;   // the objects glided to
};

class OpeningLayoutTest : public ::testing::TestWithParam<Layout_Case> {};

TEST_P(OpeningLayoutTest, EveryExitGrowsInOnceAndTheTourGoesDownToTheEntrance) {
  const Layout_Case& c = GetParam();
  std::vector<Maze_Object> objects = {Object(OBJECT_NONE, {0, 0})};
  // Object n gets its view at y = 100n, so dividing a glide's target by 100 gives the object's
  // number back.
  for (size_t i = 0; i < c.types.size(); ++i)
    objects.push_back(Object(c.types[i], {0, 100.0f * static_cast<float>(i + 1)}));
  Stage_Play play;
  // 1200 frames are 20 s, ample for the longest tour in the table, three glides.
  const Opening_Run run = Open(Plan(objects), 1200, play);
  // One counter for each slot, so a growth cue sent twice fails as surely as a missing one. Slot
  // 0, the entrance, must stay at 0.
  std::vector<int> grown(objects.size(), 0), tour;
  for (const Opening_Cue& cue : run.raw) {
    if (cue.Kind == Opening_Cue_Kind::Exit_Grows) ++grown.at(static_cast<size_t>(cue.Slot));
    if (cue.Kind == Opening_Cue_Kind::Tour_Glide) tour.push_back(static_cast<int>(cue.To.y / 100));
  }
  for (size_t slot = 1; slot < objects.size(); ++slot) EXPECT_EQ(grown[slot], 1) << c.name << ": exit " << slot;
  EXPECT_EQ(grown[0], 0) << c.name;
  EXPECT_EQ(tour, c.tour) << c.name;
  EXPECT_EQ(play.Get_State(), STAGE_PLAY) << c.name;
  ASSERT_FALSE(run.raw.empty());
  EXPECT_EQ(Describe(run.raw.back()), "opening done at (0,0)") << c.name;
}

// With a warp at 1 and a move at 3, the last of the two is 3, so the tour goes to 2, 1 and 0, past
// the escape at 2 as well. Where the move exit is the last object, no exit is left to grow in
// before the tour.
INSTANTIATE_TEST_SUITE_P(
    Table, OpeningLayoutTest,
    ::testing::Values(Layout_Case{"escape_only", {OBJECT_ESCAPE, OBJECT_ESCAPE}, {}},
                      Layout_Case{"a_move_exit_then_an_escape", {OBJECT_MOVE, OBJECT_ESCAPE}, {0}},
                      // The escape after the final exit grows in with it.
                      Layout_Case{"two_escapes_after_the_move_exit", {OBJECT_MOVE, OBJECT_ESCAPE, OBJECT_ESCAPE}, {0}},
                      Layout_Case{"an_escape_before_the_move_exit", {OBJECT_ESCAPE, OBJECT_MOVE, OBJECT_ESCAPE}, {1, 0}},
                      Layout_Case{"a_warp_and_a_move", {OBJECT_WARP, OBJECT_ESCAPE, OBJECT_MOVE, OBJECT_ESCAPE}, {2, 1, 0}},
                      Layout_Case{"the_last_object_a_move_exit", {OBJECT_ESCAPE, OBJECT_MOVE}, {1, 0}}),
    [](const ::testing::TestParamInfo<Layout_Case>& info) { return info.param.name; });

TEST(StageOpeningTest, ReducedMotionRunsTheTourAtAQuarterOfItsTime) {
  Stage_Play full_play, reduced_play;
  const Opening_Run full = Open(Plan(Two_Move_Exits()), 300, full_play);
  const Opening_Run reduced = Open(Plan(Two_Move_Exits(), true), 300, reduced_play);
  const int full_tour = full.Entered(STAGE_PLAY) - full.Entered(STAGE_PREVIEW);
  const int reduced_tour = reduced.Entered(STAGE_PLAY) - reduced.Entered(STAGE_PREVIEW);
  // The full tour is 210 - 48 = 162 frames and a quarter of it 40.5, which no whole frame count
  // can meet; hence the tolerance of one frame.
  EXPECT_NEAR(reduced_tour, full_tour * 0.25, 1.0) << full_tour << " frames against " << reduced_tour;
  // The reveal and the final exit's growth are no glide: they keep their time.
  EXPECT_EQ(reduced.Entered(STAGE_PREVIEW), full.Entered(STAGE_PREVIEW));
  // The loop reads both lists by one index, so unequal lengths have to stop the test here.
  ASSERT_EQ(reduced.raw.size(), full.raw.size());
  for (size_t i = 0; i < full.raw.size(); ++i) {
    const Opening_Cue &f = full.raw[i], &r = reduced.raw[i];
    ASSERT_EQ(r.Kind, f.Kind) << i;
    // Growth waits inside the tour are 1.3 and 1.5 s, the final exit's 0.3 s, so a wait above 1
    // picks out the tour's. Only the wait shrinks, 1.3 to 0.325; the growth itself keeps its 0.2
    // s.
    const bool tour = f.Kind == Opening_Cue_Kind::Tour_Glide || (f.Kind == Opening_Cue_Kind::Exit_Grows && f.Wait > 1);
    EXPECT_FLOAT_EQ(r.Wait, tour ? f.Wait * 0.25f : f.Wait) << Describe(f);
    EXPECT_FLOAT_EQ(r.Seconds, f.Kind == Opening_Cue_Kind::Tour_Glide ? f.Seconds * 0.25f : f.Seconds) << Describe(f);
    EXPECT_EQ(r.To, f.To) << Describe(f);
  }
}

TEST(StageOpeningTest, ASkipEndsTheTourAtOnceInPlayWithTheViewOnTheEntrance) {
  Stage_Play play;
  // Frame 88 is 40 frames into the first glide's 72, so the skip meets a view under way and exit 1
  // not yet announced.
  Opening_Run run = Open(Plan(Two_Move_Exits()), 48 + 40, play);
  ASSERT_EQ(play.Get_State(), STAGE_PREVIEW);
  // Only the text log is cleared; the states stay, so Run_Frames goes on from frame 88.
  run.cues.clear();
  ASSERT_TRUE(play.Skip_Tour());
  EXPECT_EQ(play.Get_State(), STAGE_PLAY);
  Take(play, run);
  run = Run_Frames(play, 300, kFrame, run);
  const std::vector<std::string> expected = {
      "88: tour skipped at (0,0)",
      "88: character shown over 0.2",
      "88: opening done at (0,0)",
  };
  EXPECT_EQ(run.cues, expected);  // and nothing of the tour after it
  EXPECT_EQ(play.Get_State(), STAGE_PLAY);
  // The skip itself adds no time: the clock holds just the 300 frames stepped after it.
  EXPECT_NEAR(play.Get_Clock(), 300 * kFrame, 1e-4);
  EXPECT_FALSE(play.Skip_Tour());
}

TEST(StageOpeningTest, ASkipOutsideTheTourDoesNothing) {
  Stage_Play play;
  play.Reset(30);
  play.Begin_Opening(Plan(Two_Move_Exits()));
  Opening_Run run = Run_Frames(play, 10);
  EXPECT_FALSE(play.Skip_Tour());  // the walls are still coming in
  EXPECT_EQ(play.Get_State(), STAGE_BUILT);
  Opening_Cue cue;
  // Run_Frames has already emptied the queue, so a cue found here could only come from the refused
  // skip.
  EXPECT_FALSE(play.Take_Opening_Cue(cue));
  run = Run_Frames(play, 300, kFrame, run);
  EXPECT_EQ(run.Entered(STAGE_PREVIEW), 48);  // the opening went on as planned
  EXPECT_EQ(run.Entered(STAGE_PLAY), 210);

  Stage_Play escape;
  // Frame 20 lies between the reveal's end at 18 and play at 48, while the exits grow in: still no
  // tour to skip.
  Opening_Run escape_run = Open(Plan(Escape_Exits_Only()), 20, escape);
  EXPECT_FALSE(escape.Skip_Tour());
  escape_run = Run_Frames(escape, 40, kFrame, escape_run);
  EXPECT_EQ(escape_run.Entered(STAGE_PLAY), 48);
}

struct Retry_Case {
  const char* name;
  std::vector<Maze_Object> objects;
  std::vector<std::string> from_frame_48;
};

class OpeningRetryTest : public ::testing::TestWithParam<Retry_Case> {};

// The plan's Retry flag makes the skip happen without a call to Skip_Tour. The reveal and the
// final exit's growth keep their length, so play begins at 48 with or without a tour in the
// layout.
TEST_P(OpeningRetryTest, ARetrySkipsTheTourOnceTheFinalExitIsIn) {
  const Retry_Case& c = GetParam();
  Stage_Play play;
  const Opening_Run run = Open(Plan(c.objects, false, true), 300, play);
  EXPECT_EQ(run.Entered(STAGE_PREVIEW), -1);
  EXPECT_EQ(run.Entered(STAGE_PLAY), 48);
  std::vector<std::string> late;
  // rfind from position 0 can match only at the start, so this drops the cues of frame 18 and
  // keeps the rest. In the escape-only case the character's cue is among those dropped, which is
  // why that list holds one line.
  for (const std::string& cue : run.cues)
    if (cue.rfind("18: ", 0) != 0) late.push_back(cue);
  EXPECT_EQ(late, c.from_frame_48);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpeningRetryTest,
    ::testing::Values(Retry_Case{"with_a_tour",
                                 Two_Move_Exits(),
                                 {"48: tour skipped at (0,0)", "48: character shown over 0.2", "48: opening done at (0,0)"}},
                      Retry_Case{"escape_only", Escape_Exits_Only(), {"48: opening done at (0,0)"}}),
    [](const ::testing::TestParamInfo<Retry_Case>& info) { return info.param.name; });

// A frame of several seconds (a stall, a device waking) lands where as many
// frames of a sixtieth would: the same cues in the same order, play begun,
// and the clock counting only the part after the opening.
struct Long_Frame_Case {
  const char* name;
  float frame;  // seconds
  int frames;   // that many make 8 s
};

class OpeningLongFrameTest : public ::testing::TestWithParam<Long_Frame_Case> {};

TEST_P(OpeningLongFrameTest, ALongFrameLandsWhereManySmallOnesDo) {
  const Long_Frame_Case& c = GetParam();
  for (bool tour : {false, true}) {
    const std::vector<Maze_Object> objects = tour ? Two_Move_Exits() : Escape_Exits_Only();
    Stage_Play small, large;
    // 480 frames of a sixtieth are the same 8 s that each row's frame length times its count
    // gives.
    const Opening_Run by_small = Open(Plan(objects), 480, small);
    large.Reset(30);
    large.Begin_Opening(Plan(objects));
    const Opening_Run by_large = Run_Frames(large, c.frames, c.frame);
    // Compared without frame numbers, since one frame of 8 s puts every cue on frame 1.
    EXPECT_EQ(by_large.plain, by_small.plain) << c.name << (tour ? " with a tour" : "");
    EXPECT_EQ(large.Get_State(), STAGE_PLAY) << c.name;
    // Without a tour the small run counts frames 48 to 480, 433 sixtieths or 7.217 s. Taking 0.8 s
    // of opening from 8 s would give 7.2 and miss the tolerance, so the sixtieth in which play
    // begins must count in a long frame too.
    EXPECT_NEAR(large.Get_Clock(), small.Get_Clock(), 1e-3) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OpeningLongFrameTest,
                         ::testing::Values(Long_Frame_Case{"eight_seconds", 8.0f, 1},
                                           Long_Frame_Case{"half_seconds", 0.5f, 16},
                                           Long_Frame_Case{"fifths", 0.2f, 40}),
                         [](const ::testing::TestParamInfo<Long_Frame_Case>& info) { return info.param.name; });

TEST(StageOpeningTest, AStageWithoutObjectsStillReachesPlay) {
  Stage_Play play;
  const Opening_Run run = Open(Plan({}), 60, play);
  // The 0.5 s for the exits' growth passes even with none to grow, so play still begins at 48.
  const std::vector<std::string> expected = {"18: reveal done", "18: character shown over 0.2",
                                             "48: opening done at (0,0)"};
  EXPECT_EQ(run.cues, expected);
  EXPECT_EQ(play.Get_State(), STAGE_PLAY);
}

TEST(StageOpeningTest, AResetDropsAnOpeningUnderWay) {
  Stage_Play play;
  play.Reset(30);
  play.Begin_Opening(Plan(Two_Move_Exits()));
  // Frame 60 is inside the first glide, and the cues so far are taken from the queue, so one seen
  // after the reset would be new.
  Run_Frames(play, 60);
  ASSERT_EQ(play.Get_State(), STAGE_PREVIEW);
  play.Reset(30);
  // 600 frames are well beyond the 210 this opening needs, so a tour that had survived the reset
  // would have reached play.
  const Opening_Run run = Run_Frames(play, 600);
  EXPECT_TRUE(run.cues.empty());
  EXPECT_EQ(play.Get_State(), STAGE_BUILT);
  EXPECT_FALSE(play.Get_Opening().Under_Way());
}

}  // namespace
