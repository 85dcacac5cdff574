// The global context: resolutions, the time step, angles, the line reader, bits,
// the sign-in flag file and going to the background.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/launch.h"
#include "app/stage_pause_hook.h"
#include "tests/support/headless.h"
#include "tests/support/case_names.h"

namespace {

// A window size in pixels, then the expected screen size in design units and the left and top
// edges of the 720 x 1280 design area within it. The y axis points up, so designTop is the larger
// y.
struct Resolution_Case {
  float frameW, frameH;
  float width, height, designLeft, designTop;
};

class ResolutionTest : public ::testing::TestWithParam<Resolution_Case> {};

// One side keeps its design length and the other grows to the frame's shape, with the surplus
// split evenly. For 1080 x 2340 the width stays 720 and the height is 720 * 2340 / 1080 = 1560;
// half of the 280 left over lies below the design area, so its top is at 1280 + 140 = 1420.
TEST_P(ResolutionTest, DesignSizeKeepsTheFrameShapeAndHoldsTheDesignArea) {
  const Resolution_Case& c = GetParam();
  Headless_Engine engine(0, 0);
  engine.director().setFrameSize(c.frameW, c.frameH);
  Calculation_Resolution(&engine.director());
  EXPECT_NEAR(G.Screen_Width, c.width, 0.01);
  EXPECT_NEAR(G.Screen_Height, c.height, 0.01);
  EXPECT_NEAR(G.Screen_Center_X, c.width / 2, 0.01);
  EXPECT_NEAR(G.Design_Left, c.designLeft, 0.01);
  EXPECT_NEAR(G.Design_Top, c.designTop, 0.01);
  EXPECT_NEAR(G.Scale_X, c.width / 720, 1e-4);
  EXPECT_NEAR(G.Scale_Y, c.height / 1280, 1e-4);
  // The design area must fit whole; the 0.01 allows for float rounding.
  EXPECT_GE(G.Screen_Width, 720 - 0.01);
  EXPECT_GE(G.Screen_Height, 1280 - 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ResolutionTest,
    ::testing::Values(Resolution_Case{1080, 1920, 720, 1280, 0, 1280},
                      Resolution_Case{1080, 2340, 720, 1560, 0, 1420},
                      Resolution_Case{1536, 2048, 960, 1280, 120, 1280},
                      Resolution_Case{720, 1280, 720, 1280, 0, 1280},
                      Resolution_Case{360, 640, 720, 1280, 0, 1280},    // smaller than the design
                      Resolution_Case{1280, 720, 2275.56f, 1280, 777.78f, 1280},  // landscape window
                      Resolution_Case{600, 1280, 720, 1536, 0, 1408}),
    [](const ::testing::TestParamInfo<Resolution_Case>& info) {
      return Case_Name(Number_Name(info.param.frameW) + " x " + Number_Name(info.param.frameH));
    });

class TimeDeltaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both values are globals that outlive a test. A zero old time makes the next call count as
    // the first one.
    g_Tic_Time_Old = 0;
    G.Time_Reset = false;
  }
  Headless_Engine engine_{0, 0};
};

TEST_F(TimeDeltaTest, FirstCallIsZeroThenMillisecondSteps) {
  EXPECT_EQ(Get_Time_Delta(), 0.0f);
  // Time is counted in whole milliseconds: 16667 microseconds give 16 ms, hence 0.016 and not
  // 0.016667.
  engine_.clock().advanceMicros(16667);
  EXPECT_NEAR(Get_Time_Delta(), 0.016, 1e-6);
  engine_.clock().advanceMicros(250000);
  EXPECT_NEAR(Get_Time_Delta(), 0.250, 1e-6);
}

TEST_F(TimeDeltaTest, ResetAfterTheBackgroundGivesZeroHoweverLongItWasAway) {
  Get_Time_Delta();
  engine_.clock().advanceSeconds(3600);
  G.Time_Reset = true;
  EXPECT_EQ(Get_Time_Delta(), 0.0f);
  // The call uses the flag up, and the next step is measured from that call, which gives the 20 ms
  // below.
  EXPECT_FALSE(G.Time_Reset);
  engine_.clock().advanceMicros(20000);
  EXPECT_NEAR(Get_Time_Delta(), 0.020, 1e-6);
}

TEST_F(TimeDeltaTest, MillisecondCounterWrapsWithoutAJump) {
  // 2^31 ms lies about 24.8 days past some epoch second; cross it.
  int64_t wrap_ms = (int64_t{1} << 32) * 400;
  // At a multiple of 2^32 ms the low 32 bits start again from 0. The clock is set 5 ms before that
  // point and moved on by 10, so those bits go from 4294967291 to 5 and the difference must still
  // come out as 10 ms.
  engine_.clock().setMicros((wrap_ms - 5) * 1000);
  Get_Time_Delta();
  engine_.clock().advanceMicros(10000);
  EXPECT_NEAR(Get_Time_Delta(), 0.010, 1e-6);
}

// The angle runs from 0 up to 360, so a quarter turn clockwise is written as 270 and not as -90.
struct Angle_Case {
  engine::Vec2 a, b;
  float degrees;
};

class AngleTest : public ::testing::TestWithParam<Angle_Case> {};

TEST_P(AngleTest, AnticlockwiseFromAToB) {
  const Angle_Case& c = GetParam();
  // A NaN, which an arc cosine gives for an input above 1, fails this comparison too.
  EXPECT_NEAR(Vec2Angle(c.a, c.b), c.degrees, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Vectors, AngleTest,
                         ::testing::Values(Angle_Case{{1, 0}, {0, 1}, 90}, Angle_Case{{1, 0}, {0, -1}, 270},
                                           Angle_Case{{1, 0}, {1, 0}, 0}, Angle_Case{{0, 1}, {1, 0}, 270},
                                           Angle_Case{{1, 0}, {-1, 0}, 180},
                                           // Rounding may put the dot product just above 1.
                                           Angle_Case{{0.6f, 0.8f}, {0.6f, 0.8f}, 0}),
                         [](const ::testing::TestParamInfo<Angle_Case>& info) {
                           const Angle_Case& c = info.param;
                           return Case_Name("from " + Number_Name(c.a.x) + " " + Number_Name(c.a.y) + " to " +
                                            Number_Name(c.b.x) + " " + Number_Name(c.b.y));
                         });

// Reads the bytes line by line as a caller would, with a buffer of `size` chars that must also
// hold the closing zero.
std::vector<std::string> Read_Lines(const std::string& bytes, int size) {
  std::vector<std::string> lines;
  int pos = 0;
  std::vector<char> buf(static_cast<size_t>(size));
  // The guard ends the loop after 10 lines, because a reader that does not advance would otherwise
  // never finish. Inputs must stay below that.
  for (int guard = 0; pos < static_cast<int>(bytes.size()) && guard < 10; ++guard) {
    g_Get_Line(bytes.data(), static_cast<int>(bytes.size()), &pos, buf.data(), size);
    lines.emplace_back(buf.data());
  }
  return lines;
}

TEST(LineReaderTest, CrLfEndsALineAndABareLineFeedStaysInside) {
  EXPECT_EQ(Read_Lines("ab\r\ncd", 64), (std::vector<std::string>{"ab", "cd"}));
  // The closing CR LF leads to no empty last line, since the position has then reached the end.
  EXPECT_EQ(Read_Lines("ab\ncd\r\n", 64), (std::vector<std::string>{"ab\ncd"}));
}

TEST(LineReaderTest, OverlongLineIsCutAndTheRestSkipped) {
  // A buffer of 5 holds four characters and the zero, so "efgh" is dropped along with its line end
  // and reading goes on at "xy".
  EXPECT_EQ(Read_Lines("abcdefgh\r\nxy\r\n", 5), (std::vector<std::string>{"abcd", "xy"}));
}

TEST(LineReaderTest, LoneCarriageReturnStopsWithoutAdvancing) {
  std::string bytes = "ab\rcd";
  int pos = 0;
  char buf[16];
  g_Get_Line(bytes.data(), 5, &pos, buf, sizeof buf);
  EXPECT_STREQ(buf, "ab");
  // The position rests on the carriage return at index 2, so the second call finds an empty line
  // and moves no further.
  g_Get_Line(bytes.data(), 5, &pos, buf, sizeof buf);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(pos, 2);
}

TEST(BitTest, BitZeroIsTheMostSignificant) {
  EXPECT_EQ(G.Get_Bit(0x80, 0), 1);
  EXPECT_EQ(G.Get_Bit(0x01, 7), 1);
  EXPECT_EQ(G.Get_Bit(0x80, 7), 0);
  // An index outside 0-7 reads as 0, and in Set_Bit() below index 9 changes nothing.
  EXPECT_EQ(G.Get_Bit(0xFF, 8), 0);
  EXPECT_EQ(G.Get_Bit(0xFF, -1), 0);
  uint8_t b = 0x10;
  G.Set_Bit(b, 0, 0);
  EXPECT_EQ(b, 0x10);  // setting 0 never clears
  G.Set_Bit(b, 0, 1);
  G.Set_Bit(b, 7, 1);
  G.Set_Bit(b, 9, 1);
  // 0x10 was there already, bit 0 adds 0x80 and bit 7 adds 0x01.
  EXPECT_EQ(b, 0x91);
}

// Resets G before each test and gives access to the files in the engine's data directory.
class SignInFileTest : public ::testing::Test {
 protected:
  void SetUp() override { G.Reset(); }
  Headless_Engine engine_{0, 0};
  std::string path(const char* name) { return engine_.dataDir() + "/" + name; }
};

TEST_F(SignInFileTest, FirstStartCreatesTheFlagAndTheDateFileButNothingElse) {
  G.Init_Define();
  std::ifstream login(path("LogIn.txt"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(login)), {});
  // The flag is stored as four bytes, all zero for not signed in.
  EXPECT_EQ(bytes, std::string(4, '\0'));
  EXPECT_STREQ(G.Cloud_Date, "00/00/0000");
  EXPECT_FALSE(std::ifstream(path("Option.txt")).good());
  G.Google_Cloud_Date_Load();
  std::ifstream cloud(path("Cloud.txt"), std::ios::binary);
  std::string date((std::istreambuf_iterator<char>(cloud)), {});
  ASSERT_EQ(date.size(), 128u);
  EXPECT_EQ(date.substr(0, 10), "00/00/0000");
  // The text takes 10 of the 128 bytes and zeros fill the other 118.
  EXPECT_EQ(date.substr(10), std::string(118, '\0'));
}

TEST_F(SignInFileTest, StoredFlagIsReadBackAndAutoLoginFollowsIt) {
  G.Set_GooglePlay_LogIn(1);
  // Cleared in memory, so the 1 expected below can only come from the file that Init_Define()
  // reads.
  G.Play_LogIn = 0;
  G.Init_Define();
  EXPECT_EQ(G.Get_GooglePlay_LogIn(), 1);
  EXPECT_EQ(G.Get_GooglePlay_Auto_LogIn(), 0);
  G.Set_GooglePlay_Auto_LogIn(1);
  EXPECT_EQ(G.Get_GooglePlay_Auto_LogIn(), 1);
  G.Play_LogIn = 0;
  G.Set_GooglePlay_Auto_LogIn(0);
  // The stored 0 is overruled as long as Play_LogIn is 0.
  EXPECT_EQ(G.Get_GooglePlay_Auto_LogIn(), 1);  // never signed in: always try
}

TEST_F(SignInFileTest, SoundPlaysThroughTheEngineWithUnitParameters) {
  G.Sound_Play("SOUND_BUTTON.wav", false);
  // Asserted, not just expected, because the next line takes the first element.
  ASSERT_EQ(engine_.audio().played().size(), 1u);
  const auto& p = engine_.audio().played()[0];
  EXPECT_EQ(p.file, "SOUND_BUTTON.wav");
  EXPECT_FALSE(p.loop);
  EXPECT_EQ(p.pitch, 1.0f);
  EXPECT_EQ(p.pan, 0.0f);
  EXPECT_EQ(p.gain, 1.0f);
}

TEST_F(SignInFileTest, BackgroundDuringAStageShowsItsPauseAndForegroundResetsTheStep) {
  AppDelegate app;
  // An address that must not be followed: the code under test may only compare it and pass it on
  // to the hook.
  Scene_Stage* fake = reinterpret_cast<Scene_Stage*>(0x1);
  Scene_Stage* shown = nullptr;
  Set_Show_Stage_Pause([&](Scene_Stage* s) { shown = s; });
  G.Current_Stage_Scene = fake;
  engine_.audio().playBackgroundMusic("music.ogg", true);
  app.applicationDidEnterBackground();
  EXPECT_EQ(shown, fake);
  EXPECT_FALSE(engine_.director().isAnimating());
  // The music was playing, yet during a stage it is not remembered, so coming back does not start
  // it again.
  EXPECT_FALSE(G.Music_Was_Playing);
  engine_.audio().pauseBackgroundMusic();
  app.applicationWillEnterForeground();
  EXPECT_TRUE(engine_.director().isAnimating());
  EXPECT_TRUE(G.Time_Reset);
  EXPECT_FALSE(engine_.audio().isBackgroundMusicPlaying());  // the stage's pause keeps it quiet
  G.Current_Stage_Scene = nullptr;
  // The hook refers to the local `shown` and must be gone before this function ends, just as the
  // made-up stage pointer must not stay in G.
  Set_Show_Stage_Pause(nullptr);
}

TEST_F(SignInFileTest, BackgroundElsewhereRemembersAndResumesTheMusic) {
  AppDelegate app;
  engine_.audio().playBackgroundMusic("music.ogg", true);
  app.applicationDidEnterBackground();
  EXPECT_TRUE(G.Music_Was_Playing);
  // Paused by hand, so that the music playing at the end proves that it was resumed.
  engine_.audio().pauseBackgroundMusic();
  app.applicationWillEnterForeground();
  // Coming back clears the note, so a later return does not resume the music on its account.
  EXPECT_FALSE(G.Music_Was_Playing);
  EXPECT_TRUE(engine_.audio().isBackgroundMusicPlaying());
}

}  // namespace
