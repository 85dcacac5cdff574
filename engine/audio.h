// Sound effects and background music.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Audio {
 public:
  virtual ~Audio() = default;
  // Plays an effect file (a resource name or full path); returns its id, 0 on failure.
  virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;  // 0..1
  virtual float getEffectsVolume() const = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;
  virtual float getBackgroundMusicVolume() const = 0;
  virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;
};

// What the recorder heard, for tests.
struct PlayedSound {
  std::string file;
  bool loop;
  float pitch, pan, gain;
};

// Stands in for a real back end: volumes are stored as given, without clamping to 0..1, and
// effects stay in the list after stopAllEffects, so a test can still count them.
class RecordingAudio : public Audio {
 public:
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override {}
  void setEffectsVolume(float v) override { effectsVolume_ = v; }
  float getEffectsVolume() const override { return effectsVolume_; }
  void setBackgroundMusicVolume(float v) override { musicVolume_ = v; }
  float getBackgroundMusicVolume() const override { return musicVolume_; }
  void playBackgroundMusic(const std::string& file, bool loop) override;
  // Pausing with nothing playing leaves both flags alone, so a later resume cannot start music
  // that was not there. The two flags are not true together.
  void pauseBackgroundMusic() override { if (musicPlaying_) { musicPlaying_ = false; musicPaused_ = true; } }
  // Acts just after a pause that stopped music; a second resume changes nothing.
  void resumeBackgroundMusic() override { if (musicPaused_) { musicPlaying_ = true; musicPaused_ = false; } }
  bool isBackgroundMusicPlaying() const override { return musicPlaying_; }

  const std::vector<PlayedSound>& played() const { return played_; }
  // Forgets the recorded effects but not the id counter, so ids keep rising across a clear.
  void clear() { played_.clear(); }
  // How many times this file was played.
  int count(const std::string& file) const;

 private:
  std::vector<PlayedSound> played_;
  float effectsVolume_ = 1, musicVolume_ = 1;
  bool musicPlaying_ = false, musicPaused_ = false;
  // Starts at 1 because 0 is the failure result of playEffect.
  unsigned nextId_ = 1;
};

}  // namespace engine
