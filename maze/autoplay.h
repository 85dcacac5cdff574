// The autoplay, a designer's and tester's tool: plays stages through the real
// stage scene on the installed headless director, from the opening to the
// result popup, with swipes that follow the corridors to an escape exit
// (through move and warp exits), buying no hint and drawing nothing.
//
// The desktop program's `maze --headless --autoplay RANGE [--report FILE] [--golden FILE]`:
//   return Run_Autoplay(range, report_file, golden_file);
// once the director is made and its resource root set (the progress record is
// kept in a temporary folder meanwhile, so the player's own is not touched).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "maze/model/autoplay_report.h"
#include "progress/civil_date.h"

class Stage;

// "1-400", "37" or a list of both ("1-5,9"): stages in the order given. False
// with `error` set for anything else or a stage outside 1-400.
bool Parse_Stage_Range(const std::string& text, std::vector<int>& stages, std::string& error);

// "daily:2027-01-04" (that day's daily maze) or "daily:2027-01-04+7" (seven days from it),
// several joined by commas. False with `error` for anything else.
bool Parse_Daily_Range(const std::string& text, std::vector<Civil_Date>& dates, std::string& error);

// The first swipe (maze direction 0-3) of the quickest way from where the
// character waits to an escape exit, through move and warp exits, keeping to
// the view the character may walk in; -1 when there is none.
int Autoplay_Next_Swipe(Stage& stage);

// Plays one stage in a fresh stage scene on the installed director, whose
// clock must be the simulated one.
Autoplay_Result Autoplay_Stage(int stage);

// Plays the daily maze of `date` in the same way (the installed maker makes it).
Autoplay_Result Autoplay_Daily(const Civil_Date& date);


// Plays every stage of `range` (or every day of a daily range), printing one line per stage and then
// "N passed, M failed" to `out` and, when `report_file` is not empty, to that
// file. With a `golden_file` (see autoplay_golden.h) each stage is also held to
// its golden line: a stage that differs gets a line naming it and both
// figures, and a last line says how many match. Returns 0 when all passed (and
// matched), 1 when any failed or differed, 2 when the range, the report file,
// the golden report or the director cannot be used.
int Run_Autoplay(const std::string& range, const std::string& report_file, std::FILE* out,
                 const std::string& golden_file = "");
int Run_Autoplay(const std::string& range, const std::string& report_file, const std::string& golden_file = "");
