#include "host/browser_host.h"

#include "engine/director.h"
#include "engine/log.h"
#include "host/frame_thread.h"
#include "host/host_bridge.h"
#include "host/host_callbacks.h"
#include "host/host_texts.h"
#include "host/toast_view.h"
#include "host/version.h"

namespace {
constexpr int kPurchaseFailure = 2;
constexpr int kCloudFailure = 1;
constexpr int kShareTitleText = 40;  // "Maze Tower"
constexpr int kShareLineText = 41;   // "Climb 100 floors of mazes!"
}  // namespace

Browser_Host::Browser_Host(Browser_Host_Setting setting, std::unique_ptr<Browser_Page> page)
    : setting_(std::move(setting)), page_(std::move(page)) {
  while (setting_.Data_Dir.size() > 1 && setting_.Data_Dir.back() == '/') setting_.Data_Dir.pop_back();
}

void Browser_Host::Start() {
  engine::log("===>> Browser host: language %s, storage %s, %s", setting_.Language.c_str(), setting_.Data_Dir.c_str(),
              setting_.Offline ? "offline" : "online");
  LanguageMy(setting_.Language.c_str());
  StorageDirectory(setting_.Data_Dir.c_str());
  ContryKr(GetContry() == "YES" ? 1 : 0);
}

bool Browser_Host::Offers(Host_Service service) {
  switch (service) {
    case Host_Service::Purchases:
    case Host_Service::Rewarded_Video:
    case Host_Service::Sign_In:
    case Host_Service::Cloud_Save:
    case Host_Service::Leaderboard:
    case Host_Service::Achievements:
    case Host_Service::More_Games:
    case Host_Service::Store_Review:
    case Host_Service::Quit:
      return false;
  }
  return false;
}

void Browser_Host::Answer_Next_Frame(std::function<void()> answer) {
  engine::Director* director = engine::Director::getInstance();
  if (!director) {
    answer();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  director->getMainThreadQueue().post([alive, answer] {
    if (!alive.expired()) answer();
  });
}

void Browser_Host::ShareView() {
  std::weak_ptr<bool> alive = alive_;
  page_->Share(Game_Text(kShareTitleText), Game_Text(kShareLineText), [alive](Share_Result result) {
    if (alive.expired()) return;
    engine::log("===>> Browser host: share %s", result == Share_Result::Shared      ? "sent"
                                                  : result == Share_Result::Copied  ? "copied the address"
                                                  : result == Share_Result::Cancelled ? "cancelled"
                                                                                      : "failed");
    // The share sheet says itself what it did; a copy and a failure would otherwise go unseen.
    if (result == Share_Result::Copied) Show_Toast_On_Screen(Game_Text(kTextLinkCopied));
    if (result == Share_Result::Failed) Show_Toast_On_Screen(Game_Text(kTextShareFailed));
  });
}

void Browser_Host::MessageShow(const std::string& text) { Show_Toast_On_Screen(text); }

void Browser_Host::ZK_AD_ad(const std::string& link) {
  if (!page_->Open_Tab(link)) engine::log("===>> Browser host: not a web address, not opened: %s", link.c_str());
}

void Browser_Host::Open_Page(const std::string& address) {
  if (!page_->Open_Tab(address)) engine::log("===>> Browser host: not a web address, not opened: %s", address.c_str());
}

// No game service in a browser: nothing signs in, and nothing answers that it did.
void Browser_Host::GoogleInit() { engine::log("===>> Browser host: no game service in the browser"); }
void Browser_Host::GoogleAutoLogIn() {}
void Browser_Host::SendReaderBoardStage(const std::string&) {}
void Browser_Host::SendReaderBoardScore(const std::string&) {}
void Browser_Host::SendAchievementBoardID(const std::string&) {}
void Browser_Host::sendEvent(const std::string&, const std::string&, const std::string&) {}
void Browser_Host::Send_Stage_Clear(const std::string&) {}
void Browser_Host::Send_Stage_Over(const std::string&) {}
void Browser_Host::Send_Multi(const std::string&) {}

// The ad scene waits for the interstitial to close: there is none, so it closes at once.
void Browser_Host::showMediatedIntersConfig() {
  Answer_Next_Frame([] { InterstitialAdClose(0); });
}

// Never offered (no video is ever ready); a request that comes anyway earns nothing.
void Browser_Host::showMediatedVideoAdConfig() {
  engine::log("===>> Browser host: no rewarded video in the browser");
}

// The saves stay in the browser's own storage; there is no cloud to send them to.
void Browser_Host::cloudsave(const uint8_t*, size_t) {
  engine::log("===>> Browser host: no cloud save in the browser");
  Answer_Next_Frame([] { GoogleCloudSaveResult(kCloudFailure); });
}

void Browser_Host::cloudload() {
  engine::log("===>> Browser host: no cloud snapshot in the browser");
  Answer_Next_Frame([] { GoogleCloudLoadResult(kCloudFailure); });
}

// No store: a purchase that is asked for anyway fails, and no jewel is given.
void Browser_Host::purchaseIAB(int index) {
  engine::log("===>> Browser host: no purchases in the browser (slot %d)", index);
  Answer_Next_Frame([] { InAppBillingResult(kPurchaseFailure); });
}

std::string Browser_Host::GetContry() { return setting_.Language.compare(0, 2, "ko") == 0 ? "YES" : "NO"; }

bool Browser_Host::IsOnline() { return !setting_.Offline && page_->Online(); }

void Browser_Host::setConfigJSONOnJAVA(const std::string& json) {
  engine::log("===>> Browser host: configuration document of %zu bytes received", json.size());
}

std::string Browser_Host::getVersionStr() { return Project_Version(); }

Browser_Host* Install_Browser_Host(const Browser_Host_Setting& setting, std::unique_ptr<Browser_Page> page) {
  Host_Bind_Frame_Thread();
  auto host = std::make_unique<Browser_Host>(setting, std::move(page));
  Browser_Host* raw = host.get();
  Host_Install(std::move(host));
  raw->Start();
  return raw;
}
