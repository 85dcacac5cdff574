// `maze --editor [--stage N]`: the start-up runs as usual, then the stage
// editor opens (with stage N loaded when given) instead of the screen the
// splash would have chosen. No screen of the game leads to the editor.
#pragma once

#include "progress/civil_date.h"

// Call after every module has installed its start-up steps; `stage` 0 opens
// the editor on stage number 0, as it starts; false for a number beyond 400.
bool Open_Editor_At_Start(int stage);

// The daily maze's stage maker (the stage generator on a headless editor model),
// which the tower and `--daily` ask for the day's stage.
void Install_Daily_Maze();

// `maze --daily [DATE]`: after the start-up, the daily maze of DATE (today when
// invalid or not given) opens in place of the splash's choice; false when it cannot be made.
bool Open_Daily_At_Start(const Civil_Date& date);
