// The two ways the desktop program runs the game.
#pragma once

#include <functional>

#include "options.h"

namespace engine {
class Director;
}

// What a program that embeds the game changes in a headless run (the phone
// library's run, driven from Java).
struct Headless_Embedding {
  // A host is installed already (the JNI host, at load time) and has handed
  // its start-up answers; the desktop host is not installed.
  bool Host_Installed = false;
  // Called on the frame thread before every frame; false ends the run.
  std::function<bool(long frame, engine::Director& director)> Before_Frame;
};

// Resources, saves, host, server and screens of one start of the game.
void Prepare_Game(engine::Director& director, const Desktop_Options& options, bool host_installed = false);

// A window with the wall clock; returns the exit status.
int Run_Window(const Desktop_Options& options);
// Offscreen with a simulated clock of 1/60 s a frame; draws only for screenshots.
int Run_Headless(const Desktop_Options& options, const Headless_Embedding& embedding = Headless_Embedding());
