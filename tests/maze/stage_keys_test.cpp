// A stage played from the keyboard or a pad: the arrows run the character, never a
// focus ring over the heads-up buttons; the popups take focus with the sensible
// button first; a window losing the keyboard pauses only a stage in play.
#include <gtest/gtest.h>

#include "app/launch.h"
#include "engine/focus.h"
#include "tests/maze/screen_fixture.h"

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

}  // namespace
