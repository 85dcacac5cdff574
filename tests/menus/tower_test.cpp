// The tower: the doors' pictures, labels and stars for a stage reached, the
// banner's slot, opening a door with a tap but not with a drag, locked doors,
// touches that start on the bars, and the rewarded-video button's polling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/label.h"
#include "menus/scene_main.h"
#include "tests/support/menu_screen_fixture.h"
#include "tests/support/case_names.h"

namespace {

// Floor f without a banner sits at 810 - 161 f in the floor layer (the 1280-high screen less 470).
constexpr float kFloorZeroY = 1280 - 470;

struct Door_Case {
  int reached;
  bool banner;
  int banner_floor;
  // Floor slots of floors 0-3: without a banner slot f, with one the floors from the banner's on one lower.
  std::vector<int> slots;
};

class DoorStateTest : public Menu_Test, public ::testing::WithParamInterface<Door_Case> {};

TEST_P(DoorStateTest, DoorsShowLockedCurrentAndClearedStagesAndTheBannerTakesTheCurrentSlot) {
  const Door_Case& c = GetParam();
  G.Info.Set_Stage(c.reached);
  G.Info.Set_Stage_Star(1, 3);
  G.Info.Set_Stage_Star(2, 2);
  G.Info.Set_Stage_Star(3, 1);
  G.Info.Set_Stage_Star(5, 7);  // never written by the game: shown as nothing
  if (c.banner) Give_Banner();
  Scene_Main* tower = Show(Scene_Main::create());
  engine_.step(2);

  EXPECT_EQ(tower->Get_Banner_Floor(), c.banner_floor);
  if (c.banner) {
    ASSERT_NE(G.RB.Get_Banner(), nullptr);
    EXPECT_EQ(G.RB.Get_Banner()->getParent(), tower->Get_Floor_Layer());
    EXPECT_FLOAT_EQ(G.RB.Get_Banner()->getPositionY(), kFloorZeroY - 161 * c.banner_floor);
  } else {
    EXPECT_EQ(G.RB.Get_Banner(), nullptr);
  }

  for (int f = 0; f < 4; ++f) {
    const Floor_Info* floor = tower->Get_Floor_Info(f);
    ASSERT_NE(floor->Floor, nullptr) << "floor " << f;
    EXPECT_TRUE(floor->Floor->isVisible());
    EXPECT_FLOAT_EQ(floor->Floor->getPositionY(), kFloorZeroY - 161 * c.slots[static_cast<size_t>(f)]) << "floor " << f;
    for (int d = 0; d < 4; ++d) {
      const Door_Info& door = floor->Doors[d];
      int n = 4 * f + d + 1;
      SCOPED_TRACE("stage " + std::to_string(n));
      ASSERT_EQ(door.Stage, n);
      ASSERT_NE(door.Door, nullptr);
      EXPECT_FLOAT_EQ(door.Door->getPositionX(), 360 - 241.5f + 161 * d);
      if (n > c.reached) {
        EXPECT_EQ(door.Door->getSpriteFrame(), Frame("btn_stage_dis.png"));
        EXPECT_EQ(door.Number, nullptr);
        EXPECT_EQ(door.Star, nullptr);
        continue;
      }
      ASSERT_NE(door.Number, nullptr);
      EXPECT_EQ(door.Number->getString(), std::to_string(n));
      if (n == c.reached) {
        EXPECT_EQ(door.Door->getSpriteFrame(), Frame("btn_stage_new.png"));
        EXPECT_EQ(door.Number->getTextColor(), engine::Color4B(255, 255, 255, 255));
        ASSERT_NE(tower->Get_Glow(), nullptr);
        EXPECT_EQ(tower->Get_Glow()->getParent(), door.Door);
        EXPECT_EQ(tower->Get_Glow()->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(tower->Get_Glow()->getBlendFunc(), engine::BlendFunc::screen());
        continue;
      }
      EXPECT_EQ(door.Door->getSpriteFrame(), Frame("btn_stage_clear.png"));
      EXPECT_EQ(door.Number->getTextColor(), engine::Color4B(229, 221, 174, 255));
      int stars = G.Info.Get_Stage_Star(static_cast<uint16_t>(n));
      if (stars == 0) {
        EXPECT_EQ(door.Star, nullptr);
        continue;
      }
      ASSERT_NE(door.Star, nullptr);
      const char* strip = stars == 3 ? "img_star_3.png" : stars == 2 ? "img_star_2.png" : "img_star_1.png";
      EXPECT_EQ(door.Star->getSpriteFrame(), Frame(strip));
      EXPECT_EQ(door.Star->isVisible(), stars <= 3);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reached, DoorStateTest,
    ::testing::Values(Door_Case{1, false, 0, {0, 1, 2, 3}}, Door_Case{1, true, 0, {1, 2, 3, 4}},
                      Door_Case{9, false, 2, {0, 1, 2, 3}}, Door_Case{9, true, 2, {0, 1, 3, 4}}),
    [](const ::testing::TestParamInfo<Door_Case>& info) {
      const Door_Case& c = info.param;
      return Case_Name("reached " + std::to_string(c.reached) +
                       (c.banner ? " banner on floor " + std::to_string(c.banner_floor) : std::string(" no banner")));
    });

// The first door (stage 1) and the second (stage 2, locked at stage reached 1).
constexpr engine::Vec2 kDoorOne(360 - 241.5f, kFloorZeroY + 68);
constexpr engine::Vec2 kDoorTwo(360 - 241.5f + 161, kFloorZeroY + 68);

struct Press_Case {
  float wander;  // how far the finger goes up before it comes back to the door
  bool opens;
};

class DoorPressTest : public Menu_Test, public ::testing::WithParamInterface<Press_Case> {};

TEST_P(DoorPressTest, ATapOpensTheDoorAndAFingerThatWandersFurtherThan10UnitsDoesNot) {
  G.Info.Set_Stage(9);
  Scene_Main* tower = Show(Scene_Main::create());
  engine_.step(2);
  // Stage 6: floor 1, second door.
  engine::Vec2 door(360 - 241.5f + 161, kFloorZeroY - 161 + 68);
  Events().touchBegan(0, door);
  Events().touchMoved(0, door + engine::Vec2(0, GetParam().wander));
  Events().touchMoved(0, door);
  Events().touchEnded(0, door);
  engine_.step();

  EXPECT_EQ(made_["Stage"], GetParam().opens ? 1 : 0);
  EXPECT_EQ(engine_.audio().count("SOUND_STAGE_SELECT.wav"), GetParam().opens ? 1 : 0);
  EXPECT_EQ(G.Info.Get_Stage_Select(), GetParam().opens ? 6 : 1);
  EXPECT_EQ(tower->Get_Run(), !GetParam().opens);
  if (GetParam().opens) {
    // The stage comes in with a 0.3 s flip.
    engine_.run(0.4);
    EXPECT_STREQ(Running_Name(), "Stage");
  }
}

INSTANTIATE_TEST_SUITE_P(Wander, DoorPressTest,
                         ::testing::Values(Press_Case{0, true}, Press_Case{10, true}, Press_Case{11, false}),
                         [](const ::testing::TestParamInfo<Press_Case>& info) {
                           return Case_Name("wanders " + Number_Name(info.param.wander));
                         });

// Stage 400 stays the stage reached once cleared: its stars show it is done.
TEST_F(Menu_Test, TheLastDoorIsNewUntilItHasStarsAndThenShowsThem) {
  struct Last_Case {
    int stars;
    const char* picture;
    bool glow;
  };
  for (const Last_Case& c : {Last_Case{0, "btn_stage_new.png", true}, Last_Case{2, "btn_stage_clear.png", false}}) {
    SCOPED_TRACE(c.stars);
    G.Info.Set_Stage(400);
    G.Info.Set_Stage_Star(400, static_cast<unsigned char>(c.stars));
    Scene_Main* tower = Show(Scene_Main::create());
    engine_.step(2);
    const Floor_Info* floor = tower->Get_Floor_Info(99);
    ASSERT_NE(floor->Floor, nullptr);
    const Door_Info& door = floor->Doors[3];
    ASSERT_EQ(door.Stage, 400);
    EXPECT_EQ(door.Door->getSpriteFrame(), Frame(c.picture));
    EXPECT_EQ(tower->Get_Glow() != nullptr, c.glow);
    ASSERT_NE(door.Number, nullptr);
    EXPECT_EQ(door.Number->getTextColor(),
              c.glow ? engine::Color4B(255, 255, 255, 255) : engine::Color4B(229, 221, 174, 255));
    if (c.stars == 0) {
      EXPECT_EQ(door.Star, nullptr);
    } else {
      ASSERT_NE(door.Star, nullptr);
      EXPECT_EQ(door.Star->getSpriteFrame(), Frame("img_star_2.png"));
    }
  }
}

TEST_F(Menu_Test, ALockedDoorGivesNoStageAndOpensNothing) {
  G.Info.Set_Stage(1);
  Scene_Main* tower = Show(Scene_Main::create());
  engine_.step(2);
  EXPECT_EQ(tower->Touch_Door(kDoorOne), 1);
  EXPECT_EQ(tower->Touch_Door(kDoorTwo), 0);
  engine_.tap(kDoorTwo);
  engine_.step(20);
  EXPECT_EQ(made_["Stage"], 0);
  EXPECT_EQ(engine_.audio().count("SOUND_STAGE_SELECT.wav"), 0);
  EXPECT_TRUE(tower->Get_Run());
}

struct Bar_Case {
  const char* bar;
  engine::Vec2 start;  // on a bar, off its buttons
};

class BarTouchTest : public Menu_Test, public ::testing::WithParamInterface<Bar_Case> {};

TEST_P(BarTouchTest, ATouchThatStartsOnABarNeitherScrollsNorOpensADoor) {
  G.Info.Set_Stage(9);
  Scene_Main* tower = Show(Scene_Main::create());
  engine_.step(2);
  // A door press released elsewhere first, so that nothing of it may linger.
  Events().touchBegan(0, kDoorOne);
  Events().touchEnded(0, kDoorOne + engine::Vec2(300, 0));
  engine_.step();
  float before = tower->Get_Floor_Layer()->getPositionY();

  // Straight from the bar onto the door, and dragged from the bar onto the door.
  engine::Vec2 start = GetParam().start;
  Events().touchBegan(0, start);
  Events().touchEnded(0, kDoorOne);
  engine_.step(30);
  Events().touchBegan(0, start);
  for (int i = 1; i <= 10; ++i) Events().touchMoved(0, start + (kDoorOne - start) * (i / 10.0f));
  Events().touchEnded(0, kDoorOne);
  engine_.step(30);

  EXPECT_EQ(made_["Stage"], 0) << GetParam().bar;
  EXPECT_FLOAT_EQ(tower->Get_Floor_Layer()->getPositionY(), before) << GetParam().bar;
}

INSTANTIATE_TEST_SUITE_P(Bars, BarTouchTest,
                         ::testing::Values(Bar_Case{"top", {200, 1250}}, Bar_Case{"bottom", {15, 20}}),
                         [](const ::testing::TestParamInfo<Bar_Case>& info) { return std::string(info.param.bar); });

TEST_F(Menu_Test, TheHiddenVideoButtonIsPolledOnceASecondAndRestsSixtySecondsAfterAPress) {
  host_->Video_Ready = false;
  Scene_Main* tower = Show(Scene_Main::create());
  engine::MenuItemSprite* video = tower->Get_Video_Button();
  EXPECT_FALSE(video->isVisible());
  EXPECT_FALSE(video->isEnabled());
  EXPECT_EQ(host_->Count("isMediatedVideoAdReady"), 1);  // at build

  engine_.run(3.5);
  EXPECT_EQ(host_->Count("isMediatedVideoAdReady"), 4);
  EXPECT_FALSE(video->isVisible());

  host_->Video_Ready = true;
  engine_.run(1.0);
  EXPECT_TRUE(video->isVisible());
  EXPECT_TRUE(video->isEnabled());

  engine_.tap(Centre_Of(video));
  EXPECT_TRUE(host_->Called("showMediatedVideoAdConfig"));
  EXPECT_FALSE(video->isVisible());
  EXPECT_FALSE(video->isEnabled());

  // A video is ready all along, yet nobody asks for 60 seconds of tower time.
  host_->Clear();
  engine_.run(59.5);
  EXPECT_EQ(host_->Count("isMediatedVideoAdReady"), 0);
  EXPECT_FALSE(video->isVisible());
  engine_.run(1.0);
  EXPECT_EQ(host_->Count("isMediatedVideoAdReady"), 1);
  EXPECT_TRUE(video->isVisible());
}

}  // namespace

namespace {

// Where one stands: the jewels and the stars won of all there are, kept up to date.
TEST_F(Menu_Test, TheTopBarShowsTheJewelsAndTheStarsWon) {
  G.Info.Set_Stage(5);
  G.Info.Set_Jewel(12);
  G.Info.Set_Stage_Star(1, 3);
  G.Info.Set_Stage_Star(2, 2);
  G.Info.Set_Stage_Star(4, 7);  // never written by the game: counted as three at most
  Scene_Main* tower = Show(Scene_Main::create());
  engine_.step();
  EXPECT_EQ(tower->Get_Jewel_Count()->getString(), "12");
  EXPECT_EQ(tower->Get_Star_Count()->getString(), "8 / 1200");
  G.Info.Add_Jewel(3);  // a video's jewel, the daily bonus's
  engine_.step();
  EXPECT_EQ(tower->Get_Jewel_Count()->getString(), "15");
}

// Home and End, and the jump button: a glide to the newest open door and back to the first.
TEST_F(Menu_Test, HomeEndAndTheJumpButtonGlideBetweenTheFirstAndTheNewestDoor) {
  G.Info.Set_Stage(400);
  Scene_Main* tower = Show(Scene_Main::create());
  engine_.step();
  const float newest = tower->Floor_Scroll_Y(99);
  ASSERT_GT(newest, 1000);
  EXPECT_NEAR(tower->Get_Floor_Layer()->getPositionY(), newest, 1.0f);  // it opens on the newest floor

  auto settle = [&] {
    for (int i = 0; i < 240 && tower->Get_Gliding(); ++i) engine_.step();
    return tower->Get_Floor_Layer()->getPositionY();
  };
  Events().keyPressed(engine::KeyCode::HOME);
  engine_.step();
  EXPECT_TRUE(tower->Get_Gliding());
  const float midway = tower->Get_Floor_Layer()->getPositionY();
  EXPECT_GT(midway, 0);  // a glide, not a jump
  EXPECT_LT(midway, newest);
  EXPECT_NEAR(settle(), 0, 0.5f);
  ASSERT_NE(tower->Get_Floor_Info(0)->Doors[0].Door, nullptr);  // the first floor is built on the way

  Events().keyPressed(engine::KeyCode::END);
  EXPECT_NEAR(settle(), newest, 0.5f);
  // The button: at the newest door it goes back to the first, anywhere else to the newest.
  tower->Callback_Jump(nullptr);
  EXPECT_NEAR(settle(), 0, 0.5f);
  tower->Callback_Jump(nullptr);
  EXPECT_NEAR(settle(), newest, 0.5f);
  // A finger stops a glide.
  Events().keyPressed(engine::KeyCode::HOME);
  engine_.step();
  Events().touchBegan(0, {360, 600});
  Events().touchMoved(0, {360, 560});
  engine_.step();
  EXPECT_FALSE(tower->Get_Gliding());
  Events().touchEnded(0, {360, 560});
}

}  // namespace
