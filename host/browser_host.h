// The browser's host: what a tab really has, and nothing pretended. There is no store, no
// ad network and no game service in a browser, so purchases, rewarded videos, sign-in, cloud
// save, leaderboards, achievements, the store's pages and the quit question are not offered
// (the screens leave them out); a purchase or cloud request that comes anyway fails. Sharing
// goes through the browser's share sheet, else the page's address is copied; web pages open
// in a new tab; online while the browser says so. The page itself is reached through
// Browser_Page, so this class runs in tests without a browser.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/host_stub.h"

enum class Share_Result { Shared, Copied, Cancelled, Failed };

class Browser_Page {
 public:
  virtual ~Browser_Page() = default;
  virtual bool Online() = 0;
  // Opens a web address (http or https only) in a new tab; false for anything else.
  virtual bool Open_Tab(const std::string& address) = 0;
  // Offers the page's address with a title and a line of text to the browser's share sheet,
  // else copies it; `done` runs on the frame thread once the browser has answered.
  virtual void Share(const std::string& title, const std::string& text, std::function<void(Share_Result)> done) = 0;
};

struct Browser_Host_Setting {
  std::string Data_Dir;  // the saves' folder (IndexedDB behind it); also the storage directory
  std::string Language;  // the game's code of the browser's language ("ko", "zh-rTW", ...)
  bool Offline = false;  // the page's address asked to play offline
};

class Browser_Host : public Host_Stub {
 public:
  // The texts of the table this host shows.
  static constexpr int kTextLinkCopied = 130;
  static constexpr int kTextShareFailed = 132;

  Browser_Host(Browser_Host_Setting setting, std::unique_ptr<Browser_Page> page);

  // What a phone host reports when the game starts: language, storage folder, country.
  void Start();

  bool Offers(Host_Service service) override;
  std::string Platform_Name() override { return "web"; }

  void ShareView() override;
  void MessageShow(const std::string& text) override;
  void ZK_AD_ad(const std::string& link) override;
  void Open_Page(const std::string& address) override;

  void GoogleInit() override;
  void GoogleAutoLogIn() override;
  int GoogleIsSigned() override { return 0; }
  void SendReaderBoardStage(const std::string& text) override;
  void SendReaderBoardScore(const std::string& text) override;
  void SendAchievementBoardID(const std::string& id) override;

  void sendEvent(const std::string& category, const std::string& action, const std::string& label) override;
  void Send_Stage_Clear(const std::string& text) override;
  void Send_Stage_Over(const std::string& text) override;
  void Send_Multi(const std::string& text) override;

  void ShowADMob() override {}
  void HideADMob() override {}
  void ShowADMob_Mid() override {}
  void HideADMob_Mid() override {}
  void showMediatedIntersConfig() override;
  void showMediatedVideoAdConfig() override;
  bool isMediatedVideoAdReady() override { return false; }

  void cloudsave(const uint8_t* bytes, size_t size) override;
  void cloudload() override;
  void purchaseIAB(int index) override;

  std::string GetContry() override;
  bool IsOnline() override;
  void setConfigJSONOnJAVA(const std::string& json) override;
  std::string getVersionStr() override;

 private:
  // Runs `answer` on the next frame, as a host's answer comes after the call.
  void Answer_Next_Frame(std::function<void()> answer);

  Browser_Host_Setting setting_;
  std::unique_ptr<Browser_Page> page_;
  // Answers still waiting are dropped once the host has gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Installs a browser host for the calling thread's frame loop and reports the start-up answers.
Browser_Host* Install_Browser_Host(const Browser_Host_Setting& setting, std::unique_ptr<Browser_Page> page);
