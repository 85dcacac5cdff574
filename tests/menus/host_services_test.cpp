// Screens on a host that lacks services (a browser has no store, game service, cloud or quit):
// the buttons of what it lacks are left out, the rest close up, and nothing is asked of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "engine/event.h"
#include "menus/scene_main.h"
#include "tests/menus/option_fixture.h"

namespace {

// Takes services away from the recording host and checks what the tower and the option screen
// leave out. Not_Offered is filled before the screen is built, so the layout and the first calls
// to the host already see it. The checks then go two ways: where the remaining buttons stand and
// whether they are live, and which host calls were recorded. A missing service must leave no
// visible button and no call behind.
const std::set<Host_Service> kBrowserLacks = {
    Host_Service::Purchases,   Host_Service::Rewarded_Video, Host_Service::Sign_In,
    Host_Service::Cloud_Save,  Host_Service::Leaderboard,    Host_Service::Achievements,
    Host_Service::More_Games,  Host_Service::Store_Review,   Host_Service::Quit};

// Hidden items are skipped and the rest sorted from left to right, so the result does not depend
// on the order in which the menu holds its children.
std::vector<float> Item_Xs(const engine::Menu* menu) {
  std::vector<float> xs;
  for (const engine::Node* item : menu->getChildren())
    if (item->isVisible()) xs.push_back(item->getPositionX());
  std::sort(xs.begin(), xs.end());
  return xs;
}

TEST_F(Menu_Test, ATowerWithoutLeaderboardAchievementsAndMoreGamesCentresOptionAndShare) {
  host_->Not_Offered = kBrowserLacks;
  Scene_Main* tower = Show(Scene_Main::create());
  const engine::Menu* bottom = tower->Get_Bottom_Menu();
  std::vector<float> xs = Item_Xs(bottom);
  ASSERT_EQ(xs.size(), 2u);
  const float bar_centre = bottom->getParent()->getContentSize().width / 2;
  // Two buttons are centred when their mean x is the bar's centre: at 200 and 400, for example,
  // the centre would have to be 300.
  EXPECT_NEAR((xs[0] + xs[1]) / 2, bar_centre, 0.01f);

  // Both left are live: option leaves for the option screen, share asks the host.
  engine_.tap(Centre_Of(bottom->getChildren()[1]));
  EXPECT_TRUE(host_->Called("ShareView"));
  EXPECT_EQ(host_->Count("ShowReaderBoard") + host_->Count("ShowAchievementBoard") + host_->Count("CallGoogleHome"), 0);
}

TEST_F(Menu_Test, ATowerWithEveryServiceKeepsItsFiveButtons) {
  Scene_Main* tower = Show(Scene_Main::create());
  EXPECT_EQ(Item_Xs(tower->Get_Bottom_Menu()).size(), 5u);
}

TEST_F(Menu_Test, WithoutRewardedVideosTheTowerNeverShowsNorPollsTheVideoButton) {
  host_->Not_Offered = {Host_Service::Rewarded_Video};
  // With a video ready, the missing service is what must keep the button hidden, and five seconds
  // leave time for a poll to show up.
  host_->Video_Ready = true;
  Scene_Main* tower = Show(Scene_Main::create());
  engine_.run(5);
  EXPECT_FALSE(tower->Get_Video_Button()->isVisible());
  EXPECT_FALSE(tower->Get_Video_Button()->isEnabled());
  EXPECT_EQ(host_->Count("isMediatedVideoAdReady"), 0);
}

TEST_F(Menu_Test, WithoutQuitTheTowersBackKeyAsksNoQuestion) {
  host_->Not_Offered = {Host_Service::Quit};
  Scene_Main* tower = Show(Scene_Main::create());
  engine_.key(engine::KeyCode::BACK);
  engine_.step(2);
  EXPECT_EQ(made_["Exit"], 0);
  // The tower must also keep running, not stop as if a question were open over it.
  EXPECT_TRUE(tower->Get_Run());
}

TEST_F(Menu_Test, WithoutSignInTheTowerSignsNobodyInAutomatically) {
  host_->Not_Offered = {Host_Service::Sign_In};
  Show(Scene_Main::create());
  EXPECT_FALSE(host_->Called("GoogleAutoLogIn"));
}

TEST_F(Option_Test, WithoutSignInAndCloudTheOptionScreenLeavesThoseButtonsAndTheDateOut) {
  host_->Not_Offered = kBrowserLacks;
  host_->Platform = "web";
  host_->Version = "1.0.0";
  // A stored date would normally show the cloud label, so its absence below comes from the missing
  // service.
  std::strcpy(G.Cloud_Date, "01/02/2026 10:00");
  Open();
  for (Option_Button b : {Option_Button::Sign, Option_Button::Cloud_Save, Option_Button::Cloud_Load}) {
    EXPECT_FALSE(option_->Get_Button(b)->isVisible()) << static_cast<int>(b);
    EXPECT_FALSE(option_->Get_Button(b)->isEnabled()) << static_cast<int>(b);
  }
  EXPECT_FALSE(option_->Get_Cloud_Label()->isVisible());
  EXPECT_NEAR(option_->Get_Button(Option_Button::Customer_Service)->getPositionX(), G.Screen_Center_X, 0.01f);
  EXPECT_EQ(option_->Get_Version_Label()->getString(), "web ver 1.0.0");

  // A tap where the hidden buttons stood asks the host nothing.
  engine_.tap(Centre_Of(option_->Get_Button(Option_Button::Sign)));
  engine_.tap(Centre_Of(option_->Get_Button(Option_Button::Cloud_Save)));
  engine_.step();
  // Open cleared the recorded calls, so these counts cover the taps alone.
  EXPECT_EQ(host_->Count("GoogleLogIn") + host_->Count("cloudsave") + host_->Count("cloudload"), 0);
  EXPECT_TRUE(Menu_Enabled());
}

}  // namespace
