// Engine-internal: the Xlib calls the SDL back end makes itself, through the Xlib SDL loaded (the program
// does not link it). Without X11 they do nothing and report failure.
//
// X errors of chosen requests are counted instead of ending the program. Xlib's own handler
// prints an X error and exits; a request that may fail on some servers (a partial present, reading the screen
// back) is made inside a watch, and the caller learns of its failure from the count and carries on without it.
// The rest go on to the handler that was there before. Frame thread only. Without X11 nothing is watched.
#pragma once

#include <atomic>

#include "engine/image.h"

struct SDL_Window;

namespace engine {

// The X display and window of an SDL window; false when it is not an X window.
bool xWindowOf(SDL_Window* window, void*& display, unsigned long& xWindow);

// Counts into `errors` (which must outlive the program's X connection) the errors of the requests `display`
// makes while the watch lives. Errors often come later than the request, as the next events are read; the
// last few watches are remembered for them.
class XErrorWatch {
 public:
  XErrorWatch(void* display, std::atomic<long>& errors);
  ~XErrorWatch();
  XErrorWatch(const XErrorWatch&) = delete;
  XErrorWatch& operator=(const XErrorWatch&) = delete;
  // Waits for the server to answer everything asked so far, so that the count holds this watch's errors.
  void sync();

 private:
  void* display_;
  std::atomic<long>& errors_;
  unsigned long first_ = 0;
  int slot_ = 0;
  bool installed_ = false;
};

// The size the X server gives `window` now (a round trip); false when it cannot tell.
bool xWindowSize(void* display, unsigned long window, int& width, int& height);

// What the X server shows of `window` now, opaque RGBA; false when it cannot tell (a window not wholly on the
// screen, a pixel layout other than 24-bit colour in 32-bit pixels).
bool xWindowPixels(void* display, unsigned long window, Image& out);

}  // namespace engine
