/*
 * Reduces microseconds to wrapping 32-bit milliseconds and subtracts readings unsigned, so a step
 * across the wrap stays correct.
 */
#include "progress/frame_step.h"

int32_t Frame_Millis(int64_t micros) {
  const int64_t seconds = micros / 1000000, rest = micros % 1000000;
  return static_cast<int32_t>(static_cast<uint32_t>(seconds * 1000 + rest / 1000));
}

float Frame_Step_Seconds(int32_t last, int32_t now) {
  return static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(last))) * 0.001f;
}
