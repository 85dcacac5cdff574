// The option screen's reduced-motion button, and the setting kept beside the
// options so that the options file stays as every release reads it.
#include <gtest/gtest.h>

#include <string>

#include "tests/menus/option_fixture.h"

namespace {

class Option_Motion_Test : public Option_Test {};

TEST_F(Option_Motion_Test, APressTurnsReducedMotionOnAndOffShowsItBySymbolAndSavesIt) {
  Open();
  EXPECT_FALSE(G.Option.Get_Reduced_Motion());
  EXPECT_EQ(option_->Get_Motion_Icon()->getSpriteFrame(), Frame("icon_motion.png"));
  EXPECT_EQ(option_->Get_Motion_Check()->getSpriteFrame(), Frame("img_check_out.png"));
  EXPECT_EQ(option_->Get_Motion_Label()->getString(), G.Text.Get_Text(138));

  Press(Option_Button::Motion);
  EXPECT_TRUE(G.Option.Get_Reduced_Motion());
  EXPECT_EQ(option_->Get_Motion_Icon()->getSpriteFrame(), Frame("icon_motion_reduced.png"));
  EXPECT_EQ(option_->Get_Motion_Check()->getSpriteFrame(), Frame("img_check_in.png"));
  // The options file keeps its five bytes; the choice (2: reduced) stands beside it.
  EXPECT_EQ(Read_Data_File("Option.txt"), std::string("\15\0\0\0\1", 5));
  EXPECT_EQ(Read_Data_File("Comfort.txt"), std::string("\2\0\0\0", 4));
  EXPECT_EQ(Read_Data_File("Comfort.txt.bak"), std::string("\2\0\0\0", 4));
  EXPECT_EQ(engine_.audio().count("SOUND_BUTTON.wav"), 1);

  Press(Option_Button::Motion);
  EXPECT_FALSE(G.Option.Get_Reduced_Motion());
  EXPECT_EQ(option_->Get_Motion_Icon()->getSpriteFrame(), Frame("icon_motion.png"));
  EXPECT_EQ(Read_Data_File("Comfort.txt"), std::string("\1\0\0\0", 4));
}

TEST_F(Option_Motion_Test, TheButtonStandsClearOfTheOthersAndItsLabelOnScreen) {
  Open();
  const engine::Rect motion = option_->Get_Button(Option_Button::Motion)->getBoundingBox();
  for (int b = 0; b < static_cast<int>(Option_Button::Count); ++b) {
    if (b == static_cast<int>(Option_Button::Motion)) continue;
    EXPECT_FALSE(motion.intersectsRect(option_->Get_Button(static_cast<Option_Button>(b))->getBoundingBox())) << b;
  }
  const engine::Rect label = option_->Get_Motion_Label()->getBoundingBox();
  EXPECT_GE(option_->Get_Motion_Check()->getBoundingBox().getMinX(), 0);
  EXPECT_LT(label.getMaxY(), motion.getMinY());
  EXPECT_FALSE(label.intersectsRect(option_->Get_Button(Option_Button::Back)->getBoundingBox()));
  EXPECT_FALSE(label.intersectsRect(option_->Get_Version_Label()->getBoundingBox()));
}

struct Motion_Case {
  const char* name;
  const char* comfort;  // the file's bytes, or null for none
  bool device_asks;     // the device (the browser's media query) asks for less motion
  bool reduced;
};

class Option_Motion_Load_Test : public Option_Test, public ::testing::WithParamInterface<Motion_Case> {};

// An options file of an older release (no motion setting beside it) still reads; the motion
// then follows the device, as it does when the setting is damaged; a choice made wins.
TEST_P(Option_Motion_Load_Test, TheChoiceWinsElseTheDeviceDecides) {
  const Motion_Case& c = GetParam();
  Write_Data_File("Option.txt", std::string("\5\0\0\0\0", 5));
  if (c.comfort) Write_Data_File("Comfort.txt", std::string(c.comfort, 4));
  G.Option = ZK_Option();
  G.Option.Set_Device_Reduced_Motion(c.device_asks);
  G.Option.Load();
  EXPECT_EQ(G.Option.Get_Language(), 5);
  EXPECT_EQ(G.Option.Get_Volume(), 0);
  EXPECT_EQ(G.Option.Get_Reduced_Motion(), c.reduced);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Option_Motion_Load_Test,
    ::testing::Values(Motion_Case{"OlderFileFullMotion", nullptr, false, false},
                      Motion_Case{"OlderFileTheDeviceAsksLess", nullptr, true, true},
                      Motion_Case{"ChosenFullOverTheDevice", "\1\0\0\0", true, false},
                      Motion_Case{"ChosenReduced", "\2\0\0\0", false, true},
                      Motion_Case{"DamagedFollowsTheDevice", "\7\0\0\0", true, true},
                      Motion_Case{"DamagedFullMotion", "\7\0\0\0", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
