// The game's calls to the host: the defaults of a host that lacks a method,
// the online-only rule, and what reaches the host.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/globals.h"
#include "host/host_bridge.h"
#include "host/recording_host.h"
#include "tests/support/headless.h"
#include "tests/support/log_capture.h"

namespace {

// The tests call the game's free functions and look at what arrives at a recording host, or at
// what is answered when none is installed. The bridge owns the installed host, and the fixture
// keeps a plain pointer to it for setting answers and reading the recorded calls. Both the host
// and the global context G outlive a single test, so the fixture resets G and installs a new
// recorder before each test and takes the recorder out afterwards.
class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    G.Reset();
    auto host = std::make_unique<Recording_Host>();
    // The pointer is taken before the move, which leaves the local one empty. It is good until the
    // next Host_Install.
    host_ = host.get();
    Host_Install(std::move(host));
  }
  void TearDown() override { Host_Install(nullptr); }
  Headless_Engine engine_{0, 0};
  Recording_Host* host_ = nullptr;
};

TEST(BridgeDefaults, NoHostAnswersTheDefaultsAndSaysSo) {
  // Null does not leave the bridge without a host: calls still get answers, from defaults that
  // note in the log which method was not available.
  Host_Install(nullptr);
  LogCapture log;
  // The defaults are not all alike: online and video ready answer true, signed in and Korea answer
  // false.
  EXPECT_TRUE(isOnlineJNI());
  EXPECT_TRUE(isMediatedVideoAdReadyJNI());
  EXPECT_FALSE(Google_Is_Signed());
  EXPECT_FALSE(Contry_is_KR());
  EXPECT_EQ(getVersionStrJNI(), "0.0");
  Share_View();
  EXPECT_TRUE(log.contains("ShareView not available"));
  EXPECT_TRUE(log.contains("IsOnline not available"));
}

TEST(BridgeDefaults, InstallHandsBackTheHostItReplaces) {
  auto first = std::make_unique<Recording_Host>();
  Recording_Host* raw = first.get();
  Host_Install(std::move(first));
  EXPECT_EQ(&Get_Host(), raw);
  // Holding the old host keeps its address in use, so the last comparison cannot meet a new object
  // at the same place.
  std::unique_ptr<Host> old = Host_Install(nullptr);
  EXPECT_EQ(old.get(), raw);
  EXPECT_NE(&Get_Host(), raw);
}

// One operation of the bridge, the exact text the recorder notes for it, arguments included, and
// whether it asks for a connection first.
struct Online_Case {
  const char* name;
  std::function<void()> call;
  const char* recorded;
  bool online_only;
};

// The fixture already is a gtest Test, so the parameter comes in through WithParamInterface and
// not through TestWithParam.
class OnlineRuleTest : public BridgeTest, public ::testing::WithParamInterface<Online_Case> {};

TEST_P(OnlineRuleTest, OnlyOnlineOperationsWaitForAConnection) {
  const Online_Case& c = GetParam();
  // Offline, an online-only call asks once and stops there. The others must reach the host without
  // asking, so their count of questions is 0.
  host_->Online = false;
  c.call();
  EXPECT_EQ(host_->Called(c.recorded), !c.online_only) << c.name;
  EXPECT_EQ(host_->Count("IsOnline"), c.online_only ? 1 : 0) << c.name;

  // Without this the record from the offline round would satisfy the check below for the calls
  // that went through then.
  host_->Clear();
  host_->Online = true;
  c.call();
  EXPECT_TRUE(host_->Called(c.recorded)) << c.name;
  // The connection is asked before anything else.
  if (c.online_only) {
    EXPECT_EQ(host_->Calls.front(), "IsOnline") << c.name;
  }
}

// The recorded text can differ from the function's name: InAppBuyItem(2) arrives as
// purchaseIAB(2). The first field becomes part of the test's name, so it must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, OnlineRuleTest,
    ::testing::Values(Online_Case{"ShowADMob", [] { ShowADMob(); }, "ShowADMob", true},
                      Online_Case{"ShowADMob_Mid", [] { ShowADMob_Mid(); }, "ShowADMob_Mid", true},
                      Online_Case{"ShowAD_ZK", [] { ShowAD_ZK("http://a/b"); }, "ZK_AD_ad(http://a/b)", true},
                      Online_Case{"Open_Page", [] { Open_Page("http://p"); }, "Open_Page(http://p)", true},
                      Online_Case{"HideADMob", [] { HideADMob(); }, "HideADMob", false},
                      Online_Case{"HideADMob_Mid", [] { HideADMob_Mid(); }, "HideADMob_Mid", false},
                      Online_Case{"showMediatedIntersJNI", [] { showMediatedIntersJNI(); }, "showMediatedIntersConfig",
                                  false},
                      Online_Case{"Google_LogIn", [] { Google_LogIn(); }, "GoogleLogIn", false},
                      Online_Case{"InAppBuyItem", [] { InAppBuyItem(2); }, "purchaseIAB(2)", false}),
    [](const ::testing::TestParamInfo<Online_Case>& info) { return std::string(info.param.name); });

TEST_F(BridgeTest, SignedOnlyWhenTheHostAnswersOne) {
  // Only an exact 1 counts. The rows with 2 and -1 would fail if the answer were merely tested for
  // being non-zero.
  const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (auto [answer, signed_in] : cases) {
    host_->Signed = answer;
    EXPECT_EQ(Google_Is_Signed(), signed_in) << answer;
  }
}

TEST_F(BridgeTest, KoreaOnlyWhenTheHostSaysYes) {
  // The comparison minds the case: "yes" is not enough.
  const std::pair<const char*, bool> cases[] = {{"YES", true}, {"yes", false}, {"NO", false}, {"", false}};
  for (auto [answer, korea] : cases) {
    host_->Country = answer;
    EXPECT_EQ(Contry_is_KR(), korea) << answer;
  }
}

TEST_F(BridgeTest, TextsReachTheHostAsGivenAndNullAsEmpty) {
  GA_SendEventJNI("ADBANNER", "CLICK", "[C]http://x/y");
  ReaderBoard_Send_Stage("37");
  Achievement_Send_ID(nullptr);
  Toast("한국어 text");
  // The whole list is compared, so the order counts and an extra call, such as a question about
  // the connection, would fail the test.
  EXPECT_EQ(host_->Calls, (std::vector<std::string>{"sendEvent(ADBANNER, CLICK, [C]http://x/y)",
                                                    "SendReaderBoardStage(37)", "SendAchievementBoardID()",
                                                    "MessageShow(한국어 text)"}));
}

TEST_F(BridgeTest, CloudSaveHandsTheHostTheWholeSnapshot) {
  G.Info.Set_Stage(12);
  G.Info.Set_Jewel(345);
  G.No_Ad = 1;
  G.Info.Save_Cloud();
  // Four bytes of header and 420 of data.
  ASSERT_EQ(host_->Last_Cloud_Save.size(), 424u);
  const std::vector<uint8_t>& bytes = host_->Last_Cloud_Save;
  // Numbers are stored low byte first: 420 is 164 + 1 * 256, so bytes 0 and 1 hold 164 and 1.
  EXPECT_EQ(bytes[0] | bytes[1] << 8, 420);  // data size
  EXPECT_EQ(bytes[2] | bytes[3] << 8, 0);    // packet id
  EXPECT_EQ(bytes[4], 12);
  // 345 is 89 + 1 * 256. A value above 255 makes sure that the second byte is written too.
  EXPECT_EQ(bytes[8] | bytes[9] << 8, 345);
  EXPECT_EQ(bytes[420], 1);  // No_Ad, last
}

}  // namespace
