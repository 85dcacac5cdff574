// A host for tests: it answers from fields the test sets and writes down each
// call as "Method" or "Method(argument, ...)", so a screen's test can check
// what the screen asked of the host. It never calls back by itself; the test
// plays the host's answers through host/host_callbacks.h.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "host/host.h"

class Recording_Host : public Host {
 public:
  // Answers.
  bool Online = true;
  int Signed = 0;
  std::string Country;
  bool Video_Ready = true;
  std::string Version = "1.0";
  std::vector<std::string> Prices;  // the store's price of each slot; none by default
  std::set<Host_Service> Not_Offered;  // every service is offered by default
  std::string Platform = kHostDefaultPlatform;

  // Calls in order, and the bytes of the last cloud save.
  std::vector<std::string> Calls;
  std::vector<uint8_t> Last_Cloud_Save;
  // How many calls were recorded under this method name.
  int Count(const std::string& method) const;
  bool Called(const std::string& call) const;
  void Clear() { Calls.clear(); }

  std::string priceIAB(int index) override {
    return index >= 0 && index < static_cast<int>(Prices.size()) ? Prices[static_cast<size_t>(index)] : std::string();
  }
  void CallGoogleHome() override { Record("CallGoogleHome"); }
  void CallShopView() override { Record("CallShopView"); }
  void FanPageView() override { Record("FanPageView"); }
  void ShareView() override { Record("ShareView"); }
  void ReviewView() override { Record("ReviewView"); }
  void MessageShow(const std::string& text) override { Record("MessageShow", {text}); }
  void ZK_AD_ad(const std::string& link) override { Record("ZK_AD_ad", {link}); }
  void Open_Page(const std::string& address) override { Record("Open_Page", {address}); }

  void GoogleInit() override { Record("GoogleInit"); }
  void GoogleAutoLogIn() override { Record("GoogleAutoLogIn"); }
  int GoogleIsSigned() override {
    Record("GoogleIsSigned");
    return Signed;
  }
  void GoogleLogIn() override { Record("GoogleLogIn"); }
  void GoogleLogOut() override { Record("GoogleLogOut"); }
  void SendReaderBoardStage(const std::string& text) override { Record("SendReaderBoardStage", {text}); }
  void SendReaderBoardScore(const std::string& text) override { Record("SendReaderBoardScore", {text}); }
  void ShowReaderBoard() override { Record("ShowReaderBoard"); }
  void SendAchievementBoardID(const std::string& id) override { Record("SendAchievementBoardID", {id}); }
  void ShowAchievementBoard() override { Record("ShowAchievementBoard"); }

  void sendEvent(const std::string& category, const std::string& action, const std::string& label) override {
    Record("sendEvent", {category, action, label});
  }
  void Send_Stage_Clear(const std::string& text) override { Record("Send_Stage_Clear", {text}); }
  void Send_Stage_Over(const std::string& text) override { Record("Send_Stage_Over", {text}); }
  void Send_Multi(const std::string& text) override { Record("Send_Multi", {text}); }

  void ShowADMob() override { Record("ShowADMob"); }
  void HideADMob() override { Record("HideADMob"); }
  void ShowADMob_Mid() override { Record("ShowADMob_Mid"); }
  void HideADMob_Mid() override { Record("HideADMob_Mid"); }
  void showMediatedIntersConfig() override { Record("showMediatedIntersConfig"); }
  void showMediatedVideoAdConfig() override { Record("showMediatedVideoAdConfig"); }
  bool isMediatedVideoAdReady() override {
    Record("isMediatedVideoAdReady");
    return Video_Ready;
  }
  void fbanNativeAdLoad() override { Record("fbanNativeAdLoad"); }
  void fbanNativeAdLogImpression() override { Record("fbanNativeAdLogImpression"); }
  void fbanNativeAdHandleClick() override { Record("fbanNativeAdHandleClick"); }

  void cloudsave(const uint8_t* bytes, size_t size) override;
  void cloudload() override { Record("cloudload"); }
  void purchaseIAB(int index) override { Record("purchaseIAB", {std::to_string(index)}); }

  std::string GetContry() override {
    Record("GetContry");
    return Country;
  }
  bool IsOnline() override {
    Record("IsOnline");
    return Online;
  }
  void setConfigJSONOnJAVA(const std::string& json) override { Record("setConfigJSONOnJAVA", {json}); }
  std::string getVersionStr() override {
    Record("getVersionStr");
    return Version;
  }
  bool Offers(Host_Service service) override { return Not_Offered.count(service) == 0; }
  std::string Platform_Name() override { return Platform; }

 private:
  void Record(const std::string& method, const std::vector<std::string>& arguments = {});
};
