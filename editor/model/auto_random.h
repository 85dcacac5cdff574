// The maze generator's random numbers: one 64-bit splitmix sequence for the
// whole program, the way the C library keeps one for lrand48. Nothing in the
// game or the editor seeds it, so it starts from the same state on every run
// and "자동" on the same grid grows the same maze run after run; the stage
// tool seeds it to make a stage again.
//
// A draw gives 62 bits to use: 31 walk directions of two bits, or 32 bits for
// a random start in place of 16 of them. What is left of a draw waits for the
// next use, and seeding drops it.
#pragma once

#include <cstdint>

class Auto_Random {
 public:
  static constexpr uint64_t kStartState = 0x1234ABCD330EULL;

  static void Seed(uint64_t seed) {
    State = seed;
    Direction_Bits = 0;
  }

  static uint64_t Next() {
    uint64_t z = (State += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // Uniform in 0 .. n - 1 for 0 < n <= 2^31: 32 bits (16 directions) of the
  // buffered draw, or of a fresh one when fewer are left, scaled without a
  // division (the bias is below n / 2^32).
  static int Below(int n) {
    if (Direction_Bits < uint64_t{1} << 32) Direction_Bits = Fresh_Directions();
    const uint64_t bits = Direction_Bits & 0xFFFFFFFFULL;
    Direction_Bits >>= 32;
    return static_cast<int>((bits * static_cast<uint64_t>(n)) >> 32);
  }

  // 31 directions of a fresh draw in the low 62 bits, under a marker bit:
  // the bits are used up when only the marker is left (the value is 1).
  static uint64_t Fresh_Directions() { return (Next() & ((uint64_t{1} << 62) - 1)) | uint64_t{1} << 62; }

  // What is left of the last draw, marker included (0 or 1: nothing left):
  // the walk takes it into a register and gives back what it leaves.
  static inline uint64_t Direction_Bits = 0;

 private:
  static inline uint64_t State = kStartState;
};
