// Whether a stage, as the game reads it, can be played to its end: the limits
// of play, the tree of corridors around every start, the order of the exits,
// and a search of the player's runs under the game's own rules (corridor
// bends and stops, exits of every kind, the view edge that turns the character
// back) from the entrance to an escape exit.
//
// Only runs that stay in cells lying wholly inside the current view are
// searched (measure/play_view.h), so a run the search finds never meets the
// view edge.
#pragma once

#include <string>
#include <vector>

#include "maze/model/stage_file.h"
#include "measure/play_view.h"

struct Stage_Check {
  std::string Fault;         // empty when the stage is playable
  bool Solved = false;       // an escape exit was reached
  float Clear_Time = 0;      // the stage clock of the quickest clear, in seconds
  int Runs = 0;              // swipes of that clear
  int Steps = 0;             // cells walked in it
  int Moves = 0;             // move exits taken
  int Warps = 0;             // warp exits taken
  int Reachable_Cells = 0;   // cells reachable from the entrance and every warp destination
  std::vector<int> Route;    // the cells where that clear's runs end, in order
  std::vector<int> Fault_Cells;  // the cells the fault is about (for the editor to mark), when it names any

  bool Ok() const { return Fault.empty() && Solved; }
};

// Checks a stage as the game's reader returned it (walls applied).
Stage_Check Check_Stage(const Stage_File& file);

// Why a stage cannot join the game's stages, or "" when it can: the checks
// above, the ten object slots, a target time at or above the quickest clear
// (three stars for the autoplay), no move or warp exit on a turned stage, and
// exactly its excluded cells painted. `check`, when given, receives the
// stage's check, with the cells a fault is about in Fault_Cells.
std::string Pack_Fault(const Stage_File& file, Stage_Check* check = nullptr);
