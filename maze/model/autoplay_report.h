// One stage's line of the autoplay's report, as the screen's autoplay and the
// model's play of a stage both give it.
#pragma once

#include <string>

#include "progress/civil_date.h"

// The autoplay steps by frames of this length.
constexpr float kAutoplayFrameSeconds = 1.0f / 60;

struct Autoplay_Result {
  int Stage = 0;
  Civil_Date Daily;    // the daily maze's date when it was the daily maze (Stage is then 0)
  bool Cleared = false;
  std::string Reason;  // why it failed; empty when cleared
  float Clock = 0;     // the stage clock, seconds
  int Stars = 0;
  int Swipes = 0;
};

// "stage 37: cleared, clock 23.4 s, 3 stars, 12 swipes, 1404 frames" ("daily 2027-01-04: ..." for a
// daily maze) or "stage 38: failed (why), clock 12.0 s, 0 stars, 4 swipes, 720 frames"; the frames
// are the clock's in 1/60 s.
std::string Format_Autoplay_Line(const Autoplay_Result& result);
