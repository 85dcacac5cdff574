// Collects the engine's log lines while it lives, for tests that check what was logged.
// Lines may arrive from any thread (HTTP workers, host threads), so every access locks.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"

class LogCapture {
 public:
  // Silent also keeps the lines off standard error while the capture lives.
  enum class Echo { Stderr, Silent };

  explicit LogCapture(Echo echo = Echo::Stderr) : silent_(echo == Echo::Silent) {
    if (silent_) engine::setLogQuiet(true);
    engine::setLogSink([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back(line);
    });
  }
  ~LogCapture() {
    engine::setLogSink({});
    if (silent_) engine::setLogQuiet(false);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // A copy: the sink may append while the caller looks.
  std::vector<std::string> lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
  }
  int countContaining(const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines()) n += line.find(text) != std::string::npos;
    return n;
  }
  bool contains(const std::string& text) const { return countContaining(text) > 0; }
  // True when one line holds every one of the parts.
  bool has(const std::vector<std::string>& parts) const {
    for (const std::string& line : lines()) {
      bool all = true;
      for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
      if (all) return true;
    }
    return false;
  }

  // Every line, one after another, for a failure message.
  std::string all() const {
    std::string out;
    for (const std::string& line : lines()) out += line + "\n";
    return out;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  bool silent_;
};
