// Message boxes: a dialog on the desktop, a log line when headless; recorded for tests.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ShownMessage {
  std::string message;
  std::string title;
};

class MessageBox {
 public:
  // With `dialogs` false only the log line is written.
  explicit MessageBox(bool dialogs) : dialogs_(dialogs) {}
  void show(const std::string& message, const std::string& title);
  const std::vector<ShownMessage>& shown() const { return shown_; }
  void clear() { shown_.clear(); }

 private:
  bool dialogs_;
  std::vector<ShownMessage> shown_;
};

}  // namespace engine
