/*
 * Looks up a few Xlib functions at run time and uses them to count X errors and to read a window's
 * size and pixels. An XErrorWatch notes in a small ring which request serials were made during its
 * life; onXError matches an incoming error against that ring and raises the counter named there,
 * or passes the error on. The pixel reader asks for the size first, then fetches the picture, and
 * both compare their counter before and after. Ring, handler and function table are shared by all
 * watches, so calls belong on one thread.
 */
#include "engine/sdl/x11_calls.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "engine/log.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#endif

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using Sync = int (*)(Display*, Bool);
using GetImage = XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
using GetGeometry = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);

// Xlib as SDL loaded it: the program does not link it.
struct Xlib {
  SetErrorHandler setErrorHandler = nullptr;
  Sync sync = nullptr;
  GetGeometry getGeometry = nullptr;
  GetImage getImage = nullptr;
  bool tried = false;
};

// Loads on first use and keeps the result. The flag is set before the attempt, so a missing
// library is logged once and not tried again. Each pointer may stay null on its own, which is why
// callers test the one they need.
Xlib& xlib() {
  static Xlib x;
  if (x.tried) return x;
  x.tried = true;
  void* library = SDL_LoadObject("libX11.so.6");
  if (!library) {
    log("===>> Window: cannot load Xlib: %s", SDL_GetError());
    return x;
  }
  x.setErrorHandler = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(library, "XSetErrorHandler"));
  x.sync = reinterpret_cast<Sync>(SDL_LoadFunction(library, "XSync"));
  x.getGeometry = reinterpret_cast<GetGeometry>(SDL_LoadFunction(library, "XGetGeometry"));
  x.getImage = reinterpret_cast<GetImage>(SDL_LoadFunction(library, "XGetImage"));
  return x;
}

struct Watched {
  Display* display = nullptr;
  unsigned long first = 0, end = 0;  // request serials, end not included
  std::atomic<long>* errors = nullptr;
};

// The seventeenth watch takes the slot of the first; an error that arrives for the overwritten one
// then goes to the previous handler.
constexpr int kRemembered = 16;
Watched watched[kRemembered];
int nextWatched = 0;
ErrorHandler previous = nullptr;

// Serials count per connection, so the display must match as well as the range. With first 120 and
// end 123, errors of requests 120 to 122 are counted and 123 is passed on.
int onXError(Display* display, XErrorEvent* error) {
  for (const Watched& w : watched) {
    if (w.errors && w.display == display && error->serial >= w.first && error->serial < w.end) {
      ++*w.errors;
      return 0;
    }
  }
  return previous ? previous(display, error) : 0;
}

}  // namespace

XErrorWatch::XErrorWatch(void* display, std::atomic<long>& errors) : display_(display), errors_(errors) {
  Xlib& x = xlib();
  if (!display_ || !x.setErrorHandler) return;
  // Put in again each time: SDL puts back the handler it found when its video shuts down, or around some calls.
  const ErrorHandler before = x.setErrorHandler(onXError);
  // When our handler was still in place, storing it as the previous one would make onXError call
  // itself without end.
  if (before != onXError) previous = before;
  installed_ = true;
  Display* d = static_cast<Display*>(display_);
  first_ = NextRequest(d);
  // Open until the watch ends: a library may wait for the server's answer inside the watched call.
  slot_ = nextWatched;
  nextWatched = (nextWatched + 1) % kRemembered;
  watched[slot_] = Watched{d, first_, ~0ul, &errors_};
}

XErrorWatch::~XErrorWatch() {
  if (!installed_) return;
  // Closes the range at the first serial not made inside the watch. The slot stays filled, so
  // errors read later still find their counter.
  watched[slot_].end = NextRequest(static_cast<Display*>(display_));
}

void XErrorWatch::sync() {
  if (installed_ && xlib().sync) xlib().sync(static_cast<Display*>(display_), False);
}

// The version must be filled in before the query, since SDL checks it to know the layout of the
// struct. On false the two outputs are left as they were.
bool xWindowOf(SDL_Window* window, void*& display, unsigned long& xWindow) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
  display = wm.info.x11.display;
  xWindow = wm.info.x11.window;
  return true;
}

bool xWindowSize(void* display, unsigned long window, int& width, int& height) {
  if (!display || !xlib().getGeometry) return false;
  // Static because the ring keeps the counter's address after the watch has gone. The count only
  // grows, so failure shows as a difference from the value read before.
  static std::atomic<long> errors{0};
  const long before = errors.load();
  XErrorWatch watch(display, errors);
  Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  const bool known = xlib().getGeometry(static_cast<Display*>(display), window, &root, &x, &y, &w, &h, &border, &depth);
  if (!known || errors.load() != before) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool xWindowPixels(void* display, unsigned long window, Image& out) {
  int width = 0, height = 0;
  if (!xWindowSize(display, window, width, height) || !xlib().getImage) return false;
  static std::atomic<long> errors{0};
  const long before = errors.load();
  XImage* image = nullptr;
  {
    XErrorWatch watch(display, errors);
    // The window may shrink or move between the size query and this request; the server then
    // refuses it and the watch turns that into a false return.
    image = xlib().getImage(static_cast<Display*>(display), window, 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
    watch.sync();
  }
  if (!image || errors.load() != before) {
    if (image) image->f.destroy_image(image);
    return false;
  }
  const bool readable = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 && image->green_mask == 0xff00 &&
                        image->blue_mask == 0xff && image->byte_order == LSBFirst;
  if (readable) {
    out = Image(width, height);
    for (int y = 0; y < height; ++y) {
      // Rows are stepped by bytes_per_line, which can be larger than width * 4 through padding.
      const auto* row = reinterpret_cast<const uint32_t*>(image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line);
      for (int x = 0; x < width; ++x) {
        const uint32_t p = row[x];
        // A pixel 0x00336699 gives red 0x33, green 0x66 and blue 0x99; the top byte is ignored and
        // alpha is set to 255.
        out.setPixel(x, y, Color4B(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255));
      }
    }
  }
  image->f.destroy_image(image);
  return readable;
}

#else

bool xWindowOf(SDL_Window*, void*&, unsigned long&) { return false; }
bool xWindowSize(void*, unsigned long, int&, int&) { return false; }
bool xWindowPixels(void*, unsigned long, Image&) { return false; }

XErrorWatch::XErrorWatch(void* display, std::atomic<long>& errors) : display_(display), errors_(errors) {}
XErrorWatch::~XErrorWatch() = default;
void XErrorWatch::sync() {}

#endif

}  // namespace engine
