// A stage played on the model alone, as the autoplay plays it on the stage
// screen: the stage's files are laid on the grid, the opening, the state
// machine and the character's walk step by the headless run's frames, and the
// escape plan swipes whenever the character waits. The screen's glides are
// the state machine's timed waits; nothing is drawn and no screen is made.
//
//   Stage_File file;  Read_Stage_File_Paths(maze, colours, file);
//   Autoplay_Result r = Run_Stage_On_Model(37, file);
//   Format_Autoplay_Line(r)   the autoplay's report line
#pragma once

#include <cstdint>

#include "engine/design_size.h"
#include "maze/model/autoplay_report.h"
#include "maze/model/stage_file.h"

// The headless run's clock: frames of 16667 microseconds, and the game's
// step read from it in whole milliseconds, as the screens read it (Frame_Millis).
class Autoplay_Frame_Clock {
 public:
  static constexpr int64_t kFrameMicros = 16667;
  // The next frame: the clock moves on, and the game's step since the last is returned.
  float Next();

 private:
  int64_t Micros = 0;
  int32_t Last_Millis = 0;
};

struct Stage_Run_Setup {
  bool Reduced_Motion = false;
  // The screen the stage is laid out on; the autoplay plays on the design area.
  float Screen_Width = engine::kDesignWidth;
  float Screen_Height = engine::kDesignHeight;
};

// Plays stage `stage` (its number, for the report) from `file` (as read, the
// walls applied) from the opening to the result, or until it fails: the
// file holds no grid of cells (Cols x Rows of them) or no entrance on one,
// the opening never ends, no way leads out, a swipe is not taken, a run never
// ends, or it takes too long or too many swipes. The result is the one the
// screen's autoplay gives for the stage.
Autoplay_Result Run_Stage_On_Model(int stage, const Stage_File& file, const Stage_Run_Setup& setup = {});
