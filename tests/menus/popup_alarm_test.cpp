// The alarm popup's eleven types, the two-step grant told once, and the
// connecting overlay.
#include <gtest/gtest.h>

#include <string>

#include "engine/event.h"
#include "tests/menus/option_fixture.h"

namespace {

// Drives the alarm popup on top of the option screen and reads the result back from its label, its
// three buttons and the state of the screen's menu. A test first calls Open, then Show, which sets
// a type before making the popup visible, because an alarm without a type stays hidden. Taps and
// keys go through the engine, while some tests call the callback directly. The texts, the jewels
// and the save file belong to the shared G, so tests that depend on a jewel count set it
// themselves.
class Alarm_Test : public Option_Test {
 protected:
  Popup_Alarm& Alarm() { return option_->Get_Popup_Alarm(); }
  // A next of -1 means no other type follows. This Show would hide the inherited ones of the same
  // name, so the using line below brings them back as overloads.
  void Show(int type, int next = -1) {
    Alarm().Set_Type(type, next);
    Alarm().Set_Visible(true);
  }
  using Option_Test::Show;
};

// Every message in every language fills its box without leaving it: drawn at the full size
// where it fits, smaller only where it would not (620 across and 340 high on the 680 x 440 panel).
TEST_F(Alarm_Test, EveryMessageFitsItsBoxInEveryLanguage) {
  Open();
  int full_size = 0;
  for (int language = 0; language < 14; ++language) {
    G.Text.Set_Country(static_cast<uint8_t>(language));
    for (int type = 0; type < kAlarmTypeCount; ++type) {
      // An amount is used up once it has been told, so it is set again in every round.
      Alarm().Set_Gold(1000);
      Show(type);
      engine::Label* label = Alarm().Get_Label();
      // The content size is unscaled; only its product with the scale is the size on screen.
      const float w = label->getContentSize().width * label->getScale();
      const float h = label->getContentSize().height * label->getScale();
      EXPECT_LE(w, 620.5f) << "type " << type << ", language " << language;
      EXPECT_LE(h, 340.5f) << "type " << type << ", language " << language;
      // A message of the panel's width: no longer a short line in a large empty box.
      if (label->getScale() == 1.0f) ++full_size;
      // The fuller direction has to reach 0.3 of the box, so 186 wide or 102 high is enough. A
      // bare amount may be shorter.
      EXPECT_GE(std::max(w / 620.0f, h / 340.0f), type == kAlarmGold ? 0.0f : 0.3f) << "type " << type;
      Alarm().Set_Visible(false);
    }
  }
  // Without this the test would also pass if every message had been shrunk.
  EXPECT_GT(full_size, 0);
  G.Text.Set_Country(13);
}

struct Type_Case {
  int type;
  const char* buttons;  // Y yes, N no, O ok, as shown
};

class Alarm_Type_Test : public Alarm_Test, public ::testing::WithParamInterface<Type_Case> {};

TEST_P(Alarm_Type_Test, EachTypeShowsItsTextAndButtons) {
  const Type_Case& c = GetParam();
  Open();
  Show(c.type);
  ASSERT_TRUE(Alarm().Get_Visible());
  EXPECT_FALSE(Menu_Enabled());
  const int text = kAlarmTypes[c.type].Text;
  // The gold type has no text of its own but shows a number, here 0 because no amount was set.
  EXPECT_EQ(Alarm().Get_Label()->getString(), text == kAlarmGoldText ? "0" : G.Text.Get_Text(text));
  EXPECT_FALSE(Alarm().Get_Label()->getString().empty());
  // The letters are added in the fixed order Y, N, O, whatever the buttons' places on screen.
  std::string shown;
  if (Alarm().Get_Yes()->isVisible()) shown += "Y";
  if (Alarm().Get_No()->isVisible()) shown += "N";
  if (Alarm().Get_Ok()->isVisible()) shown += "O";
  EXPECT_EQ(shown, c.buttons);
  // The shown button closes it and gives the screen its buttons back.
  engine::MenuItemSprite* close = Alarm().Get_Ok()->isVisible() ? Alarm().Get_Ok() : Alarm().Get_Yes();
  engine_.tap(Centre_Of(close));
  engine_.step();
  // What type 0's Yes does depends on the next type given, so it has its own tests below.
  if (c.type != 0) {
    EXPECT_FALSE(Alarm().Get_Visible());
    // After the load question's Yes only the closing is required, not that the menu is enabled
    // again.
    EXPECT_TRUE(Menu_Enabled() || c.type == kAlarmCloudLoadQuestion);
  }
}

// Only type 7 has a No and only type 10 an Ok; the lambda names the cases Type0 to Type10.
INSTANTIATE_TEST_SUITE_P(Types, Alarm_Type_Test,
                         ::testing::Values(Type_Case{0, "Y"}, Type_Case{1, "Y"}, Type_Case{2, "Y"}, Type_Case{3, "Y"},
                                           Type_Case{4, "Y"}, Type_Case{5, "Y"}, Type_Case{6, "Y"},
                                           Type_Case{7, "YN"}, Type_Case{8, "Y"}, Type_Case{9, "Y"},
                                           Type_Case{10, "O"}),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

TEST_F(Alarm_Test, TheQuestionsYesAndNoSitSideBySide) {
  Open();
  Show(kAlarmCloudLoadQuestion);
  EXPECT_LT(Alarm().Get_Yes()->getPositionX(), Alarm().Get_No()->getPositionX());
  // The popup is not hidden in between, so the No left from the question must go with the change
  // of type.
  Show(4);
  EXPECT_FALSE(Alarm().Get_No()->isVisible()) << "the next type lays its buttons out afresh";
}

// The grant was credited when its answer arrived (online/cs_grant.h): the
// popup only tells the amount, once.
TEST_F(Alarm_Test, TypeTwoShowsTheGrantedAmountOnceAndCreditsNothing) {
  G.Info.Set_Jewel(10);
  Open();
  Alarm().Set_Gold(250);
  // Yes on type 0 turns the open popup into the gold type, so it stays visible after the first
  // tap.
  Show(0, kAlarmGold);
  engine_.tap(Centre_Of(Alarm().Get_Yes()));
  engine_.step();
  ASSERT_TRUE(Alarm().Get_Visible());
  EXPECT_EQ(Alarm().Get_Type(), kAlarmGold);
  EXPECT_EQ(Alarm().Get_Label()->getString(), "250");
  // Crediting here as well would make it 260.
  EXPECT_EQ(G.Info.Get_Jewel(), 10);
  EXPECT_EQ(Read_Data_File("Game.txt"), "") << "nothing to save";

  // A second grant step without an amount shows 0.
  engine_.tap(Centre_Of(Alarm().Get_Yes()));
  engine_.step();
  Show(0, kAlarmGold);
  Alarm().Callback_Yes(nullptr);
  EXPECT_EQ(Alarm().Get_Label()->getString(), "0");
  EXPECT_EQ(G.Info.Get_Jewel(), 10);
}

TEST_F(Alarm_Test, TypeZerosYesOpensTypeOneOrNothingElse) {
  Open();
  Show(0, 1);
  Alarm().Callback_Yes(nullptr);
  EXPECT_TRUE(Alarm().Get_Visible());
  EXPECT_EQ(Alarm().Get_Type(), 1);
  Alarm().Callback_Yes(nullptr);
  Show(0, -1);
  Alarm().Callback_Yes(nullptr);
  EXPECT_FALSE(Alarm().Get_Visible());
  EXPECT_TRUE(Menu_Enabled());
}

TEST_F(Alarm_Test, TheBackKeyOnAWaitingGrantGoesOnToTheGrant) {
  G.Info.Set_Jewel(1);
  Open();
  Alarm().Set_Gold(30);
  Show(0, kAlarmGold);
  // On type 0 the key acts as Yes and moves on to the amount; the second press closes that.
  engine_.key(engine::KeyCode::BACK);
  EXPECT_EQ(Alarm().Get_Type(), kAlarmGold);
  EXPECT_EQ(Alarm().Get_Label()->getString(), "30");
  engine_.key(engine::KeyCode::BACK);
  EXPECT_FALSE(Alarm().Get_Visible());
  EXPECT_EQ(made_["Tower"], 0) << "the key closed the popups, it did not leave";
}

TEST_F(Alarm_Test, TheBackKeyAnswersTheLoadQuestionWithNo) {
  Open();
  Show(kAlarmCloudLoadQuestion);
  engine_.key(engine::KeyCode::BACK);
  EXPECT_FALSE(Alarm().Get_Visible());
  // A Yes would have reached the host as this call, so its absence shows that the key meant No.
  EXPECT_FALSE(host_->Called("cloudload"));
}

TEST_F(Alarm_Test, AnAlarmWithoutATypeCannotBeShown) {
  Open();
  Alarm().Set_Visible(true);
  EXPECT_FALSE(Alarm().Get_Visible());
  // Not even the panel is built before a type is set.
  EXPECT_EQ(Alarm().Get_Panel(), nullptr);
  EXPECT_TRUE(Menu_Enabled());
}

TEST_F(Alarm_Test, AnUnknownTypeIsLoggedAndChangesNothing) {
  Open();
  Show(4);
  // These are the nearest values outside the valid range 0 to kAlarmTypeCount - 1, one on each
  // side.
  Alarm().Set_Type(kAlarmTypeCount, -1);
  Alarm().Set_Type(-1, -1);
  EXPECT_EQ(Alarm().Get_Type(), 4);
  EXPECT_EQ(Alarm().Get_Label()->getString(), G.Text.Get_Text(121));
}

TEST_F(Alarm_Test, TheOverlayHiddenBeforeItWasShownLeavesTheMenuAlone) {
  Open();
  // The menu is switched off first, so that a hide which wrongly gives it back would be noticed.
  option_->Set_Run(false);
  option_->Get_Util_Alarm_Connect()->Set_Visible(false);
  EXPECT_FALSE(Menu_Enabled());
  EXPECT_EQ(option_->Get_Util_Alarm_Connect()->Get_Overlay(), nullptr);
}

TEST_F(Alarm_Test, AnAlarmLiesAboveTheOverlay) {
  Open();
  option_->Get_Util_Alarm_Connect()->Set_Visible(true);
  Show(5);
  // A higher local z-order is drawn later, and so on top.
  EXPECT_GT(Alarm().Get_Panel()->getLocalZOrder(), option_->Get_Util_Alarm_Connect()->Get_Overlay()->getLocalZOrder());
  engine_.tap(Centre_Of(Alarm().Get_Yes()));
  EXPECT_FALSE(Alarm().Get_Visible()) << "the alarm's button takes the touch through the overlay";
}

}  // namespace
