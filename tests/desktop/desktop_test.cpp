// The desktop program's flags and scripts.
#include <gtest/gtest.h>

#include <ctime>

#include <vector>

#include "options.h"
#include "script.h"
#include "script_player.h"
#include "engine/event.h"
#include "tests/support/headless.h"
#include "tests/support/case_names.h"

namespace {

// Checks the desktop program's input handling: locale to language code, start path to program
// name, arguments to options, and script text to commands that a player runs frame by frame. The
// parsers return success or failure and fill a result and an error text, so the tests cover
// accepted input as well as the reason given for a refusal. The player tests run on a headless
// engine. One of them installs window callbacks that record what the player hands over, and
// another listens to the touches a drag produces.
struct Locale_Case {
  const char* locale;
  const char* code;
};

class LocaleTest : public ::testing::TestWithParam<Locale_Case> {};

// For Chinese, a script tag outranks the region: zh-Hant-CN gives zh-rTW and zh-Hans-HK gives
// zh-rCN. Without a script the region decides, and Hong Kong goes with Taiwan. The other cases
// drop the region, and both "C" and an empty locale fall back to English.
TEST_P(LocaleTest, DeviceLanguageCodeFromTheLocale) {
  EXPECT_EQ(Language_From_Locale(GetParam().locale), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleTest,
                         ::testing::Values(Locale_Case{"ko_KR.UTF-8", "ko"}, Locale_Case{"zh_CN.UTF-8", "zh-rCN"},
                                           Locale_Case{"zh_TW", "zh-rTW"}, Locale_Case{"zh_HK.UTF-8", "zh-rTW"},
                                           Locale_Case{"id_ID.UTF-8", "in"}, Locale_Case{"fr_FR", "fr"},
                                           Locale_Case{"pt_BR.UTF-8", "pt"}, Locale_Case{"C", "en"},
                                           Locale_Case{"", "en"}, Locale_Case{"th", "th"},
                                           // As browsers report them.
                                           Locale_Case{"zh-Hant", "zh-rTW"}, Locale_Case{"zh-Hant-CN", "zh-rTW"},
                                           Locale_Case{"zh-Hans-HK", "zh-rCN"}, Locale_Case{"zh-HK", "zh-rTW"},
                                           Locale_Case{"ko-KR", "ko"}, Locale_Case{"en-US", "en"}),
                         [](const ::testing::TestParamInfo<Locale_Case>& info) {
                           // The framework needs a non-empty name for each case, so the empty
                           // locale is given one here.
                           return Case_Name(*info.param.locale ? info.param.locale : "unset");
                         });

// --version names the program as it was started: the build's "maze", the installed "maze-tower".
TEST(OptionsTest, TheProgramsNameIsTheOneItWasStartedBy) {
  EXPECT_EQ(Program_Name("/usr/games/maze-tower"), "maze-tower");
  EXPECT_EQ(Program_Name("build/maze"), "maze");
  EXPECT_EQ(Program_Name("maze-tower"), "maze-tower");
  // An empty string, a null pointer and a path ending in a slash contain no file name, so these
  // three get the fixed fallback.
  EXPECT_EQ(Program_Name(""), "maze-tower");
  EXPECT_EQ(Program_Name(nullptr), "maze-tower");
  EXPECT_EQ(Program_Name("/odd/dir/"), "maze-tower");
}

// Puts a program name in front, where argv[0] belongs, so the tests list only the flags. The list
// is taken by value, and the insertion leaves the caller's copy alone. The const_cast only fits
// the signature: the pointers lead to string literals, which Parse_Options must not write to.
bool Parse(std::vector<const char*> args, Desktop_Options& o, std::string& error) {
  args.insert(args.begin(), "maze");
  return Parse_Options(static_cast<int>(args.size()), const_cast<char**>(args.data()), o, error);
}

TEST(OptionsTest, ReadsEveryFlag) {
  Desktop_Options o;
  std::string error;
  // Flags with and without values are mixed on purpose of coverage: --headless is followed
  // directly by another flag and must not swallow it.
  ASSERT_TRUE(Parse({"--size", "540x960", "--headless", "--frames", "30", "--lang", "ja", "--data-dir", "/tmp/d",
                     "--screenshot", "a.png", "--script", "s.txt", "--fullscreen"},
                    o, error))
      << error;
  EXPECT_EQ(o.width, 540);
  EXPECT_EQ(o.height, 960);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.language, "ja");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.screenshot, "a.png");
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_TRUE(o.fullscreen);
}

TEST(OptionsTest, TheEditorFlagsOpenAStageInTheEditorAndNameTheDesignersFolder) {
  Desktop_Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--editor", "--stage", "37", "--stage-dir", "/tmp/d/Maze"}, o, error)) << error;
  EXPECT_TRUE(o.editor);
  EXPECT_EQ(o.stage, 37);
  EXPECT_EQ(o.stageDir, "/tmp/d/Maze");
  // The usage text is checked along with the parsing, so a flag that disappears from the help
  // fails here.
  EXPECT_NE(std::string(Usage_Text()).find("--editor"), std::string::npos);
  EXPECT_NE(std::string(Usage_Text()).find("--stage-dir DIR"), std::string::npos);
}

TEST(OptionsTest, TheDailyFlagTakesADateOrNone) {
  Desktop_Options o;
  std::string error;
  // The date is optional, so the parser has to see that --headless is the next flag and not a
  // date. The date stays empty and headless is still set.
  ASSERT_TRUE(Parse({"--daily", "--headless"}, o, error)) << error;
  EXPECT_TRUE(o.daily);
  EXPECT_EQ(o.dailyDate, "");
  EXPECT_TRUE(o.headless);
  // A fresh object makes sure that the date seen below comes from this call.
  Desktop_Options dated;
  // 2028 is a leap year, so this day exists. The same day in 2027 is among the refused values
  // further down.
  ASSERT_TRUE(Parse({"--daily", "2028-02-29"}, dated, error)) << error;
  EXPECT_EQ(dated.dailyDate, "2028-02-29");
  EXPECT_NE(std::string(Usage_Text()).find("--daily [YYYY-MM-DD]"), std::string::npos);
}

TEST(OptionsTest, TheMonkeyTakesAnEventCountAndASeed) {
  Desktop_Options o;
  std::string error;
  // The event count is accepted only together with --headless; the list of bad arguments holds the
  // same flag without it.
  ASSERT_TRUE(Parse({"--headless", "--monkey", "250000", "--seed", "42"}, o, error)) << error;
  EXPECT_EQ(o.monkeyEvents, 250000);
  EXPECT_EQ(o.monkeySeed, 42u);
  EXPECT_NE(std::string(Usage_Text()).find("--monkey N"), std::string::npos);
}

TEST(OptionsTest, TheAutoplayTakesAReportAndAGoldenReport) {
  Desktop_Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--autoplay", "1-400", "--report", "r.txt", "--golden", "g.txt"}, o, error))
      << error;
  // The stage range is kept as the text that was typed, not split into numbers.
  EXPECT_EQ(o.autoplay, "1-400");
  EXPECT_EQ(o.report, "r.txt");
  EXPECT_EQ(o.golden, "g.txt");
  EXPECT_NE(std::string(Usage_Text()).find("--golden FILE"), std::string::npos);
}

// The simulated clock starts now unless a local time is given.
TEST(OptionsTest, TheClockFlagPinsTheHeadlessStartToALocalTime) {
  Desktop_Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--headless"}, o, error)) << error;
  // -1 means that no start time was given.
  EXPECT_EQ(o.clockSeconds, -1);
  ASSERT_TRUE(Parse({"--headless", "--clock", "2026-06-01T09:30:15"}, o, error)) << error;
  // Turning the seconds back into local time makes the test independent of the machine's time
  // zone: the count of seconds differs between zones, but the calendar fields do not. tm_year
  // counts from 1900 and tm_mon from 0, hence the additions below.
  const std::time_t at = static_cast<std::time_t>(o.clockSeconds);
  std::tm t{};
  localtime_r(&at, &t);
  EXPECT_EQ(t.tm_year + 1900, 2026);
  EXPECT_EQ(t.tm_mon + 1, 6);
  EXPECT_EQ(t.tm_mday, 1);
  EXPECT_EQ(t.tm_hour, 9);
  EXPECT_EQ(t.tm_min, 30);
  EXPECT_EQ(t.tm_sec, 15);
  EXPECT_NE(std::string(Usage_Text()).find("--clock TIME"), std::string::npos);
}

TEST(OptionsTest, RejectsBadValuesWithAReason) {
  // The rows cover values that are malformed or out of range, flags whose value is missing, and
  // combinations that do not go together. For example, --monkey without --headless is refused, and
  // so are --daily with --editor and --golden without --autoplay.
  const std::vector<std::vector<const char*>> bad = {
      {"--size", "540"}, {"--size", "0x0"}, {"--frames", "-3"}, {"--frames"}, {"--bogus"}, {"--size", "9x99999"},
      {"--stage-dir"}, {"--editor", "--headless", "--autoplay", "1"}, {"--monkey", "100"},
      {"--headless", "--monkey", "0"}, {"--headless", "--monkey", "10", "--seed", "x"},
      {"--headless", "--monkey", "10", "--autoplay", "1"}, {"--headless", "--monkey", "10", "--script", "s.txt"},
      {"--clock", "2026-06-01"},
      {"--clock", "2026-13-01T09:00:00"}, {"--clock", "2026-02-30T09:00:00"}, {"--clock", "2026-06-01T24:00:00"},
      {"--clock", "2026-06-01T09:00:00Z"}, {"--clock"}, {"--daily", "2027-02-29"}, {"--daily", "tomorrow"},
      {"--daily", "--editor"}, {"--daily", "--stage", "3"}, {"--headless", "--golden", "g.txt"},
      {"--headless", "--report", "r.txt"}, {"--headless", "--autoplay", "1", "--golden"}};
  for (const auto& args : bad) {
    Desktop_Options o;
    // Declared inside the loop, so a message left by an earlier row cannot satisfy the check for a
    // reason.
    std::string error;
    EXPECT_FALSE(Parse(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(ScriptTest, TheWheelTurnsSomeNotchesEitherWay) {
  std::vector<Script_Command> cmds;
  std::string error;
  // Both the sign and the fraction have to survive parsing.
  ASSERT_TRUE(Parse_Script("wheel -3\nwheel 1.5\n", cmds, error)) << error;
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].kind, Script_Command::WHEEL);
  EXPECT_FLOAT_EQ(cmds[0].wheel, -3);
  EXPECT_FLOAT_EQ(cmds[1].wheel, 1.5f);
  // The three lines have no number, a word in its place, and one number too many.
  for (const char* bad : {"wheel\n", "wheel up\n", "wheel 1 2\n"}) {
    std::vector<Script_Command> none;
    EXPECT_FALSE(Parse_Script(bad, none, error)) << bad;
  }
}

TEST(ScriptTest, ParsesCommandsAndSkipsComments) {
  std::vector<Script_Command> cmds;
  std::string error;
  ASSERT_TRUE(Parse_Script("# opening\nwait 0.5\r\ntap 360 640  # the door\n\ndrag 1 2 3 4 0.25\nkey back\nshot a.png\nquit\n",
                           cmds, error))
      << error;
  // Eight lines of text give six commands, as the comment line and the blank line add none. The
  // carriage return after the wait and the remark after the tap must not upset their commands.
  ASSERT_EQ(cmds.size(), 6u);
  EXPECT_EQ(cmds[0].kind, Script_Command::WAIT);
  EXPECT_FLOAT_EQ(cmds[0].seconds, 0.5f);
  EXPECT_EQ(cmds[1].kind, Script_Command::TAP);
  EXPECT_EQ(cmds[1].from, engine::Vec2(360, 640));
  EXPECT_EQ(cmds[1].line, 3);
  EXPECT_EQ(cmds[2].to, engine::Vec2(3, 4));
  EXPECT_EQ(cmds[3].kind, Script_Command::KEY);
  EXPECT_EQ(cmds[3].key, engine::KeyCode::BACK);
  EXPECT_EQ(cmds[4].file, "a.png");
  EXPECT_EQ(cmds[5].kind, Script_Command::QUIT);
}

TEST(ScriptTest, BadLinesNameTheirNumber) {
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"wait\n", "line 1"}, {"wait 1\ntap 3\n", "line 2"}, {"\n\nkey front\n", "line 3"},
      {"drag 1 2 3 4\n", "line 1"}, {"wait -1\n", "line 1"}, {"tap 1 2 3\n", "line 1"}, {"fly\n", "line 1"}};
  for (const auto& [text, where] : bad) {
    std::vector<Script_Command> cmds;
    std::string error;
    EXPECT_FALSE(Parse_Script(text, cmds, error)) << text;
    EXPECT_NE(error.find(where), std::string::npos) << error;
  }
}

TEST(ScriptTest, KeysByName) {
  std::vector<Script_Command> cmds;
  std::string error;
  ASSERT_TRUE(Parse_Script("key up\nkey enter\nkey pause\nkey pagedown\n", cmds, error)) << error;
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_EQ(cmds[0].key, engine::KeyCode::UP_ARROW);
  EXPECT_EQ(cmds[1].key, engine::KeyCode::ENTER);
  // The name "pause" stands for the P key.
  EXPECT_EQ(cmds[2].key, engine::KeyCode::P);
  EXPECT_EQ(cmds[3].key, engine::KeyCode::PAGE_DOWN);
}

TEST(ScriptTest, WindowCommands) {
  std::vector<Script_Command> cmds;
  std::string error;
  ASSERT_TRUE(Parse_Script("size 360 640\nkey f11\ngrab shown.png\n", cmds, error)) << error;
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].kind, Script_Command::SIZE);
  EXPECT_EQ(cmds[0].width, 360);
  EXPECT_EQ(cmds[0].height, 640);
  EXPECT_EQ(cmds[1].key, engine::KeyCode::F11);
  EXPECT_EQ(cmds[2].kind, Script_Command::GRAB);
  EXPECT_EQ(cmds[2].file, "shown.png");
  // Sizes as --size takes them.
  for (const char* bad : {"size 360\n", "size 360 640 1\n", "size 63 640\n", "size 360 16385\n", "size a b\n",
                          "grab\n", "grab a b\n"}) {
    // A width of 63 and a height of 16385 are refused, while 360 by 640 passed above.
    std::vector<Script_Command> none;
    EXPECT_FALSE(Parse_Script(bad, none, error)) << bad;
  }
}

// Headless there is no window: a size is only logged, a grab saves the frame as drawn.
TEST(ScriptPlayerTest, WithoutAWindowAGrabIsAShot) {
  Headless_Engine engine(0, 0);
  engine::Director& d = engine.director();
  d.runWithScene(engine::Scene::create());
  std::vector<Script_Command> cmds;
  std::string error;
  ASSERT_TRUE(Parse_Script("size 360 640\ngrab a.png\n", cmds, error));
  Script_Player player(cmds);
  // The size command does not use up a frame, so the first call already reaches the grab. The
  // returned name is the file in which the caller is to save the frame.
  EXPECT_EQ(player.Before_Frame(d), "a.png");
}

// In a window the keys go through the window's own handling (F11 among them), and the window does the rest.
TEST(ScriptPlayerTest, InAWindowTheWindowTakesKeysSizesAndGrabs) {
  Headless_Engine engine(0, 0);
  engine::Director& d = engine.director();
  d.runWithScene(engine::Scene::create());
  std::vector<Script_Command> cmds;
  std::string error;
  ASSERT_TRUE(Parse_Script("key f11\nsize 400 700\ngrab a.png\nwait 0.1\n", cmds, error));
  Script_Player player(cmds);
  std::vector<std::string> done;
  Script_Window window;
  // Keys are recorded as text so that one list can hold the order of all three kinds of call.
  window.Key = [&](engine::KeyCode key) { done.push_back(key == engine::KeyCode::F11 ? "f11" : "other key"); };
  window.Resize = [&](int w, int h) { done.push_back("size " + std::to_string(w) + "x" + std::to_string(h)); };
  window.Grab = [&](const std::string& file) { done.push_back("grab " + file); };
  // The window has to be set before the first frame, or the grab would come back as a file name,
  // as in the headless test.
  player.Set_Window(window);
  // The result is empty because the window's own callback took the grab. All three commands run in
  // this one call, in script order, and the wait comes after them.
  EXPECT_EQ(player.Before_Frame(d), "");
  EXPECT_EQ(done, (std::vector<std::string>{"f11", "size 400x700", "grab a.png"}));
}

TEST(ScriptPlayerTest, DragMovesEveryFrameAndEndsAtItsTarget) {
  Headless_Engine engine(0, 0);
  engine::Director& d = engine.director();
  d.runWithScene(engine::Scene::create());
  engine.step();
  std::vector<engine::Vec2> seen;
  auto l = engine::EventListenerTouchOneByOne::create();
  // The three handlers append to the same list, so the order of the points is the order of the
  // touch events.
  l->onTouchBegan = [&](engine::Touch* t) { seen.push_back(t->getLocation()); return true; };
  l->onTouchMoved = [&](engine::Touch* t) { seen.push_back(t->getLocation()); };
  l->onTouchEnded = [&](engine::Touch* t) { seen.push_back(t->getLocation()); };
  // The listener is moved into the scene, so l must not be used after this.
  d.getRunningScene()->addEventListener(std::move(l));
  std::vector<Script_Command> cmds;
  std::string error;
  ASSERT_TRUE(Parse_Script("drag 0 0 40 0 0.05\nwait 0.05\n", cmds, error));
  Script_Player player(cmds);
  int frames = 0;
  // The player acts before each engine step. The cap of 100 ends the loop if the script never
  // finishes, and the frame count at the end then fails.
  while (!player.Finished() && frames < 100) {
    player.Before_Frame(d);
    engine.step();
    ++frames;
  }
  // 0.05 s is 3 frames after the one it began in: two moves, then the end at the target.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.front(), engine::Vec2(0, 0));
  // A third of the way along 40 is about 13.33, the first of three equal moves. Thirds are not
  // exact in floating point, so this point is compared with a tolerance, unlike the two ends.
  EXPECT_NEAR(seen[1].x, 40.0f / 3, 1e-3);
  EXPECT_EQ(seen.back(), engine::Vec2(40, 0));
  EXPECT_EQ(frames, 4 + 3);  // the drag's frames, then the wait's
}

}  // namespace
