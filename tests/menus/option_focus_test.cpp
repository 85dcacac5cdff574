// The option screen and its language list from the keyboard: the arrows walk the
// buttons and the fourteen slots, Enter chooses, as taps do.
#include <gtest/gtest.h>

#include "engine/event.h"
#include "engine/focus.h"
#include "tests/menus/option_fixture.h"

namespace {

class OptionFocusTest : public Option_Test {
 protected:
  void Press_Key(engine::KeyCode key) {
    Events().keyPressed(key);
    Events().keyReleased(key);
    engine_.step();
  }
  const void* Focused() { return Events().getFocusRing().focusedId(); }
};

TEST_F(OptionFocusTest, EnterOnTheSoundButtonSwitchesTheSoundOff) {
  G.Option.Set_Volume(1);
  Open();
  Press_Key(engine::KeyCode::DOWN_ARROW);  // shows the ring
  ASSERT_NE(Focused(), nullptr);
  // Walk to the sound button, whichever button focus started on.
  for (int i = 0; i < 6 && Focused() != option_->Get_Button(Option_Button::Sound); ++i)
    Press_Key(engine::KeyCode::UP_ARROW);
  for (int i = 0; i < 6 && Focused() != option_->Get_Button(Option_Button::Sound); ++i)
    Press_Key(engine::KeyCode::LEFT_ARROW);
  ASSERT_EQ(Focused(), option_->Get_Button(Option_Button::Sound));
  Press_Key(engine::KeyCode::ENTER);
  EXPECT_EQ(G.Option.Get_Volume(), 0);
}

TEST_F(OptionFocusTest, TheLanguageListStartsOnTheLanguageInUseAndEnterChoosesAnother) {
  Open();
  Press(Option_Button::Language);
  engine_.run(0.5);  // slid in
  Popup_Language& list = option_->Get_Popup_Language();
  ASSERT_TRUE(list.Get_Visible());
  Press_Key(engine::KeyCode::DOWN_ARROW);
  EXPECT_EQ(Focused(), &list.Get_Slot(kEnglish));
  // English is the last slot, in the right column; up is Simplified Chinese (11), left of it Vietnamese (10).
  Press_Key(engine::KeyCode::UP_ARROW);
  Press_Key(engine::KeyCode::LEFT_ARROW);
  ASSERT_EQ(Focused(), &list.Get_Slot(10));
  Press_Key(engine::KeyCode::ENTER);
  EXPECT_EQ(G.Option.Get_Language(), 10);
  EXPECT_TRUE(list.Get_Visible());
}

}  // namespace
