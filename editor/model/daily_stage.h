// The daily maze: one stage a day, made from the date alone by the stage
// generator, so every player on every platform gets the same stage, byte for
// byte, on the same date.
//
// The week has a rhythm: Monday's maze is small and gentle, each day after is
// larger, and the weekend's take more than one view with move and warp exits.
// Within a day's size the choices (a shape of excluded cells, the generator's
// seed) come from the date through a random sequence defined here; candidates
// are made one after another until one plays and its measured score falls in
// the day's band; when none does, the one nearest the band is taken.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/model/stage_plan.h"
#include "measure/stage_measure.h"
#include "progress/civil_date.h"

// The shape of each weekday's maze, Monday (0) to Sunday (6).
struct Daily_Weekday {
  const char* Name;        // "Monday"
  int Cols, Rows;
  int Cell;                // design units per cell; 0 = fit one screen
  const char* Exits;       // the plan's exits for the day
  float Low, High;         // the day's band of the stage measure's score
};
const Daily_Weekday& Daily_Weekday_Plan(int weekday);

struct Daily_Stage {
  Civil_Date Date;
  Stage_Plan Plan;                 // the candidate that was chosen
  int Candidate = 0;               // which of the date's candidates it was (0 first)
  std::vector<uint8_t> Maze;       // the two stage files as the game reads them
  std::vector<uint8_t> Color;
  Stage_Check Check;               // of those files
  Stage_Measure Measure;           // and their difficulty
  int Target_Time = 0;
  std::string Error;               // why no stage could be made
};

// The plan of the date's k-th candidate (k from 0).
Stage_Plan Daily_Candidate_Plan(const Civil_Date& date, int k);

// Makes the date's stage on an editor grid of its own, in memory, leaving the
// C library's lrand48 sequence the game plays with as it was. False with
// `out.Error` when no candidate plays.
bool Make_Daily_Stage(const Civil_Date& date, Daily_Stage& out);

// A 64-bit FNV-1a digest of both files, as 16 hex digits: what the tests pin.
std::string Daily_Stage_Digest(const Daily_Stage& stage);
