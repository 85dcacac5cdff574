// The two ways the desktop program runs the game.
#pragma once

#include "options.h"

namespace engine {
class Director;
}

// Resources, saves, host, server and screens of one start of the game.
void Prepare_Game(engine::Director& director, const Desktop_Options& options);

// A window with the wall clock; returns the exit status.
int Run_Window(const Desktop_Options& options);
// Offscreen with a simulated clock of 1/60 s a frame; draws only for screenshots.
int Run_Headless(const Desktop_Options& options);
