// Collects the engine's log lines while it lives, for tests that check what was logged.
#pragma once

#include <string>
#include <vector>

#include "engine/log.h"

class LogCapture {
 public:
  LogCapture() { engine::setLogSink([this](const std::string& line) { lines.push_back(line); }); }
  ~LogCapture() { engine::setLogSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int countContaining(const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos;
    return n;
  }
  // True when one line holds every one of the parts.
  bool has(const std::vector<std::string>& parts) const {
    for (const std::string& line : lines) {
      bool all = true;
      for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
      if (all) return true;
    }
    return false;
  }

  // Every line, one after another, for a failure message.
  std::string all() const {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
  }

  std::vector<std::string> lines;
};
