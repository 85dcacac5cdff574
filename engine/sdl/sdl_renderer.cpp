// SDL renderer back end: indexed triangles through SDL_RenderGeometryRaw.
//
// Supports: textured and plain triangles with vertex colours, the blend functions
// alpha (BLEND), additive (ADD, any other source factor over destination one),
// screen (one minus destination colour over one: SDL's custom mode where the
// back end has it, else composed here from a scratch picture) and disabled
// (NONE), nearest or linear sampling per draw, a clip rectangle, and reading
// the last frame back. Other blend pairs fall back to alpha blending.
// On SDL's software renderer, upright one-colour quads are drawn as rectangle
// copies (see sdl_upright_quads.cpp), and those at their own size, like plain
// fills and the clear, are written into the frame here (software_blit.cpp),
// as are linearly scaled ones (sdl_stretched_copies.cpp).
#include "engine/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/software_blit.h"
#include "engine/sdl/start_up_spans.h"

namespace engine {

// Vertices go to SDL as they are, with strides, so their layout must match SDL's.
static_assert(sizeof(Color4B) == sizeof(SDL_Color), "vertex colours are passed to SDL as they are");
static_assert(offsetof(Color4B, a) == offsetof(SDL_Color, a), "vertex colours are passed to SDL as they are");

namespace {

constexpr int kBytesPerPixel = 4;

SDL_BlendMode blendModeFor(BlendFunc blend) {
  if (blend == BlendFunc::disable()) return SDL_BLENDMODE_NONE;
  // Glows add light whatever their source factor; SDL has only the one additive mode.
  if (blend.dst == BlendFactor::One) return SDL_BLENDMODE_ADD;
  return SDL_BLENDMODE_BLEND;
}

// Plain colour that is opaque everywhere looks the same blended or not; unblended it is a plain fill.
SDL_BlendMode untexturedMode(SDL_BlendMode mode, const Vertex* vertices, int vertexCount) {
  if (mode != SDL_BLENDMODE_BLEND) return mode;
  for (int i = 0; i < vertexCount; ++i)
    if (vertices[i].color.a != 255) return mode;
  return SDL_BLENDMODE_NONE;
}

SDL_Texture* createFrameTexture(SDL_Renderer* renderer, int width, int height) {
  SDL_RendererInfo info;
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0) format = info.texture_formats[0];
  SDL_Texture* frame = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!frame) {
    log("===>> Renderer: cannot make a %d x %d frame texture: %s", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
  return frame;
}

bool textureSize(SDL_Texture* texture, int& width, int& height) {
  return SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0;
}

}  // namespace

SdlTexture::SdlTexture(SDL_Texture* texture, const std::shared_ptr<bool>& rendererAlive, int width, int height)
    : texture_(texture), rendererAlive_(rendererAlive), owner_(rendererAlive.get()), serial_(nextSerial()) {
  width_ = width;
  height_ = height;
}

SdlTexture::~SdlTexture() {
  if (!rendererAlive_.expired()) SDL_DestroyTexture(texture_);
}

uint64_t SdlTexture::nextSerial() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}

bool SdlTexture::belongsTo(const std::shared_ptr<bool>& rendererAlive) const {
  return owner_ == rendererAlive.get() && !rendererAlive_.expired();
}

const std::vector<OpaqueRun>& SdlTexture::opaqueRuns(const SDL_Rect& rect) {
  const uint64_t key = (static_cast<uint64_t>(rect.x & 0xFFFF) << 48) | (static_cast<uint64_t>(rect.y & 0xFFFF) << 32) |
                       (static_cast<uint64_t>(rect.w & 0xFFFF) << 16) | static_cast<uint64_t>(rect.h & 0xFFFF);
  auto known = runs_.find(key);
  if (known != runs_.end()) return known->second;
  std::vector<OpaqueRun>& runs = runs_[key];
  runs.resize(static_cast<size_t>(std::max(rect.h, 0)));
  findOpaqueRuns(softPixels_ + static_cast<ptrdiff_t>(rect.y) * softPitch_ + rect.x, softPitch_, rect.w, rect.h,
                 runs.data());
  return runs;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window)
    : renderer_(renderer), surface_(surface), window_(window), alive_(std::make_shared<bool>(true)) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

std::unique_ptr<SdlRenderer> SdlRenderer::forSurface(SDL_Surface* surface) {
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    log("===>> Renderer: cannot make a software renderer: %s", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, SDL_Renderer* renderer) {
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, window));
}

SdlRenderer::~SdlRenderer() {
  // Textures still held elsewhere see this and leave their SDL texture to SDL.
  alive_.reset();
  if (frame_) SDL_DestroyTexture(frame_);
  if (screenScratch_) SDL_DestroyTexture(screenScratch_);
  if (screenResult_) SDL_DestroyTexture(screenResult_);
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int SdlRenderer::pixelWidth() const {
  if (surface_) return surface_->w;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return w;
}

int SdlRenderer::pixelHeight() const {
  if (surface_) return surface_->h;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return h;
}

std::shared_ptr<Texture> SdlRenderer::createTexture(const Image& image) {
  if (image.empty()) {
    log("===>> Renderer: cannot make a texture of an empty image");
    return nullptr;
  }
  const int w = image.width(), h = image.height();
  return createTextureFilled(w, h, [&](uint8_t* pixels, int pitch, PixelOrder order) {
    const Uint32 to = order == PixelOrder::BGRA ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32;
    return SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, image.data(), w * kBytesPerPixel, to, pixels, pitch) == 0;
  });
}

std::shared_ptr<Texture> SdlRenderer::createTextureFilled(int width, int height, const PixelFill& fill) {
  StartUpSpanTimer timed(StartUpSpan::Textures);
  if (width <= 0 || height <= 0) {
    log("===>> Renderer: cannot make a %d x %d texture", width, height);
    return nullptr;
  }
  SDL_Texture* texture = nullptr;
  bool filled = false;
  const uint32_t* softPixels = nullptr;
  int softPitch = 0;
  if (software_) {
    // ARGB8888 on both sides of a blit takes SDL's fast software paths (other orders fall back to a slow
    // generic blender); its surface is written in place, B, G, R, A in memory on a little-endian machine.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "ARGB8888 is filled as B, G, R, A bytes");
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* pixels = nullptr;
    int pitch = 0;
    if (texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
      filled = fill(static_cast<uint8_t*>(pixels), pitch, PixelOrder::BGRA);
      // The software renderer hands out its texture's own pixels, which stay where they are.
      softPixels = static_cast<const uint32_t*>(pixels);
      softPitch = pitch / kBytesPerPixel;
      SDL_UnlockTexture(texture);
    }
  } else {
    // The GPU takes R, G, B, A bytes as they are; the pixels stay in memory only until uploaded.
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture) {
      std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * kBytesPerPixel);
      filled = fill(pixels.data(), width * kBytesPerPixel, PixelOrder::RGBA) &&
               SDL_UpdateTexture(texture, nullptr, pixels.data(), width * kBytesPerPixel) == 0;
    }
  }
  if (!texture || !filled) {
    log("===>> Renderer: cannot make a %d x %d texture: %s", width, height, texture ? "no pixels" : SDL_GetError());
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  auto made = std::make_shared<SdlTexture>(texture, alive_, width, height);
  made->setSoftPixels(softPixels, softPitch);
  return made;
}

// The window-sized texture a window's frame is kept in where the window itself does not keep it; made (again) at
// the window's size, null without render targets.
SDL_Texture* SdlRenderer::frameTexture() {
  if (!window_ || !SDL_RenderTargetSupported(renderer_)) return nullptr;
  int w = pixelWidth(), h = pixelHeight(), fw = 0, fh = 0;
  if (frame_ && (!textureSize(frame_, fw, fh) || fw != w || fh != h)) {
    SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    keptValid_ = false;
  }
  if (!frame_ && w > 0 && h > 0) frame_ = createFrameTexture(renderer_, w, h);
  return frame_;
}

// The clear waits for the first draw: a first draw that paints every pixel opaque makes it needless.
void SdlRenderer::beginNow(Color4B clear) {
  setClipNow(nullptr);
  clearColor_ = clear;
  pendingClear_ = true;
}

void SdlRenderer::runPendingClear() {
  pendingClear_ = false;
  if (redrawOnly_) {
    // Only the part drawn again is cleared; SDL's clear would take the whole target.
    if (fillOpaqueDirect(SDL_FRect{static_cast<float>(redraw_.x), static_cast<float>(redraw_.y),
                                   static_cast<float>(redraw_.w), static_cast<float>(redraw_.h)},
                         clearColor_))
      return;
    const SDL_Rect area{redraw_.x, redraw_.y, redraw_.w, redraw_.h};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderFillRect(renderer_, &area);
    drawMode_ = SDL_BLENDMODE_NONE;
    return;
  }
  if (SDL_Surface* target = directTarget()) {
    fillDirect(target, SDL_Rect{0, 0, target->w, target->h}, clearColor_);
    return;
  }
  // SDL clears the whole target whatever the clip.
  SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
  SDL_RenderClear(renderer_);
}

// Whether the first two triangles are an opaque upright rectangle over the whole target, with no clip keeping
// part of it out: drawn first, it leaves nothing of the clear.
bool SdlRenderer::coversTarget(const Vertex* vertices, int vertexCount, const int* indices, int indexCount) const {
  if (indexCount < 6) return false;
  const int w = pixelWidth(), h = pixelHeight();
  if (clip_.x > 0 || clip_.y > 0 || clip_.x + clip_.w < w || clip_.y + clip_.h < h) return false;
  UprightQuad quad;
  if (!findUprightQuad(vertices, vertexCount, indices, nullptr, quad)) return false;
  for (int i = 0; i < 6; ++i) {
    const Vertex& v = vertices[indices[i]];
    if (v.color.a != 255) return false;
    if (v.x > 0 && v.x < w) return false;
    if (v.y > 0 && v.y < h) return false;
  }
  return true;
}

SDL_Texture* SdlRenderer::ownTexture(Texture* texture) {
  auto* sdl = dynamic_cast<SdlTexture*>(texture);
  if (sdl && sdl->belongsTo(alive_)) return sdl->handle();
  logDrawError("a texture of another renderer");
  return nullptr;
}

// A new scale mode would also reach draws of this texture that SDL has queued
// but not yet run, so those are run first.
void SdlRenderer::prepareTexture(SDL_Texture* texture, SDL_BlendMode mode, bool nearest) {
  SDL_SetTextureBlendMode(texture, mode);
  SDL_ScaleMode wanted = nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  SDL_ScaleMode current = SDL_ScaleModeNearest;
  if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == wanted) return;
  SDL_RenderFlush(renderer_);
  SDL_SetTextureScaleMode(texture, wanted);
}

void SdlRenderer::drawNow(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                          int indexCount, BlendFunc blend, bool nearest) {
  if (!vertices || vertexCount <= 0) return;
  SDL_Texture* sdlTexture = texture ? ownTexture(texture) : nullptr;
  if (texture && !sdlTexture) return;
  if (!indices) {
    listIndices_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) listIndices_[static_cast<size_t>(i)] = i;
    indices = listIndices_.data();
    indexCount = vertexCount;
  }
  drawTexture_ = sdlTexture ? static_cast<SdlTexture*>(texture) : nullptr;
  drawNearest_ = nearest;
  textureMode_ = SDL_BLENDMODE_INVALID;
  if (blend == BlendFunc::screen()) {
    // It reads what lies below; and it has modes of its own, never the plain fill of opaque colour.
    if (pendingClear_) runPendingClear();
    drawMode_ = SDL_BLENDMODE_INVALID;
    drawScreenBlended(sdlTexture, vertices, vertexCount, indices, indexCount, nearest);
    return;
  }
  SDL_BlendMode mode = blendModeFor(blend);
  if (sdlTexture) {
    prepareTexture(sdlTexture, mode, nearest);
    textureMode_ = mode;
  } else {
    mode = untexturedMode(mode, vertices, vertexCount);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    drawMode_ = mode;
  }
  if (pendingClear_) {
    if (!sdlTexture && (mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_BLEND) &&
        coversTarget(vertices, vertexCount, indices, indexCount)) {
      // The background is the clear, in its colour: a clear costs a GPU far less than a quad's pixels.
      clearColor_ = vertices[indices[0]].color;
      runPendingClear();
      indices += 6;
      indexCount -= 6;
      if (indexCount <= 0) return;
    } else {
      runPendingClear();
    }
  }
  drawAny(sdlTexture, vertices, vertexCount, indices, indexCount);
}

void SdlRenderer::drawAny(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                          int indexCount) {
  if (software_)
    drawInSoftware(texture, vertices, vertexCount, indices, indexCount);
  else
    drawGeometry(texture, vertices, vertexCount, indices, indexCount);
}

void SdlRenderer::drawScreenBlended(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                    int indexCount, bool nearest) {
  if (!screenModeTried_) {
    screenModeTried_ = true;
    screenMode_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE,
                                             SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                             SDL_BLENDOPERATION_ADD);
    // The software renderer accepts only SDL's fixed modes.
    screenModeWorks_ = !software_ && SDL_SetRenderDrawBlendMode(renderer_, screenMode_) == 0;
  }
  if (screenModeWorks_) {
    if (texture)
      prepareTexture(texture, screenMode_, nearest);
    else
      SDL_SetRenderDrawBlendMode(renderer_, screenMode_);
    drawGeometry(texture, vertices, vertexCount, indices, indexCount);
    return;
  }
  if (screenDirect(vertices, vertexCount, indices, indexCount)) return;
  if (composeScreen(texture, vertices, vertexCount, indices, indexCount, nearest)) return;
  // Still light, only harsher.
  logDrawError("the screen blend could not be composed; drawn additive");
  if (texture)
    prepareTexture(texture, SDL_BLENDMODE_ADD, nearest);
  else
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
  drawAny(texture, vertices, vertexCount, indices, indexCount);
}

// Draws the triangles additively into a cleared scratch picture, which holds
// the source with its alpha applied, then mixes that into the target's pixels
// under it: d + s (1 - d) per channel.
bool SdlRenderer::composeScreen(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, bool nearest) {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  for (int i = 0; i < indexCount; ++i) {
    const int k = indices[i];
    if (k < 0 || k >= vertexCount) continue;
    const Vertex& v = vertices[k];
    if (!any) minX = maxX = v.x, minY = maxY = v.y, any = true;
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
  }
  if (!any || !std::isfinite(minX + maxX + minY + maxY)) return true;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  int targetW = 0, targetH = 0;
  if (target ? !textureSize(target, targetW, targetH) : SDL_GetRendererOutputSize(renderer_, &targetW, &targetH) != 0)
    return false;
  SDL_Rect bounds{0, 0, targetW, targetH};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  SDL_Rect clip{};
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  const float limit = static_cast<float>(std::max(targetW, targetH)) + 1;
  SDL_Rect shape;
  shape.x = static_cast<int>(std::floor(std::clamp(minX, -1.f, limit)));
  shape.y = static_cast<int>(std::floor(std::clamp(minY, -1.f, limit)));
  shape.w = static_cast<int>(std::ceil(std::clamp(maxX, -1.f, limit))) - shape.x;
  shape.h = static_cast<int>(std::ceil(std::clamp(maxY, -1.f, limit))) - shape.y;
  SDL_Rect inTarget, area;
  if (!SDL_IntersectRect(&shape, &bounds, &inTarget)) return true;
  if (!clipped) area = inTarget;
  else if (!SDL_IntersectRect(&inTarget, &clip, &area)) return true;

  // The scratch and result pictures are kept and grown, not made every frame; only their corner is used.
  SDL_Texture* scratch = screenPicture(screenScratch_, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
  SDL_Texture* result = screenPicture(screenResult_, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
  if (!scratch || !result) return false;
  const SDL_Rect corner{0, 0, area.w, area.h};
  const size_t count = static_cast<size_t>(area.w) * area.h;
  std::vector<uint32_t>& source = screenSource_;
  std::vector<uint32_t>& below = screenBelow_;
  source.resize(count);
  below.resize(count);
  bool ok = SDL_SetRenderTarget(renderer_, scratch) == 0;
  if (ok) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    shifted_.assign(vertices, vertices + vertexCount);
    for (Vertex& v : shifted_) v.x -= static_cast<float>(area.x), v.y -= static_cast<float>(area.y);
    if (texture)
      prepareTexture(texture, SDL_BLENDMODE_ADD, nearest);
    else
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
    drawAny(texture, shifted_.data(), vertexCount, indices, indexCount);
    ok = SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_ARGB8888, source.data(), area.w * 4) == 0;
  }
  // Changing the target drops its clip rectangle.
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  ok = ok && SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, below.data(), area.w * 4) == 0;
  if (!ok) return false;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t s = source[i], d = below[i];
    uint32_t mixed = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
      mixed |= std::min<uint32_t>(255, dc + (sc * (255 - dc) + 127) / 255) << shift;
    }
    below[i] = mixed;
  }
  // A queued copy of the result from an earlier draw has run already: reading the target above flushed it.
  if (SDL_UpdateTexture(result, &corner, below.data(), area.w * 4) != 0) return false;
  SDL_SetTextureBlendMode(result, SDL_BLENDMODE_NONE);
  return SDL_RenderCopy(renderer_, result, &corner, &area) == 0;
}

// A kept picture at least w x h, made again larger when it is too small.
SDL_Texture* SdlRenderer::screenPicture(SDL_Texture*& kept, int access, int w, int h) {
  int kw = 0, kh = 0;
  if (kept && textureSize(kept, kw, kh) && kw >= w && kh >= h) return kept;
  if (kept) SDL_DestroyTexture(kept);
  kept = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, std::max(w, kw), std::max(h, kh));
  return kept;
}

void SdlRenderer::drawGeometry(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) {
  if (indexCount <= 0) return;
  const int stride = static_cast<int>(sizeof(Vertex));
  int rc = SDL_RenderGeometryRaw(
      renderer_, texture, &vertices[0].x, stride, reinterpret_cast<const SDL_Color*>(&vertices[0].color), stride,
      texture ? &vertices[0].u : nullptr, stride, vertexCount, indices, indexCount, static_cast<int>(sizeof(int)));
  if (rc != 0) logDrawError(SDL_GetError());
}

// Upright quads become rectangle copies; the other triangles keep their order.
void SdlRenderer::drawInSoftware(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount) {
  TextureSize size;
  if (texture && !textureSize(texture, size.width, size.height)) return;
  pending_.clear();
  UprightQuad quad;
  int i = 0;
  for (; i + 6 <= indexCount; i += 3) {
    if (!findUprightQuad(vertices, vertexCount, indices + i, texture ? &size : nullptr, quad)) {
      pending_.insert(pending_.end(), indices + i, indices + i + 3);
      continue;
    }
    drawGeometry(texture, vertices, vertexCount, pending_.data(), static_cast<int>(pending_.size()));
    pending_.clear();
    drawUpright(texture, quad);
    i += 3;
  }
  pending_.insert(pending_.end(), indices + i, indices + indexCount);
  drawGeometry(texture, vertices, vertexCount, pending_.data(), static_cast<int>(pending_.size()));
}

void SdlRenderer::drawUpright(SDL_Texture* texture, const UprightQuad& quad) {
  if (quad.dst.w <= 0 || quad.dst.h <= 0) return;
  const Color4B& c = quad.color;
  if (!texture) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // An opaque rectangle among see-through ones is still a plain fill.
    const bool plain = c.a == 255 && drawMode_ == SDL_BLENDMODE_BLEND;
    if ((plain || drawMode_ == SDL_BLENDMODE_NONE) && fillOpaqueDirect(quad.dst, c)) return;
    // A see-through one is blended here as SDL blends it, only not a pixel at a time.
    if (drawMode_ == SDL_BLENDMODE_BLEND && fillOpaqueDirect(quad.dst, c, true)) return;
    if (plain) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &quad.dst);
    if (plain) SDL_SetRenderDrawBlendMode(renderer_, drawMode_);
    return;
  }
  if (copyDirect(quad, false)) return;
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  int rc = quad.flip == SDL_FLIP_NONE
               ? SDL_RenderCopyF(renderer_, texture, &quad.src, &quad.dst)
               : SDL_RenderCopyExF(renderer_, texture, &quad.src, &quad.dst, 0.0, nullptr, quad.flip);
  if (rc != 0) logDrawError(SDL_GetError());
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

// The surface the draws go to, when its pixels can be written here: the offscreen one, or a software window's.
SDL_Surface* SdlRenderer::directTarget() const {
  if (SDL_GetRenderTarget(renderer_)) return nullptr;
  // A software window draws into the window's own surface.
  SDL_Surface* target = surface_ ? surface_ : window_ && software_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!target || SDL_MUSTLOCK(target)) return nullptr;
  // Four bytes a pixel, blue first; a window's fourth byte is unused and may take anything.
  const Uint32 format = target->format->format;
  const bool fits = format == SDL_PIXELFORMAT_ARGB8888 || (!surface_ && format == SDL_PIXELFORMAT_RGB888);
  return fits ? target : nullptr;
}

// A blended (or, with `screen`, screen-blended) copy at its own size, plain or mirrored, written straight into the
// offscreen surface: the same pixels as SDL's blit, without its per-pixel cost; a scaled one, see
// sdl_stretched_copies.cpp. False leaves it to SDL.
bool SdlRenderer::copyDirect(const UprightQuad& quad, bool screen) {
  SdlTexture* texture = drawTexture_;
  if (!texture || !texture->softPixels() || (!screen && textureMode_ != SDL_BLENDMODE_BLEND)) return false;
  SDL_Surface* target = directTarget();
  if (!target) return false;
  if (quad.dst.w != static_cast<float>(quad.src.w) || quad.dst.h != static_cast<float>(quad.src.h))
    return copyScaledDirect(target, quad, screen);
  const int dx = static_cast<int>(quad.dst.x), dy = static_cast<int>(quad.dst.y);
  const int x0 = std::max({dx, clip_.x, 0}), y0 = std::max({dy, clip_.y, 0});
  const int x1 = std::min({dx + quad.src.w, clip_.x + clip_.w, target->w});
  const int y1 = std::min({dy + quad.src.h, clip_.y + clip_.h, target->h});
  if (x0 >= x1 || y0 >= y1) return true;
  // What SDL has queued lies below.
  SDL_RenderFlush(renderer_);
  const bool mirrored = (quad.flip & SDL_FLIP_HORIZONTAL) != 0, upsideDown = (quad.flip & SDL_FLIP_VERTICAL) != 0;
  const int sx = mirrored ? quad.src.x + quad.src.w - 1 - (x0 - dx) : quad.src.x + (x0 - dx);
  const int sy = upsideDown ? quad.src.y + quad.src.h - 1 - (y0 - dy) : quad.src.y + (y0 - dy);
  const ptrdiff_t pitch = texture->softPitch();
  const SourceRows src{texture->softPixels() + sy * pitch + sx, upsideDown ? -pitch : pitch, mirrored};
  const ptrdiff_t targetPitch = target->pitch / kBytesPerPixel;
  const PixelRows dst{static_cast<uint32_t*>(target->pixels) + y0 * targetPitch + x0, targetPitch};
  const int width = x1 - x0, height = y1 - y0;
  if (screen) {
    screenOver(dst, src, width, height, quad.color);
    return true;
  }
  // The source's opaque runs, row by row of what shows, along the destination.
  const std::vector<OpaqueRun>& runs = texture->opaqueRuns(quad.src);
  visibleRuns_.resize(static_cast<size_t>(height));
  const int cx = x0 - dx, cy = y0 - dy;
  for (int i = 0; i < height; ++i) {
    const OpaqueRun run = runs[static_cast<size_t>(upsideDown ? quad.src.h - 1 - cy - i : cy + i)];
    visibleRuns_[static_cast<size_t>(i)] = mirrored ? OpaqueRun{quad.src.w - cx - run.end, quad.src.w - cx - run.begin}
                                                    : OpaqueRun{run.begin - cx, run.end - cx};
  }
  blendOver(dst, src, width, height, quad.color, visibleRuns_.data());
  return true;
}

// What drawNow does with such a draw: its first two triangles, when they make a blended textured upright quad,
// go first to copyDirect (drawInSoftware), which at the quad's own size, untinted, copies each row's opaque run
// as it is.
bool SdlRenderer::opaqueRowsOf(const Recorded& r, int& top, std::vector<OpaqueRun>& rows) {
  if (!r.texture || r.blend == BlendFunc::screen() || blendModeFor(r.blend) != SDL_BLENDMODE_BLEND) return false;
  if ((r.indexCount < 0 ? r.vertexCount : r.indexCount) < 6) return false;
  auto* texture = dynamic_cast<SdlTexture*>(r.texture);
  if (!texture || !texture->belongsTo(alive_) || !texture->softPixels()) return false;
  SDL_Surface* target = directTarget();
  TextureSize size;
  if (!target || !textureSize(texture->handle(), size.width, size.height)) return false;
  static const int kList[6] = {0, 1, 2, 3, 4, 5};
  const int* six = r.indexCount < 0 ? kList : recordedIndices_.data() + r.firstIndex;
  UprightQuad quad;
  if (!findUprightQuad(recordedVertices_.data() + r.firstVertex, r.vertexCount, six, &size, quad)) return false;
  const Color4B& c = quad.color;
  if (quad.flip != SDL_FLIP_NONE || c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) return false;
  if (quad.dst.w <= 0 || quad.dst.h <= 0 || quad.dst.w != static_cast<float>(quad.src.w) ||
      quad.dst.h != static_cast<float>(quad.src.h))
    return false;
  const int dx = static_cast<int>(quad.dst.x), dy = static_cast<int>(quad.dst.y);
  const int x0 = std::max({dx, clip_.x, 0}), y0 = std::max({dy, clip_.y, 0});
  const int x1 = std::min({dx + quad.src.w, clip_.x + clip_.w, target->w});
  const int y1 = std::min({dy + quad.src.h, clip_.y + clip_.h, target->h});
  if (x0 >= x1 || y0 >= y1) return false;
  const std::vector<OpaqueRun>& runs = texture->opaqueRuns(quad.src);
  top = y0;
  rows.resize(static_cast<size_t>(y1 - y0));
  for (int y = y0; y < y1; ++y) {
    const OpaqueRun run = runs[static_cast<size_t>(y - dy)];
    const int begin = std::max(dx + run.begin, x0), end = std::min(dx + run.end, x1);
    rows[static_cast<size_t>(y - y0)] = begin < end ? OpaqueRun{begin, end} : OpaqueRun{};
  }
  return true;
}

// A fill of the offscreen surface, after what SDL has queued; `blended`, the colour laid over by its alpha.
void SdlRenderer::fillDirect(SDL_Surface* target, const SDL_Rect& rect, Color4B colour, bool blended) {
  SDL_RenderFlush(renderer_);
  const ptrdiff_t pitch = target->pitch / kBytesPerPixel;
  const PixelRows rows{static_cast<uint32_t*>(target->pixels) + rect.y * pitch + rect.x, pitch};
  if (blended)
    blendFill(rows, rect.w, rect.h, colour);
  else
    fill(rows, rect.w, rect.h, colour);
}

// A fill of whole pixels inside the clip, unblended unless `blended`, straight into the offscreen surface.
bool SdlRenderer::fillOpaqueDirect(const SDL_FRect& area, Color4B colour, bool blended) {
  SDL_Surface* target = directTarget();
  if (!target) return false;
  const int ax = static_cast<int>(area.x), ay = static_cast<int>(area.y);
  const int x0 = std::max({ax, clip_.x, 0}), y0 = std::max({ay, clip_.y, 0});
  const int x1 = std::min({ax + static_cast<int>(area.w), clip_.x + clip_.w, target->w});
  const int y1 = std::min({ay + static_cast<int>(area.h), clip_.y + clip_.h, target->h});
  if (x0 < x1 && y0 < y1) fillDirect(target, SDL_Rect{x0, y0, x1 - x0, y1 - y0}, colour, blended);
  return true;
}

// A screen-blended textured quad at its own size, laid straight into the offscreen surface.
bool SdlRenderer::screenDirect(const Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
  if (!drawTexture_ || indexCount != 6) return false;
  TextureSize size{drawTexture_->width(), drawTexture_->height()};
  UprightQuad quad;
  return findUprightQuad(vertices, vertexCount, indices, &size, quad) && copyDirect(quad, true);
}

// While only part of a window's frame is drawn again, every clip lies inside that part.
void SdlRenderer::setClipNow(const IntRect* rect) {
  if (!rect && !redrawOnly_) {
    clip_ = IntRect{0, 0, pixelWidth(), pixelHeight()};
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  IntRect want = rect ? *rect : IntRect{0, 0, pixelWidth(), pixelHeight()};
  // An empty rectangle still clips: it lets nothing through.
  want.w = std::max(want.w, 0);
  want.h = std::max(want.h, 0);
  if (redrawOnly_) want = intersection(want, redraw_);
  clip_ = want;
  const SDL_Rect clip{want.x, want.y, want.w, want.h};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::endNow() {
  if (pendingClear_) runPendingClear();
  SDL_RenderFlush(renderer_);
}

bool SdlRenderer::readPixels(Image& out) {
  int w = pixelWidth(), h = pixelHeight();
  // A back buffer shown part by part is never swapped: it holds the frame shown.
  SDL_Texture* kept = window_ && !software_ && !findSubPresent() ? keptFrame() : nullptr;
  if (kept && !textureSize(kept, w, h)) return false;
  if (w <= 0 || h <= 0) return false;
  if (kept) SDL_SetRenderTarget(renderer_, kept);
  Image image(w, h);
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), w * kBytesPerPixel);
  if (kept) SDL_SetRenderTarget(renderer_, nullptr);
  if (rc != 0) {
    log("===>> Renderer: cannot read the frame: %s", SDL_GetError());
    return false;
  }
  out = std::move(image);
  return true;
}

// An offscreen frame is written as PNG straight from its surface.
bool SdlRenderer::saveFrame(const std::string& path) {
  const bool png = path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".png") == 0;
  if (!surface_ || !png || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return Renderer::saveFrame(path);
  SDL_RenderFlush(renderer_);
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return Renderer::saveFrame(path);
  const bool saved = writePng(path, surface_->w, surface_->h, static_cast<const uint8_t*>(surface_->pixels),
                              surface_->pitch, PixelOrder::BGRA);
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  return saved;
}

void SdlRenderer::logDrawError(const char* what) {
  // One line is enough: a failing draw usually fails again every frame.
  if (drawErrorLogged_) return;
  drawErrorLogged_ = true;
  log("===>> Renderer: a draw failed: %s", what);
}

std::unique_ptr<Renderer> createOffscreenRenderer(int width, int height) {
  if (width <= 0 || height <= 0) {
    log("===>> Renderer: bad offscreen size %d x %d", width, height);
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    log("===>> Renderer: cannot make a %d x %d surface: %s", width, height, SDL_GetError());
    return nullptr;
  }
  return SdlRenderer::forSurface(surface);
}

}  // namespace engine
