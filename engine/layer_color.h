// A layer filled with one colour.
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

class LayerColor : public Layer {
 public:
  // The whole visible area when no size is given.
  static std::unique_ptr<LayerColor> create(Color4B color);
  static std::unique_ptr<LayerColor> create(Color4B color, float width, float height);
  void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
  void setBlendFunc(const BlendFunc& b) { blend_ = b; }
  void draw(RenderContext& ctx, const Affine& toWorld) override;

 private:
  BlendFunc blend_;
};

}  // namespace engine
