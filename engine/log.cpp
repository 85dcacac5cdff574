/*
 * Formats each line once and sends it to standard error, a file and a hook, all guarded by one
 * mutex.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_logMutex;
FILE* g_logFile = nullptr;
bool g_quiet = false;
std::function<void(const std::string&)> g_sink;
}  // namespace

void log(const char* format, ...) {
  // Longer lines are cut to 2047 characters. Formatting uses only this local buffer, so it needs
  // no lock.
  char buffer[2048];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  std::lock_guard<std::mutex> lock(g_logMutex);
  if (!g_quiet) std::fprintf(stderr, "%s\n", buffer);
  if (g_logFile) {
    std::fprintf(g_logFile, "%s\n", buffer);
    // Flushed per line so the last lines survive a crash.
    std::fflush(g_logFile);
  }
  if (g_sink) g_sink(buffer);
}

void setLogFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  if (g_logFile) std::fclose(g_logFile);
  // If opening fails, the pointer is null and file output stops.
  g_logFile = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void setLogQuiet(bool quiet) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  g_quiet = quiet;
}

void setLogSink(std::function<void(const std::string&)> sink) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  g_sink = std::move(sink);
}

}  // namespace engine
