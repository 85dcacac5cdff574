// The template of every host: each method logs that it is not available and
// returns the result the game assumes when the host lacks the method. A new
// host starts from here and overrides what it supplies.
#pragma once

#include "host/host.h"

class Host_Stub : public Host {
 public:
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

  std::string GetContry() override;
  bool IsOnline() override;
  void setConfigJSONOnJAVA(const std::string& json) override;
  std::string getVersionStr() override;

 protected:
  static void Not_Available(const char* method);
};
