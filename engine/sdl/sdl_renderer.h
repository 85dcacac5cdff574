// SDL back ends of the renderer. No SDL types here: the game includes engine headers.
#pragma once

#include <memory>

#include "engine/renderer.h"

namespace engine {

// Draws into an RGBA picture in memory with SDL's software renderer. Needs no
// display and no SDL initialisation; null (and a log line) on failure.
std::unique_ptr<Renderer> createOffscreenRenderer(int width, int height);

}  // namespace engine
