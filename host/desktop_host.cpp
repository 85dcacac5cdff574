/*
 * Answers the game's service requests locally and reports results through free callback functions.
 * A request with a delayed answer hands a closure to Answer_Later, which reposts it to the
 * director's main-thread queue until the engine clock reaches the due time. Leaderboard and
 * achievement calls work at once on fields that Load_Board fills on first use and Save_Board
 * writes back as a whole. The alive_ token ties waiting closures to the host, because several of
 * them capture this. Install_Desktop_Host puts the host in place first and then calls Start.
 */
#include "host/desktop_host.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/atomic_file.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "host/cloud_snapshot.h"
#include "host/frame_thread.h"
#include "host/host_bridge.h"
#include "host/host_callbacks.h"
#include "host/host_texts.h"
#include "host/toast_view.h"
#include "host/version.h"

namespace {
const char kBoardFile[] = "host_board.txt";
const char kCloudFile[] = "host_cloud.bin";
const char kCloudDateFile[] = "host_cloud_date.txt";
// Sizes the price table and bounds the index in priceIAB and purchaseIAB, so the valid slots are 0
// to 3.
constexpr int kShopSlots = 4;
// The sandbox store's prices of the four slots (5, 55, 300 and 750 jewels).
const char* const kSandboxPrices[kShopSlots] = {"$0.99", "$4.99", "$19.99", "$39.99"};
constexpr int kPurchaseSuccess = 1;
constexpr int kPurchaseFailure = 2;
constexpr int kSignInSuccess = 1;
constexpr int kSignInFailure = 0;  // non-negative: the option scene waits for a value >= 0
// Cloud results run the other way round from sign-in results: 0 means success here and failure
// there.
constexpr int kCloudSuccess = 0;
constexpr int kCloudFailure = 1;

// A file that is missing or cannot be opened reads as empty text, the same as an empty file;
// callers get no error.
std::string Read_Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

// Trailing slashes are cut because Path adds its own: "/data//" becomes "/data". The size test
// keeps a lone "/" from shrinking to nothing.
Desktop_Host::Desktop_Host(Desktop_Host_Setting setting) : setting_(std::move(setting)) {
  while (setting_.Data_Dir.size() > 1 && setting_.Data_Dir.back() == '/') setting_.Data_Dir.pop_back();
}

void Desktop_Host::Start() {
  engine::log("===>> Desktop host: language %s, storage %s, %s", setting_.Language.c_str(),
              setting_.Data_Dir.c_str(), setting_.Offline ? "offline" : "online");
  LanguageMy(setting_.Language.c_str());
  StorageDirectory(setting_.Data_Dir.c_str());
  // The country is derived from the language code, not from where the device is: "ko" reports 1,
  // any other language 0.
  ContryKr(GetContry() == "YES" ? 1 : 0);
}

std::string Desktop_Host::Path(const char* name) const { return setting_.Data_Dir + "/" + name; }

// Each text is recorded before it is displayed, so Toasts() lists it in call order; the list is
// not trimmed while the host lives.
void Desktop_Host::Show(const std::string& text) {
  toasts_.push_back(text);
  Show_Toast_On_Screen(text);
}

// Pages and messages: nothing to open on the desktop, so the player is told what would open.
void Desktop_Host::CallGoogleHome() { Show(Host_Text(Host_Message::More_Games)); }
void Desktop_Host::CallShopView() { Show(Host_Text(Host_Message::Store_Page)); }
void Desktop_Host::FanPageView() { Show(Host_Text(Host_Message::Fan_Page)); }
void Desktop_Host::ShareView() { Show(Host_Text(Host_Message::Share)); }
void Desktop_Host::ReviewView() { Show(Host_Text(Host_Message::Rate)); }
void Desktop_Host::MessageShow(const std::string& text) { Show(text); }
void Desktop_Host::ZK_AD_ad(const std::string& link) { Show(Host_Text(Host_Message::Open_Link) + " " + link); }
void Desktop_Host::Open_Page(const std::string& address) { Show(Host_Text(Host_Message::Open_Page) + " " + address); }

void Desktop_Host::GoogleInit() { engine::log("===>> Desktop host: game service ready"); }

// The greeting comes with a sign-in, not with every silent check that the
// player is still signed in.
void Desktop_Host::Sign_In() {
  // Success is settled when the request is made, but the greeting is decided when the answer
  // arrives. If two requests overlap, the first answer sets signed_in_ and the second finds it
  // set, so the player is greeted once.
  bool ok = !setting_.Offline;
  Answer_Later(kSignInDelay, [this, ok] {
    bool greet = ok && !signed_in_;
    signed_in_ = ok;
    if (greet) Show(Host_Text(Host_Message::Signed_In));
    GooglePlayConnectFinish(ok ? kSignInSuccess : kSignInFailure);
  });
}

void Desktop_Host::GoogleAutoLogIn() { Sign_In(); }
void Desktop_Host::GoogleLogIn() { Sign_In(); }
int Desktop_Host::GoogleIsSigned() { return signed_in_ ? 1 : 0; }

// Works offline too. GoogleIsSigned goes on returning the old state until the delayed answer
// clears the flag.
void Desktop_Host::GoogleLogOut() {
  Answer_Later(kSignInDelay, [this] {
    signed_in_ = false;
    GooglePlayDisconnectFinish(kSignInSuccess);
  });
}

// Each method that reads or changes the board calls this first; the stored file is read once per
// host.
void Desktop_Host::Load_Board() {
  if (board_loaded_) return;
  // Set before the Writes_Files test, so a run without files also counts as loaded and starts from
  // zero bests and no achievements.
  board_loaded_ = true;
  if (!setting_.Writes_Files) return;
  std::istringstream lines(Read_Text(Path(kBoardFile)));
  std::string kind, value;
  // The file is read as pairs of words: "stage 12" sets best_stage_ to 12, and each "achievement"
  // pair adds one id. A pair with an unknown kind is skipped, and an absent file leaves the
  // defaults.
  while (lines >> kind >> value) {
    if (kind == "stage") best_stage_ = std::atoi(value.c_str());
    else if (kind == "score") best_score_ = std::atol(value.c_str());
    else if (kind == "achievement") achievements_.insert(value);
  }
}

// Rewrites the whole file from memory, so Load_Board must have run before; otherwise the stored
// bests and ids would be replaced by the defaults.
void Desktop_Host::Save_Board() const {
  if (!setting_.Writes_Files) return;
  std::string text = "stage " + std::to_string(best_stage_) + "\nscore " + std::to_string(best_score_) + "\n";
  for (const std::string& id : achievements_) text += "achievement " + id + "\n";
  if (!engine::writeFileAtomically(Path(kBoardFile), text.data(), text.size()))
    engine::log("===>> Desktop host: cannot write %s", Path(kBoardFile).c_str());
}

void Desktop_Host::SendReaderBoardStage(const std::string& text) {
  Load_Board();
  int stage = std::atoi(text.c_str());
  engine::log("===>> Desktop host: leaderboard stage %d", stage);
  // Only a higher stage is stored, so an equal or lower one costs no write. Text that does not
  // begin with a number parses as 0.
  if (stage <= best_stage_) return;
  best_stage_ = stage;
  Save_Board();
}

void Desktop_Host::SendReaderBoardScore(const std::string& text) {
  Load_Board();
  long score = std::atol(text.c_str());
  if (score <= best_score_) return;
  best_score_ = score;
  Save_Board();
}

void Desktop_Host::ShowReaderBoard() {
  Load_Board();
  std::string text = Host_Text(Host_Message::Best_Stage) + " " + std::to_string(best_stage_);
  if (best_score_ > 0) text += ", " + Host_Text(Host_Message::Best_Score) + " " + std::to_string(best_score_);
  Show(text);
}

void Desktop_Host::SendAchievementBoardID(const std::string& id) {
  // Loading first makes ids unlocked in earlier runs count as known, so they bring neither a
  // second write nor a second toast.
  Load_Board();
  // Unlocking again is harmless and quiet, as on the real service.
  if (id.empty() || !achievements_.insert(id).second) return;
  Save_Board();
  Show(Host_Text(Host_Message::Achievement_Unlocked));
}

void Desktop_Host::ShowAchievementBoard() {
  Load_Board();
  Show(Host_Text(Host_Message::Achievements_Count) + " " + std::to_string(achievements_.size()));
}

void Desktop_Host::sendEvent(const std::string& category, const std::string& action, const std::string& label) {
  engine::log("===>> Desktop host: event %s / %s / %s", category.c_str(), action.c_str(), label.c_str());
}
void Desktop_Host::Send_Stage_Clear(const std::string& text) {
  engine::log("===>> Desktop host: stage clear %s", text.c_str());
}
void Desktop_Host::Send_Stage_Over(const std::string& text) {
  engine::log("===>> Desktop host: stage over %s", text.c_str());
}
void Desktop_Host::Send_Multi(const std::string& text) { engine::log("===>> Desktop host: multi %s", text.c_str()); }

void Desktop_Host::ShowADMob() { engine::log("===>> Desktop host: banner ad shown (simulated)"); }
void Desktop_Host::HideADMob() { engine::log("===>> Desktop host: banner ad hidden (simulated)"); }
void Desktop_Host::ShowADMob_Mid() { engine::log("===>> Desktop host: middle banner ad shown (simulated)"); }
void Desktop_Host::HideADMob_Mid() { engine::log("===>> Desktop host: middle banner ad hidden (simulated)"); }

// The desktop edition shows no ads: the ad scene, which has no other way out,
// is told at once that the ad has closed.
void Desktop_Host::showMediatedIntersConfig() {
  engine::log("===>> Desktop host: no full-screen ad in this edition; closed");
  // The answer goes through the queue even though no ad runs, so with an engine running the close
  // callback comes after this call has returned.
  Answer_Later(kInterstitialDelay, [] { InterstitialAdClose(0); });
}

// With no video to play the free jewel is given after a short pause; an
// offline device has no ad to show, so it gives nothing.
void Desktop_Host::showMediatedVideoAdConfig() {
  // Connection is tested at the request only. isMediatedVideoAdReady asks the same IsOnline, so a
  // video reported as ready is also rewarded.
  if (!IsOnline()) {
    engine::log("===>> Desktop host: no rewarded video while offline; no reward");
    return;
  }
  Answer_Later(kAdDelay, [this] {
    Show(Host_Text(Host_Message::Free_Jewel));
    cppOKtoGiveV4VCReward();
  });
}

bool Desktop_Host::isMediatedVideoAdReady() { return IsOnline(); }

std::string Desktop_Host::Now_Text() const {
  engine::Director* director = engine::Director::getInstance();
  // Uses the engine's clock when there is one, the same clock that times the delayed answers, and
  // system time otherwise. The division turns microseconds into whole seconds.
  std::time_t now = director ? static_cast<std::time_t>(director->getClock().nowMicros() / 1000000) : std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // With a four-digit year this gives 16 characters and a terminator, well inside the 32-byte
  // buffer.
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M", &local);
  return text;
}

// The outcome is settled here and only the result and date wait for the answer, so the delayed
// closure does not refer to the caller's bytes. The date file is written only after the snapshot
// was written, so a failed snapshot write leaves the earlier date in place.
void Desktop_Host::cloudsave(const uint8_t* bytes, size_t size) {
  int result = kCloudFailure;
  std::string date = Now_Text();
  if (setting_.Offline) {
    engine::log("===>> Desktop host: cloud save while offline");
  } else if (!setting_.Writes_Files) {
    memory_cloud_.assign(bytes, bytes + size);
    memory_cloud_date_ = date;
    result = kCloudSuccess;
  } else if (engine::writeFileAtomically(Path(kCloudFile), bytes, size) &&
             engine::writeFileAtomically(Path(kCloudDateFile), date.data(), date.size())) {
    result = kCloudSuccess;
    engine::log("===>> Desktop host: cloud snapshot of %zu bytes saved", size);
  } else {
    engine::log("===>> Desktop host: cannot write the cloud snapshot in %s", setting_.Data_Dir.c_str());
  }
  Answer_Later(kCloudDelay, [result, date] {
    GoogleCloudSaveResult(result);
    // The date is sent only for a save that succeeded, after its result.
    if (result == kCloudSuccess) GoogleCloudDate(date.c_str());
  });
}

// The snapshot is read now and copied into the closure, so a save made during the delay does not
// change what this load delivers.
void Desktop_Host::cloudload() {
  engine::FileUtils files;
  std::vector<uint8_t> snapshot;
  std::string date;
  bool present = false;
  if (!setting_.Offline && !setting_.Writes_Files) {
    // In memory an empty snapshot means nothing has been saved yet; on disk it is the file's
    // existence that counts, so an empty file is present but not whole.
    present = !memory_cloud_.empty();
    snapshot = memory_cloud_;
    date = memory_cloud_date_;
  } else if (!setting_.Offline && files.isFileExist(Path(kCloudFile))) {
    present = true;
    snapshot = files.getDataFromFile(Path(kCloudFile));
    date = Read_Text(Path(kCloudDateFile));
  }
  if (!present) engine::log("===>> Desktop host: no cloud snapshot to load%s", setting_.Offline ? " (offline)" : "");
  // The stored date is that of a whole snapshot; a changed or cut file is
  // delivered as it is (the game refuses it) without a date.
  const bool whole = present && Cloud_Snapshot_Is_Whole(snapshot.data(), static_cast<int>(snapshot.size()));
  if (present && !whole)
    engine::log("===>> Desktop host: the stored cloud snapshot of %zu bytes is not a whole one; no date is sent",
                snapshot.size());
  Answer_Later(kCloudDelay, [present, whole, snapshot, date] {
    if (!present) {
      GoogleCloudLoadResult(kCloudFailure);
      return;
    }
    // The data and its date go out before the result code. A missing date file gives an empty
    // date, and then the date call is left out.
    GoogleCloudLoad(snapshot.data(), snapshot.size());
    if (whole && !date.empty()) GoogleCloudDate(date.c_str());
    GoogleCloudLoadResult(kCloudSuccess);
  });
}

std::string Desktop_Host::priceIAB(int index) {
  // An index outside 0 to 3 gives an empty price instead of reading past the table.
  return index >= 0 && index < kShopSlots ? kSandboxPrices[index] : std::string();
}

void Desktop_Host::purchaseIAB(int index) {
  // Decided at the request, so the delay does not affect the outcome. Slot 3 can succeed; slot 4
  // or -1 fails even while online.
  bool ok = !setting_.Offline && !setting_.Purchases_Fail && index >= 0 && index < kShopSlots;
  engine::log("===>> Desktop host: sandbox purchase of slot %d %s", index, ok ? "goes through" : "fails");
  Answer_Later(kPurchaseDelay, [ok] { InAppBillingResult(ok ? kPurchaseSuccess : kPurchaseFailure); });
}

// Compares just the first two characters, so "ko" and "ko-KR" both give "YES". An empty or
// one-letter code is not an error and gives "NO".
std::string Desktop_Host::GetContry() { return setting_.Language.compare(0, 2, "ko") == 0 ? "YES" : "NO"; }

bool Desktop_Host::IsOnline() { return !setting_.Offline; }

void Desktop_Host::setConfigJSONOnJAVA(const std::string& json) {
  engine::log("===>> Desktop host: configuration document of %zu bytes received", json.size());
}

std::string Desktop_Host::getVersionStr() { return setting_.Version.empty() ? Project_Version() : setting_.Version; }

// The system the program runs on, as the version label names it ("linux").
std::string Desktop_Host::Platform_Name() {
  // If uname fails the name stays empty and "desktop" is returned. The cast to unsigned char is
  // needed because tolower is undefined for negative values other than EOF.
  struct utsname system {};
  std::string name = uname(&system) == 0 ? system.sysname : "";
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name.empty() ? "desktop" : name;
}

namespace {
// Waits in the frame thread's queue, a frame at a time, until it is due.
void Wait_Then_Run(engine::Director* director, int64_t due_micros, std::weak_ptr<bool> alive,
                   std::function<void()> answer) {
  // The token is held weakly, so a waiting answer does not keep it alive. It is tested before the
  // closure runs, which matters because the closure may hold a pointer to the host.
  director->getMainThreadQueue().post([director, due_micros, alive, answer] {
    // A host or an engine that has gone takes its unanswered requests with it.
    if (alive.expired() || engine::Director::getInstance() != director) return;
    // An early check posts a fresh task and ends, so the frame loop is never blocked. The due time
    // is absolute and passed on unchanged, so reposting does not lengthen the wait.
    if (director->getClock().nowMicros() < due_micros) {
      Wait_Then_Run(director, due_micros, alive, answer);
      return;
    }
    answer();
  });
}
}  // namespace

void Desktop_Host::Answer_Later(double seconds, std::function<void()> answer) {
  engine::Director* director = engine::Director::getInstance();
  // Without an engine there is no queue or clock, so the answer runs at once, inside the caller's
  // own request.
  if (!director) {
    answer();
    return;
  }
  // Seconds become microseconds on the engine clock: 0.5 adds 500000 to the present time.
  int64_t due = director->getClock().nowMicros() + static_cast<int64_t>(seconds * 1e6);
  Wait_Then_Run(director, due, alive_, std::move(answer));
}

// Ownership passes to Host_Install, so the returned pointer must not be deleted by the caller. It
// is taken before the move, which leaves the local unique_ptr empty.
Desktop_Host* Install_Desktop_Host(const Desktop_Host_Setting& setting) {
  Host_Bind_Frame_Thread();
  auto host = std::make_unique<Desktop_Host>(setting);
  Desktop_Host* raw = host.get();
  Host_Install(std::move(host));
  raw->Start();
  return raw;
}
