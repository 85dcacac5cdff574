// The ad scene: it asks for the ad once on screen, waits for the host's close
// report and goes on once to the destination its opener chose.
#include <gtest/gtest.h>

#include "online/scene_admob.h"
#include "tests/support/stage_screen_fixture.h"

namespace {

using namespace screen_test;

class AdSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.sheet_loaded) << "the sprite sheet is missing: build the assets target";
    h.Write(1, Corridor());
    // Count the towers made.
    auto tower = Factories().Tower;
    Factories().Tower = [this, tower] {
      ++towers;
      return tower();
    };
  }
  // Opens the ad scene as a popup does, with the slide, and waits until it is on screen.
  void Open_Ad(int next) {
    ASSERT_NE(h.Open(1), nullptr);
    Leave_Stage_For_Ad(next);
    h.Step();
    ASSERT_NE(h.Transition(), nullptr);
    EXPECT_EQ(h.host->Count("showMediatedIntersConfig"), 0) << "asked before the scene is on screen";
    ASSERT_TRUE(h.Settle());
    ASSERT_EQ(h.Running(), "ad");
  }

  Screen_Harness h;
  int towers = 0;
};

TEST_F(AdSceneTest, OnScreenItAsksForTheAdOnceAndWaitsForTheClose) {
  Open_Ad(1);
  EXPECT_EQ(h.host->Count("showMediatedIntersConfig"), 1);
  h.Run(5);
  EXPECT_EQ(h.Running(), "ad");
  InterstitialAdClose(7);
  h.Step(2);
  EXPECT_EQ(h.Running(), "stage");
  EXPECT_EQ(G.Interstitial_Closed, 0);
  EXPECT_EQ(h.host->Count("showMediatedIntersConfig"), 1);
}

TEST_F(AdSceneTest, ACloseReportedBeforeTheAdWasOpenedIsDiscarded) {
  InterstitialAdClose(0);
  ASSERT_EQ(G.Interstitial_Closed, 1);
  Open_Ad(0);
  h.Run(1);
  EXPECT_EQ(h.Running(), "ad");
  EXPECT_EQ(towers, 0);
}

TEST_F(AdSceneTest, TwoCloseReportsReplaceTheSceneOnce) {
  Open_Ad(0);
  InterstitialAdClose(0);
  h.Step();
  // The flip to the tower runs; the ad scene still polls meanwhile.
  ASSERT_NE(dynamic_cast<engine::TransitionFlipX*>(h.Transition()), nullptr);
  InterstitialAdClose(0);
  h.Step();
  InterstitialAdClose(0);
  ASSERT_TRUE(h.Settle());
  h.Step(3);
  EXPECT_EQ(h.Running(), "tower");
  EXPECT_EQ(towers, 1);
}

TEST_F(AdSceneTest, AnUnknownDestinationKeepsTheScene) {
  Open_Ad(0);
  G.Ad_Next_Stage = 5;
  InterstitialAdClose(0);
  h.Step(3);
  EXPECT_EQ(h.Running(), "ad");
  EXPECT_EQ(towers, 0);
}

struct Way_Out_Case {
  const char* name;
  int next;
  const char* destination;
};

class AdSceneWayOutTest : public AdSceneTest, public ::testing::WithParamInterface<Way_Out_Case> {};

// A touch does nothing; the back key goes on to where the close would have.
TEST_P(AdSceneWayOutTest, ATouchDoesNothingAndTheBackKeyGoesOnToTheDestination) {
  Open_Ad(GetParam().next);
  h.headless.tap({G.Screen_Center_X, G.Screen_Center_Y});
  h.Step(2);
  EXPECT_EQ(h.Running(), "ad");
  h.Key(engine::KeyCode::BACK);
  h.Step();
  ASSERT_TRUE(h.Settle());
  h.Step(3);
  EXPECT_EQ(h.Running(), GetParam().destination);
  EXPECT_EQ(towers, GetParam().next == 0 ? 1 : 0);
}

// The host never reports the ad closed: the scene goes on by itself, once.
TEST_P(AdSceneWayOutTest, WithoutACloseReportItGoesOnAfterABoundedWait) {
  Open_Ad(GetParam().next);
  h.Run(kAdWaitSeconds - 1);
  EXPECT_EQ(h.Running(), "ad");
  h.Run(1.5);
  h.Step();
  ASSERT_TRUE(h.Settle());
  h.Step(3);
  EXPECT_EQ(h.Running(), GetParam().destination);
  // A close that comes after all changes nothing more.
  InterstitialAdClose(0);
  h.Step(3);
  EXPECT_EQ(h.Running(), GetParam().destination);
  EXPECT_EQ(towers, GetParam().next == 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Destinations, AdSceneWayOutTest,
                         ::testing::Values(Way_Out_Case{"to_the_tower", 0, "tower"},
                                           Way_Out_Case{"to_a_new_stage", 1, "stage"}),
                         [](const ::testing::TestParamInfo<Way_Out_Case>& info) { return info.param.name; });

}  // namespace
