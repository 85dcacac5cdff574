// The host's answers: which field of the global context each one writes, the
// three that act on the progress record, and the hand-over to the frame thread.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/globals.h"
#include "app/host_answers.h"
#include "engine/atomic_file.h"
#include "host/frame_thread.h"
#include "host/host_bridge.h"
#include "host/host_callbacks.h"
#include "host/recording_host.h"
#include "tests/support/headless.h"
#include "tests/support/log_capture.h"

namespace {

// Calls the host's answer functions as a host would and checks what they leave in G, in the data
// folder and in the calls of a Recording_Host. Given on the frame thread, an answer has acted by
// the time it returns; given on another thread, it waits for the next engine_.step(). A cloud load
// takes several answers, the bytes, the date and the result, and a refusal of the bytes carries
// over to the ones after it.
class CallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    G.Reset();
    // Makes the test's own thread the frame thread, which is what lets the tests read G right
    // after an answer without stepping the engine.
    Host_Bind_Frame_Thread();
    auto host = std::make_unique<Recording_Host>();
    host_ = host.get();
    Host_Install(std::move(host));
  }
  void TearDown() override { Host_Install(nullptr); }

  int Read_Int_File(const char* name) {
    // No test expects -99, so a file that could not be read shows up as a mismatch instead of
    // passing for a stored 0.
    int32_t v = -99;
    engine::readFileInto(engine_.dataDir() + "/" + name, &v, sizeof v);
    return v;
  }
  // With no buffer and a size of 0 only the return value counts: negative means the file could not
  // be read, while an empty file still counts as existing.
  bool Exists(const char* name) { return engine::readFileInto(engine_.dataDir() + "/" + name, nullptr, 0) >= 0; }

  Headless_Engine engine_{0, 0};
  Recording_Host* host_ = nullptr;
};

// An answer, the address of the field in G it should write, and the value expected there after the
// call.
struct Int_Case {
  const char* name;
  std::function<void()> answer;
  int* field;
  int expected;
};

TEST_F(CallbackTest, EachValueAnswerStoresItsField) {
  // The argument is stored as it is, except for InterstitialAdClose, which only raises a flag: -7
  // still gives 1.
  const Int_Case cases[] = {
      {"InAppBillingResult", [] { InAppBillingResult(2); }, &G.Google_Billing_Result, 2},
      {"TestSignIn", [] { TestSignIn(5); }, &G.GooglePlay_Touch, 5},
      {"ContryKr", [] { ContryKr(1); }, &G.Country_KR, 1},
      {"InterstitialAdClose", [] { InterstitialAdClose(-7); }, &G.Interstitial_Closed, 1},
      {"GoogleCloudSaveResult", [] { GoogleCloudSaveResult(3); }, &G.Cloud_Save_Result, 3},
      {"GoogleCloudLoadResult", [] { GoogleCloudLoadResult(0); }, &G.Cloud_Load_Result, 0},
      {"GooglePlayConnectFinish", [] { GooglePlayConnectFinish(4); }, &G.GooglePlay_Connecting, 4},
      {"GooglePlayDisconnectFinish", [] { GooglePlayDisconnectFinish(6); }, &G.GooglePlay_DisConnecting, 6},
  };
  for (const Int_Case& c : cases) {
    c.answer();
    EXPECT_EQ(*c.field, c.expected) << c.name;
  }
}

TEST_F(CallbackTest, OnlyASignInAnswerOfOneSignsInAndIsStored) {
  // -1 and 0 are failed sign-ins; 2 is no answer the host gives and signs nobody in.
  for (int failed : {-1, 0, 2}) {
    GooglePlayConnectFinish(failed);
    EXPECT_EQ(G.GooglePlay_Connecting, failed);
    EXPECT_EQ(G.Play_LogIn, 0) << failed;
    EXPECT_FALSE(Exists("LogIn.txt")) << failed;
  }
  // The successful answer has to come last, since it writes LogIn.txt and the loop above checks
  // that the file is absent.
  GooglePlayConnectFinish(1);
  EXPECT_EQ(G.GooglePlay_Connecting, 1);
  EXPECT_EQ(G.Play_LogIn, 1);
  EXPECT_EQ(Read_Int_File("LogIn.txt"), 1);
}

TEST_F(CallbackTest, SignOutAnswerClearsTheStoredFlagUnlessNegative) {
  G.Set_GooglePlay_LogIn(1);
  GooglePlayDisconnectFinish(-1);
  EXPECT_EQ(G.Play_LogIn, 1);
  GooglePlayDisconnectFinish(3);
  EXPECT_EQ(G.GooglePlay_DisConnecting, 3);
  EXPECT_EQ(G.Play_LogIn, 0);
  // A 0 rather than -99 shows that the signed-out state was written to the file, not just cleared
  // in memory.
  EXPECT_EQ(Read_Int_File("LogIn.txt"), 0);
}

TEST_F(CallbackTest, TextsAreCopiedAndCutToTheirFields) {
  std::string long_language(100, 'k');
  LanguageMy(long_language.c_str());
  // The last byte of the field is kept for the terminator: a field of 16 bytes would hold 15 of
  // the 100 letters.
  EXPECT_EQ(std::string(G.Language_My), long_language.substr(0, sizeof G.Language_My - 1));
  StorageDirectory("/sdcard/Android/data/game");
  EXPECT_STREQ(G.Storage_Directory, "/sdcard/Android/data/game");
  // A null text is taken as an empty one and clears the language stored before.
  LanguageMy(nullptr);
  EXPECT_STREQ(G.Language_My, "");
}

TEST_F(CallbackTest, CloudDateArrivesWithItsFlag) {
  GoogleCloudDate("05/17/2026 10:30");
  EXPECT_STREQ(G.Cloud_Date, "05/17/2026 10:30");
  EXPECT_EQ(G.Cloud_Date_Received, 1);
}

TEST_F(CallbackTest, VideoRewardAddsOneJewelAndLeavesTheSavingToTheTower) {
  G.Info.Set_Jewel(9);
  cppOKtoGiveV4VCReward();
  EXPECT_EQ(G.Info.Get_Jewel(), 10);
  EXPECT_EQ(G.Video_Reward_Given, 1);
  // The answer changes the balance in memory only, so the jewel is lost unless the record is saved
  // afterwards.
  EXPECT_FALSE(Exists("Game.txt"));
}

TEST_F(CallbackTest, VideoRewardOnTheLargestBalanceKeepsTheCap) {
  G.Info.Set_Jewel(INT_MAX);
  cppOKtoGiveV4VCReward();
  // INT_MAX + 1 would overflow an int. The balance reads as kJewelCap instead, and the reward is
  // still reported as given.
  EXPECT_EQ(G.Info.Get_Jewel(), kJewelCap);
  EXPECT_EQ(G.Video_Reward_Given, 1);
}

TEST_F(CallbackTest, CloudLoadRestoresASavedSnapshotAndSavesTheRecord) {
  G.Info.Set_Stage(30);
  G.Info.Set_Stage_Select(7);
  G.Info.Set_Jewel(44);
  G.Info.Set_Stage_Star(5, 3);
  G.No_Ad = 1;
  G.Info.Save_Cloud();
  std::vector<uint8_t> snapshot = host_->Last_Cloud_Save;
  ASSERT_EQ(snapshot.size(), 424u);

  // The reset wipes the record, so the values checked below can come only from the snapshot's
  // bytes.
  G.Reset();
  LogCapture log;
  GoogleCloudLoad(snapshot.data(), snapshot.size());
  EXPECT_EQ(G.Info.Get_Stage(), 30);
  EXPECT_EQ(G.Info.Get_Stage_Select(), 7);
  EXPECT_EQ(G.Info.Get_Jewel(), 44);
  EXPECT_EQ(G.Info.Get_Stage_Star(5), 3);
  EXPECT_EQ(G.No_Ad, 1);
  // Unlike the video reward, a cloud load writes the record to its file by itself.
  EXPECT_TRUE(Exists("Game.txt"));
  EXPECT_FALSE(log.contains("패킷 오류"));
}

TEST_F(CallbackTest, ASnapshotLongerThanItsHeaderSaysIsLoggedAndRefused) {
  G.Info.Set_Jewel(321);
  G.Info.Save_Cloud();
  std::vector<uint8_t> snapshot = host_->Last_Cloud_Save;
  // Ten bytes are added to the 424 while the header stays as it was, so the length and the header
  // disagree.
  snapshot.resize(434, 0x7f);
  G.Reset();
  G.Info.Set_Jewel(5);
  LogCapture log;
  GoogleCloudLoad(snapshot.data(), snapshot.size());
  // The host reports success with 0, but the refusal of the bytes turns the stored result into 1,
  // a failure.
  GoogleCloudLoadResult(0);
  EXPECT_TRUE(log.contains("===>> :패킷 오류 사이즈 다름 [ID : 0]"));
  EXPECT_TRUE(log.contains("the snapshot is refused"));
  EXPECT_EQ(G.Info.Get_Jewel(), 5);
  EXPECT_FALSE(Exists("Game.txt"));
  EXPECT_EQ(G.Cloud_Load_Result, 1);
}

// A host that reports the snapshot's date with the load: the date of a refused
// snapshot is not taken, the next date (of a save) is.
TEST_F(CallbackTest, TheDateOfARefusedSnapshotIsNotTaken) {
  // An earlier date is put in place, so that a date left alone can be told from one that was
  // overwritten.
  std::strcpy(G.Cloud_Date, "01/02/2026 10:00");
  const uint8_t empty[4] = {0, 0, 0, 0};
  GoogleCloudLoad(empty, sizeof empty);
  // The date comes in a call of its own after the bytes, so the refusal has to be remembered
  // between the two calls.
  GoogleCloudDate("12/25/2026 05:00");
  GoogleCloudLoadResult(0);
  EXPECT_STREQ(G.Cloud_Date, "01/02/2026 10:00");
  EXPECT_EQ(G.Cloud_Date_Received, 0);
  EXPECT_EQ(G.Cloud_Load_Result, 1);
  // One refusal costs one date: the refused load's is dropped, and this one is stored with its
  // flag.
  GoogleCloudDate("12/26/2026 06:00");
  EXPECT_STREQ(G.Cloud_Date, "12/26/2026 06:00");
  EXPECT_EQ(G.Cloud_Date_Received, 1);
}

TEST_F(CallbackTest, ASnapshotShorterThanItsHeaderSaysIsRefusedAndItsLoadAnswersFailed) {
  G.Info.Set_Jewel(321);
  G.Info.Save_Cloud();
  std::vector<uint8_t> snapshot = host_->Last_Cloud_Save;
  snapshot.resize(200);
  // The stage is changed after the snapshot was taken, so restoring even a part of the record
  // could show as a stage other than 12.
  G.Info.Set_Stage(12);
  GoogleCloudLoad(snapshot.data(), snapshot.size());
  GoogleCloudLoadResult(0);
  EXPECT_EQ(G.Info.Get_Jewel(), 321);
  EXPECT_EQ(G.Info.Get_Stage(), 12);
  EXPECT_EQ(G.Cloud_Load_Result, 1);
}

TEST_F(CallbackTest, HostRequestForASnapshotSendsOneAtOnce) {
  G.Info.Set_Jewel(8);
  GoogleCloudSaveCall(1);
  ASSERT_EQ(host_->Count("cloudsave"), 1);
  // The index is the place of the jewel count in the snapshot, and the value is the 8 jewels set
  // above.
  EXPECT_EQ(host_->Last_Cloud_Save[8], 8);
}

TEST_F(CallbackTest, AnswersFromAnotherThreadWaitForTheNextFrameInTheirOrder) {
  G.Info.Set_Jewel(1);
  std::thread host_thread([] {
    cppOKtoGiveV4VCReward();
    LanguageMy("ja");
    InAppBillingResult(1);
    GoogleCloudLoadResult(0);
  });
  // Joined before G is read, so all four answers have been given and the two threads never touch G
  // at the same time.
  host_thread.join();
  EXPECT_EQ(G.Info.Get_Jewel(), 1);
  EXPECT_STREQ(G.Language_My, "");
  // Still the value that Reset leaves; the step below is what brings it to 1.
  EXPECT_EQ(G.Google_Billing_Result, -1);

  engine_.step();
  EXPECT_EQ(G.Info.Get_Jewel(), 2);
  EXPECT_EQ(G.Video_Reward_Given, 1);
  EXPECT_STREQ(G.Language_My, "ja");
  EXPECT_EQ(G.Google_Billing_Result, 1);
  EXPECT_EQ(G.Cloud_Load_Result, 0);
}

TEST_F(CallbackTest, NativeAdElementsAreAcceptedAndIgnored) {
  const char* texts[9] = {"title", "body", "call", "icon", "image", "social", "rating", "price", "store"};
  G.Info.Set_Jewel(3);
  cppReturnNativeAdElements(texts);
  EXPECT_EQ(G.Info.Get_Jewel(), 3);
  EXPECT_TRUE(host_->Calls.empty());
}

// The bridge alone: an answer goes to whatever handler is installed, a missing handler drops it
// with its log line, and the bridge tells the game of a new host and of a cloud load asked for.
TEST_F(CallbackTest, AnswersReachTheInstalledHandlersAndNoneIsNeeded) {
  LogCapture log{LogCapture::Echo::Silent};
  // The handlers hold a reference to this local vector, so they have to be replaced before the
  // test ends.
  std::vector<std::string> seen;
  Host_Answers answers;
  answers.Purchase_Finished = [&seen](int result) { seen.push_back("purchase " + std::to_string(result)); };
  answers.Device_Language = [&seen](const std::string& code) { seen.push_back("language " + code); };
  answers.Cloud_Load = [&seen](const std::vector<uint8_t>& bytes) { seen.push_back("load " + std::to_string(bytes.size())); };
  answers.Host_Installed = [&seen] { seen.push_back("host"); };
  answers.Cloud_Load_Asked = [&seen] { seen.push_back("asked"); };
  Set_Host_Answers(answers);
  const uint8_t bytes[3] = {1, 2, 3};
  InAppBillingResult(2);
  // The handler takes a std::string, so a null text reaches it as an empty one, seen below as
  // "language " with nothing after it.
  LanguageMy(nullptr);
  GoogleCloudLoad(bytes, sizeof bytes);
  ContryKr(1);  // no handler: logged, nothing else
  Host_Install(std::make_unique<Recording_Host>());
  Google_Cloud_Load();
  // With an empty set installed, the purchase answer below goes nowhere: seen gets no sixth entry
  // and G keeps its -1.
  Set_Host_Answers(Host_Answers());
  InAppBillingResult(1);
  // The handlers are shared by the whole program, so the game's own are put back for the tests
  // that follow.
  Install_Host_Answers();

  EXPECT_EQ(seen, (std::vector<std::string>{"purchase 2", "language ", "load 3", "host", "asked"}));
  EXPECT_EQ(G.Country_KR, 0);
  EXPECT_EQ(G.Google_Billing_Result, -1);
  EXPECT_TRUE(log.contains("ContryKr : 1"));
}

}  // namespace
