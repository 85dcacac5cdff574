// The engine's services the model floor uses (files, the clock, the sound volume, message boxes)
// and the device's language, asked for at each use from a provider the game installs at start,
// so that the records and texts include no scene and no global context, and a test that starts
// another engine is followed at once.
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace engine {
class Audio;
class Clock;
class FileUtils;
class MessageBox;
}  // namespace engine

struct Model_Services {
  engine::FileUtils* Files = nullptr;       // resources and the writable folder
  const engine::Clock* Clock = nullptr;     // the day; nullptr: the wall clock
  engine::Audio* Audio = nullptr;           // the volume the options set
  engine::MessageBox* Messages = nullptr;   // the text table's faults
  const char* Device_Language = "";         // the host's language code ("ko", "zh-rTW", ...)
};

// With no provider (or an empty one) every service is absent: records are read and written
// in the working folder, the day comes from the wall clock, and nothing is shown or played.
void Set_Model_Services(std::function<Model_Services()> provider);
Model_Services Get_Model_Services();

// `name` in the writable folder (logged as the records have always logged it).
std::string Record_Path(const char* name);
// Seconds since the epoch on the services' clock.
std::time_t Model_Now();
