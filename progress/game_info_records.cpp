// The stored half of the progress record: "Game.txt", the first-launch language
// and the cloud snapshot.
#include <algorithm>
#include <cstring>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/record_file.h"
#include "progress/cloud_bridge.h"
#include "progress/game_info.h"
#include "progress/pn_packet.h"
#include "progress/little_endian.h"
#include "progress/model_services.h"

namespace {
constexpr int kStarsOffset = 12;
constexpr int kReviewOffset = kStarsOffset + kStageCount;
constexpr int kMaxStars = 3;

// A "Game.txt" reads when it holds only what the game writes: the stages in
// 1-400, no negative balance, at most 3 stars a stage. Anything else is no
// record of this game (random bytes hold a reached stage in range once in ten
// million, and 400 star bytes of 0-3 practically never).
bool Game_File_Reads(const uint8_t* bytes) {
  const int32_t reached = Get_Int(bytes + 0), jewels = Get_Int(bytes + 4), selected = Get_Int(bytes + 8);
  if (reached < 1 || reached > kStageCount || selected < 1 || selected > kStageCount || jewels < 0) return false;
  for (int i = 0; i < kStageCount; ++i)
    if (bytes[kStarsOffset + i] > kMaxStars) return false;
  return true;
}

}  // namespace

bool Game_Info::Get_Daily() {
  bool pending = Daily_Jewel_ == 1;
  Daily_Jewel_ = 0;
  return pending;
}

void Game_Info::Save() {
  if (Saves_Off_) {
    if (!Saves_Off_Logged_) engine::log("===>> Game_Info : a quick try of a stage; the progress record is not saved");
    Saves_Off_Logged_ = true;
    return;
  }
  uint8_t bytes[kGameFileSize];
  Put_Int(bytes + 0, Stage_);
  Put_Int(bytes + 4, Jewel_);
  Put_Int(bytes + 8, Stage_Select_);
  for (int i = 0; i < kStageCount; ++i) bytes[kStarsOffset + i] = Stage_Star_[i].Star;
  Put_Int(bytes + kReviewOffset, Review_);
  // On failure the writer logs and the previous file stays; memory keeps the values.
  engine::writeRecordFile(Record_Path("Game.txt"), bytes, sizeof bytes);
}

void Game_Info::Load() {
  uint8_t bytes[kGameFileSize];
  const engine::RecordRead read =
      engine::readRecordFile(Record_Path("Game.txt"), bytes, sizeof bytes, Game_File_Reads);
  if (read.source == engine::RecordSource::None && !read.recordExisted && !read.backupExisted) {
    if (Links().First_Launch) Links().First_Launch();
  } else if (read.source == engine::RecordSource::None) {
    // Neither the record nor its copy reads (the reader has logged why): the
    // progress starts as on a first launch, and the options stay as they are.
    Stage_ = 1;
    Stage_Select_ = 1;
    Jewel_ = 0;
    Review_ = 0;
    for (Save_Map_Info& stars : Stage_Star_) stars.Star = 0;
  } else {
    Stage_ = Get_Int(bytes + 0);
    Jewel_ = Get_Int(bytes + 4);
    Stage_Select_ = Get_Int(bytes + 8);
    for (int i = 0; i < kStageCount; ++i) Stage_Star_[i].Star = bytes[kStarsOffset + i];
    Review_ = Get_Int(bytes + kReviewOffset);
    Keep_Invariants("Game.txt");
  }
  if (Links().Loaded) Links().Loaded();
}

// The choices made here protect the player without granting anything:
// - stars above 3 were never written by the game, so the stage counts as not
//   yet starred (0) and the next clear records the true best; 3 would show stars
//   never won and, since stars only grow, could never be corrected;
// - a stage reached outside 1-400 is rebuilt from the stars: one past the
//   highest starred stage (at most 400), else 1, so progress that the stars prove
//   is kept and nothing beyond it is unlocked;
// - the selected stage is kept within 1 and the stage reached, so a locked
//   stage can never be entered (and won, which would unlock the next);
// - negative jewels become 0, and a count above the cap (which an earlier
//   unchecked credit could leave) becomes the cap.
void Game_Info::Keep_Invariants(const char* source) {
  for (int slot = 0; slot < kStageCount; ++slot) {
    if (Stage_Star_[slot].Star <= kMaxStars) continue;
    int stage = slot == 0 ? kStageCount : slot;
    engine::log("===>> %s : stage %d has %d stars; set to 0", source, stage, Stage_Star_[slot].Star);
    Stage_Star_[slot].Star = 0;
  }
  if (Stage_ < 1 || Stage_ > kStageCount) {
    int reached = 1;
    for (int stage = 1; stage <= kStageCount; ++stage)
      if (Get_Stage_Star(static_cast<uint16_t>(stage)) > 0) reached = std::min(stage + 1, kStageCount);
    engine::log("===>> %s : stage reached %d out of 1-%d; set to %d", source, Stage_, kStageCount, reached);
    Stage_ = reached;
  }
  if (Stage_Select_ < 1 || Stage_Select_ > Stage_) {
    int selected = std::max(1, std::min(Stage_Select_, Stage_));
    engine::log("===>> %s : selected stage %d out of 1-%d; set to %d", source, Stage_Select_, Stage_, selected);
    Stage_Select_ = selected;
  }
  if (Jewel_ < 0) {
    engine::log("===>> %s : jewels %d below 0; set to 0", source, Jewel_);
    Jewel_ = 0;
  }
  if (Jewel_ > kJewelCap) {
    engine::log("===>> %s : jewels %d above %d; set to %d", source, Jewel_, kJewelCap, kJewelCap);
    Jewel_ = kJewelCap;
  }
}

void Game_Info::Save_Cloud() {
  PN_Packet packet;
  packet << Stage_ << Jewel_ << Stage_Select_;
  for (int i = 0; i < kStageCount; ++i) packet << Stage_Star_[i].Star;
  packet << Review_ << (Links().Get_No_Ad ? Links().Get_No_Ad() : 0);
  engine::log("===>> Cloud_Save : Stage : %d, Jewel : %d, Stage_Select : %d", Stage_, Jewel_, Stage_Select_);
  Send_Cloud_Save(packet);
}

void Game_Info::Load_Cloud(PN_Packet& packet) {
  engine::log("===>> A Cloud_Load : Stage : %d, Jewel : %d", Stage_, Jewel_);
  // Each read past the packet's data leaves its field as it was.
  packet >> Stage_ >> Jewel_ >> Stage_Select_;
  for (int i = 0; i < kStageCount; ++i) packet >> Stage_Star_[i].Star;
  packet >> Review_;
  int no_ad = Links().Get_No_Ad ? Links().Get_No_Ad() : 0;
  packet >> no_ad;
  if (Links().Set_No_Ad) Links().Set_No_Ad(no_ad);
  engine::log("===>> B Cloud_Load : Stage : %d, Jewel : %d, Stage_Select : %d", Stage_, Jewel_, Stage_Select_);
  engine::log("===>> Packet Size : %d", packet.GetPacketSize());
  Keep_Invariants("Cloud snapshot");
  Save();
}
