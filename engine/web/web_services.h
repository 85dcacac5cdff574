// The browser's forms of the engine's services, beside the SDL ones that work there too
// (window and renderer on the page's canvas, SDL_mixer, SDL_image, SDL2_ttf): HTTP through the
// browser's fetch and text from the bundled font table. A web program installs them.
#pragma once

#include <memory>

#include "engine/director.h"
#include "engine/http.h"

namespace engine {

class MainThreadQueue;

std::unique_ptr<HttpClient> createFetchHttpClient(MainThreadQueue* queue);

// Installs the picture codec (process-wide) and fills in the fonts and HTTP of `services`.
void installWebServices(DirectorServices& services);

}  // namespace engine
