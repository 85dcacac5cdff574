// Showing parts of a window's OpenGL back buffer without swapping it, where Mesa
// offers it (GLX_MESA_copy_sub_buffer). The back buffer then keeps the frame the
// window shows, so a frame that changed in small parts is drawn again only there
// and only those parts are copied to the screen, as on the software renderer.
//
// Mesa's drawable takes a new window size only at a swap: a partial present after the window grew or shrank
// copies from a back buffer of the old size, which the X server refuses (BadValue in X_ShmPutImage). So a
// frame at a size not yet swapped at is drawn whole and swapped; the next that changes is drawn whole into
// the new back buffer and copied whole, and from then on frames go in part again. An X error from a partial
// present ends them for good: whole frames are swapped from then on.
#include <cstdlib>
#include <cstring>

#include "engine/log.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/x11_calls.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#endif

namespace engine {
namespace {

// Whether `word` is one of the space-separated words of `list`.
bool hasWord(const char* list, const char* word) {
  const size_t n = std::strlen(word);
  for (const char* p = list; (p = std::strstr(p, word)) != nullptr; p += n) {
    const bool starts = p == list || p[-1] == ' ';
    const bool ends = p[n] == '\0' || p[n] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

// X errors of partial presents, for the program's life (errors may come in after a renderer has gone).
std::atomic<long> subPresentErrors{0};

}  // namespace

bool SdlRenderer::findSubPresent() {
  if (subPresentTried_) return copySubBuffer_ != nullptr;
  subPresentTried_ = true;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_RendererInfo info;
  if (software_ || !window_ || SDL_GetRendererInfo(renderer_, &info) != 0 || std::strcmp(info.name, "opengl") != 0)
    return false;
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window_, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
  using Extensions = const char* (*)(Display*, int);
  auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  Display* display = wm.info.x11.display;
  const char* list = extensions ? extensions(display, DefaultScreen(display)) : nullptr;
  if (!list || !hasWord(list, "GLX_MESA_copy_sub_buffer")) return false;
  copySubBuffer_ = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  if (!copySubBuffer_) return false;
  subDisplay_ = display;
  subWindow_ = wm.info.x11.window;
  subErrorsSeen_ = subPresentErrors.load();
  log("===>> Window: frames shown part by part from the back buffer");
  return true;
#else
  return false;
#endif
}

bool SdlRenderer::subPresentFailed() {
  if (!copySubBuffer_ || subPresentErrors.load() == subErrorsSeen_) return false;
  log("===>> Window: the X server refused a partial present; whole frames are shown from now on");
  copySubBuffer_ = nullptr;
  return true;
}

// After a swap the back buffer takes the size the X server gives the window, which may differ from SDL's while a
// change of size is on its way; until the two agree, frames are swapped whole.
void SdlRenderer::noteSwap() {
  if (!xWindowSize(subDisplay_, subWindow_, swappedWidth_, swappedHeight_)) swappedWidth_ = swappedHeight_ = 0;
}

// Copies the parts (target pixels, y down) of the back buffer to the window; GL counts y from the bottom.
void SdlRenderer::presentSub(const std::vector<IntRect>& parts) {
  SDL_RenderFlush(renderer_);
  const int height = pixelHeight();
  XErrorWatch watch(subDisplay_, subPresentErrors);
  for (const IntRect& p : parts) copySubBuffer_(subDisplay_, subWindow_, p.x, height - p.y - p.h, p.w, p.h);
}

}  // namespace engine
