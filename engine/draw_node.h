// Filled convex polygons and rectangles, drawn in the node's own space; also
// the stencil shape of a clipping node.
#pragma once

#include <memory>
#include <vector>

#include "engine/node.h"

namespace engine {

class DrawNode : public Node {
 public:
  static std::unique_ptr<DrawNode> create() { return std::make_unique<DrawNode>(); }
  // A convex polygon; the border, when wider than 0, is drawn as quads along its edges.
  void drawPolygon(const Vec2* points, int count, Color4B fill, float borderWidth, Color4B border);
  void drawSolidRect(const Vec2& origin, const Vec2& destination, Color4B color);
  void drawRect(const Vec2& origin, const Vec2& destination, Color4B color);
  void drawSegment(const Vec2& from, const Vec2& to, float radius, Color4B color);
  void clear() { shapes_.clear(); }

  struct Shape {
    std::vector<Vec2> points;
    Color4B color;
  };
  const std::vector<Shape>& shapes() const { return shapes_; }
  void draw(RenderContext& ctx, const Affine& toWorld) override;

 private:
  std::vector<Shape> shapes_;
};

}  // namespace engine
