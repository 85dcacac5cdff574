// A popup's dimmed backdrop. While a popup is up, the scene behind it and the
// see-through fill over the whole screen that dims it draw much the same
// pixels frame after frame, and the fill alone is a blended pass over every
// pixel. On a software target the back end writes itself, the frame as it
// stands after that fill is kept as one picture, and a later frame whose draws
// up to the fill are the same (in kind and order; the clear and the size too)
// starts from a copy of it instead of drawing them. Those of them that
// changed (a glow pulsing under the dim) are drawn again, with the fill, only
// inside the parts they can touch, into the frame and into the picture. The
// frame's pixels are the same to the last bit as drawn whole: the picture is
// what those very draws left, and a part is drawn again whole inside its clip.
#include <cstring>

#include "engine/sdl/sdl_backend.h"

namespace engine {
namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

bool isEmpty(const IntRect& r) { return r.w <= 0 || r.h <= 0; }

long long areaOf(const IntRect& r) { return isEmpty(r) ? 0 : static_cast<long long>(r.w) * r.h; }

void copyRect(uint32_t* dst, ptrdiff_t dstPitch, const uint32_t* src, ptrdiff_t srcPitch, const IntRect& r) {
  if (isEmpty(r)) return;
  dst += r.y * dstPitch + r.x;
  src += r.y * srcPitch + r.x;
  if (dstPitch == r.w && srcPitch == r.w) {
    std::memcpy(dst, src, static_cast<size_t>(r.w) * r.h * 4);
    return;
  }
  for (int y = 0; y < r.h; ++y, dst += dstPitch, src += srcPitch) std::memcpy(dst, src, static_cast<size_t>(r.w) * 4);
}

}  // namespace

// A see-through, not invisible, plain upright quad alpha-blended over the whole target: what a popup dims the
// screen with.
bool SdlRenderer::isBackdropFill(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount, BlendFunc blend) const {
  if (texture || !software_ || !vertices || blend == BlendFunc::screen() || blend == BlendFunc::disable() ||
      blend.dst == BlendFactor::One)
    return false;
  static const int kList[6] = {0, 1, 2, 3, 4, 5};
  if (indices ? indexCount != 6 : vertexCount != 6) return false;
  UprightQuad quad;
  if (!findUprightQuad(vertices, vertexCount, indices ? indices : kList, nullptr, quad)) return false;
  if (quad.color.a == 0 || quad.color.a == 255) return false;
  return quad.dst.x <= 0 && quad.dst.y <= 0 && quad.dst.x + quad.dst.w >= static_cast<float>(pixelWidth()) &&
         quad.dst.y + quad.dst.h >= static_cast<float>(pixelHeight());
}

// An opaque plain upright quad over the whole target with no clip in force (`clip`): every pixel is its colour
// after it, whatever was drawn before, as below a popup that hides the screen.
bool SdlRenderer::isCoverFill(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount, BlendFunc blend, const IntRect& clip) const {
  if (texture || !software_ || !vertices || blend == BlendFunc::screen() || blend.dst == BlendFactor::One) return false;
  const int w = pixelWidth(), h = pixelHeight();
  if (clip.x > 0 || clip.y > 0 || clip.x + clip.w < w || clip.y + clip.h < h) return false;
  static const int kList[6] = {0, 1, 2, 3, 4, 5};
  if (indices ? indexCount != 6 : vertexCount != 6) return false;
  UprightQuad quad;
  if (!findUprightQuad(vertices, vertexCount, indices ? indices : kList, nullptr, quad) || quad.color.a != 255)
    return false;
  return quad.dst.x <= 0 && quad.dst.y <= 0 && quad.dst.x + quad.dst.w >= static_cast<float>(w) &&
         quad.dst.y + quad.dst.h >= static_cast<float>(h);
}

// The first recorded draw that shows: the frame's last cover, or the first draw.
size_t SdlRenderer::firstVisible() const {
  if (!coverInFrame_) return 0;
  for (size_t i = recorded_.size(); i-- > 0;)
    if (recorded_[i].cover) return i;
  return 0;
}

// Where drawing the recorded frame starts: past its last backdrop fill when the kept picture fits this frame,
// laid down here (inside `only` when only that part is drawn again) with what changed below the fill drawn
// again in parts; else 0, and `keepAfter` names the draw after which the picture is to be kept (the whole frame
// drawn, and the last frame had as many draws up to its dim).
size_t SdlRenderer::startFromBackdrop(const IntRect* only, size_t& keepAfter) {
  keepAfter = kNone;
  if (!backdropInFrame_) return 0;
  SDL_Surface* target = directTarget();
  if (!target) return 0;
  size_t count = 0;
  for (size_t i = recorded_.size(); i-- > 0;)
    if (recorded_[i].backdrop) {
      count = i + 1;
      break;
    }
  // A cover over the dim hides it and the picture with it.
  if (count == 0 || count <= firstVisible()) return 0;
  const IntRect whole{0, 0, target->w, target->h};
  bool fits = backdrop_.valid && backdrop_.width == whole.w && backdrop_.height == whole.h &&
              backdrop_.clear == frameClear_ && backdrop_.draws.size() == count;
  backdropParts_.clear();
  for (size_t i = 0; fits && i < count; ++i) {
    const Recorded& now = recorded_[i];
    const Shown& then = backdrop_.draws[i];
    if (now.clip != then.clip) fits = false;
    else if (!now.clip && now.hash != then.hash) addPart(backdropParts_, now.box), addPart(backdropParts_, then.box);
  }
  if (fits) growOverInexactDraws(backdropParts_, count);
  long long changed = 0;
  for (const IntRect& p : backdropParts_) changed += areaOf(p);
  // Drawing parts again pays while they come to at most half the frame.
  if (fits && changed * 2 > areaOf(whole)) fits = false;
  // A part of a window drawn again brings the picture up to date only there: it is left as it is.
  if (fits && only && !backdropParts_.empty()) return 0;
  if (!fits) {
    if (!only && backdrop_.seenDraws == count) keepAfter = count - 1;
    backdrop_.seenDraws = count;
    return 0;
  }
  backdrop_.seenDraws = count;
  // Nothing of SDL's may still be queued to land on what is laid down.
  SDL_RenderFlush(renderer_);
  auto* pixels = static_cast<uint32_t*>(target->pixels);
  const ptrdiff_t pitch = target->pitch / 4;
  // A whole frame lays the picture down once the draw after the dim is known (layBackdrop): the parts drawn
  // again below start from the clear and write the picture too, so they need nothing of it first.
  if (only)
    copyRect(pixels, pitch, backdrop_.pixels.data(), whole.w, intersection(*only, whole));
  else
    backdropToLay_ = true;
  for (const IntRect& part : backdropParts_) {
    redrawOnly_ = true;
    redraw_ = part;
    beginNow(frameClear_);
    for (size_t i = 0; i < count; ++i) {
      const Recorded& r = recorded_[i];
      if (r.clip)
        setClipNow(r.hasRect ? &r.rect : nullptr);
      else if (!isEmpty(intersection(r.box, part)))
        drawRecord(r);
    }
    endNow();
    copyRect(backdrop_.pixels.data(), whole.w, pixels, pitch, part);
  }
  for (size_t i = 0; i < count; ++i) backdrop_.draws[i] = Shown{recorded_[i].hash, recorded_[i].box, recorded_[i].clip};
  // The picture holds the clear and all below the dim; the frame goes on as it began.
  redrawOnly_ = only != nullptr;
  if (only) redraw_ = *only;
  setClipNow(nullptr);
  pendingClear_ = false;
  ++framesOverBackdrop_;
  return count;
}

// The picture of the backdrop laid down whole, but for the pixels the next draw sets itself (a popup's panel,
// opaque over much of the screen): copying them would only have them written again.
void SdlRenderer::layBackdrop(const Recorded* next) {
  backdropToLay_ = false;
  SDL_Surface* target = directTarget();
  if (!target || !backdrop_.valid || backdrop_.width != target->w || backdrop_.height != target->h) return;
  SDL_RenderFlush(renderer_);
  auto* pixels = static_cast<uint32_t*>(target->pixels);
  const ptrdiff_t pitch = target->pitch / 4;
  const int w = target->w, h = target->h;
  const uint32_t* picture = backdrop_.pixels.data();
  int top = 0;
  if (!next || !opaqueRowsOf(*next, top, coveredRows_)) {
    copyRect(pixels, pitch, picture, w, IntRect{0, 0, w, h});
    return;
  }
  const int rows = static_cast<int>(coveredRows_.size());
  copyRect(pixels, pitch, picture, w, IntRect{0, 0, w, top});
  for (int i = 0; i < rows; ++i) {
    const OpaqueRun run = coveredRows_[static_cast<size_t>(i)];
    const int y = top + i;
    if (run.begin >= run.end) {
      copyRect(pixels, pitch, picture, w, IntRect{0, y, w, 1});
      continue;
    }
    copyRect(pixels, pitch, picture, w, IntRect{0, y, run.begin, 1});
    copyRect(pixels, pitch, picture, w, IntRect{run.end, y, w - run.end, 1});
  }
  copyRect(pixels, pitch, picture, w, IntRect{0, top + rows, w, h - top - rows});
}

// The target as it stands now, kept as the picture of the frame's first `draws` draws.
void SdlRenderer::keepBackdrop(size_t draws) {
  SDL_Surface* target = directTarget();
  if (!target) return;
  SDL_RenderFlush(renderer_);
  const IntRect whole{0, 0, target->w, target->h};
  backdrop_.pixels.resize(static_cast<size_t>(whole.w) * whole.h);
  copyRect(backdrop_.pixels.data(), whole.w, static_cast<const uint32_t*>(target->pixels), target->pitch / 4, whole);
  backdrop_.draws.resize(draws);
  for (size_t i = 0; i < draws; ++i) backdrop_.draws[i] = Shown{recorded_[i].hash, recorded_[i].box, recorded_[i].clip};
  backdrop_.clear = frameClear_;
  backdrop_.width = whole.w;
  backdrop_.height = whole.h;
  backdrop_.valid = true;
}

// A frame without a backdrop lets the picture go; an offscreen frame after one with a backdrop or a cover is
// recorded.
void SdlRenderer::endBackdropFrame() {
  if (!backdropInFrame_ && (backdrop_.valid || backdrop_.seenDraws)) backdrop_ = Backdrop{};
  recordNext_ = !window_ && (backdropInFrame_ || coverInFrame_);
  recordOffscreen_ = false;
}

}  // namespace engine
