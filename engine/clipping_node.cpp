/*
 * Draws a node's subtree inside a clip made from its stencil's points. Each visit gathers the
 * points afresh in world space, so a moved node or stencil needs no cache to be refreshed.
 */
#include "engine/clipping_node.h"

#include <vector>

#include "engine/log.h"
#include "engine/render_context.h"

namespace engine {

std::unique_ptr<ClippingNode> ClippingNode::create(std::unique_ptr<DrawNode> stencil) {
  auto node = std::make_unique<ClippingNode>();
  node->setStencil(std::move(stencil));
  return node;
}

void ClippingNode::setStencil(std::unique_ptr<DrawNode> stencil) { stencil_ = std::move(stencil); }

void ClippingNode::setInverted(bool inverted) {
  if (inverted) log("===>> ClippingNode: inverted stencils are not supported; drawing unclipped");
  inverted_ = inverted;
}

void ClippingNode::visit(RenderContext& ctx, const Affine& parentToWorld, bool parentDirty) {
  if (!visible_) return;
  if (!stencil_ || inverted_) {
    Node::visit(ctx, parentToWorld, parentDirty);
    return;
  }
  Affine world = parentToWorld * getNodeToParentTransform();
  // The stencil is not visited as a child, so its own transform is applied here.
  Affine stencilWorld = world * stencil_->getNodeToParentTransform();
  std::vector<Vec2> points;
  for (const DrawNode::Shape& s : stencil_->shapes())
    for (const Vec2& p : s.points) points.push_back(stencilWorld.apply(p));
  ctx.pushClip(points.data(), static_cast<int>(points.size()));
  // Gets the parent's transform, not world, because Node::visit works from the parent; passing
  // world would apply this node's transform twice.
  Node::visit(ctx, parentToWorld, parentDirty);
  ctx.popClip();
}

}  // namespace engine
