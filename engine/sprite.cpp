/*
 * Keeps either a region of a texture or a plain colour area, and hands it to the render context as
 * one quad. Frames, files and whole textures all end in the two-argument setTexture, which sets
 * the source rectangle and the content size together. setColorRect is the other route, and each
 * route switches the other off.
 */
#include "engine/sprite.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/render_context.h"

namespace engine {

Sprite::Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

std::unique_ptr<Sprite> Sprite::create() { return std::make_unique<Sprite>(); }

std::unique_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
  auto s = std::make_unique<Sprite>();
  s->setSpriteFrame(name);
  return s;
}

std::unique_ptr<Sprite> Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
  auto s = std::make_unique<Sprite>();
  s->setSpriteFrame(std::move(frame));
  return s;
}

std::unique_ptr<Sprite> Sprite::createWithFile(const std::string& file) {
  auto s = std::make_unique<Sprite>();
  if (Director* d = Director::getInstance()) {
    if (auto tex = d->getTextureCache().addImage(file)) s->setTexture(tex);
  }
  return s;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture2D> texture) {
  auto s = std::make_unique<Sprite>();
  s->setTexture(std::move(texture));
  return s;
}

void Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
  // A null frame leaves the current picture and size as they were.
  if (!frame) return;
  frame_ = frame;
  setTexture(frame->texture, frame->rect);
}

bool Sprite::setSpriteFrame(const std::string& name) {
  Director* d = Director::getInstance();
  std::shared_ptr<SpriteFrame> frame = d ? d->getSpriteFrameCache().getSpriteFrameByName(name) : nullptr;
  // On an unknown name the sprite keeps what it showed before, and the caller learns of it only
  // from the result and the log.
  if (!frame) {
    log("===>> Sprite frame not found: %s", name.c_str());
    return false;
  }
  setSpriteFrame(frame);
  return true;
}

std::shared_ptr<SpriteFrame> Sprite::getSpriteFrame() const { return frame_; }

void Sprite::setTexture(std::shared_ptr<Texture2D> texture, const Rect& rect) {
  texture_ = std::move(texture);
  colorRect_ = false;
  setTextureRect(rect);
}

void Sprite::setTexture(std::shared_ptr<Texture2D> texture) {
  Rect r;
  // The size must be read here, before the pointer is moved away below.
  if (texture) r = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  setTexture(std::move(texture), r);
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize(rect.size);
}

void Sprite::setColorRect(const Size& size) {
  // With the texture gone, draw passes a null texture and the colour alone fills the quad.
  texture_.reset();
  frame_.reset();
  colorRect_ = true;
  rect_ = Rect(0, 0, size.width, size.height);
  setContentSize(size);
}

void Sprite::draw(RenderContext& ctx, const Affine& toWorld) {
  if (!texture_ && !colorRect_) return;
  if (contentSize_.width <= 0 || contentSize_.height <= 0) return;
  uint8_t alpha = getDisplayedOpacity();
  if (alpha == 0) return;
  Color3B c = getDisplayedColor();
  const float w = contentSize_.width, h = contentSize_.height;
  // Corners go row by row, not around the edge: a 20 x 10 sprite gives (0,0), (20,0), (0,10),
  // (20,10) before the transform. They come from the content size, while rect_ picks the texture
  // region, so differing sizes stretch the picture.
  Vec2 corners[4] = {toWorld.apply({0, 0}), toWorld.apply({w, 0}), toWorld.apply({0, h}), toWorld.apply({w, h})};
  ctx.drawQuad(texture_.get(), corners, rect_, flipX_, flipY_, Color4B(c, alpha), blend_, nearest_);
}

}  // namespace engine
