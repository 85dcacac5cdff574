// The golden autoplay report: report lines taken apart, a fresh line held to
// its stage's golden line, and the committed golden itself.
#include <gtest/gtest.h>

#include <fstream>

#include "maze/model/autoplay_golden.h"
#include "tests/support/case_names.h"
#include "tests/support/headless.h"

namespace {

// Checks the three steps by which a run of the autoplay is held to an earlier one.
// Parse_Autoplay_Line takes a report line apart into name, outcome, clock, stars, swipes and
// frames. Autoplay_Golden::Load reads a whole report of such lines or refuses it with an error,
// and Compare then answers an empty text for a line that agrees and a description of the
// difference for one that does not. The last test loads the committed report itself, so a damaged
// or incomplete one fails here.
struct Line_Case {
  const char* name;
  const char* text;
  bool ok;
  Autoplay_Line line;
};

class AutoplayLineTest : public ::testing::TestWithParam<Line_Case> {};

TEST_P(AutoplayLineTest, Parses) {
  const Line_Case& c = GetParam();
  Autoplay_Line line;
  ASSERT_EQ(Parse_Autoplay_Line(c.text, line), c.ok) << c.text;
  // For a refused line the fields are left unchecked, so those rows carry an empty Autoplay_Line.
  if (!c.ok) return;
  EXPECT_EQ(line.Name, c.line.Name);
  EXPECT_EQ(line.Outcome, c.line.Outcome);
  // The clock is kept as its printed text, unit included; the counts are numbers.
  EXPECT_EQ(line.Clock, c.line.Clock);
  EXPECT_EQ(line.Stars, c.line.Stars);
  EXPECT_EQ(line.Swipes, c.line.Swipes);
  EXPECT_EQ(line.Frames, c.line.Frames);
}

// The units come in singular and plural, "1 star" beside "3 stars", and both must parse. A reason
// in brackets may hold a comma, so the line cannot simply be split at each one. The good rows with
// a running clock agree with 60 frames a second: 1404 / 60 = 23.4 s and 4800 / 60 = 80.0 s. The
// refused rows each spoil one part of a good line, apart from the totals and the empty line.
INSTANTIATE_TEST_SUITE_P(
    Lines, AutoplayLineTest,
    ::testing::Values(
        Line_Case{"a cleared stage", "stage 37: cleared, clock 23.4 s, 3 stars, 12 swipes, 1404 frames", true,
                  {"stage 37", "cleared", "23.4 s", 3, 12, 1404}},
        Line_Case{"a day of the daily maze", "daily 2027-01-04: cleared, clock 9.0 s, 3 stars, 20 swipes, 540 frames",
                  true, {"daily 2027-01-04", "cleared", "9.0 s", 3, 20, 540}},
        Line_Case{"a failure whose reason holds a comma",
                  "stage 8: failed (a wall, then a door), clock 0.0 s, 0 stars, 1 swipe, 1 frame", true,
                  {"stage 8", "failed (a wall, then a door)", "0.0 s", 0, 1, 1}},
        Line_Case{"one star", "stage 9: cleared, clock 80.0 s, 1 star, 3 swipes, 4800 frames", true,
                  {"stage 9", "cleared", "80.0 s", 1, 3, 4800}},
        Line_Case{"the totals", "400 passed, 0 failed", false, {}},
        Line_Case{"a line without its frames", "stage 37: cleared, clock 23.4 s, 3 stars, 12 swipes", false, {}},
        Line_Case{"a count that is no number", "stage 37: cleared, clock 23.4 s, x stars, 12 swipes, 1404 frames",
                  false, {}},
        Line_Case{"a clock without its unit", "stage 37: cleared, clock 23.4, 3 stars, 12 swipes, 1404 frames", false,
                  {}},
        Line_Case{"a wrong unit", "stage 37: cleared, clock 23.4 s, 3 stars, 12 swipes, 1404 frogs", false, {}},
        Line_Case{"something else named", "level 37: cleared, clock 23.4 s, 3 stars, 12 swipes, 1404 frames", false,
                  {}},
        Line_Case{"an empty line", "", false, {}}),
    [](const ::testing::TestParamInfo<Line_Case>& info) { return Case_Name(info.param.name); });

class AutoplayGoldenTest : public ::testing::Test {
 protected:
  // A golden report of the given text, loaded; false with the error when it is refused.
  bool Load(const std::string& text) {
    const std::string path = dir.file("golden.txt");
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // loaded.
    std::ofstream(path) << text;
    return golden.Load(path, error);
  }
  Temp_Dir dir;
  Autoplay_Golden golden;
  std::string error;
};

// The totals on the third line are no stage line, yet Load accepts them and counts two stages.
const char kTwoStages[] =
    "stage 1: cleared, clock 1.2 s, 3 stars, 2 swipes, 72 frames\n"
    "stage 2: failed (the stage files cannot be read), clock 0.0 s, 0 stars, 0 swipes, 0 frames\n"
    "1 passed, 1 failed\n";

TEST_F(AutoplayGoldenTest, AStageThatPlaysAsBeforeMatches) {
  ASSERT_TRUE(Load(kTwoStages)) << error;
  EXPECT_EQ(golden.Size(), 2u);
  EXPECT_EQ(golden.Compare("stage 1: cleared, clock 1.2 s, 3 stars, 2 swipes, 72 frames"), "");
  // A failed stage matches too when it fails for the same reason; the golden report records how a
  // stage went, not only that it was cleared.
  EXPECT_EQ(golden.Compare("stage 2: failed (the stage files cannot be read), clock 0.0 s, 0 stars, 0 swipes, 0 frames"),
            "");
}

TEST_F(AutoplayGoldenTest, TheClockIsHeldToTheFrameNotToItsPrintedTenths) {
  ASSERT_TRUE(Load(kTwoStages)) << error;
  // 72 frames are 1.2 s; a float sum of them may print 1.1 or 1.2.
  EXPECT_EQ(golden.Compare("stage 1: cleared, clock 1.1 s, 3 stars, 2 swipes, 72 frames"), "");
  // 73 frames are 1.217 s and still print as 1.2, so the tenths agree and the frame count alone
  // gives the difference away.
  EXPECT_EQ(golden.Compare("stage 1: cleared, clock 1.2 s, 3 stars, 2 swipes, 73 frames"),
            "stage 1 differs from the golden report: cleared, clock 1.2 s (73 frames), 3 stars, 2 swipes; "
            "the golden report has cleared, clock 1.2 s (72 frames), 3 stars, 2 swipes");
}

TEST_F(AutoplayGoldenTest, ADifferenceNamesTheStageAndGivesBothFigures) {
  ASSERT_TRUE(Load(kTwoStages)) << error;
  const std::string more_swipes = golden.Compare("stage 1: cleared, clock 1.2 s, 3 stars, 3 swipes, 72 frames");
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // text begins with the stage's name.
  EXPECT_EQ(more_swipes.rfind("stage 1 differs from the golden report: ", 0), 0u) << more_swipes;
  EXPECT_NE(more_swipes.find("3 swipes; the golden report has cleared, clock 1.2 s (72 frames), 3 stars, 2 swipes"),
            std::string::npos)
      << more_swipes;
  // Fewer stars and a changed outcome each count as a difference, even with every other figure the
  // same.
  EXPECT_NE(golden.Compare("stage 1: cleared, clock 1.2 s, 2 stars, 2 swipes, 72 frames"), "");
  EXPECT_NE(golden.Compare("stage 2: cleared, clock 0.0 s, 0 stars, 0 swipes, 0 frames"), "");
  // A stage without a golden line gets a message of its own, since there are no figures to set
  // beside it.
  EXPECT_EQ(golden.Compare("stage 3: cleared, clock 1.0 s, 3 stars, 1 swipe, 60 frames"),
            "stage 3 is not in the golden report");
}

TEST_F(AutoplayGoldenTest, AGoldenReportThatCannotBeTrustedIsRefused) {
  EXPECT_FALSE(golden.Load(dir.file("missing.txt"), error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
  EXPECT_FALSE(Load(std::string(kTwoStages) + "stage 1: cleared, clock 1.2 s, 3 stars, 2 swipes, 72 frames\n"));
  EXPECT_NE(error.find("line 4: stage 1 comes twice"), std::string::npos) << error;
  // The second line stops after the clock. The error gives its number, and the good first line
  // does not save the report.
  EXPECT_FALSE(Load("stage 1: cleared, clock 1.2 s, 3 stars, 2 swipes, 72 frames\nstage 2: cleared, clock 1.2 s\n"));
  EXPECT_NE(error.find("line 2 is no autoplay report line"), std::string::npos) << error;
}

// The committed golden report holds every stage once, each line a whole one.
TEST(CommittedAutoplayGolden, HoldsEveryStageOnce) {
  Autoplay_Golden golden;
  std::string error;
  // The path starts from the source directory given by the build, so the test finds the report
  // wherever it is run from.
  ASSERT_TRUE(golden.Load(std::string(MAZE_TEST_SOURCE_DIR) + "/tests/maze/autoplay_golden.txt", error)) << error;
  // Load refuses a stage that comes twice, so 400 entries are 400 different names.
  EXPECT_EQ(golden.Size(), 400u);
}

}  // namespace
