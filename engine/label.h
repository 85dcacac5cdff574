// A line or a few lines of text in a system font, drawn as a sprite.
//
// The text is rendered into a texture once and again only after the text or a
// style field changes, lazily: before the next draw or when the size is asked.
// Under a director, labels of the same text and style share one texture.
// The texture holds the text in its own colour; the node colour tints it as it
// tints any sprite.
#pragma once

#include <memory>
#include <string>

#include "engine/fonts.h"
#include "engine/sprite.h"

namespace engine {

class Label : public Sprite {
 public:
  Label();
  ~Label() override;

  // `dimensions` (design units), when not zero, is the size of the label's box:
  // the text sits at its top, placed across it by `hAlignment`. Text is not
  // wrapped; a box smaller than the text grows to fit it.
  static std::unique_ptr<Label> createWithSystemFont(const std::string& text, const std::string& font, float size,
                                                     const Size& dimensions = Size(),
                                                     TextHAlignment hAlignment = TextHAlignment::LEFT);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // Lines of the text: 0 when empty, else one more than its line breaks.
  int getStringNumLines() const;

  void setSystemFontName(const std::string& font);
  const std::string& getSystemFontName() const { return style_.fontName; }
  // Design units.
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return style_.fontSize; }
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return style_.color; }
  // Outline width in design units, drawn under the text.
  void enableOutline(const Color4B& color, int outlineSize = 1);
  void disableOutline();
  int getOutlineSize() const { return style_.outlineSize; }
  void setHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getHorizontalAlignment() const { return style_.alignment; }
  void setDimensions(const Size& dimensions);
  const Size& getDimensions() const { return dimensions_; }
  // Pixels per design unit of the texture; by default the director's design
  // scale when the text is rendered (1 without a director).
  void setPixelScale(float scale);
  float getPixelScale() const;

  // Renders through this service instead of the director's (not owned; null
  // goes back to the director's).
  void setFontService(FontService* fonts);

  // The size in design units, rendering first when something changed. These
  // hide Node's; a call through a Node pointer sees the size of the last render.
  const Size& getContentSize() const override;
  Rect getBoundingBox() const override;

  // Renders now if anything changed since the last render.
  void updateContent();

  void visit(RenderContext& ctx, const Affine& parentToWorld, bool parentDirty) override;
  void draw(RenderContext& ctx, const Affine& toWorld) override;

 private:
  void markDirty() { dirty_ = true; }
  FontService* fontService() const;
  Image boxed(Image text, float scale) const;

  std::string text_;
  TextStyle style_;
  // The rendered text (Sprite's texture_ points at it), shared with labels of the same text and style.
  std::shared_ptr<Texture2D> textTexture_;
  Size dimensions_;
  float pixelScale_ = 0;  // 0: the director's
  FontService* fonts_ = nullptr;
  bool dirty_ = true;
  float renderedScale_ = 0;
  uint64_t renderedGeneration_ = 0;  // of the font service, when last rendered
  bool reportedNoFonts_ = false;
};

}  // namespace engine
