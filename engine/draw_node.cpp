/*
 * Collects coloured convex shapes in the node's own space and hands them to the render context.
 * The rectangle and border helpers go through drawPolygon() or drawSegment(), which append to
 * shapes_, and the list grows until clear() empties it. Drawing transforms copies of the points,
 * so the stored shapes stay as they were.
 */
#include "engine/draw_node.h"

#include "engine/render_context.h"

namespace engine {

void DrawNode::drawPolygon(const Vec2* points, int count, Color4B fill, float borderWidth, Color4B border) {
  if (count < 3) return;
  if (fill.a > 0) shapes_.push_back(Shape{std::vector<Vec2>(points, points + count), fill});
  if (borderWidth > 0 && border.a > 0)
    for (int i = 0; i < count; ++i) drawSegment(points[i], points[(i + 1) % count], borderWidth * 0.5f, border);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, Color4B color) {
  Vec2 pts[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
  drawPolygon(pts, 4, color, 0, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, Color4B color) {
  Vec2 pts[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
  for (int i = 0; i < 4; ++i) drawSegment(pts[i], pts[(i + 1) % 4], 0.5f, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, Color4B color) {
  Vec2 d = (to - from).normalized();
  // Half the width, at right angles to the segment: from (0,0) to (10,0) with radius 0.5 this is
  // (0,0.5), so the quad spans y -0.5 to 0.5.
  Vec2 n(-d.y * radius, d.x * radius);
  shapes_.push_back(Shape{{from - n, to - n, to + n, from + n}, color});
}

void DrawNode::draw(RenderContext& ctx, const Affine& toWorld) {
  uint8_t alpha = getDisplayedOpacity();
  for (const Shape& s : shapes_) {
    std::vector<Vec2> world;
    world.reserve(s.points.size());
    for (const Vec2& p : s.points) world.push_back(toWorld.apply(p));
    Color4B c = s.color;
    // Node opacity scales the shape's own alpha: 128 at opacity 128 gives 64.
    c.a = static_cast<uint8_t>(c.a * alpha / 255);
    ctx.drawPolygon(world.data(), static_cast<int>(world.size()), c, BlendFunc::alphaNonPremultiplied());
  }
}

}  // namespace engine
