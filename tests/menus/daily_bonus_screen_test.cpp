// The daily bonus screen: one payment and one tower however quickly it is tapped,
// the keys that stand for the touch, and a bonus on the largest balance.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <string>

#include "app/launch.h"
#include "engine/director.h"
#include "engine/event.h"
#include "menus/scene_daily_bonus.h"
#include "tests/support/global_records_fixture.h"

namespace {

struct Date {
  int year, month, day;
};

class Daily_Test : public Global_Records_Test {
 protected:
  // Puts the engine's clock at noon of a local date.
  void Set_Today(const Date& d) {
    std::tm t{};
    t.tm_year = d.year - 1900;
    t.tm_mon = d.month - 1;
    t.tm_mday = d.day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    engine_.clock().setMicros(static_cast<int64_t>(std::mktime(&t)) * 1000000);
  }
};

TEST_F(Daily_Test, TwoQuickTapsOnTheBonusScreenPayOneJewelAndBuildOneTower) {
  int towers = 0;
  Factories().Tower = [&towers] {
    ++towers;
    return engine::Scene::create();
  };
  Calculation_Resolution(&engine_.director());
  G.Info.Set_Jewel(4);
  Set_Today({2026, 4, 1});
  ASSERT_TRUE(G.Info.Get_Daily_Jewel());
  engine_.director().runWithScene(Scene_Daily_Bonus::createScene());
  engine_.step();
  EXPECT_EQ(G.Info.Get_Jewel(), 5);
  EXPECT_EQ(Le32_At(Read_Bytes(Data_File("Game.txt")), 4), 5);

  engine_.tap({100, 100});
  engine_.tap({600, 900});
  engine_.key(engine::KeyCode::BACK);
  engine_.step(2);
  EXPECT_EQ(towers, 1);
  EXPECT_EQ(G.Info.Get_Jewel(), 5);

  // A second bonus screen in the same run pays nothing more, even with a bonus pending.
  Set_Today({2026, 4, 2});
  ASSERT_TRUE(G.Info.Get_Daily_Jewel());
  engine_.director().replaceScene(Scene_Daily_Bonus::createScene());
  engine_.step();
  EXPECT_EQ(G.Info.Get_Jewel(), 5);
  Factories() = Scene_Factories();
}

struct Bonus_Key_Case {
  const char* name;
  engine::KeyCode key;
  bool leaves;
};

class BonusKeyTest : public Daily_Test, public ::testing::WithParamInterface<Bonus_Key_Case> {};

// The screen waits for a touch anywhere: a keyboard or pad player leaves it with the keys
// that press or move; a key that means something else on other screens does not.
TEST_P(BonusKeyTest, TheKeysThatPressOrMoveStandForTheTouch) {
  const Bonus_Key_Case& c = GetParam();
  int towers = 0;
  Factories().Tower = [&towers] {
    ++towers;
    return engine::Scene::create();
  };
  Calculation_Resolution(&engine_.director());
  engine_.director().runWithScene(Scene_Daily_Bonus::createScene());
  engine_.step();
  engine_.audio().clear();
  engine_.key(c.key);
  engine_.key(c.key);
  engine_.step(2);
  EXPECT_EQ(towers, c.leaves ? 1 : 0);
  EXPECT_EQ(engine_.audio().count("SOUND_BUTTON.wav"), c.leaves ? 1 : 0);
  Factories() = Scene_Factories();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BonusKeyTest,
    ::testing::Values(Bonus_Key_Case{"Enter", engine::KeyCode::ENTER, true},
                      Bonus_Key_Case{"Space", engine::KeyCode::SPACE, true},
                      Bonus_Key_Case{"Up", engine::KeyCode::UP_ARROW, true},
                      Bonus_Key_Case{"Down", engine::KeyCode::DOWN_ARROW, true},
                      Bonus_Key_Case{"Left", engine::KeyCode::LEFT_ARROW, true},
                      Bonus_Key_Case{"Right", engine::KeyCode::RIGHT_ARROW, true},
                      Bonus_Key_Case{"Back", engine::KeyCode::BACK, true},
                      Bonus_Key_Case{"Hint", engine::KeyCode::H, false},
                      Bonus_Key_Case{"Pause", engine::KeyCode::P, false}),
    [](const ::testing::TestParamInfo<Bonus_Key_Case>& info) { return std::string(info.param.name); });

// The balance an earlier version's unchecked grant could leave: the bonus keeps
// it at the cap instead of wrapping it negative (which the next start made 0).
TEST_F(Daily_Test, TheBonusOnTheLargestBalanceKeepsTheCap) {
  Factories().Tower = [] { return engine::Scene::create(); };
  Calculation_Resolution(&engine_.director());
  G.Info.Set_Jewel(INT_MAX);
  Set_Today({2026, 4, 1});
  ASSERT_TRUE(G.Info.Get_Daily_Jewel());
  engine_.director().runWithScene(Scene_Daily_Bonus::createScene());
  engine_.step();
  EXPECT_EQ(G.Info.Get_Jewel(), kJewelCap);
  EXPECT_EQ(Le32_At(Read_Bytes(Data_File("Game.txt")), 4), kJewelCap);
  Factories() = Scene_Factories();
}

}  // namespace
