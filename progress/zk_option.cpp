/*
 * Holds the language number and the volume in memory and copies them to and from a 5-byte file,
 * four bytes of language in the machine's own byte order and then one of volume. Loading and
 * setting the volume both pass it on to the audio, while the file changes only in Save().
 */
#include "progress/zk_option.h"

#include <cstring>

#include "app/globals.h"
#include "engine/atomic_file.h"
#include "engine/director.h"
#include "engine/log.h"

namespace {
constexpr size_t kOptionFileSize = 5;
}

void ZK_Option::Load() {
  uint8_t bytes[kOptionFileSize] = {};
  long n = engine::readFileInto(g_Get_File_Path("Option.txt"), bytes, sizeof bytes);
  // A short file fills its fields as far as it goes.
  if (n >= 4) std::memcpy(&Language_, bytes, 4);
  if (n >= 5) Volume_ = bytes[4];
  Apply_Volume();
}

void ZK_Option::Save() {
  uint8_t bytes[kOptionFileSize];
  std::memcpy(bytes, &Language_, 4);
  bytes[4] = Volume_;
  std::string path = g_Get_File_Path("Option.txt");
  // A failed write is tried once more; a second failure is not reported to the caller.
  if (!engine::writeFileAtomically(path, bytes, sizeof bytes)) engine::writeFileAtomically(path, bytes, sizeof bytes);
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
  engine::Director* d = engine::Director::getInstance();
  // Without a director there is no audio to set, but Volume_ keeps its value.
  if (!d) return;
  float v = Volume_ == 0 ? 0.0f : 1.0f;
  d->getAudio().setBackgroundMusicVolume(v);
  d->getAudio().setEffectsVolume(v);
}
