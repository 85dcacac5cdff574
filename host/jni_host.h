// The phone's host over JNI: the host activity class carries almost every
// method; the games-helper class reports the end of a sign-in or sign-out and
// answers the store's prices.
//
// Outgoing calls look the method up by name and signature on each call; a
// method the class lacks is skipped and the call answers the default of
// host/host.h. Instance methods are called on the object that the activity
// class's static "getActivity" returns. The native callbacks are registered
// on both classes when the library is loaded (JNI_OnLoad).
#pragma once

#include <jni.h>

#include <string>

#include "host/host.h"

// The Java classes the JNI host and the phone's HTTP client talk to, as JNI class names. The
// defaults are the classes of platform/android/java; a phone app that moves
// them to its own package changes this one place (see docs/ANDROID.md).
struct Jni_Host_Classes {
  std::string Activity = "org/mazetower/game/MazeActivity";
  std::string Games_Helper = "org/mazetower/game/GamesHelper";
  // The game's HTTP transfers (engine/phone/java_http.h).
  std::string Http_Transport = "org/mazetower/game/HttpTransport";
};

class Jni_Host : public Host {
 public:
  // Finds both classes with `env` (a thread that sees the application's
  // classes, as the loading thread does) and keeps global references.
  Jni_Host(JavaVM* vm, JNIEnv* env, const Jni_Host_Classes& classes = Jni_Host_Classes());
  ~Jni_Host() override;
  Jni_Host(const Jni_Host&) = delete;
  Jni_Host& operator=(const Jni_Host&) = delete;

  // The activity class was found; without it every call answers its default.
  bool Has_Activity() const { return activity_ != nullptr; }
  // The games-helper class was found; without it the shop shows no prices.
  bool Has_Games_Helper() const { return helper_ != nullptr; }

  void CallGoogleHome() override;
  void CallShopView() override;
  void FanPageView() override;
  void ShareView() override;
  void ReviewView() override;
  void MessageShow(const std::string& text) override;
  void ZK_AD_ad(const std::string& link) override;
  void Open_Page(const std::string& address) override;

  void GoogleInit() override;
  void GoogleAutoLogIn() override;
  int GoogleIsSigned() override;
  void GoogleLogIn() override;
  void GoogleLogOut() override;
  void SendReaderBoardStage(const std::string& text) override;
  void SendReaderBoardScore(const std::string& text) override;
  void ShowReaderBoard() override;
  void SendAchievementBoardID(const std::string& id) override;
  void ShowAchievementBoard() override;

  void sendEvent(const std::string& category, const std::string& action, const std::string& label) override;
  void Send_Stage_Clear(const std::string& text) override;
  void Send_Stage_Over(const std::string& text) override;
  void Send_Multi(const std::string& text) override;

  void ShowADMob() override;
  void HideADMob() override;
  void ShowADMob_Mid() override;
  void HideADMob_Mid() override;
  void showMediatedIntersConfig() override;
  void showMediatedVideoAdConfig() override;
  bool isMediatedVideoAdReady() override;
  void fbanNativeAdLoad() override;
  void fbanNativeAdLogImpression() override;
  void fbanNativeAdHandleClick() override;

  void cloudsave(const uint8_t* bytes, size_t size) override;
  void cloudload() override;
  void purchaseIAB(int index) override;
  // The games-helper's static "priceIAB" "(I)Ljava/lang/String;". A price is a
  // short line: no text, an exception, more than kMaxPriceBytes of UTF-8 or a
  // control character gives "" (the offer's own word) and one log line.
  std::string priceIAB(int index) override;
  static constexpr size_t kMaxPriceBytes = 32;

  std::string GetContry() override;
  bool IsOnline() override;
  void setConfigJSONOnJAVA(const std::string& json) override;
  std::string getVersionStr() override;

 private:
  JNIEnv* Env() const;
  // Looks the method up; false (nothing to call) when the host lacks it.
  bool Find_Static(JNIEnv*& env, jmethodID& method, const char* name, const char* signature) const;
  bool Find_Static(jclass owner, JNIEnv*& env, jmethodID& method, const char* name, const char* signature) const;
  // Also fetches the activity object, a local reference the caller deletes.
  bool Find_Instance(JNIEnv*& env, jobject& activity, jmethodID& method, const char* name,
                     const char* signature) const;
  void Static_Void(const char* name);
  void Static_Void(const char* name, const std::string& text);
  void Instance_Void(const char* name);
  void Instance_Void(const char* name, const std::string& text);
  bool Static_Bool(const char* name, bool fallback);
  std::string Static_Text(const char* name, const std::string& fallback);

  JavaVM* vm_;
  jclass activity_ = nullptr;
  jclass helper_ = nullptr;
};

// Registers the native callbacks on both classes, one at a time, so that a
// class lacking one still gets the others; returns how many were registered.
int Register_Host_Natives(JNIEnv* env, const Jni_Host_Classes& classes = Jni_Host_Classes());

// Text conversions between UTF-8 and the host's strings (UTF-16); invalid
// UTF-8 becomes U+FFFD.
jstring New_Host_String(JNIEnv* env, const std::string& utf8);
std::string Host_String_Text(JNIEnv* env, jstring text);

// Load time on the phone (the library's JNI_OnLoad calls this with the
// loading thread's VM): registers the natives on both classes and installs a
// Jni_Host. Returns the JNI version the library needs, or JNI_ERR when the VM
// gives the loading thread no environment. The frame thread is bound later, by
// the thread that runs the game (Host_Bind_Frame_Thread); answers that come
// before that wait in the host bridge's queue for the game's first frame.
jint Jni_Host_On_Load(JavaVM* vm, const Jni_Host_Classes& classes = Jni_Host_Classes());
