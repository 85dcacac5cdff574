/*
 * Each call goes to its installed handler if there is one, otherwise to a process-wide string.
 */
#include "engine/clipboard.h"

namespace engine {
namespace {
std::string g_memory;
std::function<std::string()> g_get;
std::function<void(const std::string&)> g_set;
}  // namespace

std::string getClipboardText() { return g_get ? g_get() : g_memory; }

void setClipboardText(const std::string& text) {
  if (g_set)
    g_set(text);
  else
    g_memory = text;
}

// g_memory is left untouched, so its last text reappears once the handlers are null.
void setClipboardHandlers(std::function<std::string()> get, std::function<void(const std::string&)> set) {
  g_get = std::move(get);
  g_set = std::move(set);
}

}  // namespace engine
