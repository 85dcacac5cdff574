// `maze --headless --monkey N --seed S`: N random touches, drags, back keys
// and waits across every screen, starting the game again each time its exit
// screen quits it. After every event the progress record and the record files
// are checked: jewels never negative, the stage reached and selected within
// 1-400, stars within 0-3, every record file whole. Prints one summary line;
// the status is 1 at the first broken invariant.
#pragma once

#include "options.h"

int Run_Monkey(const Desktop_Options& options);
