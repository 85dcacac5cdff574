// What a test of the model floor runs on: a fresh writable folder, a simulated
// clock, a recording volume and the built resources, installed as the model's
// services, with no director, no window and no global context. The progress
// record's links to the game around it are left empty.
#pragma once

#include <string>

#include "engine/atomic_file.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "progress/game_info.h"
#include "progress/model_services.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_resources.h"

class Model_Services_Fixture {
 public:
  Model_Services_Fixture() {
    files_.setWritablePath(dir_.path());
    const std::string resources = Test_Resource_Dir();
    if (!resources.empty()) files_.setResourceRoot(resources);
    Set_Model_Services([this] {
      Model_Services services;
      services.Files = &files_;
      services.Clock = &clock_;
      services.Audio = &audio_;
      services.Device_Language = device_language_.c_str();
      return services;
    });
    Game_Info::Set_Links({});
  }
  ~Model_Services_Fixture() {
    engine::setAtomicWriteFailureForTests(false);
    Set_Model_Services(nullptr);
    Game_Info::Set_Links({});
  }
  Model_Services_Fixture(const Model_Services_Fixture&) = delete;
  Model_Services_Fixture& operator=(const Model_Services_Fixture&) = delete;

  // The writable folder, without its closing "/".
  const std::string& Data_Dir() const { return dir_.path(); }
  std::string Data_File(const char* name) const { return dir_.file(name); }
  engine::SimulatedClock& Clock() { return clock_; }
  engine::RecordingAudio& Audio() { return audio_; }
  engine::FileUtils& Files() { return files_; }
  // The host's language code the model reads ("ko", "zh-rTW", ...).
  void Set_Device_Language(const std::string& code) { device_language_ = code; }

 private:
  Temp_Dir dir_;
  engine::FileUtils files_;
  engine::SimulatedClock clock_;
  engine::RecordingAudio audio_;
  std::string device_language_;
};
