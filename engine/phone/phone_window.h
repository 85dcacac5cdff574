// The phone's window: SDL's window on the activity's surface, its renderer,
// and SDL's events turned into the calls a phone game needs (fingers, the back
// key, the activity's lifecycle, a new size). No SDL types here.
#pragma once

#include <memory>

#include "engine/renderer.h"
#include "engine/types.h"

namespace engine {

// What the window reports. Positions are window pixels, origin top left; each
// finger keeps one touch id from its down to its up. Every call defaults to nothing.
class PhoneEvents {
 public:
  virtual ~PhoneEvents() = default;
  virtual void touchBegan(int /*id*/, Vec2 /*pixel*/) {}
  virtual void touchMoved(int /*id*/, Vec2 /*pixel*/) {}
  virtual void touchEnded(int /*id*/, Vec2 /*pixel*/) {}
  virtual void backKey() {}
  virtual void resized(int /*pixelWidth*/, int /*pixelHeight*/) {}
  // The activity is about to stop drawing (another app, the screen off), and drawing again.
  virtual void willEnterBackground() {}
  virtual void didEnterForeground() {}
  virtual void lowMemory() {}
  virtual void quitRequested() {}
};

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
  bool pumpEvents(PhoneEvents& sink);

 private:
  struct State;
  explicit PhoneWindow(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
