/*
 * Turns the game's plain function calls into virtual calls on one host object, held in a single
 * owning slot. Each function looks the host up again through Get_Host, so a newly installed host
 * takes effect with the next call. On the way, null C texts become empty strings and some calls
 * first ask the host whether it is online.
 */
#include "host/host_bridge.h"

#include "host/host_callbacks.h"
#include "host/host_stub.h"

namespace {

// Built on first use, so the slot is ready even when another file's static initializer calls in.
// It starts out null, which Get_Host reads as the stub.
std::unique_ptr<Host>& Installed() {
  static std::unique_ptr<Host> host;
  return host;
}

std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

// The replaced host stays alive in `old` while the handler runs and is destroyed when the caller
// drops the result. References taken earlier from Get_Host end with it.
std::unique_ptr<Host> Host_Install(std::unique_ptr<Host> host) {
  std::unique_ptr<Host> old = std::move(Installed());
  // The slot is filled before the handler is called, so a handler that calls Get_Host already
  // reaches the new host, or the stub after a null install.
  Installed() = std::move(host);
  // The game points its cloud save at whichever host is installed.
  if (const auto& installed = Get_Host_Answers().Host_Installed) installed();
  return old;
}

// The stub is static, so a reference to it stays valid whatever is installed later.
Host& Get_Host() {
  static Host_Stub stub;
  Host* host = Installed().get();
  return host ? *host : stub;
}

void Call_Google_Home() { Get_Host().CallGoogleHome(); }
void Call_Shop_View() { Get_Host().CallShopView(); }
void Fan_Page_View() { Get_Host().FanPageView(); }
void Share_View() { Get_Host().ShareView(); }
void Review_View() { Get_Host().ReviewView(); }
void Toast(const char* text) { Get_Host().MessageShow(Text(text)); }

void ShowAD_ZK(const char* link) {
  if (isOnlineJNI()) Get_Host().ZK_AD_ad(Text(link));
}

void Open_Page(const char* address) {
  if (isOnlineJNI()) Get_Host().Open_Page(Text(address));
}

void Google_Init() { Get_Host().GoogleInit(); }
void Google_AutoLogIn() { Get_Host().GoogleAutoLogIn(); }
bool Google_Is_Signed() { return Get_Host().GoogleIsSigned() == 1; }
void Google_LogIn() { Get_Host().GoogleLogIn(); }
void Google_LogOut() { Get_Host().GoogleLogOut(); }
void ReaderBoard_Send_Stage(const char* text) { Get_Host().SendReaderBoardStage(Text(text)); }
void ReaderBoard_Send_Score(const char* text) { Get_Host().SendReaderBoardScore(Text(text)); }
void ReaderBoard_Show() { Get_Host().ShowReaderBoard(); }
void Achievement_Send_ID(const char* id) { Get_Host().SendAchievementBoardID(Text(id)); }
void Achievement_Show() { Get_Host().ShowAchievementBoard(); }

void GA_SendEventJNI(const char* category, const char* action, const char* label) {
  Get_Host().sendEvent(Text(category), Text(action), Text(label));
}
void GA_Stage_Clear(const char* text) { Get_Host().Send_Stage_Clear(Text(text)); }
void GA_Stage_Over(const char* text) { Get_Host().Send_Stage_Over(Text(text)); }
void GA_Multi(const char* text) { Get_Host().Send_Multi(Text(text)); }

void ShowADMob() {
  if (isOnlineJNI()) Get_Host().ShowADMob();
}
// Hiding skips the online check, so a banner shown while connected can still be taken down after
// the connection drops.
void HideADMob() { Get_Host().HideADMob(); }
void ShowADMob_Mid() {
  if (isOnlineJNI()) Get_Host().ShowADMob_Mid();
}
void HideADMob_Mid() { Get_Host().HideADMob_Mid(); }
void showMediatedIntersJNI() { Get_Host().showMediatedIntersConfig(); }
void showMediatedVideoAdJNI() { Get_Host().showMediatedVideoAdConfig(); }
bool isMediatedVideoAdReadyJNI() { return Get_Host().isMediatedVideoAdReady(); }
void fbanNativeAdLoadJNI() { Get_Host().fbanNativeAdLoad(); }
void fbanNativeAdLogImpressionJNI() { Get_Host().fbanNativeAdLogImpression(); }
void fbanNativeAdHandleClickJNI() { Get_Host().fbanNativeAdHandleClick(); }

// Unlike the texts, the bytes are not copied here: the host receives the caller's own pointer.
void Google_Cloud_Save(const uint8_t* bytes, size_t size) { Get_Host().cloudsave(bytes, size); }

void Google_Cloud_Load() {
  // Called directly on the calling thread and before the host is asked, so the game knows of the
  // load before its answer can come.
  if (const auto& asked = Get_Host_Answers().Cloud_Load_Asked) asked();
  Get_Host().cloudload();
}
void InAppBuyItem(int index) { Get_Host().purchaseIAB(index); }
std::string InAppPrice(int index) { return Get_Host().priceIAB(index); }

// The comparison is exact: "yes" or an empty text gives false.
bool Contry_is_KR() { return Get_Host().GetContry() == "YES"; }
bool isOnlineJNI() { return Get_Host().IsOnline(); }
void setConfigJSONOnJAVAJNI(const char* text) { Get_Host().setConfigJSONOnJAVA(Text(text)); }
std::string getVersionStrJNI() { return Get_Host().getVersionStr(); }
std::string Platform_Name() { return Get_Host().Platform_Name(); }
bool Host_Offers(Host_Service service) { return Get_Host().Offers(service); }
