// What a node's draw() gets: the camera pass being drawn and a batching
// front end to the renderer. Positions given here are in world (design) units.
#pragma once

#include <vector>

#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/types.h"

namespace engine {

// One is kept and used again for every camera pass of every frame, so that
// drawing allocates nothing once its buffers have grown.
class RenderContext {
 public:
  explicit RenderContext(Renderer& renderer);
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  // Starts a camera pass; end() draws what is batched and lifts the clip.
  void begin(const Affine& worldToPixels, unsigned short cameraFlag);
  void end();
  bool inPass() const { return inPass_; }

  Renderer& renderer() { return renderer_; }
  unsigned short cameraFlag() const { return cameraFlag_; }
  const Affine& worldToPixels() const { return worldToPixels_; }

  // A quad with corners bl, br, tl, tr (world) and texture rectangle (pixels, top-left origin).
  void drawQuad(Texture2D* texture, const Vec2 corners[4], const Rect& texRect, bool flipX, bool flipY,
                Color4B color, BlendFunc blend, bool nearest);
  // The same with the corners already in target pixels.
  void drawQuadInPixels(Texture2D* texture, const Vec2 pixelCorners[4], const Rect& texRect, bool flipX, bool flipY,
                Color4B color, BlendFunc blend, bool nearest);
  // A convex polygon (world points) in one colour, as a triangle fan.
  void drawPolygon(const Vec2* points, int count, Color4B color, BlendFunc blend);
  // Restricts drawing to the bounding box (in target pixels) of these world points,
  // intersected with any clip already in force; pop restores the previous one.
  void pushClip(const Vec2* points, int count);
  void popClip();
  // A clip that pushes intersect with and pops never lift (the letterboxed view).
  void setBaseClip(const IntRect& rect);
  void flush();
  uint64_t nextVisitOrder() { return ++visitCounter_; }
  static uint64_t& visitCounterRef() { return visitCounter_; }

 private:
  Renderer& renderer_;
  Affine worldToPixels_;
  unsigned short cameraFlag_;
  Texture* batchTexture_ = nullptr;
  BlendFunc batchBlend_;
  bool batchNearest_ = false;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<IntRect> clips_;
  bool hasBase_ = false;
  bool inPass_ = false;
  static uint64_t visitCounter_;
};

}  // namespace engine
