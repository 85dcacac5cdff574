/*
 * Checks the progress record in memory and the record files on disk, and returns the first fault
 * as text. The two checks are independent: one reads the record through its getters, the other
 * looks only at file sizes and names, not at contents. Neither repairs nor logs, so the state that
 * caused a fault is still there to examine.
 */
#include "progress/record_check.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

#include "progress/best_time.h"
#include "progress/game_info.h"
#include "progress/seen_notes.h"

namespace {

struct Record_File {
  const char* name;
  long size;
};

// The files the game writes whole, each of one fixed size.
constexpr Record_File kRecordFiles[] = {
    {"Game.txt", kGameFileSize}, {"Bonus.txt", 12}, {"Option.txt", 5}, {"LogIn.txt", 4},
    {"root_S.txt", 4},           {"Cloud.txt", 128}, {"id.txt", 13},   {"Terms.txt", 4},
    {"Best.txt", kBestTimeFileSize}, {"Notes.txt", kSeenNotesFileSize},
    {"Comfort.txt", 4},
};

bool Ends_With(const std::string& text, const char* end) {
  size_t n = std::strlen(end);
  return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

}  // namespace

std::string Record_Invariant_Fault(const Game_Info& info) {
  if (info.Get_Jewel() < 0) return "jewels " + std::to_string(info.Get_Jewel()) + " below zero";
  if (info.Get_Jewel() > kJewelCap)
    return "jewels " + std::to_string(info.Get_Jewel()) + " above " + std::to_string(kJewelCap);
  if (info.Get_Stage() < 1 || info.Get_Stage() > kStageCount)
    return "stage reached " + std::to_string(info.Get_Stage()) + " outside 1-400";
  // Looser than the repair after a load, which also holds the selected stage to the stage reached.
  if (info.Get_Stage_Select() < 1 || info.Get_Stage_Select() > kStageCount)
    return "stage selected " + std::to_string(info.Get_Stage_Select()) + " outside 1-400";
  // Stages 1 to 400 cover the whole star table, since stage 400 reads slot 0.
  for (int stage = 1; stage <= kStageCount; ++stage) {
    int stars = info.Get_Stage_Star(static_cast<uint16_t>(stage));
    if (stars > 3) return "stage " + std::to_string(stage) + " has " + std::to_string(stars) + " stars";
  }
  return std::string();
}

std::string Record_File_Fault(const std::string& folder) {
  for (const Record_File& file : kRecordFiles) {
    // The record and its last good copy are both written whole.
    for (const std::string& name : {std::string(file.name), std::string(file.name) + ".bak"}) {
      struct stat st {};
      std::string path = folder + "/" + name;
      if (::stat(path.c_str(), &st) != 0) continue;  // not written yet
      // The size must match exactly, so a file that is too long is a fault as well as a short one.
      if (st.st_size != file.size)
        return name + " holds " + std::to_string(st.st_size) + " bytes, not " + std::to_string(file.size);
    }
  }
  DIR* dir = ::opendir(folder.c_str());
  // A folder that cannot be opened counts as having no fault.
  if (!dir) return std::string();
  std::string fault;
  while (dirent* entry = ::readdir(dir)) {
    // Copied because the entry may be overwritten by the next readdir.
    std::string name = entry->d_name;
    if (Ends_With(name, ".tmp")) {
      fault = "temporary file " + name + " left behind";
      // Leaves the loop instead of returning, so that the folder is still closed below.
      break;
    }
  }
  ::closedir(dir);
  return fault;
}
