#include "engine/message_box.h"

#include <SDL.h>

#include "engine/log.h"

namespace engine {

void MessageBox::show(const std::string& message, const std::string& title) {
  log("===>> MessageBox [%s] %s", title.c_str(), message.c_str());
  shown_.push_back({message, title});
  if (!dialogs_) return;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr) != 0)
    log("===>> MessageBox: no dialog shown (%s)", SDL_GetError());
}

}  // namespace engine
