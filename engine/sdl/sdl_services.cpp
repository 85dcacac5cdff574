/*
 * Wires desktop back ends into the engine; HTTP and dialogs are stored as callables, so installing
 * opens neither.
 */
#include "engine/sdl/sdl_services.h"

#include <SDL.h>

namespace engine {

bool showSdlMessageDialog(const std::string& message, const std::string& title, std::string& error) {
  // `error` is left untouched on success.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr) == 0) return true;
  error = SDL_GetError();
  return false;
}

void installSdlServices(DirectorServices& services, bool dialogs) {
  setImageCodec(createSdlImageCodec());
  // A font service already set is kept; HTTP is overwritten regardless.
  if (!services.fonts) services.fonts = createTtfFontService();
  services.http = [](MainThreadQueue* queue) { return createCurlHttpClient(queue); };
  if (dialogs) services.dialog = showSdlMessageDialog;
}

}  // namespace engine
