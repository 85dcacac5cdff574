// The desktop window: an SDL window with its renderer, and SDL events turned
// into engine-neutral calls. No SDL types here: the game includes engine headers.
#pragma once

#include <memory>
#include <string>

#include "engine/design_size.h"
#include "engine/event.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/types.h"
#include "engine/window_events.h"

namespace engine {

// Where a window sits and how large it is, in window units (the desktop's own).
struct WindowPlacement {
  int x = 0, y = 0;
  int width = 0, height = 0;
  bool fullscreen = false;
};

struct WindowOptions {
  std::string title;
  // Window pixels, the design area at one pixel a unit; shrunk, keeping the shape, to fit the display.
  int width = static_cast<int>(kDesignWidth);
  int height = static_cast<int>(kDesignHeight);
  // Where the window last was; a place on no display any more is dropped for the centre.
  bool hasPosition = false;
  int x = 0, y = 0;
  bool fullscreen = false;  // desktop-sized fullscreen
  Image icon;               // empty: the system's default icon
  bool vsync = true;
};

class DesktopWindow {
 public:
  // Initialises SDL video and opens the window; null (and a log line) on failure.
  static std::unique_ptr<DesktopWindow> open(const WindowOptions& options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Owned by the window: accelerated, or SDL's software renderer when that fails.
  Renderer* renderer();
  // A renderer for an owner such as the director: it forwards to renderer()
  // and draws nothing once the window is gone, so either may go first.
  std::unique_ptr<Renderer> shareRenderer();

  void toggleFullscreen();
  bool isFullscreen() const;
  // The drawable size in pixels.
  Size pixelSize() const;

  // What the display shows of the window now, read back from the X server (as a screen capture would see
  // it); false where it cannot be read (not X, not wholly on the screen).
  bool grabShown(Image& out) const;
  // Asks for a window of this size in window units (leaving full screen first).
  void resize(int width, int height);

  // Where the window is now and its size; full screen, where and how large it was before (or opens when
  // full screen is left), with `fullscreen` set.
  WindowPlacement placement() const;
  // Game controllers connected now.
  int gamepadCount() const;
  // Hands every waiting event to the sink; false once quitting was asked for.
  bool pumpEvents(EventSink& sink);

 private:
  struct State;
  explicit DesktopWindow(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
