// The exit screen: the back key returns to the tower once however often it is pressed.
#include <gtest/gtest.h>

#include "engine/event.h"
#include "menus/scene_exit.h"
#include "menus/scene_main.h"
#include "tests/support/menu_screen_fixture.h"

namespace {

TEST_F(Menu_Test, TwoQuickBackKeysOnTheExitScreenBuildOneTower) {
  Show(Scene_Exit::create());
  engine_.key(engine::KeyCode::BACK);
  engine_.key(engine::KeyCode::BACK);
  engine_.step(2);
  EXPECT_EQ(made_["Tower"], 1);
  EXPECT_STREQ(Running_Name(), "Tower");
  EXPECT_FALSE(engine_.director().isEnded());
}

TEST_F(Menu_Test, TheTowersBackKeyOpensTheExitScreenOnce) {
  Show(Scene_Main::create());
  engine_.key(engine::KeyCode::BACK);
  engine_.key(engine::KeyCode::BACK);
  engine_.step(2);
  EXPECT_EQ(made_["Exit"], 1);
  EXPECT_STREQ(Running_Name(), "Exit");
}

}  // namespace
