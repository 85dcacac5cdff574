/*
 * Fills a node's content rectangle with its displayed colour and opacity, without a texture.
 */
#include "engine/layer_color.h"

#include "engine/design_size.h"
#include "engine/director.h"
#include "engine/render_context.h"

namespace engine {

std::unique_ptr<LayerColor> LayerColor::create(Color4B color) {
  // Read once, at creation: a later change of the window size does not resize the layer.
  Size s = Director::getInstance() ? Director::getInstance()->getWinSize() : kDesignSize;
  return create(color, s.width, s.height);
}

std::unique_ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
  auto layer = std::make_unique<LayerColor>();
  layer->setColor(Color3B(color.r, color.g, color.b));
  // Alpha is kept as the node's opacity, which draw() reads back; a colour with alpha 0 draws
  // nothing.
  layer->setOpacity(color.a);
  layer->setContentSize(Size(width, height));
  return layer;
}

void LayerColor::draw(RenderContext& ctx, const Affine& toWorld) {
  uint8_t alpha = getDisplayedOpacity();
  if (alpha == 0) return;
  const float w = contentSize_.width, h = contentSize_.height;
  // Corners run round the edge; swapping the last two would make the outline cross itself.
  Vec2 pts[4] = {toWorld.apply({0, 0}), toWorld.apply({w, 0}), toWorld.apply({w, h}), toWorld.apply({0, h})};
  ctx.drawPolygon(pts, 4, Color4B(getDisplayedColor(), alpha), blend_);
}

}  // namespace engine
