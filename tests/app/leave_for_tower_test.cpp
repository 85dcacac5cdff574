// The shared way back to the tower: once per screen, and nowhere when no tower is installed.
#include "app/leave_for_tower.h"

#include <gtest/gtest.h>

#include "engine/event.h"
#include "engine/transition.h"
#include "tests/support/start_screen_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Exercises the two helpers that screens share: Leave_For_Tower, which replaces the running scene
// with the tower, and Add_Screen_Input, which connects keys and touches to a layer. Both take a
// flag owned by the caller and set it once they have done their work, so a repeated call changes
// nothing. The tests first run an empty scene, then call a helper and step the engine or send
// input to see the effect.
class LeaveForTowerTest : public Start_Screen_Test {
 protected:
  void Show_Start_Scene() {
    engine_.director().runWithScene(engine::Scene::create());
    engine_.step();
  }
};

TEST_F(LeaveForTowerTest, ASecondRequestWhileLeavingBuildsNoSecondTower) {
  Show_Start_Scene();
  bool leaving = false;
  EXPECT_TRUE(Leave_For_Tower(leaving, "Probe"));
  EXPECT_TRUE(leaving);
  // The flag set by the first call turns this one away before any step has run.
  EXPECT_FALSE(Leave_For_Tower(leaving, "Probe"));
  engine_.step(2);
  EXPECT_EQ(towers_, 1);
  EXPECT_TRUE(Tower_Running());
}

TEST_F(LeaveForTowerTest, FlipEntersThroughATransition) {
  Show_Start_Scene();
  bool leaving = false;
  ASSERT_TRUE(Leave_For_Tower(leaving, "Probe", Tower_Entry::Flip));
  engine_.step();
  // One step in, the running scene is the transition itself; the tower takes over within the next
  // thirty.
  EXPECT_NE(dynamic_cast<engine::TransitionScene*>(engine_.director().getRunningScene()), nullptr);
  engine_.step(30);
  EXPECT_TRUE(Tower_Running());
}

TEST_F(LeaveForTowerTest, WithoutATowerScreenTheScreenStaysAndMayTryAgain) {
  Show_Start_Scene();
  engine::Scene* start = engine_.director().getRunningScene();
  Factories().Tower = nullptr;
  LogCapture log;
  bool leaving = false;
  EXPECT_FALSE(Leave_For_Tower(leaving, "Probe"));
  // The flag must stay false, or the screen could not ask again later.
  EXPECT_FALSE(leaving);
  EXPECT_TRUE(log.has({"Probe", "no tower screen is installed"})) << log.all();
  engine_.step();
  EXPECT_EQ(engine_.director().getRunningScene(), start);
}

TEST_F(LeaveForTowerTest, ScreenInputIsSetUpOnceAndSendsKeysToTheScreen) {
  Show_Start_Scene();
  auto layer = engine::Layer::create();
  // The pointer is taken before the layer moves into the scene, which owns it from then on.
  engine::Layer* screen = layer.get();
  engine_.director().getRunningScene()->addChild(std::move(layer));
  int keys = 0;
  bool installed = false;
  Add_Screen_Input(*screen, installed, [&keys](engine::KeyCode) { ++keys; });
  // Adding 100 makes a second installation show: the count would no longer be 1.
  Add_Screen_Input(*screen, installed, [&keys](engine::KeyCode) { keys += 100; });
  EXPECT_TRUE(installed);
  engine_.key(engine::KeyCode::BACK);
  EXPECT_EQ(keys, 1);
}

TEST_F(LeaveForTowerTest, ScreenInputSendsKeysAsTheyGoDownAndUp) {
  Show_Start_Scene();
  auto layer = engine::Layer::create();
  engine::Layer* screen = layer.get();
  engine_.director().getRunningScene()->addChild(std::move(layer));
  std::vector<std::string> keys;
  bool installed = false;
  Add_Screen_Input(*screen, installed,
                   Screen_Keys{[&keys](engine::KeyCode) { keys.push_back("down"); },
                               [&keys](engine::KeyCode) { keys.push_back("up"); }});
  // One key call sends both the press and the release.
  engine_.key(engine::KeyCode::RIGHT_ARROW);
  EXPECT_EQ(keys, (std::vector<std::string>{"down", "up"}));
}

// A screen that takes no touch now (a stage whose popup is up) leaves it to what lies below.
TEST_F(LeaveForTowerTest, ATouchTheScreenDoesNotTakeReachesWhatLiesBelow) {
  Show_Start_Scene();
  engine::Scene* scene = engine_.director().getRunningScene();
  engine::Layer* below = scene->addChild(engine::Layer::create(), 0);
  engine::Layer* screen = scene->addChild(engine::Layer::create(), 1);
  int below_touches = 0;
  std::vector<std::string> screen_touches;
  bool below_installed = false, installed = false;
  Add_Screen_Input(*below, below_installed, [](engine::KeyCode) {},
                   Screen_Touches{[&below_touches](engine::Vec2) { ++below_touches; }, nullptr, nullptr, nullptr});
  bool takes = false;
  Screen_Touches touches;
  touches.down = [&](engine::Vec2) { screen_touches.push_back("down"); };
  touches.up = [&](engine::Vec2) { screen_touches.push_back("up"); };
  // The flag is captured by reference, so changing it below alters the answer without installing
  // the input again.
  touches.takes = [&takes] { return takes; };
  Add_Screen_Input(*screen, installed, [](engine::KeyCode) {}, std::move(touches));
  engine_.tap({100, 100});
  EXPECT_EQ(below_touches, 1);
  EXPECT_TRUE(screen_touches.empty());
  takes = true;
  engine_.tap({100, 100});
  // The upper layer took this touch, so the count below stays at 1.
  EXPECT_EQ(below_touches, 1);
  EXPECT_EQ(screen_touches, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
