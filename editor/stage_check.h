// Whether a stage, as the game reads it, can be played to its end: the limits
// of play, the tree of corridors around every start, the order of the exits,
// and a search of the player's runs under the game's own rules (corridor
// bends and stops, exits of every kind, the view edge that turns the character
// back) from the entrance to an escape exit.
//
// Geometry is the design area's: the view of origin (X, Y) lets the character
// move inside X..X + 720 across and Y..Y + 1000 up (the part below the HUD),
// with the maze centred across and 140 units below the middle. Only runs that
// stay in cells lying wholly inside the current view are searched, so a run
// the search finds never meets the view edge.
#pragma once

#include <string>
#include <vector>

#include "maze/stage_file.h"

// The character walks seven cells a second.
constexpr float kCellsPerSecond = 7.0f;
// A move exit's view glide, during which the stage clock runs.
constexpr float kViewMoveSeconds = 1.0f;
// A few frames between the character stopping and the next swipe taking effect.
constexpr float kSwipeSeconds = 0.05f;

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

  bool Ok() const { return Fault.empty() && Solved; }
};

// The design-area rectangle of one cell (left, bottom, right, top) in maze space.
struct Cell_Box {
  float Left, Bottom, Right, Top;
};
Cell_Box Stage_Cell_Box(const Map_Info& header, int cell);
// Whether the whole cell lies inside the view of origin `camera`.
bool Cell_In_View(const Map_Info& header, int cell, engine::Vec2 camera);

// Checks a stage as the game's reader returned it (walls applied).
Stage_Check Check_Stage(const Stage_File& file);

// Why a stage cannot join the game's stages, or "" when it can: the checks
// above, the ten object slots, a target time at or above the quickest clear
// (three stars for the autoplay), no move or warp exit on a turned stage, and
// exactly its excluded cells painted. `check`, when given, receives the
// stage's check.
std::string Pack_Fault(const Stage_File& file, Stage_Check* check = nullptr);
