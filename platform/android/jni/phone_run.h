// The game's run on a phone: SDL's window on the activity, the frame loop,
// fingers, the back key and the activity's lifecycle from SDL's events, the
// phone's forms of the engine's services. Entered from SDL_main.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct Phone_Run_Options {
  // The resource root; empty on a phone, where relative paths are the app's assets.
  std::string Resources;
  // The writable folder of the records (the app's files folder on a phone).
  std::string Files;
  // The bundled faces' folder, under the assets on a phone.
  std::string Fonts = "fonts";
  // The configuration server's address; empty: the one of Online_Setting.json.
  std::string Server;
  // The window's size in pixels; 0: the display's, as on a phone.
  int Width = 0, Height = 0;
  // Frames to run; negative: until the app quits.
  long Frames = -1;
  // A simulated clock moved 1/60 s a frame that waits for the network
  // between frames, so a run plays the same on any machine; else the wall
  // clock and the display's rate.
  bool Fixed_Step = false;
  // The simulated clock's start, seconds since 1970; negative: now.
  int64_t Clock_Seconds = -1;
  // Called on the frame thread before every frame's events; false ends the run.
  std::function<bool(long frame)> Before_Frame;
};

// Returns the exit status: 0, or 1 when the window cannot open.
int Run_Phone(const Phone_Run_Options& options);
