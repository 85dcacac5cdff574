/*
 * Checks two back ends of one sound interface: a recorder that lists the plays it is asked for,
 * and a mixer that loads and plays real files. Both hand out growing ids above 0, and the mixer
 * returns 0 for an effect it cannot play. The mixer tests write small WAV files to a temporary
 * folder and look them up there by name. The driver comes from an environment variable, which has
 * to be set before the mixer is created. With a driver that does not exist, the same factory gives
 * back the recorder.
 */
#include "engine/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/sdl/sdl_services.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Audio;
using engine::RecordingAudio;


// WAV numbers are stored low byte first. Shifting gives that order on any host: 22050 is 0x5622
// and goes out as 22 56.
void put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

// A short 16-bit mono PCM tone.
std::string toneWav(int sampleRate, int samples) {
  std::string pcm;
  for (int i = 0; i < samples; ++i)
    put16(pcm, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
  std::string wav = "RIFF";
  // The RIFF size leaves out its own 8 bytes, so of the 44 header bytes 36 count. For 2205
  // samples, 4410 bytes of sound, it is 4446.
  put32(wav, static_cast<uint32_t>(36 + pcm.size()));
  wav += "WAVEfmt ";
  // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
  put32(wav, 16);
  put16(wav, 1);  // PCM
  put16(wav, 1);  // mono
  put32(wav, static_cast<uint32_t>(sampleRate));
  // Bytes per second: one channel of 2-byte samples, so 44100 at a rate of 22050.
  put32(wav, static_cast<uint32_t>(sampleRate * 2));
  put16(wav, 2);
  put16(wav, 16);
  wav += "data";
  put32(wav, static_cast<uint32_t>(pcm.size()));
  return wav + pcm;
}

TEST(RecordingAudioTest, ListsPlaysInOrderWithTheirParameters) {
  RecordingAudio audio;
  unsigned a = audio.playEffect("SOUND_BUTTON.wav", false, 1.f, 0.f, 1.f);
  unsigned b = audio.playEffect("SOUND_MAZE.wav", true, 0.5f, -1.f, 0.25f);
  unsigned c = audio.playEffect("SOUND_BUTTON.wav", false, 2.f, 1.f, 0.f);
  EXPECT_GT(a, 0u);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);

  const std::vector<engine::PlayedSound>& played = audio.played();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].file, "SOUND_BUTTON.wav");
  EXPECT_EQ(played[1].file, "SOUND_MAZE.wav");
  EXPECT_TRUE(played[1].loop);
  EXPECT_FLOAT_EQ(played[1].pitch, 0.5f);
  EXPECT_FLOAT_EQ(played[1].pan, -1.f);
  EXPECT_FLOAT_EQ(played[1].gain, 0.25f);
  EXPECT_FALSE(played[2].loop);
  EXPECT_FLOAT_EQ(played[2].pitch, 2.f);
  // Plays are counted by file name alone; the two button plays differ in pitch, pan and gain.
  EXPECT_EQ(audio.count("SOUND_BUTTON.wav"), 2);
  EXPECT_EQ(audio.count("SOUND_MAZE.wav"), 1);
  EXPECT_EQ(audio.count("SOUND_POPUP.wav"), 0);

  // Ids keep growing after the list is cleared, so stale ids never collide.
  audio.clear();
  EXPECT_EQ(audio.count("SOUND_BUTTON.wav"), 0);
  EXPECT_GT(audio.playEffect("SOUND_BUTTON.wav", false, 1.f, 0.f, 1.f), c);
}

TEST(RecordingAudioTest, TracksBackgroundMusicState) {
  RecordingAudio audio;
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // Resuming when no music was ever started must not make it count as playing.
  audio.resumeBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.playBackgroundMusic("music.ogg", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

// The SDL_mixer back end on SDL's dummy driver: it mixes without any sound card.
class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the mixer is created below, since the driver is chosen when the device opens.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char pattern[] = "/tmp/audio_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    write("tone.wav", toneWav(22050, 2205));
    // Byte 30 falls inside the 44-byte header, before any sound data. The file is found but cannot
    // be loaded, unlike a missing one.
    write("broken.wav", toneWav(22050, 2205).substr(0, 30));
    files_.setResourceRoot(dir_);
    audio_ = engine::createMixerAudio(&files_);
    ASSERT_NE(audio_, nullptr);
    // The dummy driver always opens; falling back here would test the recorder instead.
    ASSERT_EQ(dynamic_cast<RecordingAudio*>(audio_.get()), nullptr);
  }
  void TearDown() override {
    // The mixer goes first, while the folder it loads from still exists.
    audio_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << content;
  }

  std::string dir_;
  engine::FileUtils files_;
  // Declared after files_, whose address it was given, so it is also destroyed before it.
  std::unique_ptr<Audio> audio_;
};

TEST_F(MixerAudioTest, PlaysEffectsByNameAndFullPathWithGrowingIds) {
  unsigned first = audio_->playEffect("tone.wav", false, 1.f, 0.f, 1.f);
  unsigned left = audio_->playEffect("tone.wav", false, 1.f, -1.f, 0.5f);
  // A full path must work as well as a bare name, here with looping and a gain above 1.
  unsigned right = audio_->playEffect(dir_ + "/tone.wav", true, 1.f, 1.f, 2.f);
  EXPECT_GT(first, 0u);
  EXPECT_GT(left, first);
  EXPECT_GT(right, left);
  // Stopping the effects must not start the ids over: the next one is still above `right`.
  audio_->stopAllEffects();
  EXPECT_GT(audio_->playEffect("tone.wav", false, 1.f, 0.3f, 1.f), right);
}

TEST_F(MixerAudioTest, MissingOrBrokenEffectsReturnZeroAndLogOnce) {
  LogCapture logs;
  EXPECT_EQ(audio_->playEffect("nowhere.wav", false, 1.f, 0.f, 1.f), 0u);
  EXPECT_EQ(logs.countContaining("nowhere.wav"), 1);

  EXPECT_EQ(audio_->playEffect("broken.wav", false, 1.f, 0.f, 1.f), 0u);
  // The second try fails again with 0 but adds no second log line.
  EXPECT_EQ(audio_->playEffect("broken.wav", false, 1.f, 0.f, 1.f), 0u);
  EXPECT_EQ(logs.countContaining("broken.wav"), 1);
  // A good effect still plays after the failures.
  EXPECT_GT(audio_->playEffect("tone.wav", false, 1.f, 0.f, 1.f), 0u);
}

TEST_F(MixerAudioTest, UnsupportedPitchPlaysAndIsLoggedOnce) {
  LogCapture logs;
  EXPECT_GT(audio_->playEffect("tone.wav", false, 1.5f, 0.f, 1.f), 0u);
  // A different pitch from the one before, yet still one log line for both: the notice is not
  // repeated for each value.
  EXPECT_GT(audio_->playEffect("tone.wav", false, 0.5f, 0.f, 1.f), 0u);
  EXPECT_EQ(logs.countContaining("pitch"), 1);
}

TEST_F(MixerAudioTest, ReportsBackgroundMusicState) {
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  // Looping, so the short tone is still playing whenever it is asked.
  audio_->playBackgroundMusic("tone.wav", true);
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  audio_->pauseBackgroundMusic();
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  audio_->resumeBackgroundMusic();
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());

  LogCapture logs;
  audio_->playBackgroundMusic("nowhere.ogg", true);
  // The tone was playing until the call above, so a failed start also leaves the earlier music
  // off.
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  EXPECT_EQ(logs.countContaining("nowhere.ogg"), 1);
}

TEST_F(MixerAudioTest, VolumesClampToTheUnitRange) {
  const std::vector<std::pair<float, float>> cases = {
      {-0.5f, 0.f}, {0.f, 0.f}, {0.25f, 0.25f}, {1.f, 1.f}, {3.f, 1.f}};
  // Keeps a looping effect sounding while the volumes change.
  audio_->playEffect("tone.wav", true, 1.f, 0.f, 1.f);
  for (const auto& c : cases) {
    audio_->setEffectsVolume(c.first);
    audio_->setBackgroundMusicVolume(c.first);
    EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), c.second) << c.first;
    EXPECT_FLOAT_EQ(audio_->getBackgroundMusicVolume(), c.second) << c.first;
  }
}

TEST(MixerAudioFallback, NoDeviceGivesASilentRecorderAndOneLogLine) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  LogCapture logs;
  std::unique_ptr<Audio> audio = engine::createMixerAudio(nullptr);
  // The environment belongs to the whole process, so the dummy driver is put back for later tests.
  // The audio object already made is not affected.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_NE(dynamic_cast<RecordingAudio*>(audio.get()), nullptr);
  ASSERT_EQ(logs.lines().size(), 1u);
  // rfind with start 0 can only match at the very beginning, which makes this a test of the line's
  // prefix.
  EXPECT_EQ(logs.lines()[0].rfind("===>> Audio", 0), 0u) << logs.lines()[0];
  EXPECT_GT(audio->playEffect("tone.wav", false, 1.f, 0.f, 1.f), 0u);
}

}  // namespace
