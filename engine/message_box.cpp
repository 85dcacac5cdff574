/*
 * Writes a message to the log and records it first, so both remain even when the dialog is absent
 * or fails.
 */
#include "engine/message_box.h"

#include "engine/log.h"

namespace engine {

void MessageBox::show(const std::string& message, const std::string& title) {
  log("===>> MessageBox [%s] %s", title.c_str(), message.c_str());
  shown_.push_back({message, title});
  if (!dialog_) return;
  std::string error;
  if (!dialog_(message, title, error)) log("===>> MessageBox: no dialog shown (%s)", error.c_str());
}

}  // namespace engine
