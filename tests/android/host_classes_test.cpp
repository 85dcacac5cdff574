// The shipped Java host classes (platform/android/java) against the JNI host:
// a JVM started in this process loads them, and every operation of the bridge
// reaches the device behind them with its arguments, and every answer comes
// back, so no name or signature the JNI host looks up is missing from them.
#include <gtest/gtest.h>

#include <jni.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "host/frame_thread.h"
#include "host/host_bridge.h"
#include "host/jni_host.h"
#include "tests/online/shop_offer_labels.h"
#include "tests/support/headless.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_jvm.h"

namespace {

// Starts each test with the JVM attached, G at its start values, the JNI host loaded and the Java
// side's probe started. The probe writes down what reaches the device, and Calls() reads that
// back.
class HostClassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vm_ = Test_Jvm(MAZE_ANDROID_CLASSES);
    ASSERT_NE(vm_, nullptr) << "the JVM did not start";
    ASSERT_EQ(vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6), JNI_OK);
    G.Reset();
    Host_Bind_Frame_Thread();
    // Comes after the frame thread is bound and G is reset, and before the probe starts, because
    // the start already sends its answers through the loaded host.
    ASSERT_EQ(Jni_Host_On_Load(vm_), JNI_VERSION_1_6);
    probe_ = env_->FindClass("org/mazetower/e2e/BridgeProbe");
    ASSERT_NE(probe_, nullptr);
    jstring language = New_Host_String(env_, "zh-rTW");
    env_->CallStaticVoidMethod(probe_, env_->GetStaticMethodID(probe_, "start", "(Ljava/lang/String;)V"), language);
    env_->DeleteLocalRef(language);
    ASSERT_FALSE(env_->ExceptionCheck());
    // Answers from the device are taken over at a frame, so one is run before a test looks at G.
    engine_.step();
  }
  void TearDown() override {
    Host_Install(nullptr);
    // Null when SetUp() stopped at an earlier assertion, in which case env_ may be null as well.
    if (probe_) env_->DeleteLocalRef(probe_);
  }

  // The probe returns its record as one text with a call on each line. An empty text gives an
  // empty list, because getline then fails at once.
  std::vector<std::string> Calls() {
    auto text = static_cast<jstring>(
        env_->CallStaticObjectMethod(probe_, env_->GetStaticMethodID(probe_, "calls", "()Ljava/lang/String;")));
    std::string all = Host_String_Text(env_, text);
    env_->DeleteLocalRef(text);
    std::vector<std::string> calls;
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
  }

  Headless_Engine engine_{0, 0};
  JavaVM* vm_ = nullptr;
  // Belongs to the thread that ran SetUp(); JNI does not allow its use from another.
  JNIEnv* env_ = nullptr;
  // A local reference, held from SetUp() until TearDown() deletes it.
  jclass probe_ = nullptr;
};

TEST_F(HostClassesTest, EveryNativeIsDeclaredByTheShippedClasses) {
  LogCapture log;
  // The number has to follow the host's table of natives: adding or removing one there means
  // changing it here.
  EXPECT_EQ(Register_Host_Natives(env_), 15) << log.all();
}

TEST_F(HostClassesTest, TheStartHandsLanguageStorageAndCountryBeforeAnything) {
  // These values were set during SetUp(), by the probe's start and the one frame after it; the
  // test itself calls nothing.
  EXPECT_STREQ(G.Language_My, "zh-rTW");
  EXPECT_NE(std::string(G.Storage_Directory).find("storage"), std::string::npos) << G.Storage_Directory;
  EXPECT_EQ(G.Country_KR, 0);
}

TEST_F(HostClassesTest, EveryOperationReachesTheDeviceAndNoneIsMissing) {
  LogCapture log;
  Call_Google_Home();
  Call_Shop_View();
  Fan_Page_View();
  Share_View();
  Review_View();
  // The rocket lies beyond U+FFFF, where the modified UTF-8 of JNI differs from ordinary UTF-8, so
  // this text shows whether strings are converted properly on the way.
  Toast("점프 🚀");
  Google_Init();
  Google_AutoLogIn();
  Google_LogIn();
  Google_LogOut();
  GA_SendEventJNI("ADBANNER", "CLICK", "[C]http://l/x");
  // The expected entry is "event(STAGE, CLEAR)": the record shows category and action but not the
  // label "c".
  GA_Stage_Clear("c");
  GA_Stage_Over("o");
  GA_Multi("m");
  ReaderBoard_Send_Stage("37");
  ReaderBoard_Send_Score("900");
  ReaderBoard_Show();
  Achievement_Send_ID("ACH01");
  Achievement_Show();
  ShowADMob();
  HideADMob();
  ShowADMob_Mid();
  HideADMob_Mid();
  ShowAD_ZK("http://l/x");
  Open_Page("http://p");
  // The cloud save is recorded by its length alone, so the expected 424 bytes must change with the
  // size of the saved record, not with the jewel count.
  G.Info.Set_Jewel(12);
  G.Info.Save_Cloud();
  Google_Cloud_Load();
  InAppBuyItem(2);
  showMediatedIntersJNI();
  setConfigJSONOnJAVAJNI("{\"a\":1}");
  showMediatedVideoAdJNI();
  fbanNativeAdLoadJNI();
  fbanNativeAdLogImpressionJNI();
  fbanNativeAdHandleClickJNI();
  EXPECT_FALSE(Google_Is_Signed());
  EXPECT_FALSE(Contry_is_KR());
  EXPECT_TRUE(isOnlineJNI());
  EXPECT_TRUE(isMediatedVideoAdReadyJNI());
  EXPECT_EQ(getVersionStrJNI(), "1.0-e2e");
  // Compared whole and in order, so an extra, lost or swapped call fails. Some operations leave no
  // entry, such as the three fban calls between "showVideo" and "isSignedIn".
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "open(MORE_GAMES)", "open(STORE)", "open(FAN_PAGE)", "open(SHARE)", "open(REVIEW)",
                         "message(점프 🚀)", "signIn(silently)", "signIn", "signOut", "event(ADBANNER, CLICK)",
                         "event(STAGE, CLEAR)", "event(STAGE, OVER)", "event(MULTI, PLAY)", "submitStage(37)",
                         "submitScore(900)", "showLeaderboard", "unlockAchievement(ACH01)", "showAchievements",
                         "showBanner", "hideBanner", "showBanner(middle)", "hideBanner(middle)", "open(HOUSE_AD)",
                         "open(WEB)", "cloudSave(424 bytes)", "cloudLoad", "purchase(2)", "showInterstitial",
                         "configuration", "showVideo", "isSignedIn"}));
  // A failed lookup or a Java exception may only be logged, so the log is searched for each of
  // these messages too.
  EXPECT_EQ(log.countContaining("not available"), 0) << log.all();
  EXPECT_EQ(log.countContaining("threw"), 0) << log.all();
  EXPECT_EQ(log.countContaining("no activity object"), 0) << log.all();
}

TEST_F(HostClassesTest, AnswersFromTheDeviceThreadsReachTheGameAtTheNextFrame) {
  G.Info.Set_Jewel(3);
  G.Info.Save_Cloud();  // the device keeps it, answers 0 and its date
  Google_Cloud_Load();  // and gives it back
  Google_LogIn();
  InAppBuyItem(1);
  showMediatedIntersJNI();
  showMediatedVideoAdJNI();
  // Still the start values: whatever the device threads have answered by now may not touch G in
  // the middle of a frame.
  EXPECT_EQ(G.Cloud_Save_Result, -1);
  EXPECT_EQ(G.Interstitial_Closed, 0);
  // A single frame has to deliver all the answers, in the order in which they were asked for.
  engine_.step();
  EXPECT_EQ(G.Cloud_Save_Result, 0);
  EXPECT_STREQ(G.Cloud_Date, "25/12/2026 06:00");
  EXPECT_EQ(G.Cloud_Date_Received, 1);
  EXPECT_EQ(G.Cloud_Load_Result, 0);
  EXPECT_EQ(G.GooglePlay_Connecting, 1);
  EXPECT_EQ(G.Interstitial_Closed, 1);
  EXPECT_EQ(G.Video_Reward_Given, 1);
  // The order shows here: had the reward come before the loaded snapshot, the snapshot would have
  // put the count back to 3.
  EXPECT_EQ(G.Info.Get_Jewel(), 4);  // the snapshot's 3 and the video's 1
}

// The games-helper asks the device's store, which knows the four slots' prices.
TEST_F(HostClassesTest, TheStoresPricesReachTheShopsOffers) {
  LogCapture log;
  EXPECT_EQ(Shop_Offer_Labels(engine_), (std::vector<std::string>{"¥160", "¥800", "¥3,000", "¥6,000"}));
  // A slot the store does not know has no price, and that is no fault.
  EXPECT_EQ(InAppPrice(7), "");
  std::vector<std::string> calls = Calls();
  // Looks only for the presence of each question, not for its place or how often it was asked.
  for (const char* call : {"price(0)", "price(1)", "price(2)", "price(3)", "price(7)"})
    EXPECT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << call;
  EXPECT_EQ(log.countContaining("priceIAB"), 0) << log.all();
  EXPECT_EQ(log.countContaining("not available"), 0) << log.all();
}

}  // namespace
