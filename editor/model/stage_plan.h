// Stages made from a plan: one line of the plan file says what a stage is, and
// Build_Planned_Stage makes it on the editor's grid (no screen) the way a
// designer would with the editor's tools: the settings (size, rotation), the
// excluded cells of a shape ("블록 사용"), the escape road through the exits
// ("탈출 길" marked "길 사용"), the generator ("자동"), the entrance and the
// exits with their views, the painted cells, and the two files "저장" would
// write. The road keeps every leg of the way inside the view that is on
// screen while it is walked.
//
// Plan file: '#' starts a comment; every other non-blank line is one stage,
// its number first, then key=value fields in any order:
//   grid=CxR        columns x rows (required; at most 1024 cells)
//   cell=N|fit      design units per cell; fit (default) is the largest whole
//                   size that keeps the maze inside 700 x 840 (360 x 360 turned)
//   rot=0|1         1 = the view is turned by 45 degrees (escape exits only)
//   shape=S[+S...]  excluded cells: none, corners:K, diamond, circle, ring:K,
//                   cross:K, pillars:K, hourglass:W, heart, tower, holes:N,
//                   cut:X,Y,W,H (several joined by '+')
//   exits=LETTERS   the exits in order: M move, W warp, ending with E escape;
//                   extra E's (EE, EEE) add escapes when there is no M or W
//   seed=N          random seed of the stage, for srand48 and the generator's
//                   Auto_Random (the tool's own; the game never seeds)
//   leads=N         false leads: N long corridors off the escape road, each
//                   as far into the free cells of its view as a random road
//                   goes, laid before the generator so that its branches
//                   hang off them too (deep dead ends); default 0
//   forks=N         N more false leads off the far halves of those
//   pockets=N       N parts of the maze that hang off the escape road at one
//                   cell only: a whole tree of wrong turns behind one choice
//   pocket=P        each pocket takes P percent of its view's free cells (default 35)
//   time=auto|N     target time; auto derives it from the stage's measure
//   paint=shape|none  whether the excluded cells are painted (default shape)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/model/edit_grid.h"
#include "editor/model/stage_check.h"
#include "measure/stage_measure.h"

struct Stage_Plan {
  int Stage = 0;
  int Line = 0;             // line of the plan file, for messages
  int Cols = 0;
  int Rows = 0;
  int Cell = 0;             // design units per cell; 0 = fit
  int Rotation = 0;
  std::string Shape = "none";
  std::string Exits = "E";
  long Seed = 1;
  int Leads = 0;            // false leads off the escape road
  int Forks = 0;            // false leads off the far halves of the leads
  int Pockets = 0;          // trees that hang off the escape road at one cell
  int Pocket_Share = 35;    // percent of the view's free cells each takes
  int Time = 0;             // 0 = auto
  bool Paint = true;
};

// Parses a whole plan; on the first bad line stops with `error` naming it.
bool Parse_Stage_Plan(const std::string& text, std::vector<Stage_Plan>& plans, std::string& error);

struct Stage_Build {
  Map_Info Header;          // the stage's header, its target time included
  std::vector<uint8_t> Maze, Color;  // the stage's two files, as "저장" writes them
  Stage_Check Check;        // of those files, read back through the game's reader
  Stage_Measure Measure;    // of the same files
  int Time = 0;             // the target time written
  int Views = 1;            // view areas of the maze
  int Cell = 0;             // design units per cell
  std::string Error;
};

// The target time of a built stage: the measure's (Measured_Target_Time),
// and never below the check's quickest clear.
int Target_Time(const Stage_Check& check, const Stage_Measure& measure);

// Makes the stage of `plan` on `grid` (cleared first; the grid ends holding
// the stage) and its two files in `out`. False with `out.Error` when the plan
// cannot be made.
bool Build_Planned_Stage(Edit_Grid& grid, const Stage_Plan& plan, Stage_Build& out);
