/*
 * Gives the game a host that does nothing but log. Each method passes its own name to
 * Not_Available and ignores its arguments; those with a result then return a fixed default from
 * host/host.h. No method calls back into host/host_callbacks.h, so a request made here is never
 * followed by an answer. A derived host inherits this behaviour for whatever it does not override.
 */
#include "host/host_stub.h"

#include "engine/log.h"

// The name is printed through %s, so it must be a non-null, terminated string; the callers pass
// literals spelled like the method, which need changing along with a rename.
void Host_Stub::Not_Available(const char* method) { engine::log("===>> Host: %s not available", method); }

void Host_Stub::CallGoogleHome() { Not_Available("CallGoogleHome"); }
void Host_Stub::CallShopView() { Not_Available("CallShopView"); }
void Host_Stub::FanPageView() { Not_Available("FanPageView"); }
void Host_Stub::ShareView() { Not_Available("ShareView"); }
void Host_Stub::ReviewView() { Not_Available("ReviewView"); }
void Host_Stub::MessageShow(const std::string& /*text*/) { Not_Available("MessageShow"); }
void Host_Stub::ZK_AD_ad(const std::string& /*link*/) { Not_Available("ZK_AD_ad"); }
void Host_Stub::Open_Page(const std::string& /*address*/) { Not_Available("Open_Page"); }
void Host_Stub::GoogleInit() { Not_Available("GoogleInit"); }
void Host_Stub::GoogleAutoLogIn() { Not_Available("GoogleAutoLogIn"); }
// The default is 0, and Google_Is_Signed accepts only 1, so the game sees a signed-out player.
// GoogleLogIn below keeps no state, so calling it does not change this.
int Host_Stub::GoogleIsSigned() {
  Not_Available("GoogleIsSigned");
  return kHostDefaultSigned;
}
void Host_Stub::GoogleLogIn() { Not_Available("GoogleLogIn"); }
void Host_Stub::GoogleLogOut() { Not_Available("GoogleLogOut"); }
void Host_Stub::SendReaderBoardStage(const std::string& /*text*/) { Not_Available("SendReaderBoardStage"); }
void Host_Stub::SendReaderBoardScore(const std::string& /*text*/) { Not_Available("SendReaderBoardScore"); }
void Host_Stub::ShowReaderBoard() { Not_Available("ShowReaderBoard"); }
void Host_Stub::SendAchievementBoardID(const std::string& /*id*/) { Not_Available("SendAchievementBoardID"); }
void Host_Stub::ShowAchievementBoard() { Not_Available("ShowAchievementBoard"); }
void Host_Stub::sendEvent(const std::string& /*category*/, const std::string& /*action*/,
                          const std::string& /*label*/) {
  Not_Available("sendEvent");
}
void Host_Stub::Send_Stage_Clear(const std::string& /*text*/) { Not_Available("Send_Stage_Clear"); }
void Host_Stub::Send_Stage_Over(const std::string& /*text*/) { Not_Available("Send_Stage_Over"); }
void Host_Stub::Send_Multi(const std::string& /*text*/) { Not_Available("Send_Multi"); }
void Host_Stub::ShowADMob() { Not_Available("ShowADMob"); }
void Host_Stub::HideADMob() { Not_Available("HideADMob"); }
void Host_Stub::ShowADMob_Mid() { Not_Available("ShowADMob_Mid"); }
void Host_Stub::HideADMob_Mid() { Not_Available("HideADMob_Mid"); }
void Host_Stub::showMediatedIntersConfig() { Not_Available("showMediatedIntersConfig"); }
void Host_Stub::showMediatedVideoAdConfig() { Not_Available("showMediatedVideoAdConfig"); }
// Answers true although showing a video here only logs, so neither a reward nor a close callback
// follows.
bool Host_Stub::isMediatedVideoAdReady() {
  Not_Available("isMediatedVideoAdReady");
  return kHostDefaultVideoReady;
}
// Desktop_Host does not override the three native-ad methods, so its calls to them end up here as
// log lines.
void Host_Stub::fbanNativeAdLoad() { Not_Available("fbanNativeAdLoad"); }
void Host_Stub::fbanNativeAdLogImpression() { Not_Available("fbanNativeAdLogImpression"); }
void Host_Stub::fbanNativeAdHandleClick() { Not_Available("fbanNativeAdHandleClick"); }
// The bytes are never read, so a null pointer or a zero size makes no difference here.
void Host_Stub::cloudsave(const uint8_t* /*bytes*/, size_t /*size*/) { Not_Available("cloudsave"); }
// Neither a date nor a load result is reported, so the matching fields in the global context keep
// their earlier values.
void Host_Stub::cloudload() { Not_Available("cloudload"); }
// No InAppBillingResult follows, so a purchase started here gets neither success nor failure.
void Host_Stub::purchaseIAB(int /*index*/) { Not_Available("purchaseIAB"); }
std::string Host_Stub::GetContry() {
  Not_Available("GetContry");
  return kHostDefaultCountry;
}
// Answering true lets the bridge's online-only calls through, so each also logs its own name.
// Answering false would stop them at the check and leave only the IsOnline line.
bool Host_Stub::IsOnline() {
  Not_Available("IsOnline");
  return kHostDefaultOnline;
}
void Host_Stub::setConfigJSONOnJAVA(const std::string& /*json*/) { Not_Available("setConfigJSONOnJAVA"); }
// The constant becomes a new std::string, so the caller owns its copy of "0.0".
std::string Host_Stub::getVersionStr() {
  Not_Available("getVersionStr");
  return kHostDefaultVersion;
}
