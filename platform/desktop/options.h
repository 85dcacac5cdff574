// Command-line flags of the desktop program.
#pragma once

#include <string>

struct Desktop_Options {
  bool help = false;
  bool version = false;
  int width = 0, height = 0;   // window pixels; 0 = a 9:16 window that fits the display
  bool fullscreen = false;
  std::string dataDir;
  std::string resourcesDir;
  std::string language;        // the device language code the host reports
  std::string logFile;
  bool headless = false;
  long frames = -1;            // -1 = until the script ends or the game quits
  std::string screenshot;
  std::string script;
  bool offline = false;
  std::string serverUrl;
  bool purchasesFail = false;
  int stage = 0;               // open this stage after the start-up; 0 = the usual first screen
  bool daily = false;          // open the daily maze after the start-up
  std::string dailyDate;       // of this date ("2027-01-04"); empty = today by the game's clock
  bool editor = false;         // open the stage editor after the start-up (on `stage` when given)
  std::string stageDir;        // stage files looked for here before the game's resources
  std::string stageCode;       // a shared stage's code, opened after the start-up (in the editor with `editor`)
  std::string autoplay;        // headless: play these stages ("37", "1-400", "1-5,9")
  std::string report;          // the autoplay's report file
  std::string golden;          // the golden report the autoplay is held to
  long monkeyEvents = 0;       // headless: this many random events across the screens (0 = no monkey run)
  unsigned long long monkeySeed = 1;
  long long clockSeconds = -1; // headless: the simulated clock's start (seconds since 1970); -1 = the wall clock
};

// Parses argv; on a bad flag fills `error` and returns false.
bool Parse_Options(int argc, char** argv, Desktop_Options& out, std::string& error);
// "2026-06-01T09:00:00" (local time) as seconds since 1970; false when it is not such a time.
bool Parse_Clock(const std::string& text, long long& seconds);
const char* Usage_Text();
// "ko_KR.UTF-8" -> "ko", "zh_CN" -> "zh-rCN", "zh_TW" -> "zh-rTW", "id_ID" -> "in", ...
std::string Language_From_Locale(const std::string& locale);
// The program's name as it was started (the last part of argv[0]); "maze-tower" when unknown.
std::string Program_Name(const char* argv0);
