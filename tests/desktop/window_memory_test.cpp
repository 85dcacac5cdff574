// The window's place between runs: the file's reading, and two real window runs on
// SDL's dummy video driver, the second opening where the first was left.
#include "window_memory.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "desktop_run.h"
#include "options.h"
#include "tests/support/headless.h"

namespace {

// One text as the window file might hold it, and whether the parser must accept it.
struct Placement_Case {
  const char* name;
  const char* text;
  bool ok;
};

class PlacementParseTest : public ::testing::TestWithParam<Placement_Case> {};

TEST_P(PlacementParseTest, OnlyFiveSaneNumbersAreAPlacement) {
  engine::WindowPlacement p;
  // Seven appears as a width in none of the texts, so a refused parse that had already stored its
  // width would show up here.
  p.width = 7;
  EXPECT_EQ(Parse_Window_Placement(GetParam().text, p), GetParam().ok);
  if (!GetParam().ok) {
    EXPECT_EQ(p.width, 7);  // left as it was
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlacementParseTest,
    ::testing::Values(Placement_Case{"Windowed", "10 20 540 960 0\n", true},
                      Placement_Case{"FullscreenOnTheLeftScreen", "-1900 0 540 960 1", true},
                      Placement_Case{"Empty", "", false}, Placement_Case{"FourNumbers", "10 20 540 960", false},
                      Placement_Case{"ExtraField", "10 20 540 960 0 9", false},
                      Placement_Case{"ZeroWidth", "10 20 0 960 0", false},
                      Placement_Case{"HugeHeight", "10 20 540 99999 0", false},
                      Placement_Case{"FullscreenTwo", "10 20 540 960 2", false},
                      Placement_Case{"Words", "left top big tall yes", false}),
    [](const ::testing::TestParamInfo<Placement_Case>& info) { return std::string(info.param.name); });

// The four numbers all differ, x is negative and the flag is set, so a swapped field, a lost sign
// or a dropped flag would not read back equal.
TEST(PlacementParseTest, WhatIsWrittenReadsBack) {
  engine::WindowPlacement p{-300, 45, 400, 711, true}, q;
  ASSERT_TRUE(Parse_Window_Placement(Format_Window_Placement(p), q));
  EXPECT_EQ(q.x, -300);
  EXPECT_EQ(q.y, 45);
  EXPECT_EQ(q.width, 400);
  EXPECT_EQ(q.height, 711);
  EXPECT_TRUE(q.fullscreen);
}

// Runs within one test share a single data folder, and the window file in it is what carries the
// place from one run to the next.
class WindowMemoryRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its drivers from these variables when it starts up, so they must be set before a
    // run.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir_ = engine_.dataDir();
  }
  // Gives the whole file, final newline included, since tests compare it exactly; a missing file
  // gives an empty string, which the parser refuses.
  std::string Read() {
    std::ifstream in(dir_ + "/" + kWindowFile);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Without a size the options keep their default width and height, which leaves the saved
  // placement to decide; "300x500" sets them to 300 and 500.
  int Run(const std::string& size = "") {
    Desktop_Options o;
    o.dataDir = dir_;
    o.resourcesDir = MAZE_TEST_RESOURCES;  // the program refuses to start without them
    o.frames = 3;
    o.offline = true;
    if (!size.empty()) sscanf(size.c_str(), "%dx%d", &o.width, &o.height);
    return Run_Window(o);
  }
  Headless_Engine engine_;  // only for its scratch data folder
  std::string dir_;
};

TEST_F(WindowMemoryRunTest, TheSecondRunOpensWhereTheFirstWasLeft) {
  ASSERT_EQ(Run("300x500"), 0);
  engine::WindowPlacement first;
  ASSERT_TRUE(Parse_Window_Placement(Read(), first)) << Read();
  EXPECT_EQ(first.width, 300);
  EXPECT_EQ(first.height, 500);

  // As if the player had moved and resized the window.
  std::ofstream(dir_ + "/" + kWindowFile) << "40 30 270 480 0\n";
  // No size is passed here, as one would replace the saved 270 by 480.
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(Read(), "40 30 270 480 0\n");
}

TEST_F(WindowMemoryRunTest, ADamagedFileOpensTheDefaultWindowAndIsReplaced) {
  // The unnamed stream is destroyed at the end of this statement, so the text is on disk before
  // the run starts.
  std::ofstream(dir_ + "/" + kWindowFile) << "garbage";
  ASSERT_EQ(Run("300x500"), 0);
  engine::WindowPlacement p;
  EXPECT_TRUE(Parse_Window_Placement(Read(), p)) << Read();
}

// Only the position is given up: the saved width of 270 must survive.
TEST_F(WindowMemoryRunTest, APlaceOnNoDisplayIsDroppedForTheCentre) {
  std::ofstream(dir_ + "/" + kWindowFile) << "90000 90000 270 480 0\n";
  ASSERT_EQ(Run(), 0);
  engine::WindowPlacement p;
  ASSERT_TRUE(Parse_Window_Placement(Read(), p)) << Read();
  EXPECT_LT(p.x, 90000);
  EXPECT_EQ(p.width, 270);
}

// A window left full screen: each start opens it again, keeping the windowed place and size it had; --size
// opens a window of that size instead.
struct Restart_Case {
  const char* name;
  const char* saved;
  const char* size;  // "" for none
  const char* kept;  // window.txt after the run
};

// The base fixture is already a test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class WindowRestartTest : public WindowMemoryRunTest, public ::testing::WithParamInterface<Restart_Case> {};

// With "40 30 270 480 1" saved and a size of 300x500, the place 40 30 stays, the size becomes 300
// 500 and the full-screen flag drops to 0.
TEST_P(WindowRestartTest, LeavesTheFileAsThePlayerWouldExpect) {
  std::ofstream(dir_ + "/" + kWindowFile) << GetParam().saved;
  ASSERT_EQ(Run(GetParam().size), 0);
  EXPECT_EQ(Read(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Saved, WindowRestartTest,
    ::testing::Values(Restart_Case{"FullScreenStaysFullScreen", "40 30 270 480 1\n", "", "40 30 270 480 1\n"},
                      Restart_Case{"SizeOpensAWindow", "40 30 270 480 1\n", "300x500", "40 30 300 500 0\n"},
                      Restart_Case{"WindowedAtItsSize", "40 30 270 480 0\n", "", "40 30 270 480 0\n"}),
    [](const ::testing::TestParamInfo<Restart_Case>& info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture has no parameter, so GetParam must not be called
// here.
TEST_F(WindowRestartTest, AWindowLargerThanTheDisplayIsFittedToIt) {
  std::ofstream(dir_ + "/" + kWindowFile) << "0 0 9000 16000 0\n";
  ASSERT_EQ(Run(), 0);
  engine::WindowPlacement p;
  ASSERT_TRUE(Parse_Window_Placement(Read(), p)) << Read();
  SDL_Rect display{};
  // Display bounds can be asked for only while SDL's video is up, so the test starts it for itself
  // after the run.
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_LE(p.width, display.w);
  EXPECT_LE(p.height, display.h);
  // The shape must survive the fitting: 9000 by 16000 is 0.5625, so a height of 768 would go with
  // a width of 432. The tolerance leaves room for rounding to whole pixels, and the cast avoids an
  // integer division that would give 0.
  EXPECT_NEAR(static_cast<double>(p.width) / p.height, 9000.0 / 16000.0, 0.01);
}

}  // namespace
