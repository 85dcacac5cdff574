// Every platform's run installs the game's screens through one call: each
// screen one leads to can be made, the tower has its shop, and the daily maze
// has its maker (without which the tower hides the daily button).
#include "platform/game_screens.h"

#include <gtest/gtest.h>

#include "app/launch.h"
#include "maze/daily_play.h"
#include "menus/tower_shop.h"
#include "tests/support/headless.h"

namespace {

TEST(GameScreensTest, EveryScreenAndTheDailyMazeAreInstalled) {
  Headless_Engine engine;
  Factories() = Scene_Factories();
  Tower_Shop_Factory() = nullptr;
  Set_Daily_Stage_Maker(nullptr);
  Install_Game_Screens();
  Scene_Factories& f = Factories();
  EXPECT_TRUE(f.Tower && f.Option && f.Exit && f.Stage && f.Restart && f.Ad);
  EXPECT_TRUE(static_cast<bool>(Tower_Shop_Factory()));
  ASSERT_TRUE(Has_Daily_Stage_Maker());
  Daily_Play_Stage day;
  std::string error;
  EXPECT_TRUE(Make_Daily_Play_Stage({2027, 1, 4}, day, error)) << error;
  Factories() = Scene_Factories();
  Tower_Shop_Factory() = nullptr;
  Set_Daily_Stage_Maker(nullptr);
}

}  // namespace
