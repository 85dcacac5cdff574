// The player's best clear time of each stage of the tower, "Best.txt" in the
// writable folder, written atomically (the progress record keeps its own
// layout; this file stands beside it), 808 bytes:
//   "MZB1", then 400 little-endian 16-bit values, stage 1 first (0: never
//   cleared, else the best time in whole seconds plus one), then a 32-bit
//   little-endian FNV-1a checksum of the 804 bytes before it.
#pragma once

#include <cstdint>

#include "progress/game_info.h"

constexpr int kBestTimeFileSize = 4 + 2 * kStageCount + 4;
// Whole seconds a best time may count; longer clears are kept as this.
constexpr int kBestTimeLimit = 65534;

struct Best_Times {
  uint16_t Stored[kStageCount] = {};  // as in the file: 0 none, else seconds + 1
};

struct Best_Time_Clear {
  int Previous = -1;      // the best before this clear, -1 when there was none
  int Best = 0;           // the best after it
  bool New_Best = false;  // a best there was has fallen
};

// The best time of `stage` (1-400), or -1 when it has not been cleared.
int Best_Time_Of(const Best_Times& times, int stage);
// The rule of a clear of `stage` in `seconds`: the first clear sets the best,
// a quicker one lowers it, an equal or slower one leaves it. A stage outside
// 1-400 changes nothing.
Best_Time_Clear Record_Best_Time(Best_Times& times, int stage, int seconds);

// Reads "Best.txt". A missing file is a fresh record (true). A file that is
// not one whole record (size, mark, checksum) is logged and refused: `out` is
// fresh and the result false; the file stays until a clear writes a whole one.
bool Load_Best_Times(Best_Times& out);
// Writes "Best.txt" atomically; false (logged) when the write failed.
bool Save_Best_Times(const Best_Times& times);
