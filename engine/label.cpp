#include "engine/label.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/render_context.h"
#include "engine/texture.h"

namespace engine {

Label::Label() = default;

Label::~Label() = default;

std::unique_ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                                   const Size& dimensions, TextHAlignment hAlignment) {
  // Fields are set directly, without markDirty, because a new label starts dirty.
  auto label = std::make_unique<Label>();
  label->text_ = text;
  label->style_.fontName = font;
  label->style_.fontSize = size;
  label->style_.alignment = hAlignment;
  label->dimensions_ = dimensions;
  return label;
}

void Label::setString(const std::string& text) {
  // An equal value returns early, as in the other setters, so setting the same text every frame
  // does not render it again.
  if (text == text_) return;
  text_ = text;
  markDirty();
}

int Label::getStringNumLines() const {
  if (text_.empty()) return 0;
  // A trailing break counts as well: "a\nb\n" gives 3.
  return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
}

void Label::setSystemFontName(const std::string& font) {
  if (font == style_.fontName) return;
  style_.fontName = font;
  markDirty();
}

void Label::setSystemFontSize(float size) {
  if (size == style_.fontSize) return;
  style_.fontSize = size;
  markDirty();
}

void Label::setTextColor(const Color4B& color) {
  if (color == style_.color) return;
  style_.color = color;
  markDirty();
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
  if (color == style_.outlineColor && outlineSize == style_.outlineSize) return;
  style_.outlineColor = color;
  style_.outlineSize = outlineSize;
  markDirty();
}

void Label::disableOutline() {
  if (style_.outlineSize == 0) return;
  // The outline colour is kept; a size of 0 alone turns the outline off.
  style_.outlineSize = 0;
  markDirty();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
  if (alignment == style_.alignment) return;
  style_.alignment = alignment;
  markDirty();
}

void Label::setDimensions(const Size& dimensions) {
  if (dimensions == dimensions_) return;
  dimensions_ = dimensions;
  markDirty();
}

void Label::setPixelScale(float scale) {
  if (scale == pixelScale_) return;
  pixelScale_ = scale;
  markDirty();
}

// The result must be above zero, because updateContent divides by it. A director's scale that is
// zero, negative or not finite therefore becomes 1.
float Label::getPixelScale() const {
  if (pixelScale_ > 0) return pixelScale_;
  Director* director = Director::getInstance();
  float scale = director ? director->getDesignScale() : 1.f;
  return scale > 0 && std::isfinite(scale) ? scale : 1.f;
}

void Label::setFontService(FontService* fonts) {
  if (fonts == fonts_) return;
  fonts_ = fonts;
  markDirty();
}

FontService* Label::fontService() const {
  if (fonts_) return fonts_;
  Director* director = Director::getInstance();
  return director ? &director->getFonts() : nullptr;
}

const Size& Label::getContentSize() const {
  // Asking for the size is what makes a changed label render; the object is never const underneath.
  const_cast<Label*>(this)->updateContent();
  return contentSize_;
}

Rect Label::getBoundingBox() const {
  const_cast<Label*>(this)->updateContent();
  return Node::getBoundingBox();
}

// Places the rendered text at the top of the box, across it by the alignment.
Image Label::boxed(Image text, float scale) const {
  const int boxW = static_cast<int>(std::ceil(dimensions_.width * scale));
  const int boxH = static_cast<int>(std::ceil(dimensions_.height * scale));
  if (boxW <= text.width() && boxH <= text.height()) return text;
  // Clear, in the colour the text's own clear pixels hold (that of its edge, for linear filtering).
  Color4B clear(style_.color.r, style_.color.g, style_.color.b, 0);
  const uint8_t* p = text.data();
  for (size_t i = 0, n = static_cast<size_t>(text.width()) * text.height(); i < n; ++i, p += 4)
    if (p[3] == 0) {
      clear = Color4B(p[0], p[1], p[2], 0);
      break;
    }
  Image box(std::max(boxW, text.width()), std::max(boxH, text.height()), clear);
  int x = 0;
  if (style_.alignment == TextHAlignment::CENTER) x = (box.width() - text.width()) / 2;
  if (style_.alignment == TextHAlignment::RIGHT) x = box.width() - text.width();
  for (int row = 0; row < text.height(); ++row)
    std::copy_n(text.data() + static_cast<size_t>(row) * text.width() * 4, static_cast<size_t>(text.width()) * 4,
                box.data() + (static_cast<size_t>(row) * box.width() + x) * 4);
  return box;
}

void Label::updateContent() {
  const float scale = getPixelScale();
  FontService* service = fontService();
  const uint64_t generation = service ? service->generation() : 0;
  // A director whose design scale changed needs sharper (or smaller) pixels; faces that
  // came since (fetched for a language) may draw what was drawn without them.
  if (!dirty_ && scale == renderedScale_ && generation == renderedGeneration_) return;
  dirty_ = false;
  renderedScale_ = scale;
  renderedGeneration_ = generation;

  TextStyle style = style_;
  style.pixelScale = scale;
  FontService* fonts = text_.empty() ? nullptr : service;
  Director* director = Director::getInstance();
  TextCache* cache = fonts && director ? &director->getTextCache() : nullptr;
  TextKey key;
  std::shared_ptr<Texture2D> texture;
  if (cache) {
    key = TextKey{fonts->serial(), generation, text_, style, dimensions_};
    texture = cache->find(key);
  }
  if (!texture) {
    Image image;
    if (fonts) {
      image = fonts->renderText(text_, style);
    } else if (!text_.empty() && !reportedNoFonts_) {
      reportedNoFonts_ = true;
      log("===>> Label: no font service (no director), text not drawn");
    }
    texture = std::make_shared<Texture2D>(boxed(std::move(image), scale));
    if (cache) cache->add(key, texture);
  }
  textTexture_ = std::move(texture);
  const int width = textTexture_->width(), height = textTexture_->height();
  const Rect pixels(0, 0, static_cast<float>(width), static_cast<float>(height));
  Size design(width / scale, height / scale);
  // The box keeps its exact design size when the text fits in it.
  if (dimensions_.width > 0 && std::ceil(dimensions_.width * scale) >= width) design.width = dimensions_.width;
  if (dimensions_.height > 0 && std::ceil(dimensions_.height * scale) >= height) design.height = dimensions_.height;

  Sprite::setTexture(textTexture_, pixels);
  Node::setContentSize(design);
}

void Label::visit(RenderContext& ctx, const Affine& parentToWorld, bool parentDirty) {
  // Before the transform is built: the anchor point depends on the new size.
  updateContent();
  Sprite::visit(ctx, parentToWorld, parentDirty);
}

// Text is rendered at the pixel size it shows at: drawn upright at (about) that size, it goes on whole pixels at
// exactly its own size, so that no filtering blurs it. A label a fraction of a pixel off would have each thin
// stroke smeared over two rows or columns at half strength, and one a little smaller or larger resampled.
void Label::draw(RenderContext& ctx, const Affine& toWorld) {
  updateContent();
  if (!texture_ || contentSize_.width <= 0 || contentSize_.height <= 0) return;
  const uint8_t alpha = getDisplayedOpacity();
  if (alpha == 0) return;
  const float w = contentSize_.width, h = contentSize_.height;
  const Affine toPixels = ctx.worldToPixels() * toWorld;
  Vec2 corners[4] = {toPixels.apply({0, 0}), toPixels.apply({w, 0}), toPixels.apply({0, h}), toPixels.apply({w, h})};
  // Corners: bottom-left, bottom-right, top-left, top-right; pixel rows run down.
  const float pixelW = corners[1].x - corners[0].x, pixelH = corners[0].y - corners[2].y;
  const bool upright = std::fabs(corners[0].y - corners[1].y) < 1e-3f && std::fabs(corners[0].x - corners[2].x) < 1e-3f;
  const float texW = rect_.size.width, texH = rect_.size.height;
  if (upright && std::fabs(pixelW - texW) < 1 && std::fabs(pixelH - texH) < 1) {
    const float left = std::round(corners[2].x), top = std::round(corners[2].y);
    corners[0] = Vec2(left, top + texH);
    corners[1] = Vec2(left + texW, top + texH);
    corners[2] = Vec2(left, top);
    corners[3] = Vec2(left + texW, top);
  }
  ctx.drawQuadInPixels(texture_.get(), corners, rect_, flipX_, flipY_, Color4B(getDisplayedColor(), alpha), blend_,
                       nearest_);
}

}  // namespace engine
