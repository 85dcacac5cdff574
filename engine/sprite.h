// A textured (or plain colour) rectangle.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/sprite_frame.h"

namespace engine {

class Sprite : public Node {
 public:
  Sprite();
  // An empty sprite: no texture, no size; draws nothing.
  static std::unique_ptr<Sprite> create();
  // From the sprite-frame cache; an unknown name logs one line and gives an empty sprite.
  static std::unique_ptr<Sprite> createWithSpriteFrameName(const std::string& name);
  static std::unique_ptr<Sprite> createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);
  // A whole picture file (through the texture cache); empty sprite when it cannot load.
  static std::unique_ptr<Sprite> createWithFile(const std::string& file);
  static std::unique_ptr<Sprite> createWithTexture(std::shared_ptr<Texture2D> texture);

  void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
  bool setSpriteFrame(const std::string& name);
  std::shared_ptr<SpriteFrame> getSpriteFrame() const;
  // Sets the texture and the rectangle of it to show (pixels, top-left origin);
  // the content size becomes the rectangle's size.
  void setTexture(std::shared_ptr<Texture2D> texture, const Rect& rect);
  void setTexture(std::shared_ptr<Texture2D> texture);
  Texture2D* getTexture() const { return texture_.get(); }
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return rect_; }
  // With no texture, a rectangle of this size filled with the node's colour.
  void setColorRect(const Size& size);
  bool isColorRect() const { return colorRect_; }

  void setBlendFunc(const BlendFunc& b) { blend_ = b; }
  const BlendFunc& getBlendFunc() const { return blend_; }
  // Nearest-neighbour sampling (crisp pixels when scaled).
  void setNearestSampling(bool nearest) { nearest_ = nearest; }
  bool isNearestSampling() const { return nearest_; }
  void setFlippedX(bool f) { flipX_ = f; }
  void setFlippedY(bool f) { flipY_ = f; }

  void draw(RenderContext& ctx, const Affine& toWorld) override;

 protected:
  std::shared_ptr<Texture2D> texture_;
  std::shared_ptr<SpriteFrame> frame_;
  Rect rect_;
  BlendFunc blend_;
  bool nearest_ = false;
  bool colorRect_ = false;
  bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
