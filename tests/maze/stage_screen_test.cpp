// The stage scene end to end on the headless engine: from the scene's entry to
// the result popup, the hint, the pause popup, the back key, the ways out and
// the ad countdown, the review, the keys and the masks.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>

#include "app/launch.h"
#include "engine/camera.h"
#include "engine/layer_color.h"
#include "engine/sprite.h"
#include "progress/best_time.h"
#include "tests/support/stage_screen_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/log_capture.h"

namespace {

using namespace screen_test;

// Plays stages on a headless engine and checks what the player sees, hears and keeps. A test as a
// rule writes a maze file, opens the stage, steps frames until the opening is over, then drives it
// by taps, swipes and keys and reads the scene, the globals in G, the saved record and the
// recorded host calls. Play must come before Clear, since Clear finishes the corridor that Play
// has put in play. Popups are looked up again after a change of stage, because the new scene has
// its own.
class StageScreenTest : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so a missing sheet gives one clear
  // message instead of failures further on.
  void SetUp() override { ASSERT_TRUE(h.sheet_loaded) << "the sprite sheet is missing: build the assets target"; }

  // Opens a corridor stage and runs its opening.
  void Play(int number, int target = 60) {
    // The maze file goes first because opening the stage reads it. An ASSERT here returns from
    // this helper only; the calling test carries on with its next line.
    h.Write(number, Corridor(target));
    ASSERT_NE(h.Open(number), nullptr);
    ASSERT_TRUE(h.Until_Play()) << "stage " << number << " never reached play";
  }
  // Clears the corridor stage that is in play.
  void Clear() { ASSERT_TRUE(h.Clear_Corridor()) << "no result popup"; }

  // googletest makes a new fixture object for each test, so each has its own harness. Launch_Steps
  // lies outside it and is put back by the tests that change it.
  Screen_Harness h;
};

// ---------------------------------------------------------------------------
// Result

struct Star_Case {
  double idle;      // seconds of play before the swipe; the walk adds about 0.45 s
  int seconds;      // the clock in whole seconds at the escape
  int stars;
  const char* shown;
};

// googletest finds this overload when it prints a parameter; without it a failure would show the
// struct as raw bytes.
void PrintTo(const Star_Case& c, std::ostream* os) { *os << c.idle << " s idle"; }

class StageStarsTest : public StageScreenTest, public ::testing::WithParamInterface<Star_Case> {};

TEST_P(StageStarsTest, TheClockAtTheEscapeGivesTheStars) {
  const Star_Case c = GetParam();
  // The target is 10 s rather than the usual 60, so the star limits are reached within seconds of
  // play. With 9.9 s idle and about 0.45 s of walking the escape falls near 10.35 s, which counts
  // as 10 whole seconds and still earns three stars.
  Play(1, 10);
  h.Run(c.idle);
  Clear();
  Popup_Result* result = h.screen()->Get_Popup_Result();
  EXPECT_EQ(result->Get_Time(), c.seconds);
  EXPECT_EQ(G.Info.Get_Star_Count(), c.stars);
  EXPECT_EQ(h.Saved().Get_Stage_Star(1), c.stars);
  int shown = 0;
  // A visible star adds 1, so the sum must match the stars earned, and the star sound must have
  // played once for each.
  for (int i = 0; i < 3; ++i) shown += result->Get_Star(i)->isVisible();
  EXPECT_EQ(shown, c.stars);
  EXPECT_EQ(h.Sounds("SOUND_RESULT_STAR.wav"), c.stars);
  EXPECT_EQ(Label_Text(result->Get_Time_Label()), c.shown);
}

// Target 10 s: 3 stars up to 10, 2 up to 15, 1 above.
INSTANTIATE_TEST_SUITE_P(Clock, StageStarsTest,
                         ::testing::Values(Star_Case{8.9, 9, 3, "00:09"}, Star_Case{9.9, 10, 3, "00:10"},
                                           Star_Case{14.9, 15, 2, "00:15"}, Star_Case{15.9, 16, 1, "00:16"}),
    Printed_Case_Name());

TEST_F(StageScreenTest, AClearUnlocksAndSavesTheNextStageAndReportsToTheHost) {
  G.Info.Set_Stage(9);
  Play(9);
  EXPECT_FALSE(h.Saved_Exists());
  Clear();
  Game_Info saved = h.Saved();
  EXPECT_EQ(saved.Get_Stage(), 10);
  EXPECT_EQ(saved.Get_Stage_Select(), 10);
  EXPECT_EQ(saved.Get_Stage_Star(9), 3);
  EXPECT_EQ(h.screen()->Get_Popup_Result()->Get_Played_Stage(), 9);
  EXPECT_EQ(Label_Text(h.screen()->Get_Popup_Result()->Get_Stage_Line()), std::string(G.Text.Get_Text(28)) + " 9");
  // Stage 9 is above the first threshold (8) only; the leaderboard gets the stage reached before the clear.
  EXPECT_TRUE(h.host->Called("SendAchievementBoardID(ACH1)"));
  EXPECT_EQ(h.host->Count("SendAchievementBoardID"), 1);
  EXPECT_TRUE(h.host->Called("SendReaderBoardStage(9)"));
  EXPECT_EQ(h.Sounds("SOUND_POPUP.wav"), 1);
}

// The bar and the result read as players say it: the word, then the number.
TEST_F(StageScreenTest, TheStageIsNamedWordFirstInEveryLanguage) {
  struct Case {
    int language;
    const char* bar;
  } cases[] = {{13, "Stage 12"}, {5, "Level 12"}, {0, "스테이지 12"}, {3, "Уровень 12"}, {11, "关卡 12"}};
  for (const Case& c : cases) {
    G.Text.Set_Country(static_cast<uint8_t>(c.language));
    Play(12);
    EXPECT_EQ(Label_Text(h.screen()->Get_Stage_Label()), c.bar) << "language " << c.language;
  }
  G.Text.Set_Country(13);
}

// The pause popup's title and its two rows of buttons stand in the middle of the screen.
TEST_F(StageScreenTest, ThePausePopupIsCentredOnTheScreen) {
  Play(3);
  Popup_Pause* pause = h.screen()->Get_Popup_Pause();
  pause->Set_Visible(true);
  h.Step();
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 4; ++i) {
    engine::Node* b = pause->Get_Button(i);
    ASSERT_NE(b, nullptr);
    const engine::Vec2 at = b->getParent()->convertToWorldSpace(b->getPosition());
    low = std::min(low, at.y);
    high = std::max(high, at.y);
  }
  EXPECT_NEAR((low + high) / 2, G.Screen_Center_Y, 1.0f);
}

// Target 10 s: three stars up to 00:10, two up to 00:15; the best of the stage
// is kept in its own file and "New best!" says when a clear lowered it.
TEST_F(StageScreenTest, TheResultShowsTheTimesForThreeAndTwoStarsAndTheBestTime) {
  struct Clear_Step {
    double idle;
    const char* best_line;
  };
  const std::string best = G.Text.Get_Text(81), fell = G.Text.Get_Text(82);
  const Clear_Step steps[] = {{5, "00:05"}, {2, nullptr}, {8, "00:02"}};
  for (const Clear_Step& step : steps) {
    Play(1, 10);
    h.Run(step.idle);
    Clear();
    Popup_Result* result = h.screen()->Get_Popup_Result();
    EXPECT_EQ(Label_Text(result->Get_Target_Label()), "00:10");
    ASSERT_NE(result->Get_Two_Star_Label(), nullptr);
    EXPECT_EQ(Label_Text(result->Get_Two_Star_Label()), "00:15");
    EXPECT_LT(result->Get_Two_Star_Label()->getPositionY(), result->Get_Target_Label()->getPositionY());
    ASSERT_NE(result->Get_Best_Label(), nullptr);
    EXPECT_TRUE(result->Get_Best_Label()->isVisible());
    EXPECT_EQ(Label_Text(result->Get_Best_Label()), step.best_line ? best + " " + step.best_line : fell) << step.idle;
  }
}

TEST_F(StageScreenTest, ADamagedBestTimeFileIsNotTrustedAndTheClearIsStillSaved) {
  {
    std::ofstream damaged(g_Get_File_Path("Best.txt"), std::ios::binary);
    damaged << "not a record";
  }
  Play(1, 10);
  h.Run(3);
  {
    LogCapture log;
    Clear();
    EXPECT_TRUE(log.contains("not a best-time record"));
  }
  Popup_Result* result = h.screen()->Get_Popup_Result();
  EXPECT_EQ(Label_Text(result->Get_Best_Label()), std::string(G.Text.Get_Text(81)) + " 00:03");
  EXPECT_EQ(h.Saved().Get_Stage_Star(1), 3);
  // The clear wrote a whole record in its place.
  Best_Times back;
  EXPECT_TRUE(Load_Best_Times(back));
  EXPECT_EQ(Best_Time_Of(back, 1), 3);
}

// The case just below the stage 9 test: clearing 8 is not yet enough for the achievement, while
// the leaderboard report is still sent.
TEST_F(StageScreenTest, ClearingStageEightReportsNoAchievement) {
  Play(8);
  Clear();
  EXPECT_EQ(h.host->Count("SendAchievementBoardID"), 0);
  EXPECT_EQ(h.host->Count("SendReaderBoardStage"), 1);
}

// With a target of 1 s, three idle seconds plus the walk make about 3.45 s, so this run earns one
// star. G holds the count of this run; the file keeps the earlier three.
TEST_F(StageScreenTest, AReplayForFewerStarsKeepsTheBest) {
  G.Info.Set_Stage(5);
  G.Info.Set_Stage_Star(3, 3);
  Play(3, 1);
  h.Run(3);
  Clear();
  EXPECT_EQ(G.Info.Get_Star_Count(), 1);
  EXPECT_EQ(h.Saved().Get_Stage_Star(3), 3);
  // The stage reached does not go back either.
  EXPECT_EQ(h.Saved().Get_Stage(), 5);
}

TEST_F(StageScreenTest, TheClockStopsAtTheEscape) {
  Play(1);
  Clear();
  const float at_result = h.stage().Get_Stage_Clock();
  h.Run(3);
  EXPECT_FLOAT_EQ(h.stage().Get_Stage_Clock(), at_result);
  EXPECT_EQ(h.stage().Get_State(), STAGE_RESULT);
  EXPECT_FALSE(h.screen()->Get_Run());
}

TEST_F(StageScreenTest, AfterTheMazeIsBuiltOnlyTheBackgroundCameraDrawsTheBackground) {
  h.Write(1, Corridor());
  Scene_Stage* s = h.Open(1);
  // Equality rather than a bit test is what proves that no other camera draws it: a mask with a
  // further bit set would fail here.
  EXPECT_EQ(s->Get_Background()->getCameraMask(), kBackgroundCameraFlag);
  EXPECT_TRUE(s->Get_Run());
}

TEST_F(StageScreenTest, AStageThatCannotBeReadSaysSoAndGoesBackToTheTowerSavingNothing) {
  G.Info.Set_Stage(7);
  h.Write_Broken(7);
  h.Open(7);
  ASSERT_EQ(h.director().getMessageBox().shown().size(), 1u);
  EXPECT_NE(h.director().getMessageBox().shown()[0].message.find("7"), std::string::npos);
  EXPECT_TRUE(h.screen()->Get_Load_Failed());
  // The failure is already reported when Open returns, but the change to the tower needs another
  // frame, so the transition is looked for after this step.
  h.Step();
  EXPECT_NE(dynamic_cast<engine::TransitionFlipX*>(h.Transition()), nullptr);
  EXPECT_TRUE(h.Settle());
  EXPECT_EQ(h.Running(), "tower");
  EXPECT_FALSE(h.Saved_Exists());
  EXPECT_EQ(G.Info.Get_Stage_Select(), 7);
  EXPECT_EQ(G.Info.Get_Stage(), 7);
}

TEST_F(StageScreenTest, StageAtStartOpensThatStageInsteadOfTheFirstScreen) {
  // Launch_Steps is shared by the whole process, so it is reset before and after. The numbers just
  // outside 1 to 400 are refused and leave no first screen behind.
  Launch_Steps() = Start_Up_Steps();
  EXPECT_FALSE(Open_Stage_At_Start(0));
  EXPECT_FALSE(Open_Stage_At_Start(401));
  EXPECT_EQ(Launch_Steps().First_Screen(), nullptr);
  // The number is accepted before the maze file is written; the file has to be there by the time
  // the first screen is built.
  ASSERT_TRUE(Open_Stage_At_Start(37));
  h.Write(37, Corridor());
  h.director().runWithScene(Launch_Steps().First_Screen());
  h.Step();
  EXPECT_EQ(h.Running(), "stage");
  EXPECT_EQ(G.Info.Get_Stage_Select(), 37);
  EXPECT_TRUE(h.Until_Play());
  Launch_Steps() = Start_Up_Steps();
}

// A designer's try of stage 37 on a player's data folder: clearing it and
// buying a hint change the record in memory only, never its file.
TEST_F(StageScreenTest, AQuickTryOfAStageLeavesThePlayersRecordFileUntouched) {
  G.Info.Set_Stage(3);
  G.Info.Set_Jewel(4);
  // This save has to come before Open_Stage_At_Start, after which the record file must stay as it
  // is. It gives the comparison below known values: stage 3 and 4 jewels.
  G.Info.Save();
  const Game_Info before = h.Saved();
  Launch_Steps() = Start_Up_Steps();
  ASSERT_TRUE(Open_Stage_At_Start(37));
  h.Write(37, Corridor());
  h.director().runWithScene(Launch_Steps().First_Screen());
  h.Step();
  ASSERT_TRUE(h.Until_Play());
  h.Tap(h.screen()->Get_Hint_Button());
  // Memory and file part here: the hint takes the jewels in G from 4 to 3 and the clear moves the
  // stage to 38, while the file still holds 4 jewels and no star for stage 37.
  EXPECT_EQ(G.Info.Get_Jewel(), 3);
  ASSERT_TRUE(h.Until_Play());
  Clear();
  EXPECT_EQ(G.Info.Get_Stage(), 38);
  const Game_Info after = h.Saved();
  EXPECT_EQ(after.Get_Stage(), before.Get_Stage());
  EXPECT_EQ(after.Get_Jewel(), 4);
  EXPECT_EQ(after.Get_Stage_Select(), before.Get_Stage_Select());
  EXPECT_EQ(after.Get_Stage_Star(37), 0);
  Launch_Steps() = Start_Up_Steps();
}

// ---------------------------------------------------------------------------
// Hint

TEST_F(StageScreenTest, AHintCostsOneJewelSavedBeforeTheRouteShows) {
  G.Info.Set_Jewel(1);
  Play(1);
  EXPECT_EQ(Label_Text(h.screen()->Get_Jewel_Label()), "1");
  h.Tap(h.screen()->Get_Hint_Button());
  EXPECT_EQ(h.stage().Get_State(), STAGE_HINT);
  EXPECT_EQ(Label_Text(h.screen()->Get_Jewel_Label()), "0");
  EXPECT_EQ(h.Saved().Get_Jewel(), 0);
  // The first arrow of the route has not faded in yet.
  ASSERT_GT(h.stage().Get_Road_Total(), 0);
  EXPECT_EQ(h.stage().Get_Cell_Arrow(h.stage().Get_Road_Block(0))->getOpacity(), 0);
  EXPECT_EQ(h.Sounds("SOUND_BUTTON.wav"), 1);
  // During the hint display neither bar button does anything, not even a sound.
  h.Tap(h.screen()->Get_Pause_Button());
  h.Tap(h.screen()->Get_Hint_Button());
  EXPECT_FALSE(h.screen()->Get_Popup_Pause()->Get_Visible());
  EXPECT_EQ(h.Sounds("SOUND_BUTTON.wav"), 1);
  EXPECT_EQ(G.Info.Get_Jewel(), 0);
  EXPECT_TRUE(h.Until_Play());
}

TEST_F(StageScreenTest, WithoutJewelsTheHintOpensTheShopAndSpendsNothing) {
  Play(1);
  h.Tap(h.screen()->Get_Hint_Button());
  EXPECT_TRUE(h.screen()->Get_Popup_Shop()->Get_Visible());
  // The run flag turns false while the state stays STAGE_PLAY, so a false Get_Run alone does not
  // mean that the clock has stopped.
  EXPECT_FALSE(h.screen()->Get_Run());
  EXPECT_EQ(h.stage().Get_State(), STAGE_PLAY);
  EXPECT_EQ(G.Info.Get_Jewel(), 0);
  EXPECT_EQ(Label_Text(h.screen()->Get_Jewel_Label()), "0");
  EXPECT_FALSE(h.Saved_Exists());
  // The clock keeps running while the shop is open.
  const float before = h.stage().Get_Stage_Clock();
  h.Run(2);
  EXPECT_GT(h.stage().Get_Stage_Clock(), before + 1.9f);
}

// ---------------------------------------------------------------------------
// Pause and the back key

TEST_F(StageScreenTest, ThePausePopupStopsTheClockAndTheMusicAndContinueRestoresBoth) {
  Play(1);
  // The test starts the music itself; otherwise finding it silent under the pause would prove
  // nothing.
  h.director().getAudio().playBackgroundMusic("music.ogg", true);
  h.Tap(h.screen()->Get_Pause_Button());
  Popup_Pause* pause = h.screen()->Get_Popup_Pause();
  ASSERT_TRUE(pause->Get_Visible());
  EXPECT_FALSE(h.director().getAudio().isBackgroundMusicPlaying());
  EXPECT_FALSE(h.screen()->Get_Run());
  const float paused_at = h.stage().Get_Stage_Clock();
  h.Run(3);
  EXPECT_FLOAT_EQ(h.stage().Get_Stage_Clock(), paused_at);
  // Touches on the maze are not taken while it is up.
  h.Swipe(DIR_RIGHT);
  EXPECT_EQ(h.stage().Get_Character().Get_State(), CHARACTER_WAIT);

  // On the pause popup, button 0 is sound, 1 restart, 2 exit and 3 continue. On the result popup,
  // 0 is exit, 1 restart and 2 continue.
  h.Tap(pause->Get_Button(3));
  EXPECT_FALSE(pause->Get_Visible());
  EXPECT_TRUE(h.director().getAudio().isBackgroundMusicPlaying());
  EXPECT_TRUE(h.screen()->Get_Run());
  h.Run(1);
  EXPECT_GT(h.stage().Get_Stage_Clock(), paused_at + 0.9f);
}

TEST_F(StageScreenTest, ThePausePanelIsBuiltOnceAndTheSoundIconShowsTheStoredSetting) {
  // Sound switched off in an earlier run: the stored options say so.
  G.Option.Set_Volume(0);
  // Save writes 0, memory is then set to 1, and Load must bring the 0 back. Without this detour
  // the 0 could simply be left over in memory.
  G.Option.Save();
  G.Option.Set_Volume(1);
  G.Option.Load();
  Play(1);
  Popup_Pause* pause = h.screen()->Get_Popup_Pause();
  // The panel is built on its first showing: there is no menu before Set_Visible(true), and the
  // same pointer must come back after closing and reopening.
  EXPECT_EQ(pause->Get_Menu(), nullptr);
  pause->Set_Visible(true);
  engine::Menu* menu = pause->Get_Menu();
  ASSERT_NE(menu, nullptr);
  // Off beforehand, the icon shows "off"; one press switches sound on and shows "on".
  EXPECT_EQ(pause->Get_Sound_Icon()->getSpriteFrame(),
            h.director().getSpriteFrameCache().getSpriteFrameByName("icon_sound_off.png"));
  h.Tap(pause->Get_Button(0));
  EXPECT_EQ(G.Option.Get_Volume(), 1);
  EXPECT_EQ(pause->Get_Sound_Icon()->getSpriteFrame(), h.director().getSpriteFrameCache().getSpriteFrameByName("icon_sound.png"));
  h.Tap(pause->Get_Button(0));
  EXPECT_EQ(G.Option.Get_Volume(), 0);
  EXPECT_EQ(pause->Get_Sound_Icon()->getSpriteFrame(),
            h.director().getSpriteFrameCache().getSpriteFrameByName("icon_sound_off.png"));
  pause->Set_Visible(false);
  pause->Set_Visible(true);
  EXPECT_EQ(pause->Get_Menu(), menu);
  EXPECT_EQ(pause->Get_Sound_Icon()->getSpriteFrame(),
            h.director().getSpriteFrameCache().getSpriteFrameByName("icon_sound_off.png"));
  // Changed elsewhere while the panel was closed: the next opening shows it.
  pause->Set_Visible(false);
  G.Option.Set_Volume(1);
  pause->Set_Visible(true);
  EXPECT_EQ(pause->Get_Sound_Icon()->getSpriteFrame(),
            h.director().getSpriteFrameCache().getSpriteFrameByName("icon_sound.png"));
  G.Option.Set_Volume(0);
  // The setting was stored with each press.
  ZK_Option stored;
  // Loading into a separate object reads the file rather than G.Option, whose value was set
  // directly just above.
  stored.Load();
  EXPECT_EQ(stored.Get_Volume(), 0);
}

TEST_F(StageScreenTest, TheBackKeyClosesTheOpenPopupFirstThenPausesPlay) {
  Play(1);
  Popup_Pause* pause = h.screen()->Get_Popup_Pause();
  Popup_Shop* shop = h.screen()->Get_Popup_Shop();
  h.Key(engine::KeyCode::BACK);
  EXPECT_TRUE(pause->Get_Visible());
  h.Key(engine::KeyCode::BACK);
  EXPECT_FALSE(pause->Get_Visible());
  EXPECT_EQ(h.Sounds("SOUND_BUTTON.wav"), 2);

  h.Tap(h.screen()->Get_Hint_Button());  // no jewels: the shop
  ASSERT_TRUE(shop->Get_Visible());
  h.Key(engine::KeyCode::BACK);
  // One press is spent on closing the shop and must not pause as well. The shop needs some frames
  // to go, hence the run before it is checked, while the pause popup above was gone at once.
  EXPECT_FALSE(pause->Get_Visible());
  h.Run(0.5);
  EXPECT_FALSE(shop->Get_Visible());
  EXPECT_TRUE(h.screen()->Get_Run());

  // With the result up, the back key is its exit button: ads are on, so the ad scene.
  Clear();
  h.Key(engine::KeyCode::BACK);
  EXPECT_FALSE(pause->Get_Visible());
  h.Step();
  EXPECT_NE(dynamic_cast<engine::TransitionSlideInR*>(h.Transition()), nullptr);
  EXPECT_EQ(h.Sounds("SOUND_STAGE_SELECT.wav"), 2);  // the escape and the exit
}

TEST_F(StageScreenTest, GoingToTheBackgroundShowsThePauseAndComingBackKeepsIt) {
  Play(1);
  AppDelegate app;
  h.director().getAudio().playBackgroundMusic("music.ogg", true);
  app.applicationDidEnterBackground();
  EXPECT_TRUE(h.screen()->Get_Popup_Pause()->Get_Visible());
  // Coming back resumes neither the music nor the clock; the pause stays up until the player
  // closes it.
  app.applicationWillEnterForeground();
  const float clock = h.stage().Get_Stage_Clock();
  h.Run(2);
  EXPECT_TRUE(h.screen()->Get_Popup_Pause()->Get_Visible());
  EXPECT_FALSE(h.director().getAudio().isBackgroundMusicPlaying());
  EXPECT_FLOAT_EQ(h.stage().Get_Stage_Clock(), clock);
}

// ---------------------------------------------------------------------------
// Ways out

TEST_F(StageScreenTest, RestartAndContinueCountDownToAnAdThatReloadsTheCount) {
  // Each restart or continue from the result takes one off the countdown: 3 to 2, then 2 to 1, and
  // the third shows an ad and reloads the count. The configured 5 differs from the starting 3, so
  // a reload cannot be mistaken for a return to the start.
  G.Client_Setting.Ad_Show_Play_Count = 5;
  for (int n = 1; n <= 4; ++n) h.Write(n, Corridor());
  ASSERT_EQ(G.Ad_Countdown, 3);

  // Continue from stage 1: straight on through the restart scene to stage 2.
  Play(1);
  Clear();
  h.Tap(h.screen()->Get_Popup_Result()->Get_Button(2));
  // One step reaches the restart scene and two more the next stage, so one stage follows another
  // by way of a scene in between.
  h.Step();
  EXPECT_EQ(h.Running(), "restart");
  h.Step(2);
  EXPECT_EQ(h.Running(), "stage");
  EXPECT_EQ(G.Info.Get_Stage_Select(), 2);
  EXPECT_EQ(G.Ad_Countdown, 2);

  // Restart stage 2: straight on again, the same stage.
  ASSERT_TRUE(h.Until_Play());
  Clear();
  h.Tap(h.screen()->Get_Popup_Result()->Get_Button(1));
  h.Step(3);
  EXPECT_EQ(h.Running(), "stage");
  EXPECT_EQ(G.Info.Get_Stage_Select(), 2);
  EXPECT_EQ(G.Ad_Countdown, 1);

  // The third goes through the ad scene, and the count starts again from the configuration.
  ASSERT_TRUE(h.Until_Play());
  Clear();
  // Earlier host calls are wiped, so the ad request found below belongs to this way out.
  h.host->Clear();
  h.Tap(h.screen()->Get_Popup_Result()->Get_Button(2));
  h.Step();
  EXPECT_NE(dynamic_cast<engine::TransitionSlideInR*>(h.Transition()), nullptr);
  EXPECT_EQ(G.Ad_Countdown, 5);
  // With 1 the ad scene goes on to a stage; the exit test finds 0 here, and there the tower
  // follows.
  EXPECT_EQ(G.Ad_Next_Stage, 1);
  ASSERT_TRUE(h.Settle());
  EXPECT_EQ(h.Running(), "ad");
  EXPECT_TRUE(h.host->Called("showMediatedIntersConfig"));
  // A second passes and the ad scene is still up: it waits for the close report, which the next
  // call delivers in place of the host.
  h.Run(1);
  EXPECT_EQ(h.Running(), "ad");
  InterstitialAdClose(0);
  h.Step(2);
  EXPECT_EQ(h.Running(), "stage");
  EXPECT_EQ(G.Info.Get_Stage_Select(), 3);
  EXPECT_TRUE(h.Until_Play());
}

// The least int from the server once counted down past the end of an int: no
// ad for the rest of the run (and a fault under the sanitizers).
TEST_F(StageScreenTest, AHostileAdCountFromTheServerStillLeadsToTheNextAd) {
  G.RB.readJSON(R"({"adshowplaycount": -2147483648})");
  for (int n = 1; n <= 2; ++n) h.Write(n, Corridor());
  Play(1);
  Clear();
  h.Tap(h.screen()->Get_Popup_Result()->Get_Button(2));
  h.Step();
  EXPECT_NE(dynamic_cast<engine::TransitionSlideInR*>(h.Transition()), nullptr);
  EXPECT_EQ(G.Ad_Countdown, G.Client_Setting.Ad_Show_Play_Count);
  ASSERT_TRUE(h.Settle());
  EXPECT_EQ(h.Running(), "ad");
}

TEST_F(StageScreenTest, WithAdsOffTheCountdownNeverLeadsToAnAd) {
  G.No_Ad = 1;
  // A countdown of 1 is the value that brought up the ad in the test above, so its absence here is
  // due to No_Ad.
  G.Ad_Countdown = 1;
  for (int n = 1; n <= 2; ++n) h.Write(n, Corridor());
  Play(1);
  Clear();
  h.Tap(h.screen()->Get_Popup_Result()->Get_Button(2));
  h.Step();
  EXPECT_EQ(h.Running(), "restart");
  EXPECT_EQ(h.host->Count("showMediatedIntersConfig"), 0);
}

struct Exit_Case {
  bool from_pause;
  // Goes into G.No_Ad as it is: 1 means that ads are off.
  int no_ad;
};

void PrintTo(const Exit_Case& c, std::ostream* os) {
  *os << (c.from_pause ? "pause" : "result") << (c.no_ad ? ", ads off" : ", ads on");
}

class StageExitTest : public StageScreenTest, public ::testing::WithParamInterface<Exit_Case> {};

TEST_P(StageExitTest, ExitGoesToTheTowerThroughTheAdSceneUnlessAdsAreOff) {
  const Exit_Case c = GetParam();
  G.No_Ad = c.no_ad;
  G.Interstitial_Closed = 1;  // a report from before: it must not count
  Play(1);
  if (c.from_pause) {
    h.Tap(h.screen()->Get_Pause_Button());
    h.Tap(h.screen()->Get_Popup_Pause()->Get_Button(2));
  } else {
    Clear();
    h.Tap(h.screen()->Get_Popup_Result()->Get_Button(0));
  }
  // At least one, because the result path plays this sound at the escape and again at the exit,
  // and the pause path has no escape.
  EXPECT_GE(h.Sounds("SOUND_STAGE_SELECT.wav"), 1);
  h.Step();
  if (c.no_ad) {
    EXPECT_NE(dynamic_cast<engine::TransitionFlipX*>(h.Transition()), nullptr);
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.Running(), "tower");
    EXPECT_EQ(h.host->Count("showMediatedIntersConfig"), 0);
    return;
  }
  EXPECT_NE(dynamic_cast<engine::TransitionSlideInR*>(h.Transition()), nullptr);
  EXPECT_EQ(G.Ad_Next_Stage, 0);
  ASSERT_TRUE(h.Settle());
  EXPECT_EQ(h.Running(), "ad");
  // If the stale report set above counted, the ad scene would be left during this half second. It
  // must wait for a close that arrives after it has opened.
  h.Run(0.5);
  EXPECT_EQ(h.Running(), "ad");
  InterstitialAdClose(0);
  h.Step(2);
  EXPECT_NE(dynamic_cast<engine::TransitionFlipX*>(h.Transition()), nullptr);
  ASSERT_TRUE(h.Settle());
  EXPECT_EQ(h.Running(), "tower");
  // Leaving saves nothing beyond the result.
  EXPECT_EQ(h.Saved_Exists(), !c.from_pause);
}

INSTANTIATE_TEST_SUITE_P(Exits, StageExitTest,
                         ::testing::Values(Exit_Case{true, 0}, Exit_Case{true, 1}, Exit_Case{false, 0},
                                           Exit_Case{false, 1}),
    Printed_Case_Name());

TEST_F(StageScreenTest, RestartFromThePauseBuildsTheSameStageAgainAndSavesNothing) {
  // With ads on, the unchanged countdown of 3 below shows that a restart from the pause is not
  // counted, unlike one from the result.
  G.No_Ad = 0;
  Play(4);
  h.Run(2);
  h.Tap(h.screen()->Get_Pause_Button());
  h.Tap(h.screen()->Get_Popup_Pause()->Get_Button(1));
  h.Step();
  EXPECT_EQ(h.Running(), "restart");
  h.Step(2);
  EXPECT_EQ(h.Running(), "stage");
  EXPECT_EQ(G.Info.Get_Stage_Select(), 4);
  // The two seconds played before the pause are gone: the stage is built anew, not resumed.
  EXPECT_FLOAT_EQ(h.stage().Get_Stage_Clock(), 0);
  EXPECT_EQ(G.Ad_Countdown, 3);
  EXPECT_FALSE(h.Saved_Exists());
}

// ---------------------------------------------------------------------------
// The opening tour

// A corridor of six cells with a move exit on cell 2 that keeps the view: the
// opening tours it before play, and two swipes right clear it.
Stage_File Toured_Corridor() {
  return Art_Stage({"#############", "#...........#", "#############"},
                   {{OBJECT_ENTRANCE, 0}, {OBJECT_MOVE, 2}, {OBJECT_ESCAPE, 5}});
}

// Runs the opening to play; true when it toured the exits on the way.
bool Toured(Screen_Harness& h) {
  bool toured = false;
  h.Run_Until(
      [&] {
        toured = toured || h.stage().Get_State() == STAGE_PREVIEW;
        return h.stage().Get_State() == STAGE_PLAY && h.stage().Get_Character().Get_State() == CHARACTER_WAIT;
      },
      30);
  return toured;
}

TEST_F(StageScreenTest, TheTourShowsATapToPlayCueUntilPlayBegins) {
  h.Write(6, Toured_Corridor());
  ASSERT_NE(h.Open(6), nullptr);
  engine::Label* cue = h.screen()->Get_Tour_Cue();
  ASSERT_NE(cue, nullptr);
  EXPECT_FALSE(cue->isVisible());  // the walls come in first
  ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_PREVIEW; }, 10));
  h.Step();
  EXPECT_TRUE(cue->isVisible());
  EXPECT_EQ(Label_Text(cue), G.Text.Get_Text(80));
  ASSERT_TRUE(h.Until_Play());
  h.Step();
  EXPECT_FALSE(cue->isVisible());
}

struct Retry_Case {
  bool from_pause;
  const char* name;
};
void PrintTo(const Retry_Case& c, std::ostream* os) { *os << c.name; }

class StageRetryTest : public StageScreenTest, public ::testing::WithParamInterface<Retry_Case> {};

TEST_P(StageRetryTest, PlayingTheStageAgainSkipsTheTourButOpeningItFromTheTowerDoesNot) {
  G.No_Ad = 1;
  h.Write(6, Toured_Corridor());
  ASSERT_NE(h.Open(6), nullptr);
  EXPECT_FALSE(h.stage().Get_Retry_Opening());
  ASSERT_TRUE(Toured(h));
  if (GetParam().from_pause) {
    h.Tap(h.screen()->Get_Pause_Button());
    h.Tap(h.screen()->Get_Popup_Pause()->Get_Button(1));
  } else {
    h.Swipe(DIR_RIGHT);
    ASSERT_TRUE(h.Until_Play());
    ASSERT_TRUE(h.Clear_Corridor());
    h.Tap(h.screen()->Get_Popup_Result()->Get_Button(1));
  }
  ASSERT_TRUE(h.Run_Until([&] { return h.Running() == "restart"; }, 5));
  ASSERT_TRUE(h.Run_Until([&] { return h.Running() == "stage"; }, 5));
  EXPECT_EQ(G.Info.Get_Stage_Select(), 6);
  EXPECT_TRUE(h.stage().Get_Retry_Opening());
  EXPECT_FALSE(Toured(h));
  EXPECT_FALSE(h.screen()->Get_Tour_Cue()->isVisible());

  // The same stage chosen again on the tower is no retry: the tour comes back.
  ASSERT_NE(h.Open(6), nullptr);
  EXPECT_FALSE(h.stage().Get_Retry_Opening());
  EXPECT_TRUE(Toured(h));
}

INSTANTIATE_TEST_SUITE_P(Ways, StageRetryTest,
                         ::testing::Values(Retry_Case{true, "from_the_pause"}, Retry_Case{false, "from_the_result"}),
                         [](const ::testing::TestParamInfo<Retry_Case>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Edge cues

struct Edge_Case {
  const char* name;
  int cols, rows;      // a grid of open cells of 60 units
  engine::Vec2 view;   // the entrance's view origin
  int edges;           // bit d: the cue of direction d shows
};
void PrintTo(const Edge_Case& c, std::ostream* os) { *os << c.name; }

// Every cell open but the grid's rim: the walls do not matter to the cues.
std::vector<std::string> Open_Grid(int cols, int rows) {
  std::vector<std::string> art(static_cast<size_t>(2 * rows + 1), std::string(static_cast<size_t>(2 * cols + 1), '.'));
  for (std::string& line : art) line.front() = line.back() = '#';
  art.front() = art.back() = std::string(static_cast<size_t>(2 * cols + 1), '#');
  return art;
}

class StageEdgeTest : public StageScreenTest, public ::testing::WithParamInterface<Edge_Case> {};

TEST_P(StageEdgeTest, ACueShowsAtEachEdgeTheMazeRunsPast) {
  const Edge_Case c = GetParam();
  h.Write(7, Art_Stage(Open_Grid(c.cols, c.rows), {{OBJECT_ENTRANCE, 0, c.view}, {OBJECT_ESCAPE, c.cols * c.rows - 1}}));
  ASSERT_NE(h.Open(7), nullptr);
  for (int d = 0; d < 4; ++d) EXPECT_FALSE(h.screen()->Get_Edge_Cue(d)->isVisible()) << "before play, " << d;
  ASSERT_TRUE(h.Until_Play());
  h.Step();
  for (int d = 0; d < 4; ++d)
    EXPECT_EQ(h.screen()->Get_Edge_Cue(d)->isVisible(), (c.edges >> d & 1) != 0) << c.name << ", direction " << d;
}

// The play view is 720 x 1000 design units below the top bar; a maze is
// centred across it and its middle sits 140 units under the screen's.
INSTANTIATE_TEST_SUITE_P(
    Mazes, StageEdgeTest,
    ::testing::Values(Edge_Case{"fits", 10, 10, {}, 0},
                      Edge_Case{"wide", 20, 4, {}, 1 << DIR_LEFT | 1 << DIR_RIGHT},
                      Edge_Case{"tall", 4, 20, {}, 1 << DIR_UP | 1 << DIR_DOWN},
                      Edge_Case{"wide, the view on its right end", 20, 4, {240, 0}, 1 << DIR_LEFT},
                      Edge_Case{"large, the view in its lower left corner", 20, 20, {-240, -100},
                                1 << DIR_UP | 1 << DIR_RIGHT}),
    Printed_Case_Name());

TEST_F(StageScreenTest, TheEdgeCuesStayOutOfATurnedView) {
  h.Write(8, Art_Stage(Open_Grid(20, 4), {{OBJECT_ENTRANCE, 0}, {OBJECT_ESCAPE, 79}}, 60, 1));
  ASSERT_NE(h.Open(8), nullptr);
  ASSERT_TRUE(h.Until_Play());
  h.Step();
  for (int d = 0; d < 4; ++d) EXPECT_FALSE(h.screen()->Get_Edge_Cue(d)->isVisible()) << d;
}

TEST_F(StageScreenTest, StageFourHundredHidesContinueAndRestartPlaysItAgain) {
  G.Info.Set_Stage(400);
  Play(400);
  Clear();
  Popup_Result* result = h.screen()->Get_Popup_Result();
  EXPECT_FALSE(result->Get_Button(2)->isVisible());
  EXPECT_EQ(Label_Text(result->Get_Stage_Line()), std::string(G.Text.Get_Text(28)) + " 400");
  EXPECT_EQ(h.Saved().Get_Stage_Select(), 400);
  EXPECT_EQ(h.Saved().Get_Stage(), 400);
  h.Tap(result->Get_Button(1));
  h.Step(3);
  EXPECT_EQ(h.Running(), "stage");
  EXPECT_EQ(G.Info.Get_Stage_Select(), 400);
}

TEST_F(StageScreenTest, ContinueAfterStage399PlaysStage400) {
  h.Write(400, Corridor());
  // Marks the review as already asked. Otherwise the first press of continue, well past stage
  // fifteen, would open the review instead of going on.
  G.Info.Set_Review(1);
  G.Info.Set_Stage(399);
  Play(399);
  Clear();
  EXPECT_TRUE(h.screen()->Get_Popup_Result()->Get_Button(2)->isVisible());
  h.Tap(h.screen()->Get_Popup_Result()->Get_Button(2));
  h.Step(3);
  EXPECT_EQ(h.Running(), "stage");
  EXPECT_EQ(G.Info.Get_Stage_Select(), 400);
  EXPECT_EQ(G.Info.Get_Stage(), 400);
  EXPECT_EQ(G.Ad_Countdown, 2);
}

TEST_F(StageScreenTest, TheReviewIsAskedOnceFromStageFifteenAndSaved) {
  h.Write(16, Corridor());
  G.Info.Set_Stage(15);
  Play(15);
  Clear();
  Popup_Result* result = h.screen()->Get_Popup_Result();
  // The review holds this first continue back: the result's menu is off and two steps later the
  // same stage is still running. The asked flag is in the file as soon as the popup shows, before
  // the player has answered.
  h.Tap(result->Get_Button(2));
  Popup_Review& review = result->Get_Review();
  EXPECT_TRUE(review.Get_Visible());
  EXPECT_EQ(h.Saved().Get_Review(), 1);
  EXPECT_FALSE(result->Get_Menu()->isEnabled());
  h.Step(2);
  EXPECT_EQ(h.Running(), "stage");

  // The store page and the thank-you; then the result's buttons work again.
  h.Tap(review.Get_Menu()->getChildren().back());
  EXPECT_FALSE(review.Get_Visible());
  EXPECT_TRUE(h.host->Called("ReviewView"));
  EXPECT_TRUE(h.host->Called(std::string("MessageShow(") + G.Text.Get_Text(98) + ")"));
  EXPECT_TRUE(result->Get_Menu()->isEnabled());
  // Continue has to be pressed again, as answering the review does not carry out the press it held
  // back.
  h.Tap(result->Get_Button(2));
  h.Step(3);
  EXPECT_EQ(h.Running(), "stage");
  EXPECT_EQ(G.Info.Get_Stage_Select(), 16);

  // Stage 16: continue goes straight on.
  ASSERT_TRUE(h.Until_Play());
  Clear();
  h.Tap(h.screen()->Get_Popup_Result()->Get_Button(2));
  EXPECT_FALSE(h.screen()->Get_Popup_Result()->Get_Review().Get_Visible());
  h.Step();
  EXPECT_EQ(h.Running(), "restart");
}

// Clearing stage 14 raises the stage reached to 15, so a stage reached of 15 is not enough on its
// own to bring up the review.
TEST_F(StageScreenTest, BeforeStageFifteenNoReviewIsAsked) {
  G.Info.Set_Stage(14);
  h.Write(15, Corridor());
  Play(14);
  Clear();
  h.Tap(h.screen()->Get_Popup_Result()->Get_Button(2));
  h.Step();
  EXPECT_EQ(h.Running(), "restart");
  EXPECT_EQ(h.Saved().Get_Review(), 0);
}

// ---------------------------------------------------------------------------
// Keys

struct Key_Case {
  // Cells are numbered row by row, three to a row, so from cell 4 up is 4 - 3 = 1, down is 4 + 3 =
  // 7, left is 3 and right is 5.
  engine::KeyCode key;
  int cell;  // where the character stops from the crossing at cell 4
};

void PrintTo(const Key_Case& c, std::ostream* os) { *os << "key " << static_cast<int>(c.key) << " to cell " << c.cell; }

class StageKeyTest : public StageScreenTest, public ::testing::WithParamInterface<std::tuple<Key_Case, int>> {};

TEST_P(StageKeyTest, ADirectionKeySendsTheCharacterAsASwipeDoesInMazeDirections) {
  const Key_Case c = std::get<0>(GetParam());
  // The same key must end in the same cell for rotation 0 and 1, which is how the test pins the
  // keys to the maze's own directions.
  const int rotation = std::get<1>(GetParam());
  h.Write(1, Plus(rotation));
  h.Open(1);
  // Not during the opening.
  h.Key(c.key);
  EXPECT_NE(h.stage().Get_Character().Get_State(), CHARACTER_WALK);
  ASSERT_TRUE(h.Until_Play());
  h.Key(c.key);
  EXPECT_EQ(h.stage().Get_Character().Get_State(), CHARACTER_WALK);
  // Waits for the walk to end, so the position turned into a cell index is that of a character at
  // rest.
  ASSERT_TRUE(h.Until_Play());
  EXPECT_EQ(G.Info.Get_Block_Index(h.stage().Get_Character().Get_SPR()->getPositionX(),
                                   h.stage().Get_Character().Get_SPR()->getPositionY()),
            c.cell);
}

// Combine pairs eight keys with two rotations, which makes 16 tests.
INSTANTIATE_TEST_SUITE_P(
    Keys, StageKeyTest,
    ::testing::Combine(::testing::Values(Key_Case{engine::KeyCode::UP_ARROW, 1}, Key_Case{engine::KeyCode::W, 1},
                                         Key_Case{engine::KeyCode::DOWN_ARROW, 7}, Key_Case{engine::KeyCode::S, 7},
                                         Key_Case{engine::KeyCode::LEFT_ARROW, 3}, Key_Case{engine::KeyCode::A, 3},
                                         Key_Case{engine::KeyCode::RIGHT_ARROW, 5}, Key_Case{engine::KeyCode::D, 5}),
                       ::testing::Values(0, 1)),
    Printed_Case_Name());

TEST_F(StageScreenTest, DirectionKeysDoNothingWhileThePauseIsUp) {
  h.Write(1, Plus());
  h.Open(1);
  ASSERT_TRUE(h.Until_Play());
  h.Key(engine::KeyCode::P);
  ASSERT_TRUE(h.screen()->Get_Popup_Pause()->Get_Visible());
  // The key tests show that the crossing is open to the right, so a character that stays put is
  // held by the pause and not by a wall.
  h.Key(engine::KeyCode::RIGHT_ARROW);
  EXPECT_EQ(h.stage().Get_Character().Get_State(), CHARACTER_WAIT);
  // Neither the hint key nor a second pause key acts behind the panel.
  G.Info.Set_Jewel(3);
  // Jewels in hand make this check count: with none, the number would stay the same even if the
  // key did act.
  h.Key(engine::KeyCode::H);
  EXPECT_EQ(G.Info.Get_Jewel(), 3);
}

TEST_F(StageScreenTest, TheHintKeyBuysAHintAsTheButtonDoes) {
  G.Info.Set_Jewel(2);
  Play(1);
  h.Key(engine::KeyCode::H);
  EXPECT_EQ(h.stage().Get_State(), STAGE_HINT);
  EXPECT_EQ(h.Saved().Get_Jewel(), 1);
  EXPECT_EQ(Label_Text(h.screen()->Get_Jewel_Label()), "1");
}

// ---------------------------------------------------------------------------
// Masks

struct Mask_Case {
  int width, height;  // window pixels
  int masks;
};

void PrintTo(const Mask_Case& c, std::ostream* os) { *os << c.width << " x " << c.height; }

// Not built on StageScreenTest, whose harness is made without a size; here the window size has to
// be given when the harness is made.
class StageMaskTest : public ::testing::TestWithParam<Mask_Case> {};

// The area two rectangles share. Both sides must be positive: for rectangles apart in x and in y,
// say w = -2 and h = -3, the bare product would be a false 6.
float Overlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
  const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
  return w > 0 && h > 0 ? w * h : 0;
}

TEST_P(StageMaskTest, AreasOutsideTheDesignAreaAreCovered) {
  const Mask_Case c = GetParam();
  Screen_Harness h(c.width, c.height);
  ASSERT_TRUE(h.sheet_loaded);
  h.Write(1, Corridor());
  Scene_Stage* s = h.Open(1);
  ASSERT_EQ(s->Get_Mask_Count(), c.masks);
  const float cx = G.Screen_Center_X, cy = G.Screen_Center_Y;
  // The design area stays clear and the rest of the screen is covered.
  const engine::Rect design(cx - 360, cy - 640, 720, 1280);
  const engine::Rect screen(0, 0, G.Screen_Width, G.Screen_Height);
  float covered = 0;
  for (int i = 0; i < s->Get_Mask_Count(); ++i) {
    const engine::Rect box = s->Get_Mask(i)->getBoundingBox();
    EXPECT_LT(Overlap(box, design), 1.0f) << "mask " << i << " covers the design area";
    // Only the part of a mask that lies on the screen is added, so one running past the edge
    // cannot make up for a gap elsewhere.
    covered += Overlap(box, screen);
  }
  // For a screen of 900 x 1280 this is 1152000 - 921600 = 230400, as two strips of 90 x 1280 give.
  // With no masks the screen has to equal the design area.
  EXPECT_NEAR(covered, G.Screen_Width * G.Screen_Height - 720.0f * 1280.0f, 1.0f);
  // The bar's buttons keep their places in the design area.
  const float pause_x = s->Get_Pause_Button()->convertToWorldSpaceAR(engine::Vec2()).x;
  const float hint_x = s->Get_Hint_Button()->convertToWorldSpaceAR(engine::Vec2()).x;
  // Measured from the design area's edges, not the screen's, so on a wide window the buttons must
  // not drift outwards: 115 in from the left for pause and from the right for the hint.
  EXPECT_NEAR(pause_x - design.getMinX(), 75 + 40, 0.5f);
  EXPECT_NEAR(design.getMaxX() - hint_x, 75 + 40, 0.5f);
}

// The design area's width is 0.5625 of its height. 900 x 1280 and 1920 x 1080 are wider than that;
// 720 x 1600 and 360 x 800 are both 0.45 and so taller, the last at half the size.
INSTANTIATE_TEST_SUITE_P(Screens, StageMaskTest,
                         ::testing::Values(Mask_Case{720, 1280, 0}, Mask_Case{900, 1280, 2},
                                           Mask_Case{1920, 1080, 2}, Mask_Case{720, 1600, 2},
                                           Mask_Case{360, 800, 2}),
    Printed_Case_Name());

}  // namespace
