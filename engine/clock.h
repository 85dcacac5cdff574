// Where the time comes from: the wall clock, or a simulated clock that tests
// and headless runs advance by hand.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Microseconds since the epoch.
  virtual int64_t nowMicros() const = 0;
};

class WallClock : public Clock {
 public:
  int64_t nowMicros() const override;
};

class SimulatedClock : public Clock {
 public:
  explicit SimulatedClock(int64_t startMicros = 1767225600000000LL) : now_(startMicros) {}
  int64_t nowMicros() const override { return now_; }
  void advanceMicros(int64_t us) { now_ += us; }
  void advanceSeconds(double s) { now_ += static_cast<int64_t>(s * 1e6 + 0.5); }
  void setMicros(int64_t us) { now_ = us; }

 private:
  int64_t now_;
};

}  // namespace engine
