/*
 * Sums nanoseconds per span in atomics, so that threads can add time without a lock.
 */
#include "engine/sdl/start_up_spans.h"

#include <atomic>
#include <cstdint>

namespace engine {
namespace {

std::atomic<int64_t> g_spans[static_cast<int>(StartUpSpan::Count)];

}  // namespace

double startUpSpanMillis(StartUpSpan span) {
  // 2500000 ns reads as 2.5.
  return static_cast<double>(g_spans[static_cast<int>(span)].load(std::memory_order_relaxed)) / 1e6;
}

void addStartUpSpan(StartUpSpan span, std::chrono::steady_clock::duration spent) {
  // Relaxed order is enough: each total stands alone and guards no other data.
  g_spans[static_cast<int>(span)].fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count(),
                                            std::memory_order_relaxed);
}

}  // namespace engine
