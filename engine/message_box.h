// Message boxes: a dialog where the platform gives one, always a log line; recorded for tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ShownMessage {
  std::string message;
  std::string title;
};

// Shows a dialog; false with `error` set when none could be shown.
using MessageDialog = std::function<bool(const std::string& message, const std::string& title, std::string& error)>;

class MessageBox {
 public:
  // With no dialog only the log line is written.
  explicit MessageBox(MessageDialog dialog = nullptr) : dialog_(std::move(dialog)) {}
  void show(const std::string& message, const std::string& title);
  const std::vector<ShownMessage>& shown() const { return shown_; }
  void clear() { shown_.clear(); }

 private:
  MessageDialog dialog_;
  std::vector<ShownMessage> shown_;
};

}  // namespace engine
