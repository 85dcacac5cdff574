// Shared pieces of the bridge's tests.
#pragma once

#include <string>
#include <vector>

#include "engine/log.h"

// Collects the log lines written while it lives.
class Log_Lines {
 public:
  Log_Lines() {
    engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
  }
  ~Log_Lines() { engine::setLogSink({}); }
  bool Contains(const std::string& part) const {
    for (const std::string& line : lines_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};
