/*
 * Turns quads and polygons into indexed triangles in target pixels and hands them to the renderer
 * in batches. A draw that needs another texture, blend or sampling first flushes what is waiting,
 * and so does a clip change, which keeps the drawing order. World points go through the transform
 * set by begin(), and end() sends the last batch. Clips form a stack whose entries are already
 * intersected with the one below.
 */
#include "engine/render_context.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint64_t RenderContext::visitCounter_ = 0;

RenderContext::RenderContext(Renderer& renderer) : renderer_(renderer), cameraFlag_(0) {
  // Room for 1024 quads, at four vertices and six indices each.
  vertices_.reserve(4096);
  indices_.reserve(6144);
}

RenderContext::~RenderContext() {
  if (inPass_) end();
}

void RenderContext::begin(const Affine& worldToPixels, unsigned short cameraFlag) {
  if (inPass_) end();
  worldToPixels_ = worldToPixels;
  cameraFlag_ = cameraFlag;
  batchTexture_ = nullptr;
  batchBlend_ = BlendFunc();
  batchNearest_ = false;
  clips_.clear();
  hasBase_ = false;
  inPass_ = true;
}

void RenderContext::end() {
  // The waiting triangles must go out before the clip is lifted, or they would be drawn without
  // it.
  flush();
  if (!clips_.empty()) renderer_.setClip(nullptr);
  clips_.clear();
  hasBase_ = false;
  inPass_ = false;
}

void RenderContext::flush() {
  if (!indices_.empty())
    renderer_.drawTriangles(batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                            static_cast<int>(indices_.size()), batchBlend_, batchNearest_);
  vertices_.clear();
  indices_.clear();
}

void RenderContext::drawQuad(Texture2D* texture, const Vec2 corners[4], const Rect& texRect, bool flipX,
                             bool flipY, Color4B color, BlendFunc blend, bool nearest) {
  Vec2 pixels[4];
  for (int i = 0; i < 4; ++i) pixels[i] = worldToPixels_.apply(corners[i]);
  drawQuadInPixels(texture, pixels, texRect, flipX, flipY, color, blend, nearest);
}

void RenderContext::drawQuadInPixels(Texture2D* texture, const Vec2 pixelCorners[4], const Rect& texRect, bool flipX,
                                     bool flipY, Color4B color, BlendFunc blend, bool nearest) {
  Texture* tex = texture ? texture->backend(renderer_) : nullptr;
  // A null back-end texture means plain colour, so a texture that has none is skipped rather than
  // drawn as a solid quad.
  if (texture && !tex) return;
  if (tex != batchTexture_ || blend != batchBlend_ || nearest != batchNearest_) {
    // Flushing uses the batch fields, so it has to come before they take their new values.
    flush();
    batchTexture_ = tex;
    batchBlend_ = blend;
    batchNearest_ = nearest;
  }
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  // Texels 64 to 128 of a 256-wide texture become 0.25 to 0.5. A size of zero leaves the
  // coordinates at 0 and avoids the division.
  if (texture && texture->width() > 0 && texture->height() > 0) {
    u0 = texRect.getMinX() / texture->width();
    u1 = texRect.getMaxX() / texture->width();
    v0 = texRect.getMinY() / texture->height();
    v1 = texRect.getMaxY() / texture->height();
  }
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  // Corners: bottom-left, bottom-right, top-left, top-right; texture rows run from the top.
  const float us[4] = {u0, u1, u0, u1};
  const float vs[4] = {v1, v1, v0, v0};
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back(Vertex{pixelCorners[i].x, pixelCorners[i].y, color, us[i], vs[i]});
  // Both triangles share the bottom-right to top-left edge. With four vertices already waiting,
  // the indices are 4, 5, 6, 6, 5, 7.
  const int idx[6] = {0, 1, 2, 2, 1, 3};
  for (int i : idx) indices_.push_back(base + i);
}

void RenderContext::drawPolygon(const Vec2* points, int count, Color4B color, BlendFunc blend) {
  if (count < 3) return;
  // Sampling is not compared, as plain colour has nothing to sample.
  if (batchTexture_ != nullptr || blend != batchBlend_) {
    flush();
    batchTexture_ = nullptr;
    batchBlend_ = blend;
  }
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) {
    Vec2 p = worldToPixels_.apply(points[i]);
    vertices_.push_back(Vertex{p.x, p.y, color, 0, 0});
  }
  // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
}

void RenderContext::pushClip(const Vec2* points, int count) {
  flush();
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (int i = 0; i < count; ++i) {
    Vec2 p = worldToPixels_.apply(points[i]);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  IntRect r;
  if (count > 0) {
    // The edges are rounded first and the size is taken from them, so areas sharing an edge meet
    // exactly: 10.4 to 20.6 gives x 10 and width 11.
    r.x = static_cast<int>(std::lround(minX));
    r.y = static_cast<int>(std::lround(minY));
    r.w = std::max(0, static_cast<int>(std::lround(maxX)) - r.x);
    r.h = std::max(0, static_cast<int>(std::lround(maxY)) - r.y);
  }
  if (!clips_.empty()) {
    const IntRect& o = clips_.back();
    int x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    int x1 = std::min(r.x + r.w, o.x + o.w), y1 = std::min(r.y + r.h, o.y + o.h);
    // Rectangles that do not meet get size 0 instead of a negative one: 0..10 with 20..30 gives x0
    // = 20, x1 = 10 and width 0.
    r = IntRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  clips_.push_back(r);
  renderer_.setClip(&clips_.back());
}

void RenderContext::setBaseClip(const IntRect& rect) {
  flush();
  // Clips pushed earlier are dropped here, so the base has to be set before any push that should
  // last.
  clips_.clear();
  clips_.push_back(rect);
  hasBase_ = true;
  renderer_.setClip(&clips_.back());
}

void RenderContext::popClip() {
  flush();
  // A pop too many does nothing, and the base entry stays at the bottom.
  if (clips_.empty() || (hasBase_ && clips_.size() == 1)) return;
  clips_.pop_back();
  renderer_.setClip(clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace engine
