// Keyboard focus on the menu screens: the ring starts on the sensible target, the
// arrows walk the tower's open doors (scrolling them into view) and its buttons, and
// Enter does what a tap would.
#include <gtest/gtest.h>

#include "engine/event.h"
#include "engine/focus.h"
#include "menus/scene_exit.h"
#include "menus/scene_main.h"
#include "tests/support/menu_screen_fixture.h"

namespace {

// Sends keys and touches through Events() to the tower or exit screen, then compares the focused
// id with a door's address or checks what Enter set off. Press also releases the key and steps
// once, so its effect is settled before the next check. The ring is a child of the running scene,
// found by name. The first key moves nothing: it shows the ring where focus starts, and later keys
// walk or choose.
class FocusTest : public Menu_Test {
 protected:
  void Press(engine::KeyCode key) {
    Events().keyPressed(key);
    Events().keyReleased(key);
    engine_.step();
  }
  const void* Focused() { return Events().getFocusRing().focusedId(); }
  engine::Node* Ring() { return engine_.director().getRunningScene()->getChildByName(engine::FocusRing::kNodeName); }
};

TEST_F(FocusTest, TheTowersFirstKeyShowsTheRingOnTheNewestDoorAndEnterOpensIt) {
  G.Info.Set_Stage(6);
  Scene_Main* tower = Show(Scene_Main::create());
  engine_.step(2);
  EXPECT_EQ(Ring(), nullptr);

  Press(engine::KeyCode::DOWN_ARROW);
  EXPECT_EQ(Focused(), &tower->Get_Floor_Info(1)->Doors[1]);  // stage 6: floor 1, second door
  ASSERT_NE(Ring(), nullptr);
  EXPECT_TRUE(Ring()->isVisible());

  Press(engine::KeyCode::LEFT_ARROW);
  EXPECT_EQ(Focused(), &tower->Get_Floor_Info(1)->Doors[0]);
  Press(engine::KeyCode::ENTER);
  EXPECT_EQ(made_["Stage"], 1);
  // Floors hold four doors and both count from 0, so floor 1, door 0 is stage 1 * 4 + 0 + 1 = 5,
  // one before the stage reached.
  EXPECT_EQ(G.Info.Get_Stage_Select(), 5);
  EXPECT_EQ(engine_.audio().count("SOUND_STAGE_SELECT.wav"), 1);
}

TEST_F(FocusTest, WalkingTheDoorsKeepsTheFocusedDoorBetweenTheBars) {
  G.Info.Set_Stage(120);  // floor 29, fourth door
  Scene_Main* tower = Show(Scene_Main::create());
  engine_.step(2);
  Press(engine::KeyCode::UP_ARROW);  // shows the ring on door 120
  ASSERT_EQ(Focused(), &tower->Get_Floor_Info(29)->Doors[3]);
  // The top of the ring's lower bar (tag 0) plus kMargin gives the door's bottom edge. From there
  // the floor strip must fit between the screen's two bars, with one unit of tolerance at either
  // end.
  auto ring_between_bars = [&](int floor) {
    engine::Rect bottom_bar = Ring()->getChildByTag(0)->getBoundingBox();
    float door_bottom = bottom_bar.getMaxY() + engine::FocusRing::kMargin;
    EXPECT_GE(door_bottom, Scene_Main::kBottomBarHeight - 1) << "floor " << floor;
    EXPECT_LE(door_bottom + Scene_Main::kFloorStrip, 1280 - Scene_Main::kTopBarHeight + 1) << "floor " << floor;
  };
  // Up leads to a lower floor number in the same column, so 29 presses go from floor 29 to floor
  // 0; the second loop walks back.
  for (int floor = 28; floor >= 0; --floor) {
    Press(engine::KeyCode::UP_ARROW);
    ASSERT_EQ(Focused(), &tower->Get_Floor_Info(floor)->Doors[3]) << "floor " << floor;
    ring_between_bars(floor);
  }
  for (int floor = 1; floor <= 29; ++floor) {
    Press(engine::KeyCode::DOWN_ARROW);
    ASSERT_EQ(Focused(), &tower->Get_Floor_Info(floor)->Doors[3]) << "floor " << floor;
    ring_between_bars(floor);
  }
}

TEST_F(FocusTest, WithTheTowerStoppedItsDoorsAndButtonsOfferNoFocus) {
  G.Info.Set_Stage(9);
  Scene_Main* tower = Show(Scene_Main::create());
  engine_.step(2);
  EXPECT_FALSE(Events().collectFocusTargets().empty());
  tower->Set_Run(false);
  EXPECT_TRUE(Events().collectFocusTargets().empty());
}

TEST_F(FocusTest, TheExitScreenStartsOnNoSoAStrayEnterKeepsThePlayer) {
  Show(Scene_Exit::create());
  engine_.step(2);
  Press(engine::KeyCode::ENTER);
  // The first Enter just shows the ring on No; the second chooses it and builds the tower.
  EXPECT_EQ(made_["Tower"], 0);
  Press(engine::KeyCode::ENTER);
  engine_.step(2);
  EXPECT_EQ(made_["Tower"], 1);
  EXPECT_FALSE(engine_.director().isEnded());
}

TEST_F(FocusTest, ATouchHidesTheRing) {
  G.Info.Set_Stage(6);
  Show(Scene_Main::create());
  engine_.step(2);
  Press(engine::KeyCode::DOWN_ARROW);
  ASSERT_TRUE(Ring()->isVisible());
  Events().touchBegan(0, engine::Vec2(360, 700));
  Events().touchEnded(0, engine::Vec2(360, 700));
  engine_.step();
  EXPECT_FALSE(Ring()->isVisible());
}

}  // namespace
