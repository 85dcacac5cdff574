/*
 * Records effect requests in a list and tracks music as two flags, without producing sound, so
 * that callers can check what was asked for.
 */
#include "engine/audio.h"

#include <algorithm>

namespace engine {

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  played_.push_back({file, loop, pitch, pan, gain});
  return nextId_++;
}

// An empty name counts as no music. Clearing the paused flag keeps a later resume from reviving
// the earlier track.
void RecordingAudio::playBackgroundMusic(const std::string& file, bool) {
  musicPlaying_ = !file.empty();
  musicPaused_ = false;
}

int RecordingAudio::count(const std::string& file) const {
  return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                        [&](const PlayedSound& s) { return s.file == file; }));
}

}  // namespace engine
