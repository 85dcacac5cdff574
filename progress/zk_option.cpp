#include "progress/zk_option.h"

#include <cstring>

#include "engine/atomic_file.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/record_file.h"
#include "progress/little_endian.h"
#include "progress/model_services.h"

namespace {
constexpr size_t kOptionFileSize = 5;
constexpr size_t kComfortFileSize = 4;
constexpr int kLanguages = 14;
constexpr int kOtherLanguage = 13;

// Device language codes and the language each selects.
const char* const kLanguageCodes[] = {"ko", "ja", "fr", "ru", "pt", "de", "es",
                                      "th", "it", "in", "vi", "zh-rCN", "zh-rTW"};

// Any volume byte is a sound switch; the language must be one of the game's.
bool Option_File_Reads(const uint8_t* bytes) {
  const int32_t language = Get_Int(bytes);
  return language >= 0 && language < kLanguages;
}

bool Comfort_File_Reads(const uint8_t* bytes) {
  const int32_t motion = Get_Int(bytes);
  return motion >= 0 && motion <= 2;
}
}  // namespace

int ZK_Option::Language_For_Device(const char* code) {
  for (int i = 0; i < static_cast<int>(sizeof kLanguageCodes / sizeof kLanguageCodes[0]); ++i)
    if (code && std::strcmp(code, kLanguageCodes[i]) == 0) return i;
  return kOtherLanguage;
}

void ZK_Option::Load() {
  uint8_t bytes[kOptionFileSize] = {};
  const engine::RecordRead read =
      engine::readRecordFile(Record_Path("Option.txt"), bytes, sizeof bytes, Option_File_Reads);
  if (read.source != engine::RecordSource::None) {
    Language_ = Get_Int(bytes);
    Volume_ = bytes[4];
  } else if (read.recordExisted || read.backupExisted) {
    // Neither reads (the reader has logged why): the options start as on a
    // first launch, in the device's language, not in language 0.
    Language_ = Language_For_Device(Get_Model_Services().Device_Language);
    Volume_ = 1;
    engine::log("===>> Option.txt : the options start fresh in language %d for the device's \"%s\"", Language_,
                Get_Model_Services().Device_Language);
  }
  // A file of no release before this one: without it the motion follows the device.
  uint8_t comfort[kComfortFileSize] = {};
  if (engine::readRecordFile(Record_Path("Comfort.txt"), comfort, sizeof comfort, Comfort_File_Reads).source !=
      engine::RecordSource::None)
    Motion_ = static_cast<Motion>(Get_Int(comfort));
  Apply_Volume();
}

void ZK_Option::Save() {
  uint8_t bytes[kOptionFileSize];
  Put_Int(bytes, Language_);
  bytes[4] = Volume_;
  std::string path = Record_Path("Option.txt");
  if (!engine::writeRecordFile(path, bytes, sizeof bytes)) engine::writeRecordFile(path, bytes, sizeof bytes);
  if (Motion_ == Motion::Device) return;  // nothing chosen: no file, as before
  uint8_t comfort[kComfortFileSize];
  Put_Int(comfort, static_cast<int32_t>(Motion_));
  path = Record_Path("Comfort.txt");
  if (!engine::writeRecordFile(path, comfort, sizeof comfort)) engine::writeRecordFile(path, comfort, sizeof comfort);
}

void ZK_Option::Set_Language(int language) {
  engine::log("===>> Set_Language : %d", language);
  Language_ = language;
}

void ZK_Option::Set_Volume(uint8_t volume) {
  Volume_ = volume;
  Apply_Volume();
}

void ZK_Option::Apply_Volume() const {
  engine::Audio* audio = Get_Model_Services().Audio;
  if (!audio) return;
  float v = Volume_ == 0 ? 0.0f : 1.0f;
  audio->setBackgroundMusicVolume(v);
  audio->setEffectsVolume(v);
}
