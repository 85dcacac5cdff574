// The language popup: a tap on a slot chooses its language at once and for the
// next start; a drag or a release off the slot chooses nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event.h"
#include "tests/menus/option_fixture.h"

namespace {

// Follows a choice of language from the finger on a slot to the option kept in G, the titles on
// screen and the bytes in Option.txt. Open_Popup opens the option screen, presses its language
// button and waits out the slide, after which Slot_Centre gives points to touch and Checked tells
// which slot is marked. Tests where nothing may be chosen rely on starting in English with no
// option file written, so either one changing gives a wrong choice away.
constexpr int kKorean = 0;
constexpr int kGerman = 5;

class Language_Test : public Option_Test {
 protected:
  Popup_Language& Popup() { return option_->Get_Popup_Language(); }
  void Open_Popup() {
    Open();
    Press(Option_Button::Language);
    engine_.run(0.3);  // the slide in
  }
  // The position is read at the moment of the call, so a point taken earlier is stale once the
  // panel has moved.
  engine::Vec2 Slot_Centre(int i) { return Centre_Of(Popup().Get_Slot(i).Button); }
  bool Checked(int i) { return Popup().Get_Slot(i).Check->getSpriteFrame() == Frame("img_check_in.png"); }
};

TEST_F(Language_Test, ATapChoosesTheLanguageAtOnceAndForTheNextStart) {
  // Kept as a copy, because text 107 follows the language and will read differently after the tap.
  const std::string english_title = G.Text.Get_Text(107);
  Open_Popup();
  ASSERT_TRUE(Popup().Get_Visible());
  EXPECT_FALSE(Menu_Enabled());
  EXPECT_TRUE(Checked(kEnglish));
  engine_.tap(Slot_Centre(kGerman));
  engine_.step();
  EXPECT_EQ(G.Option.Get_Language(), kGerman);
  // The length is passed because the literal holds zero bytes, at which it would otherwise end.
  // The first byte is the language, 5.
  EXPECT_EQ(Read_Data_File("Option.txt"), std::string("\5\0\0\0\1", 5));
  EXPECT_NE(option_->Get_Title()->getString(), english_title);
  EXPECT_EQ(option_->Get_Title()->getString(), G.Text.Get_Text(107));
  // Each language's name stands at text 9 plus its number, so German is text 14.
  EXPECT_EQ(Popup().Get_Title()->getString(), G.Text.Get_Text(9 + kGerman));
  for (int i = 0; i < kLanguageCount; ++i) EXPECT_EQ(Checked(i), i == kGerman) << "slot " << i;

  // The next start reads the choice back.
  G.Reset();
  // After the reset the choice can only come back from the file.
  G.Init_Define();
  EXPECT_EQ(G.Option.Get_Language(), kGerman);
  EXPECT_EQ(std::string(G.Text.Get_Text(107)), option_->Get_Title()->getString());
}

TEST_F(Language_Test, EverySlotChoosesItsOwnLanguage) {
  const std::string english_title = G.Text.Get_Text(107);
  Open_Popup();
  for (int i = 0; i < kLanguageCount; ++i) {
    engine_.tap(Slot_Centre(i));
    engine_.run(0.2);
    EXPECT_EQ(G.Option.Get_Language(), i);
    EXPECT_FALSE(option_->Get_Title()->getString().empty()) << "language " << i;
    // English is left out because its title is the one compared against.
    if (i != kEnglish) {
      EXPECT_NE(option_->Get_Title()->getString(), english_title) << "language " << i;
    }
    EXPECT_EQ(Popup().Get_Title()->getString(), G.Text.Get_Text(9 + i));
    EXPECT_TRUE(Checked(i));
  }
}

TEST_F(Language_Test, ChoosingTheCurrentLanguageAgainStillSavesIt) {
  Open_Popup();
  // With no file beforehand, the one found later must come from this tap, even though the language
  // stays the same.
  ASSERT_EQ(Read_Data_File("Option.txt"), "");
  engine_.tap(Slot_Centre(kEnglish));
  engine_.step();
  // The escape is octal, so the first byte is 13.
  EXPECT_EQ(Read_Data_File("Option.txt"), std::string("\15\0\0\0\1", 5));
}

// A press on a slot, a path of moves, and where the finger lifts, as offsets from the slot's centre.
struct Touch_Case {
  const char* name;
  std::vector<engine::Vec2> moves;
  engine::Vec2 release;
  bool chooses;
};

class Language_Touch_Test : public Language_Test, public ::testing::WithParamInterface<Touch_Case> {};

TEST_P(Language_Touch_Test, OnlyATapOnThePressedSlotChooses) {
  const Touch_Case& c = GetParam();
  Open_Popup();
  const engine::Vec2 at = Slot_Centre(kKorean);
  Events().touchBegan(0, at);
  // The slot is remembered at the press, before it is known whether the touch will count as a tap.
  EXPECT_EQ(Popup().Get_Select_Index(), kKorean);
  for (const engine::Vec2& m : c.moves) Events().touchMoved(0, at + m);
  Events().touchEnded(0, at + c.release);
  engine_.run(0.3);
  // When nothing is chosen the language is still English, so comparing with Korean covers both
  // outcomes.
  EXPECT_EQ(G.Option.Get_Language() == kKorean, c.chooses);
  EXPECT_FLOAT_EQ(Popup().Get_Slot(kKorean).Button->getScale(), 1.0f) << "the slot returns to its size";
}

// Travel counts from the press, not from move to move: in the wobble the finger goes more than 8
// units from {0, 4} to {2, -4}, yet stays within 4.5 of its start. Reaching 5 spoils the tap for
// good, even if the finger comes back.
INSTANTIATE_TEST_SUITE_P(
    Touches, Language_Touch_Test,
    ::testing::Values(Touch_Case{"PlainTap", {}, {0, 0}, true},
                      Touch_Case{"WobbleUnderFiveUnits", {{0, 4}, {2, -4}}, {0, 4}, true},
                      Touch_Case{"WanderFiveUnitsAndBack", {{0, 5}, {0, 0}}, {0, 0}, false},
                      Touch_Case{"DragOffTheSlot", {{0, 60}, {0, 120}}, {0, 120}, false},
                      Touch_Case{"SlideSidewaysOffTheSlot", {{100, 0}, {200, 0}}, {200, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Language_Test, TouchesWhileTheListIsClosedChangeNothing) {
  Open_Popup();
  const engine::Vec2 slot = Slot_Centre(kKorean);
  engine_.tap(Centre_Of(Popup().Get_Close_Menu()->getChildren().front()));
  engine_.run(0.3);
  ASSERT_FALSE(Popup().Get_Visible());
  EXPECT_TRUE(Menu_Enabled());
  // Forgets the sounds of opening and closing, so the count below covers only the two direct
  // calls.
  engine_.audio().clear();
  // Called directly, past the event dispatch, so the popup itself has to refuse a touch while
  // closed.
  Popup().Touch_Down(slot);
  Popup().Touch_Up(slot);
  engine_.step();
  EXPECT_EQ(G.Option.Get_Language(), kEnglish) << "untouched";
  EXPECT_EQ(Read_Data_File("Option.txt"), "");
  EXPECT_EQ(engine_.audio().count("SOUND_BUTTON.wav"), 0);
}

TEST_F(Language_Test, ItReopensWithTheSameSlotsFromTheRight) {
  Open_Popup();
  engine_.tap(Centre_Of(Popup().Get_Close_Menu()->getChildren().front()));
  engine_.run(0.3);
  Press(Option_Button::Language);
  // Has to be read before more frames run, since the slide soon brings the panel to the centre.
  EXPECT_GT(Popup().Get_Panel()->getPositionX(), G.Screen_Width) << "it starts beyond the right edge";
  engine_.run(0.3);
  EXPECT_FLOAT_EQ(Popup().Get_Panel()->getPositionX(), G.Screen_Center_X);
  EXPECT_TRUE(Checked(kEnglish));
}

// Once the close button is pressed the list is on its way out: a tap on a slot as it slides
// past, or the release of a press made before the close, chooses nothing.
TEST_F(Language_Test, TheListTakesNoTapWhileItSlidesOut) {
  Open_Popup();
  const engine::Vec2 pressed = Slot_Centre(kKorean);
  Events().touchBegan(0, pressed);
  Popup().Callback_Close(nullptr);
  engine_.step();
  Events().touchEnded(0, pressed);
  engine_.step();
  // If the list were already gone, the next tap would hit nothing and prove nothing.
  ASSERT_TRUE(Popup().Get_Visible()) << "still sliding out";
  // The centre is read afresh here, as the slot has moved since the close.
  engine_.tap(Slot_Centre(kGerman));
  engine_.step();
  EXPECT_EQ(G.Option.Get_Language(), kEnglish);
  EXPECT_EQ(Read_Data_File("Option.txt"), "");
  engine_.run(0.3);
  EXPECT_FALSE(Popup().Get_Visible());
  EXPECT_FLOAT_EQ(Popup().Get_Slot(kKorean).Button->getScale(), 1.0f) << "the pressed slot returns to its size";
  EXPECT_TRUE(Menu_Enabled());
}

}  // namespace
