// A window's frames. Each is recorded first, every draw known by a hash of all
// it draws with and the box of target pixels it can touch inside its clip, and
// then set beside the frame the window shows. The same frame is neither drawn
// nor presented again. On the software renderer, whose window keeps its
// pixels, and on OpenGL where the back buffer can be shown part by part
// without a swap (sdl_sub_present.cpp), a frame that changed in a few small
// parts is drawn again only there, and only those parts are sent on to the
// screen. Any other frame is drawn whole: elsewhere the window's buffer is not
// kept from frame to frame, and drawing into a kept copy to present it whole
// costs more than it saves.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "engine/sdl/sdl_backend.h"

namespace engine {
namespace {

constexpr uint64_t kHashStart = 1469598103934665603ull;

void hashBytes(uint64_t& h, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

template <class T>
void hashValue(uint64_t& h, const T& v) {
  hashBytes(h, &v, sizeof v);
}

bool isEmpty(const IntRect& r) { return r.w <= 0 || r.h <= 0; }

long long areaOf(const IntRect& r) { return isEmpty(r) ? 0 : static_cast<long long>(r.w) * r.h; }

IntRect unite(const IntRect& a, const IntRect& b) {
  if (isEmpty(a)) return b;
  if (isEmpty(b)) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return IntRect{x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// The pixels the triangles can touch, one more all round for rounding and sampling, inside `clip`.
IntRect boxOf(const Vertex* vertices, int vertexCount, const int* indices, int indexCount, const IntRect& clip) {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  auto take = [&](const Vertex& v) {
    if (!any) minX = maxX = v.x, minY = maxY = v.y, any = true;
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
  };
  if (indices) {
    for (int i = 0; i < indexCount; ++i)
      if (indices[i] >= 0 && indices[i] < vertexCount) take(vertices[indices[i]]);
  } else {
    for (int i = 0; i < vertexCount; ++i) take(vertices[i]);
  }
  if (!any) return IntRect{clip.x, clip.y, 0, 0};
  if (!std::isfinite(minX + maxX + minY + maxY)) return clip;
  constexpr float kFar = 1e6f;
  const int x0 = static_cast<int>(std::floor(std::clamp(minX, -kFar, kFar))) - 1;
  const int y0 = static_cast<int>(std::floor(std::clamp(minY, -kFar, kFar))) - 1;
  const int x1 = static_cast<int>(std::ceil(std::clamp(maxX, -kFar, kFar))) + 1;
  const int y1 = static_cast<int>(std::ceil(std::clamp(maxY, -kFar, kFar))) + 1;
  return intersection(IntRect{x0, y0, x1 - x0, y1 - y0}, clip);
}

// Whether a draw gives the same pixels inside any clip as drawn whole there: plain colour, and copies of
// pictures at their own size, on the software renderer (see Recorded::exact).
bool exactInAnyClip(bool software, const Texture* texture, const Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount) {
  if (!software || !texture) return true;
  if (!indices || indexCount <= 0 || indexCount % 6 != 0) return false;
  const TextureSize size{texture->width(), texture->height()};
  for (int i = 0; i < indexCount; i += 6) {
    UprightQuad quad;
    if (!findUprightQuad(vertices, vertexCount, indices + i, &size, quad)) return false;
    if (quad.dst.w != static_cast<float>(quad.src.w) || quad.dst.h != static_cast<float>(quad.src.h)) return false;
  }
  return true;
}

}  // namespace

IntRect intersection(const IntRect& a, const IntRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return x1 > x0 && y1 > y0 ? IntRect{x0, y0, x1 - x0, y1 - y0} : IntRect{x0, y0, 0, 0};
}

void SdlRenderer::beginFrame(Color4B clear) {
  backdropInFrame_ = false;
  coverInFrame_ = false;
  recordOffscreen_ = !window_ && recordNext_;
  if (!recording()) {
    beginNow(clear);
    return;
  }
  recorded_.clear();
  recordedVertices_.clear();
  recordedIndices_.clear();
  frameClear_ = clear;
  recordClip_ = IntRect{0, 0, pixelWidth(), pixelHeight()};
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, BlendFunc blend, bool nearest) {
  const bool backdrop = isBackdropFill(texture, vertices, vertexCount, indices, indexCount, blend);
  backdropInFrame_ = backdropInFrame_ || backdrop;
  const bool cover = isCoverFill(texture, vertices, vertexCount, indices, indexCount, blend,
                                 recording() ? recordClip_ : clip_);
  coverInFrame_ = coverInFrame_ || cover;
  if (!recording()) {
    drawNow(texture, vertices, vertexCount, indices, indexCount, blend, nearest);
    return;
  }
  if (!vertices || vertexCount <= 0) return;
  Recorded r;
  r.backdrop = backdrop;
  r.cover = cover;
  r.exact = exactInAnyClip(software_, texture, vertices, vertexCount, indices, indexCount);
  r.texture = texture;
  // A texture is known by its serial: its pixels never change, and a freed one's address may be used again.
  auto* sdl = dynamic_cast<SdlTexture*>(texture);
  if (sdl) r.keep = sdl->weak_from_this().lock();
  r.blend = blend;
  r.nearest = nearest;
  r.firstVertex = recordedVertices_.size();
  r.vertexCount = vertexCount;
  r.firstIndex = recordedIndices_.size();
  r.indexCount = indices ? indexCount : -1;
  recordedVertices_.insert(recordedVertices_.end(), vertices, vertices + vertexCount);
  if (indices && indexCount > 0) recordedIndices_.insert(recordedIndices_.end(), indices, indices + indexCount);
  r.box = boxOf(vertices, vertexCount, indices, indices ? indexCount : 0, recordClip_);
  uint64_t h = kHashStart;
  hashValue(h, sdl ? sdl->serial() : 0);
  hashValue(h, blend);
  hashValue(h, nearest);
  hashValue(h, r.indexCount);
  hashValue(h, r.box);
  hashBytes(h, vertices, sizeof(Vertex) * static_cast<size_t>(vertexCount));
  if (indices && indexCount > 0) hashBytes(h, indices, sizeof(int) * static_cast<size_t>(indexCount));
  r.hash = h;
  recorded_.push_back(std::move(r));
}

void SdlRenderer::setClip(const IntRect* rect) {
  if (!recording()) {
    setClipNow(rect);
    return;
  }
  Recorded r;
  r.clip = true;
  r.hasRect = rect != nullptr;
  if (rect) r.rect = *rect;
  const IntRect whole{0, 0, pixelWidth(), pixelHeight()};
  recordClip_ = rect ? intersection(IntRect{rect->x, rect->y, std::max(rect->w, 0), std::max(rect->h, 0)}, whole)
                     : whole;
  // A clip draws nothing itself: what it changes shows in the boxes of the draws after it.
  uint64_t h = kHashStart;
  hashValue(h, r.hasRect);
  if (rect) hashValue(h, *rect);
  r.hash = h;
  recorded_.push_back(std::move(r));
}

namespace {

// Parts further apart than this are drawn again apart; more parts than kParts become one.
constexpr int kParts = 8;

bool nearEachOther(const IntRect& a, const IntRect& b) {
  constexpr int kNear = 8;
  return a.x <= b.x + b.w + kNear && b.x <= a.x + a.w + kNear && a.y <= b.y + b.h + kNear && b.y <= a.y + a.h + kNear;
}

}  // namespace

void addPart(std::vector<IntRect>& parts, IntRect part) {
  if (isEmpty(part)) return;
  for (size_t i = 0; i < parts.size();) {
    if (nearEachOther(parts[i], part)) {
      part = unite(part, parts[i]);
      parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  parts.push_back(part);
  if (parts.size() <= kParts) return;
  IntRect all = parts[0];
  for (const IntRect& p : parts) all = unite(all, p);
  parts.assign(1, all);
}

// Parts grown over the whole of each of the first `draws` draws that touches one of them and would not be the
// same drawn inside it, until none is cut.
void SdlRenderer::growOverInexactDraws(std::vector<IntRect>& parts, size_t draws, size_t from) const {
  for (bool grown = !parts.empty(); grown;) {
    grown = false;
    for (IntRect& part : parts)
      for (size_t i = from; i < draws; ++i) {
        const Recorded& r = recorded_[i];
        if (r.clip || r.exact || isEmpty(intersection(r.box, part))) continue;
        const IntRect both = unite(part, r.box);
        if (both.x == part.x && both.y == part.y && both.w == part.w && both.h == part.h) continue;
        part = both;
        grown = true;
      }
    if (!grown) break;
    // Grown parts may now overlap.
    std::vector<IntRect> merged;
    for (const IntRect& part : parts) addPart(merged, part);
    parts.swap(merged);
  }
}

// Where this frame differs from the one the window shows, in parts_; Same, or Whole when it all must be drawn.
SdlRenderer::Change SdlRenderer::findDamage(const IntRect& whole) {
  parts_.clear();
  // What lies below a cover in either frame does not show.
  const size_t from = firstVisible();
  if (!shownValid_ || whole.w != shownWidth_ || whole.h != shownHeight_ || frameClear_ != shownClear_ ||
      recorded_.size() - from != shown_.size() - shownFrom_)
    return Change::Whole;
  for (size_t i = from; i < recorded_.size(); ++i) {
    const Recorded& now = recorded_[i];
    const Shown& then = shown_[shownFrom_ + (i - from)];
    if (now.clip != then.clip) return Change::Whole;
    if (now.clip || now.hash == then.hash) continue;
    addPart(parts_, now.box);
    addPart(parts_, then.box);
  }
  if (parts_.empty()) return Change::Same;
  growOverInexactDraws(parts_, recorded_.size(), from);
  long long area = 0;
  for (const IntRect& p : parts_) area += areaOf(p);
  // Drawing parts again pays while they come to at most half the frame.
  return area * 2 <= areaOf(whole) ? Change::InPart : Change::Whole;
}

void SdlRenderer::endFrame() {
  const IntRect whole{0, 0, pixelWidth(), pixelHeight()};
  if (!window_) {
    if (recordOffscreen_) {
      // The offscreen surface keeps its pixels as a software window does: it holds the frame drawn last.
      const Change change = findDamage(whole);
      if (change == Change::Same) {
        ++framesKept_;
      } else if (change == Change::InPart) {
        for (const IntRect& part : parts_) drawRecorded(nullptr, &part);
        ++framesInPart_;
      } else {
        drawRecorded(nullptr, nullptr);
      }
      rememberShown(whole);
    } else {
      endNow();
      // Drawn as it came: nothing is known of it to set the next frame beside.
      shownValid_ = false;
    }
    endBackdropFrame();
    return;
  }
  const Change change = findDamage(whole);
  if (change == Change::Same) {
    ++framesKept_;
    endBackdropFrame();
    return;
  }
  bool sub = !software_ && findSubPresent();
  if (sub && subPresentFailed()) {
    // The frame the window shows may be lost with the refused present.
    sub = false;
    invalidateFrame();
  }
  // The back buffer takes a new size only at a swap (see sdl_sub_present.cpp).
  const bool swap = sub && (whole.w != swappedWidth_ || whole.h != swappedHeight_);
  if ((software_ || (sub && !swap && backHoldsShown_)) && change == Change::InPart) {
    for (const IntRect& part : parts_) drawRecorded(nullptr, &part);
    if (sub)
      presentSub(parts_);
    else
      present(&parts_);
    ++framesInPart_;
  } else {
    drawRecorded(nullptr, nullptr);
    if (sub && !swap) {
      presentSub(std::vector<IntRect>(1, whole));
      backHoldsShown_ = true;
    } else {
      present(nullptr);
      if (sub) noteSwap();
      backHoldsShown_ = false;
    }
  }
  keptValid_ = false;
  rememberShown(whole);
  endBackdropFrame();
}

// The recorded frame is the one the target now holds.
void SdlRenderer::rememberShown(const IntRect& whole) {
  shown_.resize(recorded_.size());
  for (size_t i = 0; i < recorded_.size(); ++i) shown_[i] = Shown{recorded_[i].hash, recorded_[i].box, recorded_[i].clip};
  shownClear_ = frameClear_;
  shownFrom_ = firstVisible();
  shownWidth_ = whole.w;
  shownHeight_ = whole.h;
  shownValid_ = true;
}

// Draws the recorded frame into `target` (null: the window), whole or only inside `only`.
void SdlRenderer::drawRecorded(SDL_Texture* target, const IntRect* only) {
  SDL_SetRenderTarget(renderer_, target);
  redrawOnly_ = only != nullptr;
  if (only) redraw_ = *only;
  beginNow(frameClear_);
  // A popup's dimmed backdrop may be laid down as one picture in place of the draws up to its dim.
  size_t keepAfter = 0;
  // Nothing below the frame's last cover shows: drawing starts at it (its clear, see drawNow).
  const size_t from = std::max(startFromBackdrop(only, keepAfter), firstVisible());
  for (size_t i = 0; i < recorded_.size(); ++i) {
    const Recorded& r = recorded_[i];
    if (r.clip) {
      setClipNow(r.hasRect ? &r.rect : nullptr);
      continue;
    }
    if (i < from || (redrawOnly_ && isEmpty(intersection(r.box, redraw_)))) continue;
    if (backdropToLay_) layBackdrop(&r);
    drawRecord(r);
    if (i == keepAfter) keepBackdrop(i + 1);
  }
  if (backdropToLay_) layBackdrop(nullptr);
  endNow();
  redrawOnly_ = false;
  setClipNow(nullptr);
}

void SdlRenderer::drawRecord(const Recorded& r) {
  drawNow(r.texture, recordedVertices_.data() + r.firstVertex, r.vertexCount,
          r.indexCount < 0 ? nullptr : recordedIndices_.data() + r.firstIndex, r.indexCount < 0 ? 0 : r.indexCount,
          r.blend, r.nearest);
}

// Shows the frame; on the software renderer only `parts`, when given, are sent on.
void SdlRenderer::present(const std::vector<IntRect>* parts) {
  if (!parts) {
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_RenderFlush(renderer_);
  sentParts_.clear();
  for (const IntRect& p : *parts) sentParts_.push_back(SDL_Rect{p.x, p.y, p.w, p.h});
  if (SDL_UpdateWindowSurfaceRects(window_, sentParts_.data(), static_cast<int>(sentParts_.size())) != 0)
    logDrawError(SDL_GetError());
}

// A copy of the frame the window shows, drawn from the record when it is not one yet, for reading it back
// (a window's own buffer may be gone once presented); null without render targets.
SDL_Texture* SdlRenderer::keptFrame() {
  SDL_Texture* kept = frameTexture();
  if (!kept || keptValid_) return kept;
  drawRecorded(kept, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  keptValid_ = true;
  return kept;
}

void SdlRenderer::invalidateFrame() {
  shownValid_ = false;
  keptValid_ = false;
}

}  // namespace engine
