// A stage played from the keyboard or a pad: the arrows run the character, never a
// focus ring over the heads-up buttons; the popups take focus with the sensible
// button first; a window losing the keyboard pauses only a stage in play; a key pressed
// while the character runs is taken when it stops.
#include <gtest/gtest.h>

#include "app/launch.h"
#include "engine/focus.h"
#include "tests/support/stage_screen_fixture.h"

namespace {

using namespace screen_test;

class StageKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.sheet_loaded) << "the sprite sheet is missing: build the assets target";
    h.Write(1, Corridor(60));
    ASSERT_NE(h.Open(1), nullptr);
    ASSERT_TRUE(h.Until_Play()) << "stage 1 never reached play";
  }
  engine::FocusRing& Ring() { return h.director().getEventDispatcher().getFocusRing(); }
  Screen_Harness h;
};

TEST_F(StageKeysTest, InPlayTheArrowKeyRunsTheCharacterAndShowsNoRing) {
  h.Key(engine::KeyCode::RIGHT_ARROW);
  EXPECT_FALSE(Ring().isShown());
  EXPECT_TRUE(h.Until_Result_Buttons());
}

TEST_F(StageKeysTest, ThePauseKeysFocusStartsOnContinueAndEnterGoesBackToPlay) {
  h.Key(engine::KeyCode::P);
  Popup_Pause* pause = h.screen()->Get_Popup_Pause();
  ASSERT_TRUE(pause->Get_Visible());
  h.Key(engine::KeyCode::ENTER);
  h.Step();
  EXPECT_EQ(Ring().focusedId(), pause->Get_Button(3));
  EXPECT_TRUE(pause->Get_Visible());
  h.Key(engine::KeyCode::ENTER);
  h.Run(0.5);
  EXPECT_FALSE(pause->Get_Visible());
  EXPECT_EQ(h.stage().Get_State(), STAGE_PLAY);
}

TEST_F(StageKeysTest, TheResultsFocusStartsOnContinue) {
  ASSERT_TRUE(h.Clear_Corridor());
  h.Key(engine::KeyCode::DOWN_ARROW);
  h.Step();
  EXPECT_EQ(Ring().focusedId(), h.screen()->Get_Popup_Result()->Get_Button(2));
}

TEST_F(StageKeysTest, LosingTheKeyboardPausesAStageInPlayOnly) {
  AppDelegate app;
  app.applicationDidLoseFocus();
  EXPECT_TRUE(h.screen()->Get_Popup_Pause()->Get_Visible());
  h.Key(engine::KeyCode::BACK);
  h.Run(0.5);
  ASSERT_FALSE(h.screen()->Get_Popup_Pause()->Get_Visible());

  ASSERT_TRUE(h.Clear_Corridor());
  app.applicationDidLoseFocus();
  EXPECT_FALSE(h.screen()->Get_Popup_Pause()->Get_Visible());
}

// From the entrance (cell 4) a corridor runs right to a crossing at cell 7, with an
// arm up to the escape at cell 3 and one down to the dead end at cell 11.
const std::vector<std::string> kTee = {
    "#########",
    "#######.#",
    "#######.#",
    "#.......#",
    "#######.#",
    "#######.#",
    "#########",
};

struct Key_Run_Case {
  const char* name;
  std::vector<engine::KeyCode> later;  // each 0.05 s after the one before
  bool escapes;
  int waits_at;  // when it does not escape
};

class StageKeyRunTest : public ::testing::TestWithParam<Key_Run_Case> {};

// A player who presses the next way before the run has ended does not lose it.
TEST_P(StageKeyRunTest, AKeyPressedWhileTheCharacterRunsIsTakenWhenItStops) {
  const Key_Run_Case& c = GetParam();
  Screen_Harness h;
  ASSERT_TRUE(h.sheet_loaded) << "the sprite sheet is missing: build the assets target";
  h.Write(1, Art_Stage(kTee, {{OBJECT_ENTRANCE, 4}, {OBJECT_ESCAPE, 3}}));
  ASSERT_NE(h.Open(1), nullptr);
  ASSERT_TRUE(h.Until_Play());
  h.Key(engine::KeyCode::RIGHT_ARROW);
  for (engine::KeyCode key : c.later) {
    h.Run(0.05);
    ASSERT_EQ(h.stage().Get_Character().Get_State(), CHARACTER_WALK);
    h.Key(key);
  }
  EXPECT_EQ(h.Until_Result_Buttons(), c.escapes);
  if (!c.escapes) {
    EXPECT_EQ(h.stage().Get_Character().Get_Block_Index(), c.waits_at);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StageKeyRunTest,
    ::testing::Values(Key_Run_Case{"UpLeadsOnToTheEscape", {engine::KeyCode::UP_ARROW}, true, 0},
                      Key_Run_Case{"TheLaterOfTwoWins", {engine::KeyCode::UP_ARROW, engine::KeyCode::DOWN_ARROW}, false, 11},
                      Key_Run_Case{"OneIntoAWallIsDropped", {engine::KeyCode::RIGHT_ARROW}, false, 7}),
    [](const ::testing::TestParamInfo<Key_Run_Case>& info) { return std::string(info.param.name); });

}  // namespace
