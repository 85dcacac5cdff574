// The game's step from one frame to the next, read off a clock of
// microseconds in whole milliseconds as every screen reads it: frames of
// 16.667 ms step by 16 or 17 ms, and a second of them adds up to a second.
#pragma once

#include <cstdint>

// The clock `micros` in milliseconds, kept in 32 bits (the product wraps:
// only differences are used).
int32_t Frame_Millis(int64_t micros);

// Seconds from the reading `last` (as Frame_Millis gave it) to `now`.
float Frame_Step_Seconds(int32_t last, int32_t now);
