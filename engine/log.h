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
// A hook that sees every line; pass an empty function to remove it. The sink is
// called from whichever thread logs (HTTP workers and host threads do), one line
// at a time under the log's lock: it must guard what it shares and must not log.
// Once setLogSink returns, the previous sink is no longer running or called.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
