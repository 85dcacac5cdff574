// Shows its children only inside the stencil's shapes. The stencil is a
// DrawNode (its polygons, in the clipping node's space); the clip is the
// axis-aligned box of the stencil on screen, exact for the rectangles screens use.
#pragma once

#include <memory>

#include "engine/draw_node.h"
#include "engine/node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static std::unique_ptr<ClippingNode> create(std::unique_ptr<DrawNode> stencil);
  void setStencil(std::unique_ptr<DrawNode> stencil);
  DrawNode* getStencil() const { return stencil_.get(); }
  // An inverted stencil is not supported; children then draw unclipped, with one log line.
  void setInverted(bool inverted);
  bool isInverted() const { return inverted_; }
  void visit(RenderContext& ctx, const Affine& parentToWorld, bool parentDirty) override;

 private:
  std::unique_ptr<DrawNode> stencil_;
  bool inverted_ = false;
};

}  // namespace engine
