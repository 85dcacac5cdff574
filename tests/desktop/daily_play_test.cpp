// The daily maze through the real screens: the tower's button and card, play
// in the stage scene, the result with again and the tower but no next stage,
// and what a clear writes (the daily record, one jewel a date, nothing of the
// tower's stages).
#include <gtest/gtest.h>

#include <ctime>

#include "editor/install_editor.h"
#include "editor/model/daily_stage.h"
#include "engine/focus.h"
#include "engine/label.h"
#include "maze/autoplay.h"
#include "maze/daily_play.h"
#include "maze/model/stage_run.h"
#include "menus/install_menus.h"
#include "menus/scene_main.h"
#include "progress/daily_record.h"
#include "tests/support/stage_screen_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace screen_test;

class Daily_Play_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.sheet_loaded) << "the sprite sheet is missing: build the assets target";
    Install_Daily_Maze();
    G.Info.Set_Stage(37);
    G.Info.Set_Stage_Select(12);
    G.Info.Set_Jewel(5);
  }
  void TearDown() override {
    Stop_Daily_Play();
    Set_Daily_Stage_Maker(nullptr);
  }
  // The engine's clock at nine in the morning of `date`, local time.
  void Set_Day(const Civil_Date& date) {
    std::tm t{};
    t.tm_year = date.Year - 1900;
    t.tm_mon = date.Month - 1;
    t.tm_mday = date.Day;
    t.tm_hour = 9;
    t.tm_isdst = -1;
    h.headless.clock().setMicros(static_cast<int64_t>(std::mktime(&t)) * 1000000);
  }
  Daily_Record Record() {
    Daily_Record r;
    Load_Daily_Record(r);
    return r;
  }
  Screen_Harness h;
};

const Civil_Date kMonday{2027, 1, 4};

TEST_F(Daily_Play_Test, AClearKeepsTheDaysRecordAndPaysOneJewelADate) {
  Autoplay_Result first = Autoplay_Daily(kMonday);
  ASSERT_TRUE(first.Cleared) << Format_Autoplay_Line(first);
  EXPECT_EQ(first.Stars, 3);
  Daily_Record r = Record();
  EXPECT_EQ(r.Last_Date, 20270104);
  EXPECT_EQ(r.Best_Time, static_cast<int>(first.Clock));
  EXPECT_EQ(r.Run, 1);
  EXPECT_EQ(G.Info.Get_Jewel(), 6);
  // The tower's stages are not touched: neither the stage reached nor the selection nor a star.
  EXPECT_EQ(G.Info.Get_Stage(), 37);
  EXPECT_EQ(G.Info.Get_Stage_Select(), 1);  // the autoplay's own selection, left as it was
  EXPECT_EQ(h.Saved().Get_Jewel(), 6);
  EXPECT_EQ(h.Saved().Get_Stage(), 37);
  EXPECT_EQ(h.Saved().Get_Stage_Star(1), 0);

  ASSERT_TRUE(Autoplay_Daily(kMonday).Cleared);
  EXPECT_EQ(G.Info.Get_Jewel(), 6) << "the same date pays once";
  ASSERT_TRUE(Autoplay_Daily(Civil_Date{2027, 1, 5}).Cleared);
  EXPECT_EQ(G.Info.Get_Jewel(), 7);
  EXPECT_EQ(Record().Run, 2);
  ASSERT_TRUE(Autoplay_Daily(kMonday).Cleared);  // the clock set back a day
  EXPECT_EQ(G.Info.Get_Jewel(), 7);
  EXPECT_EQ(Record().Last_Date, 20270105);
}

TEST_F(Daily_Play_Test, TheDaysJewelKeepsALargeBalanceWithinItsCap) {
  G.Info.Set_Jewel(kJewelCap);
  ASSERT_TRUE(Autoplay_Daily(kMonday).Cleared);
  EXPECT_EQ(G.Info.Get_Jewel(), kJewelCap);
  EXPECT_EQ(Record().Last_Date, 20270104);
}

TEST_F(Daily_Play_Test, TheResultOffersAgainAndTheTowerButNoNextStage) {
  Autoplay_Result r = Autoplay_Daily(kMonday);
  ASSERT_TRUE(r.Cleared);
  // Played again from the result, and this time the result is left on screen.
  Daily_Play_Stage daily;
  std::string error;
  ASSERT_TRUE(Make_Daily_Play_Stage(kMonday, daily, error)) << error;
  Start_Daily_Play(daily);
  Scene_Stage* screen = h.Open(1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Label_Text(screen->Get_Stage_Label()), "2027-01-04\nDaily Maze");
  ASSERT_TRUE(h.Until_Play());
  for (int swipes = 0; swipes < 400 && h.stage().Get_State() != STAGE_RESULT; ++swipes) {
    const int d = Autoplay_Next_Swipe(h.stage());
    ASSERT_GE(d, 0);
    h.Swipe(d);
    h.Run_Until([&] { return h.stage().Get_State() == STAGE_RESULT || h.stage().Get_Character().Get_State() == CHARACTER_WAIT; }, 20);
  }
  ASSERT_TRUE(h.Until_Result_Buttons());
  Popup_Result* result = screen->Get_Popup_Result();
  EXPECT_TRUE(result->Get_Button(0)->isVisible());   // the tower
  EXPECT_TRUE(result->Get_Button(1)->isVisible());   // again
  EXPECT_FALSE(result->Get_Button(2)->isVisible());  // no next stage
  EXPECT_EQ(Label_Text(result->Get_Stage_Line()), "Daily Maze 2027-01-04");

  h.Tap(result->Get_Button(1));
  ASSERT_TRUE(h.Run_Until([&] { return h.Running() == "stage"; }, 5));
  EXPECT_NE(Get_Daily_Play(), nullptr) << "again plays the daily maze again";
  EXPECT_EQ(Label_Text(h.screen()->Get_Stage_Label()), "2027-01-04\nDaily Maze");
  h.screen()->Get_Popup_Pause()->Set_Visible(true);
  h.Step();
  Leave_Stage_For_Tower();
  EXPECT_EQ(Get_Daily_Play(), nullptr) << "leaving for the tower ends the daily play";
}

TEST_F(Daily_Play_Test, TheTowersButtonShowsTheDayAndPlaysIt) {
  Install_Menu_Screens();
  Set_Day(kMonday);
  Daily_Record done;
  Record_Daily_Clear(done, Civil_Date{2027, 1, 3}, 70);  // Sunday was played
  ASSERT_TRUE(Save_Daily_Record(done));
  h.director().runWithScene(Scene_Main::createScene());
  h.Step(2);
  auto* tower = dynamic_cast<Scene_Main*>(h.director().getRunningScene()->getChildren().front());
  ASSERT_NE(tower, nullptr);
  ASSERT_NE(tower->Get_Daily_Button(), nullptr);
  ASSERT_TRUE(tower->Get_Daily_Button()->isVisible());
  h.Tap(tower->Get_Daily_Button());
  h.Step();
  Popup_Daily& card = tower->Get_Popup_Daily();
  ASSERT_TRUE(card.Get_Visible());
  EXPECT_FALSE(tower->Get_Run()) << "the tower is still under the card";
  const Daily_Weekday& monday = Daily_Weekday_Plan(0);
  EXPECT_EQ(Label_Text(card.Get_Info()), "2027-01-04\nSize : " + std::to_string(monday.Cols) + " x " +
                                             std::to_string(monday.Rows) +
                                             "\nBest today : --:--\nDays in a row : 1\nLongest run : 1");
  // The back key closes the card and leaves the tower where it was.
  h.Key(engine::KeyCode::BACK);
  h.Step();
  EXPECT_FALSE(card.Get_Visible());
  EXPECT_TRUE(tower->Get_Run());

  h.Tap(tower->Get_Daily_Button());
  h.Step();
  h.Tap(card.Get_Play());
  ASSERT_TRUE(h.Run_Until([&] { return h.Running() == "stage"; }, 5));
  ASSERT_NE(Get_Daily_Play(), nullptr);
  EXPECT_EQ(Get_Daily_Play()->Date, kMonday);
  ASSERT_TRUE(h.Settle());
  ASSERT_NE(h.screen(), nullptr);
  EXPECT_EQ(Label_Text(h.screen()->Get_Stage_Label()), "2027-01-04\nDaily Maze");
  EXPECT_EQ(G.Info.Get_MAP_INFO()->Cols, monday.Cols);
}

// By keys alone: from the doors up to the top bar, along it to the calendar, Enter opens the
// card with its start button in focus, and Enter again plays the day.
TEST_F(Daily_Play_Test, TheKeysReachTheDailyMazeFromTheTower) {
  Install_Menu_Screens();
  Set_Day(kMonday);
  G.Info.Set_Stage(1);
  h.director().runWithScene(Scene_Main::createScene());
  h.Step(2);
  auto* tower = dynamic_cast<Scene_Main*>(h.director().getRunningScene()->getChildren().front());
  ASSERT_NE(tower, nullptr);
  auto focused = [&] { return h.director().getEventDispatcher().getFocusRing().focusedId(); };
  auto press = [&](engine::KeyCode k) {
    h.Key(k);
    h.Step();
  };
  press(engine::KeyCode::UP_ARROW);  // the ring shows on the newest door, the first
  press(engine::KeyCode::UP_ARROW);  // up to the top bar
  for (int i = 0; i < 3 && focused() != tower->Get_Daily_Button(); ++i) press(engine::KeyCode::LEFT_ARROW);
  ASSERT_EQ(focused(), tower->Get_Daily_Button());
  press(engine::KeyCode::ENTER);
  ASSERT_TRUE(tower->Get_Popup_Daily().Get_Visible());
  press(engine::KeyCode::DOWN_ARROW);  // the first key only shows where focus is
  EXPECT_EQ(focused(), tower->Get_Popup_Daily().Get_Play());
  press(engine::KeyCode::ENTER);
  ASSERT_TRUE(h.Run_Until([&] { return h.Running() == "stage"; }, 5));
  EXPECT_NE(Get_Daily_Play(), nullptr);
}

// The card's and the result's daily texts in all fourteen languages: each drawn with every
// glyph it needs and inside its box (the card is 680 wide, the result board 680).
TEST_F(Daily_Play_Test, TheDailyTextsFitTheirBoxesInEveryLanguage) {
  Install_Menu_Screens();
  Set_Day(kMonday);
  Daily_Record long_run;
  for (int d = 0; d < 120; ++d) Record_Daily_Clear(long_run, Date_Of_Day(Day_Number(kMonday) - 120 + d), 5999);
  ASSERT_TRUE(Save_Daily_Record(long_run));
  for (int language = 0; language < 14; ++language) {
    G.Text.Set_Country(static_cast<uint8_t>(language));
    LogCapture logs(LogCapture::Echo::Silent);
    h.director().runWithScene(Scene_Main::createScene());
    h.Step(2);
    auto* tower = dynamic_cast<Scene_Main*>(h.director().getRunningScene()->getChildren().front());
    ASSERT_NE(tower, nullptr);
    tower->Callback_Daily(nullptr);
    h.Step();
    Popup_Daily& card = tower->Get_Popup_Daily();
    ASSERT_TRUE(card.Get_Visible());
    EXPECT_LE(card.Get_Info()->getContentSize().width, 600) << "language " << language;
    EXPECT_LE(card.Get_Title()->getContentSize().width, 600) << "language " << language;
    auto line = engine::Label::createWithSystemFont(std::string(G.Text.Get_Text(70)) + " 2027-01-04", "Arial", 42);
    EXPECT_LE(line->getContentSize().width, 640) << "language " << language;
    EXPECT_EQ(logs.countContaining("U+"), 0) << "language " << language << ": a character no font has";
  }
}

TEST_F(Daily_Play_Test, AWeekOfDaysAutoplaysWithThreeStars) {
  std::vector<Civil_Date> days;
  std::string error;
  ASSERT_TRUE(Parse_Daily_Range("daily:2027-01-04+7", days, error)) << error;
  ASSERT_EQ(days.size(), 7u);
  for (const Civil_Date& day : days) {
    Autoplay_Result r = Autoplay_Daily(day);
    EXPECT_TRUE(r.Cleared) << Format_Autoplay_Line(r);
    EXPECT_EQ(r.Stars, 3) << Format_Autoplay_Line(r);
  }
  for (const char* bad : {"daily:2027-02-30", "daily:2027-01-04+0", "daily:", "day:2027-01-04", "daily:2027-01-04+x"})
    EXPECT_FALSE(Parse_Daily_Range(bad, days, error)) << bad;
}

// The daily maze played on the model alone gives the screen's own report:
// outcome, clock to the frame, stars and swipes.
TEST_F(Daily_Play_Test, AWeekOfDaysPlaysOnTheModelAsOnTheScreen) {
  std::vector<Civil_Date> days;
  std::string error;
  ASSERT_TRUE(Parse_Daily_Range("daily:2027-01-04+7", days, error)) << error;
  for (const Civil_Date& day : days) {
    const std::string screen = Format_Autoplay_Line(Autoplay_Daily(day));
    Daily_Play_Stage daily;
    ASSERT_TRUE(Make_Daily_Play_Stage(day, daily, error)) << error;
    Stage_File file;
    ASSERT_TRUE(Read_Stage_Bytes(daily.Maze, daily.Color, "daily maze", file));
    Autoplay_Result model = Run_Stage_On_Model(0, file);
    model.Daily = day;
    EXPECT_TRUE(model.Cleared) << model.Reason;
    EXPECT_EQ(Format_Autoplay_Line(model), screen);
  }
}

}  // namespace
