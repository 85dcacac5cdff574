// The phone's window: SDL's window on the activity's surface, its renderer,
// and SDL's events turned into the calls every window makes (engine/window_events.h):
// fingers, the back key (pressed and let go together, once it is let go), the
// activity's lifecycle, a new size, low memory. No SDL types here.
#pragma once

#include <memory>

#include "engine/renderer.h"
#include "engine/types.h"
#include "engine/window_events.h"

namespace engine {

struct PhoneWindowOptions {
  // 0: the display's size, as SDL's activity gives it on a phone.
  int width = 0, height = 0;
  bool vsync = true;
};

class PhoneWindow {
 public:
  // Starts SDL video and opens the window; null (and a log line) on failure.
  static std::unique_ptr<PhoneWindow> open(const PhoneWindowOptions& options);
  ~PhoneWindow();
  PhoneWindow(const PhoneWindow&) = delete;
  PhoneWindow& operator=(const PhoneWindow&) = delete;

  // A renderer for an owner such as the director: it forwards to the window's
  // and draws nothing once the window is gone.
  std::unique_ptr<Renderer> shareRenderer();
  // The drawable size in pixels.
  Size pixelSize() const;
  // Hands every waiting event to the sink; false once quitting was asked for.
  bool pumpEvents(EventSink& sink);

 private:
  struct State;
  explicit PhoneWindow(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
