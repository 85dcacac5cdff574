// The phone's forms of the engine's services: SDL_image pictures, SDL_mixer
// sound, SDL2_ttf text over the game's bundled faces (read through SDL's file
// layer, so from the app's assets) and HTTP through the Java side. Nothing of
// libcurl, fontconfig or the system's libpng.
#pragma once

#include <memory>
#include <string>

#include "engine/director.h"

namespace engine {

// Installs the picture codec (process-wide) and fills in the fonts (faces from
// `fontDir`) and HTTP of `services`.
void installPhoneServices(DirectorServices& services, const std::string& fontDir);

}  // namespace engine
