// The desktop's host: a well-behaved sandbox of the phone services.
//
// - Sign-in succeeds as a local player (fails with 0 while offline); the
//   answers come through the callbacks a moment later, as on a phone.
// - Leaderboard and achievements are kept in "host_board.txt" in the data
//   folder (in memory for a run that writes no files) and shown as a toast.
// - Purchases succeed after a short delay (result 1), or fail (2) when the
//   setting says so.
// - There are no ads: the interstitial reports itself closed at once, and the
//   free-jewel button gives its jewel after a short delay while online (an
//   offline device has no video to show).
// - Cloud save and load keep the snapshot and its date in the data folder.
// - Messages, review, store and web pages are logged and toasted; sharing is
//   not available in this edition, which the player is told.
// - The language is the one the program was given; the storage folder is the
//   data folder; online unless told otherwise; the version is the project's
//   and the platform the system's name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/host_stub.h"

struct Desktop_Host_Setting {
  std::string Data_Dir;          // the data folder; also the storage directory
  std::string Language;          // the device language code, for example "ko" or "zh-rTW"
  bool Offline = false;
  bool Purchases_Fail = false;
  std::string Version;           // empty: the project's version
  // False for a run that must leave the data folder as it was (an autoplay): the
  // leaderboard, achievements and cloud snapshot then live in memory only.
  bool Writes_Files = true;
};

class Desktop_Host : public Host_Stub {
 public:
  // Seconds of frame-loop time before the sandbox answers.
  static constexpr double kSignInDelay = 0.5;
  static constexpr double kPurchaseDelay = 1.0;
  static constexpr double kAdDelay = 1.5;
  static constexpr double kInterstitialDelay = 0.1;
  static constexpr double kCloudDelay = 0.5;

  explicit Desktop_Host(Desktop_Host_Setting setting);

  // What a phone host reports when the game starts: language, storage folder, country.
  void Start();
  // The messages toasted so far, oldest first.
  const std::vector<std::string>& Toasts() const { return toasts_; }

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

  void cloudsave(const uint8_t* bytes, size_t size) override;
  void cloudload() override;
  void purchaseIAB(int index) override;
  std::string priceIAB(int index) override;

  std::string GetContry() override;
  bool IsOnline() override;
  void setConfigJSONOnJAVA(const std::string& json) override;
  std::string getVersionStr() override;
  std::string Platform_Name() override;

 private:
  std::string Path(const char* name) const;
  void Show(const std::string& text);
  // Runs `answer` once `seconds` of frame-loop time have passed.
  void Answer_Later(double seconds, std::function<void()> answer);
  void Sign_In();
  void Load_Board();
  void Save_Board() const;
  std::string Now_Text() const;

  Desktop_Host_Setting setting_;
  bool signed_in_ = false;
  int best_stage_ = 0;
  long best_score_ = 0;
  std::set<std::string> achievements_;
  bool board_loaded_ = false;
  std::vector<uint8_t> memory_cloud_;  // the snapshot of a run that writes no files
  std::string memory_cloud_date_;
  std::vector<std::string> toasts_;
  // Answers still waiting are dropped once the host has gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Installs a desktop host for the calling thread's frame loop and reports the
// start-up answers at once.
Desktop_Host* Install_Desktop_Host(const Desktop_Host_Setting& setting);
