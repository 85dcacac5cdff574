// Time the desktop back end spends on the costly pieces of a start, added up over the run: making textures
// (the sprite sheet decoded into its texture among them), fontconfig's start and rendering text. The start-up
// log reads them to split the time to the first screen; each piece adds two clock readings to its work.
#pragma once

#include <chrono>

namespace engine {

enum class StartUpSpan { Textures, FontsStart, Text, Count };

// Milliseconds spent in `span` so far in this process.
double startUpSpanMillis(StartUpSpan span);
void addStartUpSpan(StartUpSpan span, std::chrono::steady_clock::duration spent);

// Adds the time from its making to its end to `span`.
class StartUpSpanTimer {
 public:
  explicit StartUpSpanTimer(StartUpSpan span) : span_(span), start_(std::chrono::steady_clock::now()) {}
  ~StartUpSpanTimer() { addStartUpSpan(span_, std::chrono::steady_clock::now() - start_); }
  StartUpSpanTimer(const StartUpSpanTimer&) = delete;
  StartUpSpanTimer& operator=(const StartUpSpanTimer&) = delete;

 private:
  StartUpSpan span_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
