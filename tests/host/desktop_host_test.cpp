// The desktop's sandbox of the phone services, driven through the bridge the
// way the screens drive it, with frame-loop time passing in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include "app/globals.h"
#include "host/version.h"
#include "engine/label.h"
#include "host/desktop_host.h"
#include "host/host_bridge.h"
#include "host/host_texts.h"
#include "host/toast_view.h"
#include "tests/support/headless.h"
#include "tests/support/log_capture.h"

namespace {

// Drives Desktop_Host, which plays the phone's services locally: a test installs it, asks through
// the bridge, lets engine time pass and reads the answers from G or from the host's toasts.
// Sign-in, purchases, ads and cloud requests are answered after a delay, so a test must run the
// engine before it looks for them. Installing again within a test gives a host with no toasts,
// while the files in the data folder carry the leaderboard, the achievements and the cloud
// snapshot over to it.
class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override { G.Reset(); }
  void TearDown() override { Host_Install(nullptr); }

  // The setting is taken by value, so the folder and the default language filled in here do not
  // reach the caller's copy. The returned pointer is borrowed and must not be used after another
  // host is installed.
  Desktop_Host* Install(Desktop_Host_Setting setting = {}) {
    setting.Data_Dir = engine_.dataDir() + "/";
    if (setting.Language.empty()) setting.Language = "en";
    return Install_Desktop_Host(setting);
  }
  // A little more than the sandbox's longest delay.
  void Wait_For_Answers() { engine_.run(Desktop_Host::kAdDelay + 0.2); }

  Headless_Engine engine_{0, 0};
};

TEST_F(DesktopHostTest, StartReportsLanguageStorageAndCountry) {
  Desktop_Host_Setting setting;
  setting.Language = "ko";
  Install(setting);
  EXPECT_STREQ(G.Language_My, "ko");
  EXPECT_EQ(std::string(G.Storage_Directory), engine_.dataDir());
  EXPECT_EQ(G.Country_KR, 1);
  EXPECT_TRUE(Contry_is_KR());
}

TEST_F(DesktopHostTest, SignInAnswersAMomentLaterAsTheLocalPlayer) {
  Install();
  EXPECT_FALSE(Google_Is_Signed());
  Google_LogIn();
  engine_.step();
  // One frame after the request the answer has not come yet; -10 is what the field holds until
  // then.
  EXPECT_EQ(G.GooglePlay_Connecting, -10);
  Wait_For_Answers();
  EXPECT_EQ(G.GooglePlay_Connecting, 1);
  EXPECT_EQ(G.Play_LogIn, 1);
  EXPECT_TRUE(Google_Is_Signed());

  Google_LogOut();
  Wait_For_Answers();
  EXPECT_EQ(G.GooglePlay_DisConnecting, 1);
  EXPECT_EQ(G.Play_LogIn, 0);
  EXPECT_FALSE(Google_Is_Signed());
}

TEST_F(DesktopHostTest, OfflineSignInFailsWithANonNegativeAnswer) {
  Desktop_Host_Setting setting;
  setting.Offline = true;
  Install(setting);
  Google_AutoLogIn();
  Wait_For_Answers();
  // The field has left -10, so the sign-in was answered, and 0 is a failure that signs nobody in.
  EXPECT_EQ(G.GooglePlay_Connecting, 0);
  EXPECT_FALSE(Google_Is_Signed());
  EXPECT_FALSE(isOnlineJNI());
}

TEST_F(DesktopHostTest, LeaderboardAndAchievementsOutliveTheHost) {
  Desktop_Host* host = Install();
  ReaderBoard_Send_Stage("12");
  // A lower stage sent after a higher one: the board keeps the best, 12, not the latest.
  ReaderBoard_Send_Stage("5");
  Achievement_Send_ID("A1");
  // Sending an achievement again is silent, so three sends give two toasts and a count of 2.
  Achievement_Send_ID("A1");
  Achievement_Send_ID("A2");
  EXPECT_EQ(host->Toasts(), (std::vector<std::string>{"Achievement unlocked", "Achievement unlocked"}));

  // The old pointer is replaced along with the old host. The new one starts with no toasts and can
  // know the stage and the achievements only from what was stored.
  host = Install();
  ReaderBoard_Show();
  Achievement_Show();
  EXPECT_EQ(host->Toasts(), (std::vector<std::string>{"Leaderboard: best stage 12", "Achievements unlocked: 2"}));
}

// One language number and the toasts that the same two events should give in it.
struct Toast_Language_Case {
  const char* name;
  int language;  // the game's language number, or -1 for no source installed
  std::vector<std::string> toasts;
};

class ToastLanguageTest : public DesktopHostTest, public ::testing::WithParamInterface<Toast_Language_Case> {
 protected:
  void TearDown() override {
    // The source is shared by the whole program and holds a reference to this test's case, so it
    // is removed before the next test runs.
    Set_Host_Language_Source(nullptr);
    DesktopHostTest::TearDown();
  }
};

TEST_P(ToastLanguageTest, TheSandboxSpeaksTheLanguageChosenInTheGame) {
  const Toast_Language_Case& c = GetParam();
  if (c.language >= 0) Set_Host_Language_Source([&c] { return c.language; });
  Desktop_Host* host = Install();
  Achievement_Send_ID("A1");
  ReaderBoard_Send_Stage("7");
  ReaderBoard_Show();
  EXPECT_EQ(host->Toasts(), c.toasts);
}

// 99 is no language of the game and falls back to English, the same as when no source is
// installed.
INSTANTIATE_TEST_SUITE_P(
    Languages, ToastLanguageTest,
    ::testing::Values(
        Toast_Language_Case{"NoSourceIsEnglish", -1, {"Achievement unlocked", "Leaderboard: best stage 7"}},
        Toast_Language_Case{"German", 5, {"Erfolg freigeschaltet", "Bestenliste: beste Stufe 7"}},
        Toast_Language_Case{"Korean", 0, {"업적 달성", "순위표: 최고 스테이지 7"}},
        Toast_Language_Case{"SimplifiedChinese", 11, {"成就已解锁", "排行榜：最佳关卡 7"}},
        Toast_Language_Case{"OutOfRangeIsEnglish", 99, {"Achievement unlocked", "Leaderboard: best stage 7"}}),
    [](const ::testing::TestParamInfo<Toast_Language_Case>& info) { return std::string(info.param.name); });

// One purchase request under given conditions; result is the value stored for the shop, 1 for
// bought and 2 for failed.
struct Purchase_Case {
  const char* name;
  bool fail_flag;
  bool offline;
  int slot;
  int result;
};

class PurchaseTest : public DesktopHostTest, public ::testing::WithParamInterface<Purchase_Case> {};

TEST_P(PurchaseTest, SandboxAnswersAfterADelay) {
  const Purchase_Case& c = GetParam();
  Desktop_Host_Setting setting;
  setting.Purchases_Fail = c.fail_flag;
  setting.Offline = c.offline;
  Install(setting);
  G.Google_Billing_Result = 0;  // as the shop does before asking
  InAppBuyItem(c.slot);
  engine_.step();
  // A frame later the 0 still stands, so the shop can tell a purchase that is pending from one
  // that was answered.
  EXPECT_EQ(G.Google_Billing_Result, 0);
  Wait_For_Answers();
  EXPECT_EQ(G.Google_Billing_Result, c.result);
}

// Each failing row has a single cause: the flag, the missing connection, or slot 4 with the flag
// off and the device online.
INSTANTIATE_TEST_SUITE_P(Cases, PurchaseTest,
                         ::testing::Values(Purchase_Case{"Succeeds", false, false, 2, 1},
                                           Purchase_Case{"FailsOnRequest", true, false, 2, 2},
                                           Purchase_Case{"FailsOffline", false, true, 0, 2},
                                           Purchase_Case{"FailsForAnUnknownSlot", false, false, 4, 2}),
                         [](const ::testing::TestParamInfo<Purchase_Case>& info) { return std::string(info.param.name); });

// The desktop has no ads: the full-screen one closes at once without a word, and the
// free-jewel button gives its jewel a moment later with a note of what was given.
TEST_F(DesktopHostTest, NoAdIsShownAndTheFreeJewelComesWithANote) {
  Desktop_Host* host = Install();
  EXPECT_TRUE(isMediatedVideoAdReadyJNI());
  G.Info.Set_Jewel(4);
  showMediatedIntersJNI();
  showMediatedVideoAdJNI();
  // Both requests were made together, and this moment lies between their answers: the full-screen
  // ad has closed and the jewel has not come. It needs kInterstitialDelay + 0.05 to stay below
  // kAdDelay.
  engine_.run(Desktop_Host::kInterstitialDelay + 0.05);
  EXPECT_EQ(G.Interstitial_Closed, 1);
  EXPECT_EQ(G.Video_Reward_Given, 0);
  EXPECT_TRUE(host->Toasts().empty());
  Wait_For_Answers();
  EXPECT_EQ(G.Video_Reward_Given, 1);
  EXPECT_EQ(G.Info.Get_Jewel(), 5);
  EXPECT_EQ(host->Toasts(), (std::vector<std::string>{"A free jewel has been added"}));
}

TEST_F(DesktopHostTest, AnOfflineDeviceHasNoVideoAndGivesNoJewel) {
  Desktop_Host_Setting setting;
  setting.Offline = true;
  Desktop_Host* host = Install(setting);
  EXPECT_FALSE(isMediatedVideoAdReadyJNI());
  G.Info.Set_Jewel(4);
  // Asked for although the bridge has just said that no video is ready; the request ends with no
  // reward and no toast.
  showMediatedVideoAdJNI();
  Wait_For_Answers();
  EXPECT_EQ(G.Video_Reward_Given, 0);
  EXPECT_EQ(G.Info.Get_Jewel(), 4);
  EXPECT_TRUE(host->Toasts().empty());
}

// The tower's silent sign-in after the player has signed in from the options
// answers quietly: one greeting per sign-in.
TEST_F(DesktopHostTest, ThePlayerIsGreetedOncePerSignIn) {
  Desktop_Host* host = Install();
  Google_LogIn();
  Wait_For_Answers();
  // Already signed in, so this request and the next are answered with 1 again but add no greeting.
  Google_AutoLogIn();
  Wait_For_Answers();
  Google_AutoLogIn();
  Wait_For_Answers();
  EXPECT_EQ(G.GooglePlay_Connecting, 1);
  EXPECT_EQ(host->Toasts(), (std::vector<std::string>{"Signed in as the local player"}));

  Google_LogOut();
  Wait_For_Answers();
  Google_LogIn();
  Wait_For_Answers();
  // Signing out ends the greeted state, so the second toast comes from the sign-in after it.
  EXPECT_EQ(host->Toasts().size(), 2u) << "a new sign-in after signing out is greeted again";
}

// A run that writes no files keeps the board and the cloud snapshot in memory and
// leaves the data folder as it found it.
TEST_F(DesktopHostTest, ARunThatWritesNoFilesLeavesTheDataFolderAsItWas) {
  Desktop_Host_Setting setting;
  setting.Writes_Files = false;
  Desktop_Host* host = Install(setting);
  ReaderBoard_Send_Stage("12");
  ReaderBoard_Send_Score("300");
  Achievement_Send_ID("A1");
  G.Info.Set_Jewel(9);
  G.Info.Save_Cloud();
  Wait_For_Answers();
  EXPECT_EQ(G.Cloud_Save_Result, 0);
  ReaderBoard_Show();
  // The unlocked achievement has left a toast before this one, so the last entry is read. The
  // score appears in the line because one was sent.
  EXPECT_EQ(host->Toasts().back(), "Leaderboard: best stage 12, best score 300");
  // Changed after the save, so the 9 expected below can come only from the snapshot kept in
  // memory.
  G.Info.Set_Jewel(1);
  Google_Cloud_Load();
  Wait_For_Answers();
  EXPECT_EQ(G.Cloud_Load_Result, 0);
  EXPECT_EQ(G.Info.Get_Jewel(), 9);
  // These are the files in which a host that may write keeps its board, its snapshot and the
  // snapshot's date.
  for (const char* name : {"host_board.txt", "host_cloud.bin", "host_cloud_date.txt"})
    EXPECT_FALSE(std::filesystem::exists(engine_.dataDir() + "/" + name)) << name;
}

TEST_F(DesktopHostTest, TheVersionLabelNamesTheSystemItRunsOn) {
  Install();
  EXPECT_EQ(Platform_Name(), "linux");
  Host_Install(nullptr);
  EXPECT_EQ(Platform_Name(), "android") << "the phone's host and the stub";
}

TEST_F(DesktopHostTest, CloudSaveThenLoadGivesTheRecordBackWithItsDate) {
  Install();
  G.Info.Set_Stage(21);
  G.Info.Set_Jewel(77);
  G.Info.Set_Stage_Star(20, 2);
  G.Info.Save_Cloud();
  Wait_For_Answers();
  EXPECT_EQ(G.Cloud_Save_Result, 0);
  EXPECT_EQ(G.Cloud_Date_Received, 1);
  // The date comes from the clock, so only its form can be checked: month or day as two digits, a
  // four-digit year, then hours and minutes.
  EXPECT_TRUE(std::regex_match(std::string(G.Cloud_Date), std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d)"))) << G.Cloud_Date;
  // Copied as a string of its own, because G.Reset() below clears the buffer it is read from.
  std::string date = G.Cloud_Date;

  G.Reset();
  Install();
  Google_Cloud_Load();
  Wait_For_Answers();
  EXPECT_EQ(G.Cloud_Load_Result, 0);
  EXPECT_EQ(G.Info.Get_Stage(), 21);
  EXPECT_EQ(G.Info.Get_Jewel(), 77);
  EXPECT_EQ(G.Info.Get_Stage_Star(20), 2);
  // The load reports the date stored with the save, not the time of loading.
  EXPECT_EQ(std::string(G.Cloud_Date), date);
}

// A stored snapshot that was changed or cut: the record stays, the load answers
// failed, and the date of the stored snapshot is not reported.
TEST_F(DesktopHostTest, AStoredSnapshotThatIsNotWholeLoadsNothingAndSendsNoDate) {
  Install();
  G.Info.Set_Jewel(77);
  G.Info.Save_Cloud();
  Wait_For_Answers();
  ASSERT_EQ(G.Cloud_Save_Result, 0);
  const std::string cloud = engine_.dataDir() + "/host_cloud.bin";
  std::string snapshot;
  {
    // The inner block closes this stream before the same file is opened again for writing.
    std::ifstream in(cloud, std::ios::binary);
    snapshot.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_EQ(snapshot.size(), 424u);
  // Leaves 16 of the 424 bytes: a new 4-byte start and the 12 bytes that followed the old one. The
  // length 4 is given because a C string would end at the first zero byte. The stream is a
  // temporary, so the file is closed and complete when the statement ends.
  std::ofstream(cloud, std::ios::binary | std::ios::trunc) << std::string("\x0C\0\0\0", 4) << snapshot.substr(4, 12);

  G.Reset();
  // The jewels and the date are set to values the snapshot does not hold, so the checks below can
  // tell an untouched record from a loaded one.
  G.Info.Set_Jewel(3);
  std::strcpy(G.Cloud_Date, "00/00/0000");
  Install();
  LogCapture log;
  Google_Cloud_Load();
  Wait_For_Answers();
  EXPECT_EQ(G.Cloud_Load_Result, 1);
  EXPECT_EQ(G.Info.Get_Jewel(), 3);
  EXPECT_EQ(G.Cloud_Date_Received, 0);
  EXPECT_STREQ(G.Cloud_Date, "00/00/0000");
  EXPECT_TRUE(log.contains("not a whole one; no date is sent")) << log.all();
}

TEST_F(DesktopHostTest, CloudFailsWithoutASnapshotOrAConnection) {
  // Nothing has been saved in this test's data folder yet, so the load has no snapshot to give and
  // answers 1.
  Install();
  Google_Cloud_Load();
  Wait_For_Answers();
  EXPECT_EQ(G.Cloud_Load_Result, 1);

  Desktop_Host_Setting offline;
  offline.Offline = true;
  // The offline host takes the place of the first one; its failed save reports no date either.
  Install(offline);
  G.Info.Save_Cloud();
  Wait_For_Answers();
  EXPECT_EQ(G.Cloud_Save_Result, 1);
  EXPECT_EQ(G.Cloud_Date_Received, 0);
}

TEST_F(DesktopHostTest, PagesAndSharingAreToasted) {
  Desktop_Host* host = Install();
  Share_View();
  Review_View();
  Call_Google_Home();
  ShowAD_ZK("http://example.test/app");
  Open_Page("http://example.test/page");
  // Each call leaves one toast, in the order of the calls, and the two kinds of page opening can
  // be told apart by their wording.
  EXPECT_EQ(host->Toasts(),
            (std::vector<std::string>{"Sharing is not available in this edition", "Store page: rate the game",
                                      "Store: more games", "Open link: http://example.test/app",
                                      "Open page: http://example.test/page"}));
}

TEST_F(DesktopHostTest, ToastIsDrawnOverTheRunningSceneThenGoes) {
  Install();
  engine_.director().runWithScene(engine::Scene::create());
  engine_.step();
  engine::Scene* scene = engine_.director().getRunningScene();
  Toast("first");
  // Two toasts before a single frame: the second takes the place of the first, so one node is left
  // and its label reads "second".
  Toast("second");
  engine_.step();
  int toasts = 0;
  for (engine::Node* child : scene->getChildren()) toasts += child->getName() == kToastNodeName;
  EXPECT_EQ(toasts, 1);
  engine::Node* toast = scene->getChildByName(kToastNodeName);
  ASSERT_NE(toast, nullptr);
  // front() on an empty list is undefined, so the number of children is asserted before the label
  // is taken.
  ASSERT_EQ(toast->getChildrenCount(), 1u);
  auto* label = dynamic_cast<engine::Label*>(toast->getChildren().front());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "second");

  // Half a second beyond the toast's lifetime, enough for its node to have left the scene.
  engine_.run(kToastSeconds + 0.5);
  EXPECT_EQ(scene->getChildByName(kToastNodeName), nullptr);
}

// A long message is wrapped to the screen's width, at spaces where it has them.
TEST_F(DesktopHostTest, ALongToastIsWrappedInsideTheScreen) {
  Install();
  engine_.director().runWithScene(engine::Scene::create());
  engine_.step();
  const std::string german =
      "Kauf abgeschlossen! Deine Juwelen wurden hinzugefügt. Vielen Dank für deine Unterstützung dieses Spiels.";
  // This text has no spaces, so its breaks must fall between characters, where the German one can
  // break at spaces.
  const std::string japanese(
      "購入が完了しました。ジュエルが追加されました。ご支援いただきありがとうございます。これからもよろしくお願いします。");
  for (const std::string& text : {german, japanese}) {
    Toast(text.c_str());
    engine_.step();
    engine::Node* toast = engine_.director().getRunningScene()->getChildByName(kToastNodeName);
    ASSERT_NE(toast, nullptr);
    auto* label = dynamic_cast<engine::Label*>(toast->getChildren().front());
    ASSERT_NE(label, nullptr);
    const float screen = engine_.director().getWinSize().width;
    // The position is read as the left edge of the toast, so position plus width is its right
    // edge, and both must lie on the screen.
    EXPECT_GE(toast->getPositionX(), 0) << text;
    EXPECT_LE(toast->getPositionX() + toast->getContentSize().width, screen) << text;
    EXPECT_GT(label->getStringNumLines(), 1) << text;
    // Nothing of the text is lost: only breaks are put in.
    std::string shown = label->getString(), original = text;
    // Wrapping may put a break in place of a space, so both are removed from the two strings
    // before they are compared. Going byte by byte does not harm the Japanese text, since in UTF-8
    // neither byte occurs inside a longer character.
    for (std::string* s : {&shown, &original})
      s->erase(std::remove_if(s->begin(), s->end(), [](char c) { return c == ' ' || c == '\n'; }), s->end());
    EXPECT_EQ(shown, original);
  }
}

TEST_F(DesktopHostTest, VersionIsTheProjectsAndAHostThatGoesDropsItsAnswers) {
  Install();
  EXPECT_EQ(getVersionStrJNI(), Project_Version());
  Google_LogIn();
  // The host goes while its sign-in answer is still pending. The full wait that follows leaves the
  // field at -10, so the late answer does not arrive.
  Host_Install(nullptr);
  Wait_For_Answers();
  EXPECT_EQ(G.GooglePlay_Connecting, -10);
}

}  // namespace
