// The terms screen: ticking the two boxes, "Terms.txt", and where it leads.
#include <gtest/gtest.h>

#include <vector>

#include "app/scene_term.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/transition.h"
#include "menus/scene_daily_bonus.h"
#include "tests/support/start_screen_fixture.h"
#include "tests/support/case_names.h"

namespace {

// Opens the terms screen in the headless engine, presses agree buttons in a given order and checks
// the boxes, the stored file and the scene that follows. Tap_Agree turns a button's position into
// a screen tap, and each test runs a frame after starting the scene before it looks up the layer
// with Running. As soon as both boxes are ticked, the screen stores 2 in "Terms.txt" and leaves by
// itself, so there is no confirm step to press. Where it leads depends on "Bonus.txt": the daily
// bonus if today is not stored there, otherwise the tower.
struct Tick_Case {
  std::vector<int> taps;  // boxes whose agree button is pressed, in order
  bool use_agreed, person_agreed;
};

class TermsTickTest : public Start_Screen_Test, public ::testing::WithParamInterface<Tick_Case> {
 protected:
  // A node's position is relative to its parent, so the parent does the conversion to the world
  // coordinates that the tap needs. The frame run afterwards separates one tap from the next.
  void Tap_Agree(Scene_Term* terms, int kind) {
    engine::MenuItemSprite* button = terms->Get_Box(kind).Get_Button();
    engine_.tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    engine_.step();
  }
  // Gives the cache's own shared frame, so a check mark can be compared with it by pointer.
  std::shared_ptr<engine::SpriteFrame> Frame(const char* name) {
    return engine_.director().getSpriteFrameCache().getSpriteFrameByName(name);
  }
};

TEST_P(TermsTickTest, EachButtonTogglesItsBoxAndOnlyBothTogetherAreRemembered) {
  const Tick_Case& c = GetParam();
  auto scene = Scene_Term::createScene();
  engine_.director().runWithScene(std::move(scene));
  engine_.step();
  Scene_Term* terms = Running<Scene_Term>();
  ASSERT_NE(terms, nullptr);
  // Needed before the height check, since a box without any text would satisfy 0 = 28 x 0. With 10
  // lines the height would be 280.
  EXPECT_GT(terms->Get_Box(0).Get_Line_Count(), 0);
  EXPECT_FLOAT_EQ(terms->Get_Box(0).Get_Height(), 28.0f * terms->Get_Box(0).Get_Line_Count());

  for (int kind : c.taps) Tap_Agree(terms, kind);
  bool both = c.use_agreed && c.person_agreed;
  // Unticking clicks too, so the count is that of all taps and not of the boxes left ticked.
  EXPECT_EQ(engine_.audio().count("SOUND_BUTTON.wav"), static_cast<int>(c.taps.size()));
  // Read_Data_File gives an empty string for a file that does not exist, which is the expected
  // result until both boxes are agreed.
  EXPECT_EQ(Read_Data_File("Terms.txt"), both ? Le32(2) : std::string());
  if (both) {
    // A fade to the daily bonus: a first start has no "Bonus.txt" yet.
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(engine_.director().getRunningScene()), nullptr);
    // While the fade runs, the transition itself is the running scene; the bonus layer can be
    // found only after it has ended.
    engine_.run(0.4);
    EXPECT_NE(Running<Scene_Daily_Bonus>(), nullptr);
    // The checks below read the boxes of a terms screen that is still running, which holds only if
    // it was not left.
    return;
  }
  EXPECT_EQ(Running<Scene_Term>(), terms);
  EXPECT_EQ(terms->Get_Box(0).Get_Agree(), c.use_agreed);
  EXPECT_EQ(terms->Get_Box(1).Get_Agree(), c.person_agreed);
  for (int kind : {0, 1}) {
    const char* mark = terms->Get_Box(kind).Get_Agree() ? "img_check_in.png" : "img_check_out.png";
    EXPECT_EQ(terms->Get_Box(kind).Get_Check_Mark()->getSpriteFrame(), Frame(mark)) << "box " << kind;
  }
}

// An even number of taps on a box leaves it unticked: {0, 0, 1} ends with only the second box
// agreed. In {1, 1, 0, 1} the second box goes on, off and on again, so the pair is complete only
// at the last tap.
INSTANTIATE_TEST_SUITE_P(Taps, TermsTickTest,
                         ::testing::Values(Tick_Case{{}, false, false}, Tick_Case{{0}, true, false},
                                           Tick_Case{{1}, false, true}, Tick_Case{{0, 0}, false, false},
                                           Tick_Case{{0, 0, 1}, false, true}, Tick_Case{{0, 1}, true, true},
                                           Tick_Case{{1, 1, 0, 1}, true, true}),
                         [](const ::testing::TestParamInfo<Tick_Case>& info) {
                           std::string name = "taps";
                           for (int box : info.param.taps) name += box == 0 ? " use" : " person";
                           return Case_Name(info.param.taps.empty() ? "no taps" : name);
                         });

// Today's date is stored before the screen starts, so the bonus counts as taken and is passed
// over. The tower's factory must run exactly once, even though two taps lead up to it.
TEST_F(Start_Screen_Test, AgreedTermsOnADayAlreadyPaidLeadToTheTower) {
  Write_Data_File("Bonus.txt", Bonus_Bytes_For_Today());
  engine_.director().runWithScene(Scene_Term::createScene());
  engine_.step();
  Scene_Term* terms = Running<Scene_Term>();
  ASSERT_NE(terms, nullptr);
  for (int kind : {0, 1}) {
    engine::MenuItemSprite* button = terms->Get_Box(kind).Get_Button();
    engine_.tap(button->getParent()->convertToWorldSpace(button->getPosition()));
  }
  engine_.run(0.5);
  EXPECT_TRUE(Tower_Running());
  EXPECT_EQ(towers_, 1);
  EXPECT_EQ(Read_Data_File("Terms.txt"), Le32(2));
}

}  // namespace
