// The host application seen from the game: one method for each method of the
// host's activity class, under the host's own names. The game calls them
// through the free functions of host/host_bridge.h, which add the checks the
// callers rely on (the online-only rule, the meaning of the plain results).
//
// A host answers asynchronously through the callbacks of host/host_callbacks.h.
// Implementations: Host_Stub (every method "not available"), Desktop_Host (a
// sandbox of the phone services), Browser_Host (what a browser tab has),
// Jni_Host (the real host over JNI) and Recording_Host (tests).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Results of a host that lacks the method.
constexpr bool kHostDefaultOnline = true;
constexpr bool kHostDefaultVideoReady = true;
constexpr int kHostDefaultSigned = 0;
constexpr const char* kHostDefaultCountry = "";
constexpr const char* kHostDefaultVersion = "0.0";
constexpr const char* kHostDefaultPlatform = "android";

// What a host may lack altogether (a browser has no store and no game service). A screen
// leaves out, or shows as not available, the buttons of a service its host does not offer.
enum class Host_Service {
  Purchases,
  Rewarded_Video,
  Sign_In,
  Cloud_Save,
  Leaderboard,
  Achievements,
  More_Games,
  Store_Review,
  Quit,  // the game may end itself (a browser tab is closed by the browser)
};

class Host {
 public:
  virtual ~Host() = default;

  // Store and web pages, sharing, short messages.
  virtual void CallGoogleHome() = 0;
  virtual void CallShopView() = 0;
  virtual void FanPageView() = 0;
  virtual void ShareView() = 0;
  virtual void ReviewView() = 0;
  virtual void MessageShow(const std::string& text) = 0;
  virtual void ZK_AD_ad(const std::string& link) = 0;
  virtual void Open_Page(const std::string& address) = 0;

  // The platform's game service. GoogleIsSigned answers 1 when signed in.
  virtual void GoogleInit() = 0;
  virtual void GoogleAutoLogIn() = 0;
  virtual int GoogleIsSigned() = 0;
  virtual void GoogleLogIn() = 0;
  virtual void GoogleLogOut() = 0;
  virtual void SendReaderBoardStage(const std::string& text) = 0;
  virtual void SendReaderBoardScore(const std::string& text) = 0;
  virtual void ShowReaderBoard() = 0;
  virtual void SendAchievementBoardID(const std::string& id) = 0;
  virtual void ShowAchievementBoard() = 0;

  // Analytics.
  virtual void sendEvent(const std::string& category, const std::string& action, const std::string& label) = 0;
  virtual void Send_Stage_Clear(const std::string& text) = 0;
  virtual void Send_Stage_Over(const std::string& text) = 0;
  virtual void Send_Multi(const std::string& text) = 0;

  // Ads.
  virtual void ShowADMob() = 0;
  virtual void HideADMob() = 0;
  virtual void ShowADMob_Mid() = 0;
  virtual void HideADMob_Mid() = 0;
  virtual void showMediatedIntersConfig() = 0;
  virtual void showMediatedVideoAdConfig() = 0;
  virtual bool isMediatedVideoAdReady() = 0;
  virtual void fbanNativeAdLoad() = 0;
  virtual void fbanNativeAdLogImpression() = 0;
  virtual void fbanNativeAdHandleClick() = 0;

  // Cloud snapshot, purchases.
  virtual void cloudsave(const uint8_t* bytes, size_t size) = 0;
  virtual void cloudload() = 0;
  virtual void purchaseIAB(int index) = 0;
  // The store's price of shop slot `index` as the store writes it ("$4.99"), or empty
  // when the host does not know it; the shop then shows no price.
  virtual std::string priceIAB(int /*index*/) { return std::string(); }

  // The device.
  virtual std::string GetContry() = 0;
  virtual bool IsOnline() = 0;
  virtual void setConfigJSONOnJAVA(const std::string& json) = 0;
  virtual std::string getVersionStr() = 0;

  // Whether the host offers `service` at all; a phone's host offers every one.
  virtual bool Offers(Host_Service /*service*/) { return true; }
  // The platform the version label names, in lower case: "android" for the
  // phone's host, the operating system's name on the desktop, "web" in a browser.
  virtual std::string Platform_Name() { return kHostDefaultPlatform; }
};
