/*
 * Reads the system's real-time clock in whole microseconds, dropping the remaining nanoseconds.
 */
#include "engine/clock.h"

#include <time.h>

namespace engine {

int64_t WallClock::nowMicros() const {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

}  // namespace engine
