// The engine's log: printf-style lines to standard error and, when set, a file.
#pragma once

#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Also writes every line to this file (appending); empty path stops it.
void setLogFile(const std::string& path);
// Silences standard error (the file and the sink still get every line).
void setLogQuiet(bool quiet);
// A test hook that sees every line; pass an empty function to remove it.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
