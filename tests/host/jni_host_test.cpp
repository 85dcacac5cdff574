// The JNI host against a real JVM started in this process with the invocation
// API. The Java host classes (tests/host/java) write down every call and drive
// the native callbacks, so names, signatures and arguments are checked by the
// JVM itself.
#include <gtest/gtest.h>

#ifdef MAZE_HOST_TEST_CLASSES

#include <jni.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/globals.h"
#include "engine/utf8.h"
#include "host/frame_thread.h"
#include "host/host_bridge.h"
#include "host/jni_host.h"
#include "tests/online/shop_offer_labels.h"
#include "tests/support/case_names.h"
#include "tests/support/headless.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_jvm.h"

namespace {

// Drives the game's host bridge in both directions and checks what arrives on the far side.
// Outgoing operations go through the bridge's free functions to the installed Jni_Host, and
// Take_Calls reads back what the Java class wrote down. Incoming answers start in Java through
// Call_Java, pass the registered native callbacks and land in the global G. An answer given on the
// test's own thread is there at once, while one from another thread needs an engine step first.
// The price tests build on the same fixture and follow a store price from the games-helper class
// to the label on a shop offer.
const char kActivity[] = "org/mazetower/game/MazeActivity";

class JniHostTest : public ::testing::Test {
 protected:
  // Each ASSERT here ends SetUp on failure, and the test body is then skipped. The Java classes'
  // static state outlives a test, so "reset" runs before the host is loaded and the test starts
  // with an empty call list.
  void SetUp() override {
    vm_ = Test_Jvm(MAZE_HOST_TEST_CLASSES);
    ASSERT_NE(vm_, nullptr) << "the JVM did not start";
    // An env belongs to one thread. This one serves the test's own thread, which
    // Host_Bind_Frame_Thread below also makes the frame thread.
    ASSERT_EQ(vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6), JNI_OK);
    activity_ = env_->FindClass(kActivity);
    ASSERT_NE(activity_, nullptr);
    Call_Java("reset");
    G.Reset();
    Host_Bind_Frame_Thread();
    ASSERT_EQ(Jni_Host_On_Load(vm_), JNI_VERSION_1_6);
  }
  // It runs even when SetUp stopped halfway, so env_ and activity_ may still be null here.
  void TearDown() override {
    Host_Install(nullptr);
    if (env_ && activity_) env_->DeleteLocalRef(activity_);
  }

  // The ASSERTs leave this helper only; the calling test goes on with its next line. The argument
  // counts for "(I)V" alone, and for another signature the method is called with none.
  void Call_Java(const char* name, const char* signature = "()V", int argument = 0) {
    jmethodID method = env_->GetStaticMethodID(activity_, name, signature);
    ASSERT_NE(method, nullptr) << name;
    // Compared as a std::string, because two const char pointers would be compared by address and
    // not by text.
    if (std::string(signature) == "(I)V")
      env_->CallStaticVoidMethod(activity_, method, static_cast<jint>(argument));
    else
      env_->CallStaticVoidMethod(activity_, method);
    // A Java exception stays pending until it is cleared, and most JNI calls are not allowed while
    // one is, so it is looked for right after the call.
    ASSERT_FALSE(env_->ExceptionCheck()) << name;
  }
  void Call_Java_Text(const char* name, const std::string& text) {
    jmethodID method = env_->GetStaticMethodID(activity_, name, "(Ljava/lang/String;)V");
    ASSERT_NE(method, nullptr) << name;
    jstring argument = New_Host_String(env_, text);
    env_->CallStaticVoidMethod(activity_, method, argument);
    env_->DeleteLocalRef(argument);
    ASSERT_FALSE(env_->ExceptionCheck()) << name;
  }
  // The Java side answers all its calls as one text with a line break between them.
  // "ShowADMob\nHideADMob" gives the pieces at 0 to 9 and 10 to 19, then start becomes 20, past
  // the size of 19, and the loop ends. An empty text gives no calls instead of one empty call. An
  // argument that holds a line break would come apart into two entries.
  std::vector<std::string> Take_Calls() {
    jmethodID method = env_->GetStaticMethodID(activity_, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env_->CallStaticObjectMethod(activity_, method));
    std::string all = Host_String_Text(env_, text);
    env_->DeleteLocalRef(text);
    std::vector<std::string> calls;
    size_t start = 0;
    while (!all.empty() && start <= all.size()) {
      size_t end = all.find('\n', start);
      if (end == std::string::npos) end = all.size();
      calls.push_back(all.substr(start, end - start));
      start = end + 1;
    }
    return calls;
  }
  void Set_Static(const char* field, bool value) {
    env_->SetStaticBooleanField(activity_, env_->GetStaticFieldID(activity_, field, "Z"), value ? JNI_TRUE : JNI_FALSE);
  }
  // The test must have saved before, since the length is asked of the array in lastSave.
  // GetByteArrayRegion copies the bytes, so the result stays good after the reference is deleted.
  std::vector<uint8_t> Last_Save() {
    auto array = static_cast<jbyteArray>(
        env_->GetStaticObjectField(activity_, env_->GetStaticFieldID(activity_, "lastSave", "[B")));
    std::vector<uint8_t> bytes(static_cast<size_t>(env_->GetArrayLength(array)));
    env_->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
    env_->DeleteLocalRef(array);
    return bytes;
  }

  // A member, so it is built before SetUp runs and goes after TearDown has removed the host.
  Headless_Engine engine_{0, 0};
  JavaVM* vm_ = nullptr;
  JNIEnv* env_ = nullptr;
  // A local reference. The test thread does not return to Java, which would free it, so TearDown
  // deletes it by hand.
  jclass activity_ = nullptr;
};

// SetUp has already registered the callbacks once; registering them again must give the same
// count.
TEST_F(JniHostTest, LoadInstallsTheHostAndRegistersEveryCallback) {
  EXPECT_NE(dynamic_cast<Jni_Host*>(&Get_Host()), nullptr);
  LogCapture log;
  EXPECT_EQ(Register_Host_Natives(env_), 15);
  EXPECT_TRUE(log.contains("15 native callbacks registered"));

  // Each native, called through the JVM with its own signature, lands in its field.
  Call_Java("InAppBillingResult", "(I)V", 1);
  Call_Java("TestSignIn", "(I)V", 4);
  Call_Java("ContryKr", "(I)V", 1);
  // The 9 is not kept: the callback only marks the ad as closed, so the field is expected to read
  // 1.
  Call_Java("InterstitialAdClose", "(I)V", 9);
  Call_Java("GoogleCloudSaveResult", "(I)V", 2);
  Call_Java("GoogleCloudLoadResult", "(I)V", 3);
  Call_Java("cppOKtoGiveV4VCReward");
  // The accented letters take two bytes each in UTF-8 and one unit in Java's UTF-16, so a path
  // copied without conversion would not compare equal.
  Call_Java_Text("StorageDirectory", "/storage/émulé/0");
  Call_Java_Text("GoogleCloudDate", "01/02/2026 03:04");
  // These two callbacks belong to the helper class, and Call_Java looks methods up in the activity
  // class only.
  jclass helper = env_->FindClass("org/mazetower/game/GamesHelper");
  ASSERT_NE(helper, nullptr);
  env_->CallStaticVoidMethod(helper, env_->GetStaticMethodID(helper, "GooglePlayConnectFinish", "(I)V"), 1);
  env_->CallStaticVoidMethod(helper, env_->GetStaticMethodID(helper, "GooglePlayDisconnectFinish", "(I)V"), 0);
  env_->DeleteLocalRef(helper);
  ASSERT_FALSE(env_->ExceptionCheck());

  // No engine step is needed before these checks: Java ran on the test's thread, which is the
  // frame thread, and there an answer runs at once.
  EXPECT_EQ(G.Google_Billing_Result, 1);
  EXPECT_EQ(G.GooglePlay_Touch, 4);
  EXPECT_EQ(G.Country_KR, 1);
  EXPECT_EQ(G.Interstitial_Closed, 1);
  EXPECT_EQ(G.Cloud_Save_Result, 2);
  EXPECT_EQ(G.Cloud_Load_Result, 3);
  EXPECT_EQ(G.Video_Reward_Given, 1);
  EXPECT_STREQ(G.Storage_Directory, "/storage/émulé/0");
  EXPECT_STREQ(G.Cloud_Date, "01/02/2026 03:04");
  EXPECT_EQ(G.GooglePlay_Connecting, 1);
  EXPECT_EQ(G.GooglePlay_DisConnecting, 0);
  EXPECT_EQ(G.Play_LogIn, 0);
}

TEST_F(JniHostTest, EveryOperationReachesItsMethodWithItsArguments) {
  Call_Google_Home();
  Call_Shop_View();
  Fan_Page_View();
  Share_View();
  Review_View();
  // The rocket lies outside the 16-bit range: four bytes in UTF-8, a pair of surrogates in UTF-16.
  // It would show a conversion that handles only the shorter characters.
  Toast("점프 🚀 \"ok\"");
  Google_Init();
  Google_AutoLogIn();
  Google_LogIn();
  Google_LogOut();
  GA_SendEventJNI("ADBANNER", "CLICK", "[C]http://l/x");
  GA_Stage_Clear("c");
  GA_Stage_Over("o");
  GA_Multi("m");
  ReaderBoard_Send_Stage("37");
  ReaderBoard_Send_Score("900");
  ReaderBoard_Show();
  Achievement_Send_ID("ACH01");
  Achievement_Show();
  // ShowADMob, ShowADMob_Mid, ShowAD_ZK and Open_Page ask "IsOnline" first, so each adds two
  // entries to the list below. The two hide operations do not ask.
  ShowADMob();
  HideADMob();
  ShowADMob_Mid();
  HideADMob_Mid();
  ShowAD_ZK("http://l/x");
  Open_Page("http://p");
  Google_Cloud_Load();
  InAppBuyItem(3);
  showMediatedIntersJNI();
  setConfigJSONOnJAVAJNI("{\"a\":1}");
  showMediatedVideoAdJNI();
  fbanNativeAdLoadJNI();
  fbanNativeAdLogImpressionJNI();
  fbanNativeAdHandleClickJNI();
  // The whole list is compared, so a missing call, an extra one or a change of order fails. It
  // also pins the names that differ between the sides, such as InAppBuyItem(3) arriving as
  // purchaseIAB(3).
  EXPECT_EQ(Take_Calls(),
            (std::vector<std::string>{
                "CallGoogleHome", "CallShopView", "FanPageView", "ShareView", "ReviewView",
                "MessageShow(점프 🚀 \"ok\")", "GoogleInit", "GoogleAutoLogIn", "GoogleLogIn", "GoogleLogOut",
                "sendEvent(ADBANNER, CLICK, [C]http://l/x)", "Send_Stage_Clear(c)", "Send_Stage_Over(o)",
                "Send_Multi(m)", "SendReaderBoardStage(37)", "SendReaderBoardScore(900)", "ShowReaderBoard",
                "SendAchievementBoardID(ACH01)", "ShowAchievementBoard", "IsOnline", "ShowADMob", "HideADMob",
                "IsOnline", "ShowADMob_Mid", "HideADMob_Mid", "IsOnline", "ZK_AD_ad(http://l/x)", "IsOnline",
                "Open_Page(http://p)", "cloudload", "purchaseIAB(3)", "showMediatedIntersConfig",
                "setConfigJSONOnJAVA({\"a\":1})", "showMediatedVideoAdConfig", "fbanNativeAdLoad",
                "fbanNativeAdLogImpression", "fbanNativeAdHandleClick"}));
}

TEST_F(JniHostTest, ResultsComeFromTheHost) {
  EXPECT_TRUE(Google_Is_Signed());
  EXPECT_TRUE(Contry_is_KR());
  EXPECT_FALSE(isMediatedVideoAdReadyJNI());  // the default would be true
  EXPECT_EQ(getVersionStrJNI(), "7.5.1");
  EXPECT_TRUE(isOnlineJNI());
  Set_Static("online", false);
  EXPECT_FALSE(isOnlineJNI());
  // Offline, the operation stops after asking. It accounts for the third "IsOnline" below, and no
  // "ShowADMob" follows it.
  ShowADMob();
  EXPECT_EQ(Take_Calls(), (std::vector<std::string>{"GoogleIsSigned", "GetContry", "isMediatedVideoAdReady",
                                                    "getVersionStr", "IsOnline", "IsOnline", "IsOnline"}));
}

TEST_F(JniHostTest, SnapshotCrossesAsTheWholePacketAndOnlyAWholeOneIsLoadedBack) {
  G.Info.Set_Stage(40);
  G.Info.Set_Jewel(1234);
  G.Info.Set_Stage_Star(39, 3);
  G.Info.Save_Cloud();
  std::vector<uint8_t> saved = Last_Save();
  // An ASSERT, because the lines below index into the bytes.
  ASSERT_EQ(saved.size(), 424u);
  // The low byte comes first. 420 is 0xA4 and 0x01, that is 164 + 256, and is four less than the
  // 424 bytes of the packet.
  EXPECT_EQ(saved[0] | saved[1] << 8, 420);
  EXPECT_EQ(saved[8] | saved[9] << 8, 1234);

  // The saved bytes are held by the Java class and survive this. Stage 1 and no jewels are the
  // values after a reset, so finding them below shows that nothing of the refused snapshot got in.
  G.Reset();
  LogCapture log;
  // 424 bytes of snapshot and 176 more: the mismatch is logged and the snapshot refused.
  Call_Java("deliverLastSave", "(I)V", 176);
  EXPECT_TRUE(log.contains("===>> :패킷 오류 사이즈 다름 [ID : 0]"));
  EXPECT_TRUE(log.contains("the snapshot is refused"));
  EXPECT_EQ(G.Info.Get_Stage(), 1);
  EXPECT_EQ(G.Info.Get_Jewel(), 0);
  // A refused snapshot reports 1 and a loaded one 0. The field is set to -1 before the second
  // delivery so that neither result can be left over from the first.
  EXPECT_EQ(G.Cloud_Load_Result, 1);

  // The snapshot as it was saved comes back whole.
  G.Cloud_Load_Result = -1;
  Call_Java("deliverLastSave", "(I)V", 0);
  EXPECT_TRUE(log.contains("===>> : [0]패킷 받음 (424, 424)"));
  EXPECT_EQ(G.Info.Get_Stage(), 40);
  EXPECT_EQ(G.Info.Get_Jewel(), 1234);
  EXPECT_EQ(G.Info.Get_Stage_Star(39), 3);
  EXPECT_EQ(G.Cloud_Load_Result, 0);
}

// Starting from 2 jewels tells one jewel added, which gives 3, from a count that was overwritten.
TEST_F(JniHostTest, HostThreadAnswersWaitForTheFrame) {
  G.Info.Set_Jewel(2);
  Call_Java("answerFromOwnThread");
  EXPECT_EQ(G.Info.Get_Jewel(), 2);
  EXPECT_STREQ(G.Language_My, "");
  // One frame is enough to run all the answers that were waiting.
  engine_.step();
  EXPECT_EQ(G.Info.Get_Jewel(), 3);
  EXPECT_STREQ(G.Language_My, "zh-rTW");
  EXPECT_EQ(G.Google_Billing_Result, 1);
  EXPECT_EQ(G.GooglePlay_Connecting, 1);
}

// A thread started in C++ is unknown to the JVM and has no env of its own, and the env of the test
// thread may not be used on it. The call shows up without an engine step, so operations run on the
// thread that makes them and are not queued like answers.
TEST_F(JniHostTest, ANativeThreadIsAttachedForItsCalls) {
  std::thread worker([] { Share_View(); });
  worker.join();
  EXPECT_EQ(Take_Calls(), std::vector<std::string>{"ShareView"});
}

TEST_F(JniHostTest, MissingMethodsAnswerTheDefaults) {
  LogCapture log;
  Jni_Host_Classes bare;
  bare.Activity = "org/mazetower/bare/BareActivity";
  bare.Games_Helper = "org/mazetower/bare/NoSuchHelper";
  // The bare activity declares one native method. The absent helper class costs its own callbacks
  // but does not stop that one from being registered.
  EXPECT_EQ(Register_Host_Natives(env_, bare), 1);
  EXPECT_TRUE(log.contains("class org/mazetower/bare/NoSuchHelper not found"));
  // The bridge takes over the host, which replaces the one SetUp installed.
  Host_Install(std::make_unique<Jni_Host>(vm_, env_, bare));

  EXPECT_TRUE(isOnlineJNI());
  EXPECT_TRUE(isMediatedVideoAdReadyJNI());
  EXPECT_FALSE(Google_Is_Signed());
  EXPECT_FALSE(Contry_is_KR());
  EXPECT_EQ(getVersionStrJNI(), "0.0");
  // Without "IsOnline" the online-only operations still go ahead (and find nothing).
  ShowADMob();
  EXPECT_TRUE(log.contains("ShowADMob ()V not available"));
  // No activity object: the instance method is never reached.
  InAppBuyItem(1);
  jclass bare_class = env_->FindClass("org/mazetower/bare/BareActivity");
  EXPECT_EQ(env_->GetStaticIntField(bare_class, env_->GetStaticFieldID(bare_class, "instanceCalls", "I")), 0);
  env_->DeleteLocalRef(bare_class);
  EXPECT_TRUE(log.contains("no activity object for purchaseIAB"));
  // These are the calls of the full activity class, which must see nothing while the bare one is
  // installed.
  EXPECT_TRUE(Take_Calls().empty());

  Jni_Host_Classes none;
  none.Activity = "org/mazetower/bare/NoSuchActivity";
  Host_Install(std::make_unique<Jni_Host>(vm_, env_, none));
  // With no activity class at all the host can still be built and installed, and it answers the
  // same defaults.
  EXPECT_FALSE(dynamic_cast<Jni_Host&>(Get_Host()).Has_Activity());
  EXPECT_EQ(getVersionStrJNI(), "0.0");
  // A failed lookup of a class or method leaves a Java exception pending, so the host has to clear
  // it after each one.
  EXPECT_FALSE(env_->ExceptionCheck());
}

TEST_F(JniHostTest, AThrowingHostMethodIsClearedAndAnswersTheDefault) {
  Jni_Host_Classes throwing;
  throwing.Activity = "org/mazetower/bare/ThrowingActivity";
  Host_Install(std::make_unique<Jni_Host>(vm_, env_, throwing));
  // Here the methods exist and throw. The answers must match those for missing methods, with the
  // exception cleared and the method named in the log.
  LogCapture log;
  EXPECT_TRUE(isOnlineJNI());
  EXPECT_EQ(getVersionStrJNI(), "0.0");
  Share_View();
  EXPECT_TRUE(log.contains("ShareView threw"));
  EXPECT_FALSE(env_->ExceptionCheck());
}

// The store's prices, answered by the games-helper class and shown on the shop's offers.
class JniHostPriceTest : public JniHostTest {
 protected:
  // The answer of each slot by the games-helper; nullopt answers null.
  void Set_Prices(const std::vector<std::optional<std::u16string>>& answers) {
    jclass helper = env_->FindClass("org/mazetower/game/GamesHelper");
    ASSERT_NE(helper, nullptr);
    jclass string_class = env_->FindClass("java/lang/String");
    // Every slot starts as null, so a nullopt answer needs no more than being skipped in the loop.
    jobjectArray prices = env_->NewObjectArray(static_cast<jsize>(answers.size()), string_class, nullptr);
    for (size_t i = 0; i < answers.size(); ++i) {
      if (!answers[i]) continue;
      // NewString takes a length and plain UTF-16 units, so a NUL character or half a surrogate
      // pair reaches Java just as the case has it.
      jstring text = env_->NewString(reinterpret_cast<const jchar*>(answers[i]->data()),
                                     static_cast<jsize>(answers[i]->size()));
      env_->SetObjectArrayElement(prices, static_cast<jsize>(i), text);
      env_->DeleteLocalRef(text);
    }
    // The static field keeps the array alive once the local reference is deleted.
    env_->SetStaticObjectField(helper, env_->GetStaticFieldID(helper, "prices", "[Ljava/lang/String;"), prices);
    env_->DeleteLocalRef(prices);
    env_->DeleteLocalRef(string_class);
    env_->DeleteLocalRef(helper);
    ASSERT_FALSE(env_->ExceptionCheck());
  }
  // The slot's price stays in place, so a "Buy" label for it comes from the exception and not from
  // a missing text.
  void Throw_On(int slot) {
    jclass helper = env_->FindClass("org/mazetower/game/GamesHelper");
    ASSERT_NE(helper, nullptr);
    env_->SetStaticIntField(helper, env_->GetStaticFieldID(helper, "throwingSlot", "I"), slot);
    env_->DeleteLocalRef(helper);
  }
};

TEST_F(JniHostPriceTest, TheStoresPricesReachTheShopsOffers) {
  // The last one is 32 bytes of UTF-8, as long as a price may be.
  Set_Prices({u"$0.99", u"12,99 €", u"₩1,200", u"1,234,567,890,123,456,789.99 €"});
  LogCapture log;
  // The longest price has 29 one-byte characters and a euro sign of three bytes, 32 in all, and
  // must pass unshortened.
  EXPECT_EQ(Shop_Offer_Labels(engine_),
            (std::vector<std::string>{"$0.99", "12,99 €", "₩1,200", "1,234,567,890,123,456,789.99 €"}));
  std::vector<std::string> calls = Take_Calls();
  // Each slot is searched for on its own, so the order of the questions and any other calls do not
  // matter.
  for (const char* call : {"priceIAB(0)", "priceIAB(1)", "priceIAB(2)", "priceIAB(3)"})
    EXPECT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << call;
  EXPECT_EQ(log.countContaining("priceIAB"), 0) << log.all();
}

// An empty text means no price yet and logs nothing. A null answer also shows "Buy" but counts as
// broken and is logged, as the first row of kBadPrices has it.
TEST_F(JniHostPriceTest, ASlotTheStoreHasNotPricedShowsBuyQuietly) {
  Set_Prices({u"$0.99", u"", u"$19.99", u"$39.99"});
  LogCapture log;
  EXPECT_EQ(Shop_Offer_Labels(engine_), (std::vector<std::string>{"$0.99", "Buy", "$19.99", "$39.99"}));
  EXPECT_EQ(log.countContaining("priceIAB"), 0) << log.all();
}

TEST_F(JniHostPriceTest, AGamesHelperWithoutPricesLeavesEveryOfferOnBuy) {
  // A class without the method, and no class at all.
  for (const char* helper : {"org/mazetower/bare/BareActivity", "org/mazetower/bare/NoSuchHelper"}) {
    Jni_Host_Classes classes;
    classes.Games_Helper = helper;
    // The host is asked about its helper before it is installed, because the move leaves this
    // pointer empty.
    auto host = std::make_unique<Jni_Host>(vm_, env_, classes);
    EXPECT_EQ(host->Has_Games_Helper(), std::string(helper) == "org/mazetower/bare/BareActivity");
    Host_Install(std::move(host));
    EXPECT_EQ(InAppPrice(0), "") << helper;
    EXPECT_FALSE(env_->ExceptionCheck()) << helper;
    EXPECT_EQ(Shop_Offer_Labels(engine_), (std::vector<std::string>(4, "Buy"))) << helper;
  }
}

// A broken answer for slot 1; the other slots answer well.
struct Bad_Price {
  // Also becomes the name of the test, by way of Case_Name.
  const char* Name;
  std::optional<std::u16string> Answer;
  // Set together with a well-formed Answer, so the exception alone can spoil the price.
  bool Throws;
  const char* Logged;  // what the one log line says
};

std::u16string Repeated(const std::u16string& part, size_t times) {
  std::u16string out;
  for (size_t i = 0; i < times; ++i) out += part;
  return out;
}

// The limit counts bytes of UTF-8, not characters: eleven euro signs are 11 x 3 = 33 bytes and are
// refused. The first 33-byte price is the longest good one with one more digit. The NUL case gives
// its length of 6, since a plain literal would end at the NUL and leave "$4".
const Bad_Price kBadPrices[] = {
    {"no text", std::nullopt, false, "priceIAB(1) answered no text"},
    {"an exception", u"$4.99", true, "priceIAB threw"},
    {"33 bytes", u"1,234,567,890,123,456,789.990 €", false, "priceIAB(1) answered more than 32 bytes"},
    {"eleven euro signs, 33 bytes in 11 characters", Repeated(u"€", 11), false, "more than 32 bytes"},
    {"a megabyte of text", Repeated(u"9", 1 << 20), false, "more than 32 bytes"},
    {"a line break", u"$4.99\n===>> forged line", false, "priceIAB(1) answered control characters"},
    {"a terminal escape", u"\x1b[2J$4.99", false, "control characters"},
    {"a NUL character", std::u16string(u"$4\0.99", 6), false, "control characters"},
    {"a delete character", u"$4.99\x7f", false, "control characters"},
    {"a C1 control character", u"$4.99\x85", false, "control characters"},
    {"half a surrogate pair", u"$4.99\xD83D", false, "half a character"},
};

// No control character reaches the log, whatever the store answered.
bool Has_Control(const std::string& line) {
  // Whole characters are checked, not bytes. The euro sign is E2 82 AC in UTF-8, and its 82 would
  // look like a control character if taken alone.
  for (char32_t c : engine::utf8::decode(line))
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
  return false;
}

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the fixture's own.
class JniHostBadPriceTest : public JniHostPriceTest, public ::testing::WithParamInterface<Bad_Price> {};

TEST_P(JniHostBadPriceTest, ShowsBuyAndLogsOneLine) {
  const Bad_Price& bad = GetParam();
  Set_Prices({u"$0.99", bad.Answer, u"$19.99", u"$39.99"});
  if (bad.Throws) Throw_On(1);
  {
    // The block ends the capture before the shop's offers ask for the price again, so the count of
    // one belongs to this single question.
    LogCapture log;
    EXPECT_EQ(InAppPrice(1), "");
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_EQ(log.countContaining("priceIAB"), 1) << log.all();
    EXPECT_TRUE(log.contains(bad.Logged)) << log.all();
    // Each captured line is held to the rule, whichever row is running. The length limit shows
    // that the megabyte answer is not copied into the log.
    for (const std::string& line : log.lines()) {
      EXPECT_FALSE(Has_Control(line)) << line;
      EXPECT_LT(line.size(), 200u) << line;
    }
  }
  // One broken slot must not cost the other three their prices.
  EXPECT_EQ(Shop_Offer_Labels(engine_), (std::vector<std::string>{"$0.99", "Buy", "$19.99", "$39.99"}));
}

// Test names may hold only letters, digits and underscores, while the case names have spaces and
// commas.
INSTANTIATE_TEST_SUITE_P(JniHostPrices, JniHostBadPriceTest, ::testing::ValuesIn(kBadPrices),
                         [](const ::testing::TestParamInfo<Bad_Price>& info) { return Case_Name(info.param.Name); });

}  // namespace

#else

// The build did not hand this program a JVM and the Java host classes.
TEST(JniHost, IsWiredIntoTheBuild) {
  // Without the JVM this program would hold no JNI test and still pass, so the missing setup is
  // made a failure.
  FAIL() << "test_host must link host_jvm_test (host/CMakeLists.txt) to run the JNI host against a JVM";
}

#endif
