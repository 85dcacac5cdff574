// The autoplay: the way it plans, the stages it clears or fails with the
// reason, the range it takes and the report it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "maze/autoplay.h"
#include "tests/support/stage_screen_fixture.h"
#include "tests/support/case_names.h"

namespace {

using namespace screen_test;

// 20 x 3 cells, wider than one view. Row 0: a corridor from the entrance at
// cell 4 (walled on its left) through a move exit at cell 15, whose view
// starts 480 units to the right, on to a warp at cell 18. The warp lands on
// cell 52 (row 2), whose corridor leads right to the escape at cell 59. Row 1
// is walled, and row 2 left of cell 52 is a dead end that leads nowhere.
Stage_File Two_Views(int target = 60) {
  Map_Info h;
  h.Cols = 20;
  h.Rows = 3;
  h.Width = h.Cols * kCell;
  h.Height = h.Rows * kCell;
  h.Time = target;
  Stage_File f = Make_Stage_File(h, 4);
  for (Maze_Line& l : f.Lines) l.Line = 1;
  Apply_Walls(h, f.Lines, f.Blocks);
  for (int c = 4; c < 19; ++c) Set_Wall(f, c, DIR_RIGHT, false);
  for (int c = 40; c < 59; ++c) Set_Wall(f, c, DIR_RIGHT, false);
  f.Objects[0] = {};
  f.Objects[0].Type = OBJECT_ENTRANCE;
  f.Objects[0].Block = 4;
  f.Objects[1].Type = OBJECT_MOVE;
  f.Objects[1].Block = 15;
  f.Objects[1].Camera_Pos = {480, 0};
  f.Objects[2].Type = OBJECT_WARP;
  f.Objects[2].Block = 18;
  f.Objects[2].Camera_Pos = {480, 0};
  f.Objects[2].Warp_Block = 52;
  f.Objects[3].Type = OBJECT_ESCAPE;
  f.Objects[3].Block = 59;
  f.Objects[3].Camera_Pos = {480, 0};
  return f;
}

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.sheet_loaded) << "the sprite sheet is missing: build the assets target"; }
  Screen_Harness h;
};

TEST_F(AutoplayTest, ItClearsAStageThroughAMoveExitAndAWarp) {
  h.Write(12, Two_Views());
  const Autoplay_Result r = Autoplay_Stage(12);
  EXPECT_TRUE(r.Cleared) << Format_Autoplay_Line(r);
  EXPECT_EQ(r.Swipes, 3);
  EXPECT_EQ(r.Stars, 3);
  // About 11 + 3 + 7 cells at 7 a second and the second of the view move.
  EXPECT_GT(r.Clock, 3.5f);
  EXPECT_LT(r.Clock, 5.5f);
  EXPECT_EQ(h.stage().Get_State(), STAGE_RESULT);
  EXPECT_TRUE(h.screen()->Get_Popup_Result()->Get_Visible());
  EXPECT_EQ(G.Info.Get_Stage_Select(), 13);
}

TEST_F(AutoplayTest, ThePlanKeepsToTheViewTheCharacterWalksIn) {
  // With the move exit's view origin far to the right, the corridor back left leaves the view.
  h.Write(1, Two_Views());
  h.Open(1);
  ASSERT_TRUE(h.Until_Play());
  EXPECT_EQ(Autoplay_Next_Swipe(h.stage()), DIR_RIGHT);
  h.Swipe(DIR_RIGHT);
  ASSERT_TRUE(h.Until_Play());
  ASSERT_EQ(h.stage().Get_Character().Get_MAZE_OBJECT(), h.stage().Get_MAZE_OBJECT(1));
  EXPECT_EQ(Autoplay_Next_Swipe(h.stage()), DIR_RIGHT);
}

TEST_F(AutoplayTest, AStageWithoutAWayToTheEscapeFailsWithTheReason) {
  h.Write(3, Plus());
  const Autoplay_Result r = Autoplay_Stage(3);
  EXPECT_FALSE(r.Cleared);
  EXPECT_EQ(r.Reason, "no way to an escape exit from cell 4");
  EXPECT_EQ(r.Swipes, 0);
  EXPECT_EQ(Format_Autoplay_Line(r),
            "stage 3: failed (no way to an escape exit from cell 4), clock 0.0 s, 0 stars, 0 swipes, 1 frame");
}

TEST_F(AutoplayTest, AStageThatCannotBeReadFails) {
  h.Write_Broken(5);
  const Autoplay_Result r = Autoplay_Stage(5);
  EXPECT_FALSE(r.Cleared);
  EXPECT_EQ(r.Reason, "the stage files cannot be read");
}

TEST_F(AutoplayTest, TheRunPrintsALinePerStageAndTheTotalsAndFailsWhenAnyFailed) {
  h.Write(1, Corridor());
  h.Write_Broken(2);
  h.Write(3, Two_Views());
  const std::string report = h.stages.file("report.txt");
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  const std::string writable = h.director().getFileUtils().getWritablePath();
  EXPECT_EQ(Run_Autoplay("1-3", report, out), 1);
  std::rewind(out);
  std::string printed;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out)) printed += buffer;
  std::fclose(out);
  std::vector<std::string> lines;
  std::istringstream split(printed);
  for (std::string line; std::getline(split, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u) << printed;
  EXPECT_EQ(lines[0].rfind("stage 1: cleared, clock 0.", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(" s, 3 stars, 1 swipe"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "stage 2: failed (the stage files cannot be read), clock 0.0 s, 0 stars, 0 swipes, 0 frames");
  EXPECT_EQ(lines[2].rfind("stage 3: cleared, clock ", 0), 0u) << lines[2];
  EXPECT_NE(lines[2].find(" s, 3 stars, 3 swipes"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[3], "2 passed, 1 failed");
  std::ifstream file(report);
  std::stringstream written;
  written << file.rdbuf();
  EXPECT_EQ(written.str(), printed);
  // The player's own record stays where it was, untouched.
  EXPECT_EQ(h.director().getFileUtils().getWritablePath(), writable);
  EXPECT_FALSE(h.Saved_Exists());
}

// What a run printed to `out`, line by line.
std::vector<std::string> Printed_Lines(std::FILE* out) {
  std::rewind(out);
  std::vector<std::string> lines;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out)) {
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  std::fclose(out);
  return lines;
}

TEST_F(AutoplayTest, TheClockIsAlsoGivenInFrames) {
  Autoplay_Result r;
  r.Stage = 4;
  r.Cleared = true;
  r.Clock = 72 / 60.0f - 0.0004f;  // a float sum of 72 frames, a little short
  r.Stars = 3;
  r.Swipes = 1;
  EXPECT_EQ(Format_Autoplay_Line(r), "stage 4: cleared, clock 1.2 s, 3 stars, 1 swipe, 72 frames");
}

TEST_F(AutoplayTest, AStageThatPlaysDifferentlyFromTheGoldenReportFailsTheRunAndIsNamed) {
  h.Write(1, Corridor());
  h.Write(3, Two_Views());
  const std::string golden = h.stages.file("golden.txt");
  ASSERT_EQ(Run_Autoplay("1,3", golden, std::tmpfile()), 0);
  EXPECT_EQ(Run_Autoplay("1,3", "", std::tmpfile(), golden), 0);

  // Stage 3 as if it had once taken a swipe more.
  std::ifstream in(golden);
  std::stringstream text;
  text << in.rdbuf();
  std::string changed = text.str();
  const size_t at = changed.find(", 3 swipes,");
  ASSERT_NE(at, std::string::npos) << changed;
  changed.replace(at, 11, ", 4 swipes,");
  in.close();
  std::ofstream(golden) << changed;

  std::FILE* out = std::tmpfile();
  EXPECT_EQ(Run_Autoplay("1,3", "", out, golden), 1);
  const std::vector<std::string> lines = Printed_Lines(out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].rfind("stage 3 differs from the golden report: cleared, clock ", 0), 0u) << lines[2];
  EXPECT_NE(lines[2].find("3 swipes; the golden report has cleared, clock "), std::string::npos) << lines[2];
  EXPECT_EQ(lines[3], "2 passed, 0 failed");
  EXPECT_EQ(lines[4], "1 of 2 differ from the golden report " + golden + ": stage 3");
}

TEST_F(AutoplayTest, AGoldenReportThatCannotBeReadStopsTheRunBeforeItPlays) {
  h.Write(1, Corridor());
  std::FILE* out = std::tmpfile();
  EXPECT_EQ(Run_Autoplay("1", "", out, h.stages.file("missing.txt")), 2);
  EXPECT_TRUE(Printed_Lines(out).empty());
}

// However the clock stands in its millisecond when a stage begins, the stage
// plays to the same frame.
TEST_F(AutoplayTest, AStagePlaysTheSameWhereverTheClockStands) {
  h.Write(12, Two_Views());
  std::string first;
  for (int64_t offset : {0, 333, 500, 667, 999, 16400}) {
    auto& clock = dynamic_cast<engine::SimulatedClock&>(h.director().getClock());
    clock.setMicros(1767225600000000LL + offset);
    const std::string line = Format_Autoplay_Line(Autoplay_Stage(12));
    if (first.empty()) first = line;
    EXPECT_EQ(line, first) << "begun " << offset << " us past a whole second";
  }
}

// The run plays on the design area whatever the frame, and gives the frame back.
TEST(AutoplayFrameTest, AWideFrameIsGivenBackAsItWas) {
  Screen_Harness wide(1200, 700);
  wide.Write(1, Corridor());
  const float width = G.Screen_Width, center = G.Screen_Center_X;
  ASSERT_GT(width, 720);
  EXPECT_EQ(Run_Autoplay("1", "", std::tmpfile()), 0);
  EXPECT_EQ(wide.director().getFrameSize(), engine::Size(1200, 700));
  EXPECT_FLOAT_EQ(G.Screen_Width, width);
  EXPECT_FLOAT_EQ(G.Screen_Center_X, center);
}

TEST_F(AutoplayTest, AllClearedGivesStatusZero) {
  h.Write(7, Corridor());
  std::FILE* out = std::tmpfile();
  EXPECT_EQ(Run_Autoplay("7", "", out), 0);
  std::fclose(out);
}

struct Range_Case {
  const char* text;
  bool ok;
  std::vector<int> stages;
};

class StageRangeTest : public ::testing::TestWithParam<Range_Case> {};

TEST_P(StageRangeTest, Parses) {
  const Range_Case c = GetParam();
  std::vector<int> stages;
  std::string error;
  EXPECT_EQ(Parse_Stage_Range(c.text, stages, error), c.ok) << c.text;
  if (c.ok) {
    EXPECT_EQ(stages, c.stages);
  } else {
    EXPECT_FALSE(error.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, StageRangeTest,
                         ::testing::Values(Range_Case{"37", true, {37}}, Range_Case{"1-3", true, {1, 2, 3}},
                                           Range_Case{"398-400,5", true, {398, 399, 400, 5}},
                                           Range_Case{"400", true, {400}}, Range_Case{"", false, {}},
                                           Range_Case{"0", false, {}}, Range_Case{"401", false, {}},
                                           Range_Case{"5-3", false, {}}, Range_Case{"1-", false, {}},
                                           Range_Case{"x", false, {}}, Range_Case{"3,", false, {}},
                                           Range_Case{"-3", false, {}}, Range_Case{"1-2-3", false, {}},
                                           Range_Case{"12a", false, {}}),
                         [](const ::testing::TestParamInfo<Range_Case>& info) {
                           std::string text = info.param.text;
                           for (std::string::size_type i; (i = text.find('-')) != std::string::npos;)
                             text.replace(i, 1, " to ");
                           for (std::string::size_type i; (i = text.find(',')) != std::string::npos;)
                             text.replace(i, 1, " and ");
                           return Case_Name("stages " + (text.empty() ? "nothing" : text) + (info.param.ok ? "" : " refused"));
                         });

}  // namespace
