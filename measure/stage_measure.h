// How hard a stage is, measured from its files alone on the swipe graph: a
// node is a cell where a run stops (a crossing, a dead end, an exit, the
// entrance, a warp's landing) in the view then in force, an edge one swipe,
// played under the game's corridor rules with move and warp exits taken as
// the game takes them and runs kept inside the view (measure/play_view.h).
//
// Plain C++ on the parsed stage (maze/stage_file.h): no scene, no sprite, no
// engine state, so the editor, the stage tools and the game can all use it.
//
//   Stage_File file;
//   Read_Stage_File_Paths(maze_path, color_path, file);
//   Stage_Measure m = Measure_Stage(file);      // or Measure_Stage_Files(...)
//   if (m.Ok()) printf("%.2f\n", m.Score);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "maze/model/stage_file.h"

// A wrong swipe off the quickest way that leads to no exit.
struct Stage_Dead_End {
  int Stop = 0;       // index into Stage_Measure::Way of the stop it leaves
  int Direction = 0;  // the swipe that enters it (0 up, 1 down, 2 left, 3 right)
  int Depth = 0;      // the most swipes away from that stop it carries the player
  int Stops = 0;      // stops inside it
};

struct Stage_Measure {
  std::string Fault;            // why the stage could not be measured; empty when it was

  // The stage as stored.
  int Cols = 0, Rows = 0;
  bool Turned = false;          // Rotation != 0: a rest stage, shown at 45 degrees
  int Move_Exits = 0;           // move exits placed
  int Warp_Exits = 0;           // warp exits placed
  int Escape_Exits = 0;         // escape exits placed
  int Target_Time = 0;          // the header's three-star time, seconds

  // The swipe graph.
  int Reachable_Stops = 0;      // distinct cells where a run from the entrance can end
  int Reachable_Cells = 0;      // cells the character can walk through

  // The quickest way (by the stage clock) from the entrance to an escape.
  int Swipes = 0;               // runs of that way
  int Decisions = 0;            // its stops with two or more onward swipes, the way back not counted
  int Steps = 0;                // cells walked
  int Moves = 0;                // move exits taken (view glides)
  int Warps = 0;                // warp exits taken
  float Clear_Time = 0;         // stage clock of that way, seconds
  std::vector<int> Way;         // the cell of each stop: the entrance first, the escape last

  // Wrong turns off the quickest way.
  std::vector<Stage_Dead_End> Dead_Ends;
  int Deepest_Dead_End = 0;     // the most swipes one wrong turn carries the player
  int Wrong_Turn_Swipes = 0;    // over the way's stops, the deepest dead end off each, added up

  // Difficulty: log2(stops) + log2(1 + decisions) + 0.25 x deepest dead end.
  float Score = 0;
  // Target time over the quickest clear: how much slower than a perfect run earns three stars.
  float Slack = 0;

  bool Ok() const { return Fault.empty(); }
};

// The score of a stage from its three figures: how much maze there is to
// read, how often the way asks, and how far a wrong choice carries.
float Stage_Score(int reachable_stops, int decisions, int deepest_dead_end);

// Measures a stage as the game's reader returned it (walls applied). A stage
// that breaks a rule the measure relies on (no escape reached, an entrance off
// the grid, a swipe graph of more than a few hundred thousand nodes) comes back
// with Fault set and the figures it got so far.
Stage_Measure Measure_Stage(const Stage_File& file);
// The same from the bytes of a stage's two files (color may be empty: no fills).
Stage_Measure Measure_Stage_Bytes(const uint8_t* maze, size_t maze_size, const uint8_t* color, size_t color_size);
// The same from the paths of a stage's two files.
Stage_Measure Measure_Stage_Files(const std::string& maze_path, const std::string& color_path);

// The three-star time the measure gives a stage: the quickest clear, plus a
// first look at the maze, a swipe's reaction at every stop, a look at the choices at every decision and
// a look down the deepest wrong turn at every stop (longer where it runs
// deep), both in proportion to the score (a harder maze is slower to read),
// rounded up. Never below the quickest clear.
int Measured_Target_Time(const Stage_Measure& m);
