// The system clipboard's text: the desktop window hands in its own; without
// one (headless, tests) a text kept in memory stands in for it.
#pragma once

#include <functional>
#include <string>

namespace engine {

std::string getClipboardText();
void setClipboardText(const std::string& text);
// Null handlers put back the text kept in memory.
void setClipboardHandlers(std::function<std::string()> get, std::function<void(const std::string&)> set);

}  // namespace engine
