/*
 * Checks the text label against the real TrueType font service: when it renders, which style it
 * passes on, how its size follows from the texture, where it is drawn, and how labels under a
 * director share pictures. A label renders lazily, so a test first asks for its size, calls
 * updateContent or runs a frame, and then reads the counters or the texture. A wrapper around the
 * font service counts the renders, and a wrapper around the offscreen renderer keeps the vertices
 * of the last frame. Some tests run without a director and others create one for their own scope,
 * which decides whether rendered textures are shared and where the default pixel scale comes from.
 */
#include "engine/label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/text_cache.h"
#include "engine/texture.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_services.h"
#include "engine/sdl/ttf_fonts.h"
#include "tests/support/headless.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::FontService;
using engine::Image;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextStyle;

// One service serves all the tests here, created on first use.
engine::TtfFontService& realFonts() {
  static engine::TtfFontService fonts;
  return fonts;
}

// Passes every render to the real service and counts them.
class CountingFonts : public FontService {
 public:
  // Called for real renders only: when a label finds its picture in the shared cache, the count
  // and the last text and style stay as they were.
  Image renderText(const std::string& utf8, const TextStyle& style) override {
    ++renders;
    lastText = utf8;
    lastStyle = style;
    return realFonts().renderText(utf8, style);
  }
  uint64_t generation() const override { return faces; }
  int renders = 0;
  std::string lastText;
  TextStyle lastStyle;
  uint64_t faces = 0;  // what generation() answers: a test raises it as if faces had come
};

// The pixel scale is set to 1 so that one design unit is one texture pixel. The label renders
// later through the address it is given here, so the fonts must outlive it; tests declare them
// first.
std::unique_ptr<Label> makeLabel(CountingFonts& fonts, const std::string& text = "Stage 1") {
  auto label = Label::createWithSystemFont(text, "Arial", 36);
  label->setFontService(&fonts);
  label->setPixelScale(1);
  return label;
}

// Three changes before the first measurement cost one render, and it uses the latest text.
TEST(LabelTest, NothingRendersUntilTheSizeOrADrawIsNeeded) {
  CountingFonts fonts;
  auto label = makeLabel(fonts);
  label->setTextColor({229, 221, 174, 255});
  label->enableOutline({0, 0, 0, 255}, 2);
  label->setString("Stage 2");
  EXPECT_EQ(fonts.renders, 0);
  EXPECT_GT(label->getContentSize().width, 0);
  EXPECT_EQ(fonts.renders, 1);
  EXPECT_EQ(fonts.lastText, "Stage 2");
}

// One step of a table: what to do to a label, and whether the next measurement must render again.
// The name is printed on failure.
struct Change {
  const char* what;
  std::function<void(Label&)> apply;
  bool rerenders;
};

TEST(LabelTest, RendersAgainOnlyWhenTheTextOrAStyleFieldChanges) {
  // The steps build on each other on a single label, so their order matters: "same colour" and
  // "same outline" repeat the step before them, and "outline off" needs the outline to be on. Node
  // colour, opacity and position are applied when drawing and leave the rendered text alone.
  const std::vector<Change> changes = {
      {"same text", [](Label& l) { l.setString("Stage 1"); }, false},
      {"new text", [](Label& l) { l.setString("Stage 12"); }, true},
      {"new colour", [](Label& l) { l.setTextColor({10, 20, 30, 255}); }, true},
      {"same colour", [](Label& l) { l.setTextColor({10, 20, 30, 255}); }, false},
      {"outline", [](Label& l) { l.enableOutline({0, 0, 0, 255}, 2); }, true},
      {"same outline", [](Label& l) { l.enableOutline({0, 0, 0, 255}, 2); }, false},
      {"outline off", [](Label& l) { l.disableOutline(); }, true},
      {"font size", [](Label& l) { l.setSystemFontSize(24); }, true},
      {"same font size", [](Label& l) { l.setSystemFontSize(24); }, false},
      {"font name", [](Label& l) { l.setSystemFontName("Liberation Serif"); }, true},
      {"alignment", [](Label& l) { l.setHorizontalAlignment(TextHAlignment::RIGHT); }, true},
      {"pixel scale", [](Label& l) { l.setPixelScale(2); }, true},
      {"dimensions", [](Label& l) { l.setDimensions(Size(400, 100)); }, true},
      {"node colour", [](Label& l) { l.setColor(Color3B(0, 0, 0)); }, false},
      {"opacity", [](Label& l) { l.setOpacity(100); }, false},
      {"position and scale", [](Label& l) { l.setPosition(5, 6), l.setScale(3); }, false},
  };
  CountingFonts fonts;
  auto label = makeLabel(fonts);
  label->getContentSize();
  for (const Change& change : changes) {
    const int before = fonts.renders;
    change.apply(*label);
    // Two measurements follow each change, so a label that rendered for both would count 2 and
    // fail.
    label->getContentSize();
    label->getBoundingBox();
    EXPECT_EQ(fonts.renders - before, change.rerenders ? 1 : 0) << change.what;
  }
}

TEST(LabelTest, RendersWithTheLabelsStyle) {
  CountingFonts fonts;
  auto label = Label::createWithSystemFont("a\nb", "Arial", 42, Size(), TextHAlignment::CENTER);
  label->setFontService(&fonts);
  // Size and scale reach the font service separately: it gets 42 and 1.5, not a multiplied 63, and
  // the outline width stays 2.
  label->setPixelScale(1.5f);
  label->setTextColor({1, 2, 3, 4});
  label->enableOutline({5, 6, 7, 8}, 2);
  label->getContentSize();
  EXPECT_EQ(fonts.lastStyle.fontName, "Arial");
  EXPECT_FLOAT_EQ(fonts.lastStyle.fontSize, 42);
  EXPECT_EQ(fonts.lastStyle.alignment, TextHAlignment::CENTER);
  EXPECT_EQ(fonts.lastStyle.color, Color4B(1, 2, 3, 4));
  EXPECT_EQ(fonts.lastStyle.outlineColor, Color4B(5, 6, 7, 8));
  EXPECT_EQ(fonts.lastStyle.outlineSize, 2);
  EXPECT_FLOAT_EQ(fonts.lastStyle.pixelScale, 1.5f);
}

TEST(LabelTest, ContentSizeIsTheTextureInDesignUnits) {
  CountingFonts fonts;
  auto sharp = makeLabel(fonts, "Jewels 300");
  sharp->setPixelScale(2);
  auto plain = makeLabel(fonts, "Jewels 300");
  const Size size = sharp->getContentSize();
  ASSERT_NE(sharp->getTexture(), nullptr);
  // The texture is in pixels and the content size in design units, so a 200-pixel texture at scale
  // 2 measures 100. The texture rectangle below stays in pixels.
  EXPECT_FLOAT_EQ(size.width, sharp->getTexture()->width() / 2.f);
  EXPECT_FLOAT_EQ(size.height, sharp->getTexture()->height() / 2.f);
  EXPECT_EQ(sharp->getTextureRect().size.width, sharp->getTexture()->width());
  // Twice the pixels, about the same size on screen.
  EXPECT_NEAR(size.width, plain->getContentSize().width, 2);
  EXPECT_NEAR(size.height, plain->getContentSize().height, 2);
}

TEST(LabelTest, BoundingBoxFollowsTheAnchorAfterATextChange) {
  CountingFonts fonts;
  auto label = makeLabel(fonts, "1");
  label->setPosition(100, 100);
  // Measuring here renders the short text, so the box after setString has to replace a size that
  // was already worked out. A box that kept the old size would be too narrow, and one that kept
  // the old corner would be off centre.
  const float narrow = label->getBoundingBox().size.width;
  label->setString("1000000");
  engine::Rect box = label->getBoundingBox();
  EXPECT_GT(box.size.width, narrow * 3);
  // The default anchor is the centre.
  EXPECT_NEAR(box.getMidX(), 100, 0.5f);
  EXPECT_NEAR(box.getMidY(), 100, 0.5f);
}

TEST(LabelTest, CountsLines) {
  // The count is the line breaks plus one, so a trailing break adds an empty line; empty text is
  // the exception with 0.
  const std::vector<std::pair<std::string, int>> cases = {{"", 0}, {"a", 1}, {"a\nb", 2}, {"a\n", 2}, {"%d\n%s\nx", 3}};
  for (const auto& [text, lines] : cases) {
    auto label = Label::createWithSystemFont(text, "Arial", 24);
    EXPECT_EQ(label->getStringNumLines(), lines) << text;
  }
}

TEST(LabelTest, EmptyTextHasNoSizeAndDrawsNothing) {
  CountingFonts fonts;
  auto label = makeLabel(fonts, "");
  EXPECT_EQ(label->getContentSize(), Size());
  // Going through a real text and back shows that the earlier size is dropped, not just absent at
  // the start.
  label->setString("x");
  EXPECT_GT(label->getContentSize().width, 0);
  label->setString("");
  EXPECT_EQ(label->getContentSize(), Size());
}

TEST(LabelTest, DimensionsMakeABoxWithTheTextPlacedByTheAlignment) {
  CountingFonts fonts;
  auto label = Label::createWithSystemFont("Hi", "Arial", 24, Size(300, 80), TextHAlignment::CENTER);
  label->setFontService(&fonts);
  label->setPixelScale(1);
  EXPECT_EQ(label->getContentSize(), Size(300, 80));
  const Image& pixels = label->getTexture()->image();
  ASSERT_EQ(pixels.width(), 300);
  // The start values are out of range on purpose: if no pixel is solid, right stays -1 and the
  // check below the loop fails. Alpha up to 128 is skipped so that soft glyph edges do not shift
  // the result.
  int left = pixels.width(), right = -1, bottom = -1;
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      if (pixels.pixel(x, y).a > 128) left = std::min(left, x), right = std::max(right, x), bottom = y;
  ASSERT_GE(right, 0);
  // Half of the 300-pixel box is 150; the tolerance allows for the uneven space around the glyphs.
  EXPECT_NEAR((left + right) / 2.f, 150, 6);
  EXPECT_LT(bottom, 40) << "text sits at the top of the box";
}

TEST(LabelTest, WithoutDirectorOrServiceItLogsAndStaysEmpty) {
  // A director left alive by another test would change the outcome, so its absence is checked
  // first.
  ASSERT_EQ(engine::Director::getInstance(), nullptr);
  auto capture = std::make_unique<LogCapture>();
  auto label = Label::createWithSystemFont("Hello", "Arial", 24);
  EXPECT_FLOAT_EQ(label->getPixelScale(), 1);
  EXPECT_EQ(label->getContentSize(), Size());
  label->setString("Hello again");
  label->getContentSize();
  // Both measurements fail, the second after a text change, yet one line is expected: the label
  // does not repeat the message. The lines are copied out because the capture is gone before the
  // checks.
  const std::vector<std::string> lines = capture->lines();
  capture.reset();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no font service"), std::string::npos);
}

TEST(LabelTest, DefaultPixelScaleFollowsTheDirectorsDesignScale) {
  Headless_Engine headless(0, 0);
  // With a design width of 720, a frame of 360 gives a pixel scale of 0.5 and one of 1440 gives 2.
  // The label sets no scale of its own, so resizing the frame alone must make it render again.
  headless.director().setFrameSize(360, 640);
  CountingFonts fonts;
  auto label = Label::createWithSystemFont("Tower", "Arial", 40);
  label->setFontService(&fonts);
  const Size half = label->getContentSize();
  EXPECT_FLOAT_EQ(fonts.lastStyle.pixelScale, 0.5f);
  EXPECT_FLOAT_EQ(half.width, label->getTexture()->width() / 0.5f);

  headless.director().setFrameSize(1440, 2560);
  const Size doubled = label->getContentSize();
  EXPECT_EQ(fonts.renders, 2);
  EXPECT_FLOAT_EQ(fonts.lastStyle.pixelScale, 2.f);
  // At scale 0.5 one pixel is two design units, so rounding to whole pixels can move the width by
  // a few units between the two renders.
  EXPECT_NEAR(doubled.width, half.width, 4);
}

// Drawn through the director, the text colour is tinted by the node colour.
TEST(LabelTest, DrawsItsTextTintedByTheNodeColour) {
  Headless_Engine headless(720, 1280);
  auto scene = engine::Scene::create();
  // The scene owns the label, and the director takes over the scene; the plain pointer stays good
  // as long as that scene lives.
  Label* label = scene->addChild(Label::createWithSystemFont("HHHH", "Arial", 64));
  label->setPosition(360, 640);
  label->setColor(Color3B(255, 0, 0));
  headless.director().runWithScene(std::move(scene));
  headless.step();
  Image shot = headless.render();
  ASSERT_FALSE(shot.empty());
  const Size size = label->getContentSize();
  // The node colour multiplies the text colour, so pure red leaves no green or blue even on the
  // soft glyph edges. The label sits in the middle of the frame, which keeps the scanned area the
  // same whichever way the y axis runs.
  int red = 0, other = 0;
  for (int y = 640 - static_cast<int>(size.height / 2); y < 640 + size.height / 2; ++y) {
    for (int x = 360 - static_cast<int>(size.width / 2); x < 360 + size.width / 2; ++x) {
      Color4B c = shot.pixel(x, y);
      if (c.r > 200 && c.g < 40 && c.b < 40) ++red;
      if (c.g > 100 || c.b > 100) ++other;
    }
  }
  EXPECT_GT(red, 500);
  EXPECT_EQ(other, 0);
  // Nothing outside the label's box.
  EXPECT_EQ(shot.pixel(100, 100).r, 0);
}

// Passes draws on to an offscreen renderer and keeps each textured one's vertices.
class RecordingRenderer : public engine::Renderer {
 public:
  RecordingRenderer(int w, int h) : inner_(engine::createOffscreenRenderer(w, h)) {}
  int pixelWidth() const override { return inner_->pixelWidth(); }
  int pixelHeight() const override { return inner_->pixelHeight(); }
  std::shared_ptr<engine::Texture> createTexture(const Image& image) override { return inner_->createTexture(image); }
  // Clearing here means that draws holds the current frame alone.
  void beginFrame(Color4B clear) override {
    draws.clear();
    inner_->beginFrame(clear);
  }
  void drawTriangles(engine::Texture* texture, const engine::Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount, engine::BlendFunc blend, bool nearest) override {
    // The vertices are copied because the caller's array need not outlive the call. Draws without
    // a texture are passed on but not kept.
    if (texture) draws.push_back({texture, std::vector<engine::Vertex>(vertices, vertices + vertexCount)});
    inner_->drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend, nearest);
  }
  void setClip(const engine::IntRect* rect) override { inner_->setClip(rect); }
  void endFrame() override { inner_->endFrame(); }
  bool readPixels(Image& out) override { return inner_->readPixels(out); }
  struct Draw {
    engine::Texture* texture;
    std::vector<engine::Vertex> vertices;
  };
  std::vector<Draw> draws;

 private:
  std::unique_ptr<engine::Renderer> inner_;
};

// A box wider than its text is clear around it in the colour the text's edge has, so that filtering mixes in
// no other colour.
TEST(LabelTest, ABoxAroundTheTextIsClearInTheTextsEdgeColour) {
  CountingFonts fonts;
  auto label = makeLabel(fonts, "Stage");
  label->setTextColor({229, 221, 174, 255});
  // With an outline the text's edge has the outline's colour, not the fill's, so the corners must
  // be (30, 20, 90) at alpha 0. Clear black there would darken the rim once filtering blends
  // neighbouring pixels.
  label->enableOutline({30, 20, 90, 255}, 2);
  label->setDimensions(Size(400, 120));
  label->getContentSize();
  const Image& image = label->getTexture()->image();
  ASSERT_GE(image.width(), 400);
  for (const Color4B c : {image.pixel(0, 0), image.pixel(image.width() - 1, image.height() - 1)})
    EXPECT_EQ(c, Color4B(30, 20, 90, 0));
}

// Text rendered for the window's pixel size shows at exactly that size on whole pixels, wherever the label sits
// and whatever size its box has in design units; linear filtering then leaves every stroke as rendered. A label
// scaled up or turned is drawn as placed.
TEST(LabelTest, TextAtItsOwnPixelSizeIsDrawnOnWholePixels) {
  // A label to place and whether its quad must land on whole pixels at the texture's own size.
  struct Case {
    const char* name;
    float x, y;
    float boxWidth;  // design units, 0 for none
    float scale;
    bool snapped;
  };
  // The 540 x 960 frame shows the 720 x 1280 design at 0.75, so x = 100.3 falls on pixel 75.225
  // and a box of 301 units is 225.75 pixels wide. Neither is whole, so the first two cases pass
  // only if the label is snapped.
  const Case cases[] = {{"fraction of a pixel off", 100.3f, 200.7f, 0, 1, true},
                        {"box a little wider than the text", 133.1f, 517.45f, 301.f, 1, true},
                        {"scaled to twice its size", 100.3f, 200.7f, 0, 2, false}};
  for (const Case& c : cases) {
    engine::DirectorServices services;
    engine::installSdlServices(services);
    auto recording = std::make_unique<RecordingRenderer>(540, 960);
    // Taken before the renderer is moved into the services and on into the director; moving the
    // owner leaves the object where it is.
    RecordingRenderer* r = recording.get();
    services.renderer = std::move(recording);
    engine::Director director(std::move(services));
    director.setFrameSize(540, 960);
    director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::SHOW_ALL);
    auto scene = engine::Scene::create();
    Label* label = scene->addChild(Label::createWithSystemFont("Espa\xc3\xb1ol", "Arial", 30));
    if (c.boxWidth > 0) label->setDimensions(Size(c.boxWidth, 0));
    label->setPosition(c.x, c.y);
    label->setScale(c.scale);
    director.runWithScene(std::move(scene));
    director.mainLoop(1.0f / 60, true);
    // The renderer's own texture for this label, used to pick its draw out of the others in the
    // frame.
    engine::Texture* text = label->getTexture()->backend(*r);
    const RecordingRenderer::Draw* drawn = nullptr;
    for (const auto& d : r->draws)
      if (d.texture == text) drawn = &d;
    ASSERT_NE(drawn, nullptr) << c.name;
    ASSERT_EQ(drawn->vertices.size(), 4u) << c.name;
    // Starts inside out, so the first vertex sets all four bounds.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    bool whole = true;
    for (const engine::Vertex& v : drawn->vertices) {
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
      minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
      whole = whole && v.x == std::round(v.x) && v.y == std::round(v.y);
    }
    // Exact comparison is meant: a snapped quad has whole coordinates, which floats hold exactly
    // at this size. The label at twice its size fails here, as its case expects.
    const bool ownSize = maxX - minX == text->width() && maxY - minY == text->height();
    EXPECT_EQ(whole && ownSize, c.snapped) << c.name << ": " << minX << "," << minY << " " << maxX - minX << " x "
                                           << maxY - minY << " for a " << text->width() << " x " << text->height()
                                           << " texture";
    // Where the label was placed, to within a pixel.
    const engine::Vec2 placed = director.designToPixels().apply(label->getParent()->convertToWorldSpace(
        engine::Vec2(label->getPositionX() - label->getContentSize().width * c.scale / 2,
                     label->getPositionY() + label->getContentSize().height * c.scale / 2)));
    // Pixel y runs down while design y runs up, so minY is compared with the label's top edge, its
    // position plus half the height. Snapping may move an edge by less than a pixel.
    EXPECT_NEAR(minX, placed.x, 1) << c.name;
    EXPECT_NEAR(minY, placed.y, 1) << c.name;
  }
}

}  // namespace

namespace {

// Under a director, labels of one text and style share what was rendered.
class LabelSharingTest : public ::testing::Test {
 protected:
  // Labels from here are alike except for text and service, so two with the same text qualify for
  // sharing. The service is a parameter so that a test can bring in a second one.
  std::unique_ptr<Label> make(const std::string& text, CountingFonts& fonts) {
    auto label = Label::createWithSystemFont(text, "Arial", 30);
    label->setFontService(&fonts);
    label->setPixelScale(1);
    label->enableOutline({0, 0, 0, 255}, 1);
    return label;
  }
  Headless_Engine headless_{0, 0};
  CountingFonts fonts_;
};

TEST_F(LabelSharingTest, TheSameTextAndStyleIsRenderedOnceAndLooksTheSame) {
  auto first = make("Stage 7", fonts_);
  auto second = make("Stage 7", fonts_);
  // Brings the texture up to date without running a frame.
  first->updateContent();
  second->updateContent();
  EXPECT_EQ(fonts_.renders, 1);
  EXPECT_EQ(first->getTexture(), second->getTexture());
  EXPECT_EQ(first->getContentSize(), second->getContentSize());

  // Rendered alone, the text gives the very same picture.
  Image alone = realFonts().renderText("Stage 7", fonts_.lastStyle);
  const Image& shared = second->getTexture()->image();
  ASSERT_EQ(alone.width(), shared.width());
  ASSERT_EQ(alone.height(), shared.height());
  // Four bytes a pixel; the cast comes first so that the whole product is worked out as size_t.
  EXPECT_EQ(std::memcmp(alone.data(), shared.data(), static_cast<size_t>(alone.width()) * alone.height() * 4), 0);
}

TEST_F(LabelSharingTest, AnyDifferenceInTextStyleBoxOrServiceRendersAgain) {
  // Unlike the earlier table, each step here starts from a new label equal to the reference, so
  // exactly one thing differs and the order does not matter.
  const std::vector<Change> changes = {
      {"text", [](Label& l) { l.setString("Stage 8"); }, true},
      {"colour", [](Label& l) { l.setTextColor({1, 2, 3, 255}); }, true},
      {"outline colour", [](Label& l) { l.enableOutline({255, 0, 0, 255}, 1); }, true},
      {"outline width", [](Label& l) { l.enableOutline({0, 0, 0, 255}, 2); }, true},
      {"no outline", [](Label& l) { l.disableOutline(); }, true},
      {"size", [](Label& l) { l.setSystemFontSize(31); }, true},
      {"font", [](Label& l) { l.setSystemFontName("Liberation Serif"); }, true},
      {"box", [](Label& l) { l.setDimensions(Size(300, 60)); }, true},
      {"scale", [](Label& l) { l.setPixelScale(2); }, true},
  };
  auto reference = make("Stage 7", fonts_);
  reference->updateContent();
  // The reference label stays unchanged and in use through the loop, so this address keeps
  // standing for its picture.
  const engine::Texture2D* kept = reference->getTexture();
  for (const Change& change : changes) {
    auto label = make("Stage 7", fonts_);
    change.apply(*label);
    const int before = fonts_.renders;
    label->updateContent();
    EXPECT_EQ(fonts_.renders - before, 1) << change.what;
    EXPECT_NE(label->getTexture(), kept) << change.what;
  }
  // The text and style match the reference exactly; the service alone has to keep the pictures
  // apart.
  CountingFonts other;
  auto elsewhere = make("Stage 7", other);
  elsewhere->updateContent();
  EXPECT_EQ(other.renders, 1) << "another font service";
  EXPECT_EQ(reference->getTexture(), kept);
}

TEST_F(LabelSharingTest, FacesThatCameSinceMakeEveryLabelRenderAgainOnItsNextDraw) {
  auto first = make("한국어", fonts_);
  auto second = make("Stage 7", fonts_);
  first->updateContent();
  second->updateContent();
  const engine::Texture2D* before = first->getTexture();
  ASSERT_EQ(fonts_.renders, 2);
  first->updateContent();
  EXPECT_EQ(fonts_.renders, 2);  // nothing changed: nothing rendered

  // Neither text nor style changes, so the raised generation is the sole reason to render. Each of
  // the two labels does so once, which takes the count from 2 to 4.
  fonts_.faces = 1;  // a face fetched for a language came
  first->updateContent();
  second->updateContent();
  EXPECT_EQ(fonts_.renders, 4);
  EXPECT_NE(first->getTexture(), before);  // not the old picture from the shared cache
  // A new label of the same text finds the new picture.
  auto third = make("한국어", fonts_);
  third->updateContent();
  EXPECT_EQ(fonts_.renders, 4);
  EXPECT_EQ(third->getTexture(), first->getTexture());
}

TEST_F(LabelSharingTest, ChangingOneLabelLeavesTheOthersPicture) {
  auto first = make("Stage 7", fonts_);
  auto second = make("Stage 7", fonts_);
  first->updateContent();
  second->updateContent();
  // A copy, not a reference, so that a change made to the shared picture in place would show in
  // the comparison.
  const Image before = first->getTexture()->image();
  second->setString("Stage 70");
  second->updateContent();
  EXPECT_NE(first->getTexture(), second->getTexture());
  const Image& after = first->getTexture()->image();
  ASSERT_EQ(after.width(), before.width());
  EXPECT_EQ(std::memcmp(after.data(), before.data(), static_cast<size_t>(after.width()) * after.height() * 4), 0);
  // Back to the first text: found again, not rendered.
  const int renders = fonts_.renders;
  // The first label still shows this text, so its picture is there to be found.
  second->setString("Stage 7");
  second->updateContent();
  EXPECT_EQ(fonts_.renders, renders);
  EXPECT_EQ(first->getTexture(), second->getTexture());
}

TEST(TextCacheTest, LetsGoOfTheOldestUnusedTexturesPastItsBudgetAndKeepsThoseInUse) {
  engine::TextCache cache;
  std::vector<std::shared_ptr<engine::Texture2D>> held;
  // 256 x 256 each: sixteen unused ones fill the budget.
  const int count = 200;
  for (int i = 0; i < count; ++i) {
    engine::TextKey key;
    key.text = std::to_string(i);
    auto texture = std::make_shared<engine::Texture2D>(Image(256, 256));
    // Textures 0, 50, 100 and 150 get a second owner here. The others belong to the cache alone
    // once the round ends, which makes them free to drop.
    if (i % 50 == 0) held.push_back(texture);
    cache.add(key, texture);
  }
  // 196 textures are unused and sixteen fill the budget, so many must have gone. The exact number
  // is left open.
  EXPECT_LT(cache.size(), static_cast<size_t>(count));
  // Texture 0 is the oldest of all, so finding it shows that being in use outweighs age.
  for (int i = 0; i < count; i += 50) {
    engine::TextKey key;
    key.text = std::to_string(i);
    EXPECT_NE(cache.find(key), nullptr) << "held texture " << i;
  }
  // Number 199 is not among the held ones, so it is here because it was added last.
  engine::TextKey newest;
  newest.text = std::to_string(count - 1);
  EXPECT_NE(cache.find(newest), nullptr) << "the newest stays";
}

}  // namespace
