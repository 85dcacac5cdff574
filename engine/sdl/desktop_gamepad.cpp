/*
 * Turns SDL controller events into key presses and releases on an EventSink. dispatch() is the way
 * in: added and removed events keep pads_ in step with the open controllers, keyed by joystick
 * instance id, and input from an id not in that map is swallowed. Buttons translate directly,
 * while each stick axis remembers its held side so that keys are sent only when that side changes.
 */
#include "engine/sdl/desktop_gamepad.h"

#include "engine/log.h"

namespace engine {
namespace {

bool keyForButton(Uint8 button, KeyCode& key) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: key = KeyCode::UP_ARROW; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = KeyCode::DOWN_ARROW; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = KeyCode::LEFT_ARROW; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = KeyCode::RIGHT_ARROW; return true;
    case SDL_CONTROLLER_BUTTON_A: key = KeyCode::ENTER; return true;
    case SDL_CONTROLLER_BUTTON_B: key = KeyCode::BACK; return true;
    case SDL_CONTROLLER_BUTTON_START: key = KeyCode::P; return true;
    default: return false;
  }
}

// Where a stick now is (-1, 0, 1), with a dead band between letting go and pushing.
int stickPosition(int held, int value) {
  int magnitude = value < 0 ? -value : value;
  int side = value < 0 ? -1 : 1;
  // With the limits 16000 and 8000, a reading of 12000 gives 0 from rest but still 1 when the
  // stick was already held at 1; 7000 lets go. A jump from 1 to -17000 gives -1 at once.
  if (held != 0 && side == held && magnitude >= Gamepads::kReleaseAt) return held;
  return magnitude >= Gamepads::kPushAt ? side : 0;
}

}  // namespace

Gamepads::Gamepads() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log("===>> Gamepads: none can be used: %s", SDL_GetError());
    return;
  }
  started_ = true;
  // Controllers plugged in before start arrive as "added" events as well.
}

Gamepads::~Gamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  // Quits only what the constructor managed to start, and after the controllers are closed.
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::add(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    log("===>> Gamepads: cannot open controller %d: %s", deviceIndex, SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads_.count(id)) {
    // Opening an open controller again raises SDL's reference count, so this close drops only the
    // extra reference.
    SDL_GameControllerClose(controller);  // the same pad reported twice
    return;
  }
  pads_[id].controller = controller;
  const char* name = SDL_GameControllerName(controller);
  log("===>> Gamepads: %s connected", name ? name : "a controller");
}

void Gamepads::remove(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  log("===>> Gamepads: a controller was disconnected");
}

void Gamepads::stick(Pad& pad, bool vertical, int value, EventSink& sink) {
  int& held = vertical ? pad.stickY : pad.stickX;
  int now = stickPosition(held, value);
  if (now == held) return;
  // SDL's y axis grows downwards.
  auto key = [vertical](int side) {
    if (vertical) return side < 0 ? KeyCode::UP_ARROW : KeyCode::DOWN_ARROW;
    return side < 0 ? KeyCode::LEFT_ARROW : KeyCode::RIGHT_ARROW;
  };
  // The old side is let go before the new one is pressed: a jump from -1 to 1 sends left released,
  // then right pressed.
  if (held != 0) sink.keyReleased(key(held));
  held = now;
  if (held != 0) sink.keyPressed(key(held));
}

bool Gamepads::dispatch(const SDL_Event& event, EventSink& sink) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // SDL puts a device index in this event, but an instance id in the removed event and in the
      // input events.
      add(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      remove(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (!pads_.count(event.cbutton.which)) return true;
      KeyCode key;
      // Unmapped buttons still return true, so the caller does not go on to handle the event
      // itself.
      if (!keyForButton(event.cbutton.button, key)) return true;
      if (event.type == SDL_CONTROLLERBUTTONDOWN)
        sink.keyPressed(key);
      else
        sink.keyReleased(key);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(event.caxis.which);
      if (it == pads_.end()) return true;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick(it->second, false, event.caxis.value, sink);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick(it->second, true, event.caxis.value, sink);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
