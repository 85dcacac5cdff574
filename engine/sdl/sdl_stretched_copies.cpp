// Scaled copies on a software target the back end writes itself. SDL's
// software renderer draws a linearly scaled, blended copy in two steps: it
// stretches the source rectangle to the copy's size into a picture of its own
// (SDL_SoftStretchLinear), then blits that picture with the copy's blend mode,
// tint and alpha. The back end takes the same two steps, the first by SDL's
// own stretch and the second by its own blend loops (software_blit.cpp), and
// keeps the stretched pictures it made for the next frames: a popup's scaled
// sprites are stretched once, not every frame. Only copies that lie wholly
// inside the target and the clip are taken: SDL samples a clipped scaled copy
// from a shifted source. Nearest sampling, and turned copies, stay SDL's.
#include <algorithm>

#include "engine/log.h"
#include "engine/sdl/sdl_backend.h"

namespace engine {
namespace {

// The stretched pictures kept, all together, in pixels (4 MB); a larger copy is left to SDL.
constexpr size_t kStretchedBudget = 1u << 20;

size_t pixelsOf(const SdlRenderer::Stretched& s) { return static_cast<size_t>(s.width) * s.height; }

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

// The texture's `src` stretched linearly to width x height as SDL stretches it, made or found among those kept.
const SdlRenderer::Stretched* SdlRenderer::stretchedPicture(SdlTexture& texture, const SDL_Rect& src, int width,
                                                            int height) {
  const size_t wanted = static_cast<size_t>(width) * height;
  if (wanted > kStretchedBudget) return nullptr;
  ++stretchUses_;
  for (Stretched& s : stretched_)
    if (s.serial == texture.serial() && s.width == width && s.height == height && sameRect(s.src, src)) {
      s.used = stretchUses_;
      return &s;
    }
  // The least lately used make room.
  size_t kept = wanted;
  for (const Stretched& s : stretched_) kept += pixelsOf(s);
  Stretched made;
  while (kept > kStretchedBudget && !stretched_.empty()) {
    auto oldest = std::min_element(stretched_.begin(), stretched_.end(),
                                   [](const Stretched& a, const Stretched& b) { return a.used < b.used; });
    kept -= pixelsOf(*oldest);
    // Its buffers are used again.
    made = std::move(*oldest);
    stretched_.erase(oldest);
  }
  made.serial = texture.serial();
  made.src = src;
  made.width = width;
  made.height = height;
  made.used = stretchUses_;
  made.pixels.resize(wanted);
  SDL_Surface* from =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(texture.softPixels()), texture.width(), texture.height(),
                                         32, texture.softPitch() * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to =
      SDL_CreateRGBSurfaceWithFormatFrom(made.pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Rect from_rect = src;
  const bool ok = from && to && SDL_SoftStretchLinear(from, &from_rect, to, nullptr) == 0;
  if (!ok) logDrawError(SDL_GetError());
  if (from) SDL_FreeSurface(from);
  if (to) SDL_FreeSurface(to);
  if (!ok) return nullptr;
  made.runs.resize(static_cast<size_t>(height));
  findOpaqueRuns(made.pixels.data(), width, width, height, made.runs.data());
  stretched_.push_back(std::move(made));
  return &stretched_.back();
}

// A linearly scaled copy (blended, or with `screen` screen-blended), unturned, wholly inside the target and the
// clip, written straight into `target`. False leaves it to SDL.
bool SdlRenderer::copyScaledDirect(SDL_Surface* target, const UprightQuad& quad, bool screen) {
  SdlTexture* texture = drawTexture_;
  if (!texture || drawNearest_ || quad.flip != SDL_FLIP_NONE) return false;
  const int x = static_cast<int>(quad.dst.x), y = static_cast<int>(quad.dst.y);
  const int w = static_cast<int>(quad.dst.w), h = static_cast<int>(quad.dst.h);
  if (static_cast<float>(x) != quad.dst.x || static_cast<float>(y) != quad.dst.y ||
      static_cast<float>(w) != quad.dst.w || static_cast<float>(h) != quad.dst.h || w <= 0 || h <= 0)
    return false;
  if (x < std::max(clip_.x, 0) || y < std::max(clip_.y, 0) || x + w > std::min(clip_.x + clip_.w, target->w) ||
      y + h > std::min(clip_.y + clip_.h, target->h))
    return false;
  const Stretched* stretched = stretchedPicture(*texture, quad.src, w, h);
  if (!stretched) return false;
  // What SDL has queued lies below.
  SDL_RenderFlush(renderer_);
  const ptrdiff_t pitch = target->pitch / 4;
  const PixelRows dst{static_cast<uint32_t*>(target->pixels) + y * pitch + x, pitch};
  const SourceRows src{stretched->pixels.data(), w, false};
  if (screen)
    screenOver(dst, src, w, h, quad.color);
  else
    blendOver(dst, src, w, h, quad.color, stretched->runs.data());
  return true;
}

}  // namespace engine
