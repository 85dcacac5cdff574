// Engine-internal: what the desktop's and the phone's windows share in making
// their renderer. Includes SDL, so only engine .cpp files include it.
#pragma once

#include <memory>

#include "engine/sdl/sdl_backend.h"

namespace engine {

// The pixel format asked of a window made after this call (8 bits a channel, depth and stencil).
void requestWindowPixelFormat();

// An accelerated renderer for `window`, else SDL's software one; null (and a log line) when neither.
SDL_Renderer* createWindowRenderer(SDL_Window* window, bool vsync);

// A renderer for an owner such as the director: it forwards to `target` and
// draws nothing once the window, and its renderer with it, is gone.
std::unique_ptr<Renderer> shareWindowRenderer(std::weak_ptr<SdlRenderer> target);

}  // namespace engine
