// The browser's host: the desktop sandbox of the phone services (sign-in as a local player,
// purchases, ads, cloud save in the save folder), with what the page knows instead of what a
// desktop knows: the browser's language, online while the browser says so (and the page did not
// ask for offline), web pages opened in a new tab.
#pragma once

#include <string>

#include "host/desktop_host.h"

class Web_Host : public Desktop_Host {
 public:
  explicit Web_Host(Desktop_Host_Setting setting) : Desktop_Host(setting), offline_(setting.Offline) {}
  bool IsOnline() override;
  void Open_Page(const std::string& address) override;
  void ZK_AD_ad(const std::string& link) override;
  std::string Platform_Name() override { return "web"; }

 private:
  bool offline_;
};

// Installs the browser host for the frame loop and reports the start-up answers.
Web_Host* Install_Web_Host(const Desktop_Host_Setting& setting);
// The browser's preferred language as the game's code ("ko", "zh-rTW", "in", ...).
std::string Browser_Language();
