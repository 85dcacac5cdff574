// Game controllers for the desktop window, hot-plugged through SDL's game controller
// API and turned into the keys the game already answers: the D-pad and the left stick
// are the arrow keys, A is Enter (a press of the focused button), B is the back key and
// Start is the pause key. Engine-internal: the game never sees a controller.
#pragma once

#include <SDL.h>

#include <map>

#include "engine/sdl/desktop_window.h"

namespace engine {

class Gamepads {
 public:
  // Stick travel, out of 32767, that counts as a push, and that counts as let go again.
  static constexpr int kPushAt = 16000;
  static constexpr int kReleaseAt = 8000;

  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // True when the event was a controller's (and has been handed on as keys).
  bool dispatch(const SDL_Event& event, EventSink& sink);
  int connected() const { return static_cast<int>(pads_.size()); }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    int stickX = 0, stickY = 0;  // -1, 0, 1: where the stick is held
  };
  void add(int deviceIndex);
  void remove(SDL_JoystickID id);
  void stick(Pad& pad, bool vertical, int value, EventSink& sink);

  bool started_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace engine
