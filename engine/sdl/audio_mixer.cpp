// The SDL_mixer back end of Audio: effects are cached chunks played on free
// channels with a per-channel volume and panning; one background music stream.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/sdl/sdl_services.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;   // Hz
constexpr int kChunkSize = 1024;    // sample frames per mixing buffer
constexpr int kChannels = 32;       // effects that may sound at once

float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

// 0..1 to SDL_mixer's 0..128.
int toMixVolume(float v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }

class MixerAudio : public Audio {
 public:
  explicit MixerAudio(const FileUtils* files) : files_(files), channelGain_(kChannels, 1.f) {
    Mix_AllocateChannels(kChannels);
    Mix_VolumeMusic(toMixVolume(musicVolume_));
  }

  ~MixerAudio() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& entry : chunks_)
      if (entry.second) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override {
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return 0;
    if (pitch != 1.f && !pitchWarned_) {
      pitchWarned_ = true;
      log("===>> Audio: pitch %.2f not supported; effects play at their own pitch", pitch);
    }
    // Set up a free channel before it starts so the first samples already have the right volume.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
      log("===>> Audio: no free channel for %s", file.c_str());
      return 0;
    }
    channelGain_[channel] = clamp01(gain);
    Mix_Volume(channel, toMixVolume(channelGain_[channel] * effectsVolume_));
    applyPan(channel, pan);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
      log("===>> Audio: cannot play %s: %s", file.c_str(), Mix_GetError());
      return 0;
    }
    return nextId_++;
  }

  void stopAllEffects() override { Mix_HaltChannel(-1); }

  void setEffectsVolume(float volume) override {
    effectsVolume_ = clamp01(volume);
    // Looping effects keep sounding, so they follow the new volume too.
    for (int channel = 0; channel < kChannels; ++channel)
      if (Mix_Playing(channel)) Mix_Volume(channel, toMixVolume(channelGain_[channel] * effectsVolume_));
  }
  float getEffectsVolume() const override { return effectsVolume_; }

  void setBackgroundMusicVolume(float volume) override {
    musicVolume_ = clamp01(volume);
    Mix_VolumeMusic(toMixVolume(musicVolume_));
  }
  float getBackgroundMusicVolume() const override { return musicVolume_; }

  void playBackgroundMusic(const std::string& file, bool loop) override {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    std::string path = resolve(file);
    if (path.empty()) {
      log("===>> Audio: music not found: %s", file.c_str());
      return;
    }
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
      log("===>> Audio: cannot load music %s: %s", path.c_str(), Mix_GetError());
      return;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
      log("===>> Audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
    Mix_VolumeMusic(toMixVolume(musicVolume_));
  }
  void pauseBackgroundMusic() override { Mix_PauseMusic(); }
  void resumeBackgroundMusic() override { Mix_ResumeMusic(); }
  bool isBackgroundMusicPlaying() const override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

 private:
  std::string resolve(const std::string& file) const {
    if (files_) return files_->fullPathForFilename(file);
    SDL_RWops* probe = SDL_RWFromFile(file.c_str(), "rb");
    if (!probe) return "";
    SDL_RWclose(probe);
    return file;
  }

  // Chunks are cached by resolved path; a file that failed to load stays a null
  // entry so that its log line is written once.
  Mix_Chunk* chunkFor(const std::string& file) {
    std::string path = resolve(file);
    if (path.empty()) {
      log("===>> Audio: effect not found: %s", file.c_str());
      return nullptr;
    }
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) log("===>> Audio: cannot load effect %s: %s", path.c_str(), Mix_GetError());
    chunks_[path] = chunk;
    return chunk;
  }

  // pan -1 is full left, 1 full right; 255 on both sides removes the effect.
  void applyPan(int channel, float pan) {
    pan = std::min(1.f, std::max(-1.f, pan));
    auto left = static_cast<Uint8>(std::lround(255 * (pan > 0 ? 1 - pan : 1.f)));
    auto right = static_cast<Uint8>(std::lround(255 * (pan < 0 ? 1 + pan : 1.f)));
    if (!Mix_SetPanning(channel, left, right) && !panWarned_) {
      panWarned_ = true;
      log("===>> Audio: panning not available: %s", Mix_GetError());
    }
  }

  const FileUtils* files_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<float> channelGain_;
  Mix_Music* music_ = nullptr;
  float effectsVolume_ = 1, musicVolume_ = 1;
  unsigned nextId_ = 1;
  bool pitchWarned_ = false, panWarned_ = false;
};

}  // namespace

std::unique_ptr<Audio> createMixerAudio(const FileUtils* files) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("===>> Audio: no audio device (%s); running silent", SDL_GetError());
    return std::make_unique<RecordingAudio>();
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
    log("===>> Audio: no audio device (%s); running silent", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<RecordingAudio>();
  }
  return std::make_unique<MixerAudio>(files);
}

}  // namespace engine
