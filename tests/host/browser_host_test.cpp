// The browser's host through the bridge, as the screens drive it, over a page the test plays:
// nothing it lacks is offered or pretended, and what a tab has (sharing, new tabs, the
// network state) reaches the page.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "host/version.h"
#include "host/browser_host.h"
#include "host/host_bridge.h"
#include "tests/support/headless.h"
#include "tests/support/log_capture.h"

namespace {

// Runs the game's bridge calls against a Browser_Host whose page is this recorder. The fixture
// installs the host with the page inside it; the tests call bridge functions, let frames pass
// where an answer is due, and read the fields of G, the log or what the page recorded. A share's
// callback is kept in pending instead of being called, so a test decides when the share ends and
// with which result.
struct Fake_Page : Browser_Page {
  bool online = true;
  std::vector<std::string> opened;
  std::vector<std::string> shares;  // "title|text"
  std::function<void(Share_Result)> pending;

  bool Online() override { return online; }
  bool Open_Tab(const std::string& address) override {
    // rfind from position 0 can match only at the start, which makes it a prefix test:
    // "javascript:alert(1)" matches neither prefix, so it returns false and is not recorded.
    if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) return false;
    opened.push_back(address);
    return true;
  }
  void Share(const std::string& title, const std::string& text, std::function<void(Share_Result)> done) override {
    shares.push_back(title + "|" + text);
    pending = std::move(done);
  }
};

class BrowserHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // G is shared by the whole program, so values left by an earlier test are cleared before the
    // host is installed.
    G.Reset();
    engine_.director().getFileUtils().setSearchPaths({"IMG"});
    G.Text.Set_Country(13);
    auto page = std::make_unique<Fake_Page>();
    // Taken before the move, which leaves page null. The page belongs to the host from then on,
    // and page_ does not keep it alive.
    page_ = page.get();
    host_ = Install_Browser_Host({engine_.dataDir() + "/", "en", false}, std::move(page));
    engine_.step();
  }
  // TearDown runs before the fixture's members are destroyed, so the host is taken out while
  // engine_ still exists.
  void TearDown() override { Host_Install(nullptr); }

  Headless_Engine engine_{0, 0};
  Fake_Page* page_ = nullptr;
  Browser_Host* host_ = nullptr;
};

TEST_F(BrowserHostTest, OffersNoneOfWhatABrowserLacksAndNamesItsPlatform) {
  for (Host_Service s : {Host_Service::Purchases, Host_Service::Rewarded_Video, Host_Service::Sign_In,
                         Host_Service::Cloud_Save, Host_Service::Leaderboard, Host_Service::Achievements,
                         Host_Service::More_Games, Host_Service::Store_Review, Host_Service::Quit})
    EXPECT_FALSE(Host_Offers(s)) << static_cast<int>(s);
  EXPECT_EQ(Platform_Name(), "web");
  EXPECT_EQ(getVersionStrJNI(), Project_Version());
  EXPECT_FALSE(isMediatedVideoAdReadyJNI());
  EXPECT_EQ(InAppPrice(1), "");
  // The host was given this directory with a slash at its end and reports it without one.
  EXPECT_EQ(std::string(G.Storage_Directory), engine_.dataDir());
}

TEST_F(BrowserHostTest, APurchaseAskedForAnywayFailsAndGivesNoJewel) {
  G.Info.Set_Jewel(10);
  // Starting from 0 shows that the 2, a failed purchase, came from this request.
  G.Google_Billing_Result = 0;
  InAppBuyItem(1);
  engine_.step(3);
  EXPECT_EQ(G.Google_Billing_Result, 2);
  EXPECT_EQ(G.Info.Get_Jewel(), 10);
}

TEST_F(BrowserHostTest, AVideoAskedForAnywayPaysNothing) {
  G.Info.Set_Jewel(10);
  showMediatedVideoAdJNI();
  engine_.run(5);
  EXPECT_EQ(G.Info.Get_Jewel(), 10);
  EXPECT_EQ(G.Video_Reward_Given, 0);
}

TEST_F(BrowserHostTest, NobodySignsInAndCloudRequestsFailInsteadOfPretending) {
  G.GooglePlay_Connecting = -1;
  Google_AutoLogIn();
  Google_LogIn();
  engine_.run(2);
  EXPECT_EQ(G.GooglePlay_Connecting, -1);
  EXPECT_FALSE(Google_Is_Signed());
  EXPECT_EQ(G.Play_LogIn, 0);

  // -1 is neither success (0) nor failure (1), so the 1 expected below proves that an answer
  // arrived for both requests.
  G.Cloud_Save_Result = -1;
  G.Cloud_Load_Result = -1;
  G.Info.Save_Cloud();
  Google_Cloud_Load();
  engine_.step(3);
  EXPECT_EQ(G.Cloud_Save_Result, 1);
  EXPECT_EQ(G.Cloud_Load_Result, 1);
  // A failed save or load brings no date with it.
  EXPECT_EQ(G.Cloud_Date_Received, 0);
}

TEST_F(BrowserHostTest, TheInterstitialTheAdSceneWaitsForClosesAtOnce) {
  // Cleared first, so the 1 after three frames can only be the close that the request brought
  // about.
  G.Interstitial_Closed = 0;
  showMediatedIntersJNI();
  engine_.step(3);
  EXPECT_EQ(G.Interstitial_Closed, 1);
}

// One way a share can end, with the number of the text in G.Text that the player should then be
// shown.
struct Share_Case {
  const char* name;
  Share_Result result;
  int toast_text;  // 0: no toast
};

class BrowserShareTest : public BrowserHostTest, public ::testing::WithParamInterface<Share_Case> {};

TEST_P(BrowserShareTest, ShareGoesToThePageAndTellsWhatTheSheetDoesNot) {
  // The toast is read from its log line, so the capture has to exist before the share is answered.
  LogCapture log(LogCapture::Echo::Silent);
  Share_View();
  ASSERT_EQ(page_->shares.size(), 1u);
  EXPECT_EQ(page_->shares[0], std::string(G.Text.Get_Text(40)) + "|" + G.Text.Get_Text(41));
  // Calling an empty std::function throws, so the test stops here if the page was given no
  // callback.
  ASSERT_TRUE(page_->pending);
  page_->pending(GetParam().result);
  const int toasts = log.countContaining("Toast :");
  if (GetParam().toast_text == 0) {
    EXPECT_EQ(toasts, 0);
  } else {
    // The first count shows that there is one toast in all, the second that it carries the right
    // text.
    EXPECT_EQ(toasts, 1);
    EXPECT_EQ(log.countContaining(std::string("Toast : ") + G.Text.Get_Text(GetParam().toast_text)), 1);
  }
}

// The lambda turns each row's name into the test's suffix, so names must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Results, BrowserShareTest,
                         ::testing::Values(Share_Case{"Shared", Share_Result::Shared, 0},
                                           Share_Case{"Cancelled", Share_Result::Cancelled, 0},
                                           Share_Case{"Copied", Share_Result::Copied, Browser_Host::kTextLinkCopied},
                                           Share_Case{"Failed", Share_Result::Failed, Browser_Host::kTextShareFailed}),
                         [](const ::testing::TestParamInfo<Share_Case>& info) { return std::string(info.param.name); });

TEST_F(BrowserHostTest, AShareAnsweredAfterTheHostWentIsDropped) {
  LogCapture log(LogCapture::Echo::Silent);
  Share_View();
  // Copied out because the page goes with the host; the copy can still be called once both are
  // gone.
  auto pending = page_->pending;
  Host_Install(nullptr);
  pending(Share_Result::Copied);
  EXPECT_EQ(log.countContaining("Toast :"), 0);
}

TEST_F(BrowserHostTest, PagesOpenInATabOnlineOnlyAndOnlyWebAddresses) {
  Open_Page("https://example.org/help");
  ShowAD_ZK("javascript:alert(1)");
  EXPECT_EQ(page_->opened, (std::vector<std::string>{"https://example.org/help"}));
  // The host asks the page at the time of the call, so a flag changed after the installation takes
  // effect at once.
  page_->online = false;
  EXPECT_FALSE(isOnlineJNI());
  Open_Page("https://example.org/other");
  EXPECT_EQ(page_->opened.size(), 1u);
}

TEST_F(BrowserHostTest, APageAskedToPlayOfflineIsOfflineWhateverTheBrowserSays) {
  // This replaces the host from SetUp, so page_ and host_ are not to be used here. The new page
  // still says it is online; the offline answer comes from the last value of the setting, and "ko"
  // is what makes the country Korea.
  Install_Browser_Host({engine_.dataDir(), "ko", true}, std::make_unique<Fake_Page>());
  engine_.step();
  EXPECT_FALSE(isOnlineJNI());
  EXPECT_TRUE(Contry_is_KR());
}

}  // namespace
