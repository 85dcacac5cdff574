// `maze --editor [--stage N]`: the start-up runs as usual, then the stage
// editor opens (with stage N loaded when given) instead of the screen the
// splash would have chosen. No screen of the game leads to the editor.
#pragma once

#include <string>

#include "progress/civil_date.h"

// Call after every module has installed its start-up steps; `stage` 0 opens
// the editor on stage number 0, as it starts; false for a number beyond 400.
bool Open_Editor_At_Start(int stage);
// `maze --stage-code CODE`: the shared stage opens once the start-up has run:
// its two files go into `folder`, which the game then reads stages from first,
// and it is played; with `editor`, it opens in the editor as unsaved changes.
// False, with the reason in `fault`, for a damaged code or one that fails the
// pack's checks (nothing changes).
bool Open_Stage_Code_At_Start(const std::string& code, const std::string& folder, bool editor, std::string& fault);

// The daily maze's stage maker (the stage generator on a headless editor model),
// which the tower and `--daily` ask for the day's stage.
void Install_Daily_Maze();

// `maze --daily [DATE]`: after the start-up, the daily maze of DATE (today when
// invalid or not given) opens in place of the splash's choice; false when it cannot be made.
bool Open_Daily_At_Start(const Civil_Date& date);
