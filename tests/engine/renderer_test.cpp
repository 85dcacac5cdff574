/*
 * Draws small scenes with the offscreen renderer and checks the pixels read back against colours
 * worked out by hand, against the same scene drawn another way, or against SDL's software
 * renderer. A scene starts with beginFrame, which clears the frame and lifts any clip, then sets a
 * clip if it needs one and draws; the frame is ended before its pixels are read. Positions are
 * target pixels from the top left, and a rectangle includes its left and top edges but not its
 * right and bottom ones. Exact comparison is used where two drawing paths must agree, and a small
 * tolerance where blending rounds.
 */
#include "engine/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drawing_test_helpers.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/texture.h"

namespace {

using drawing_test::colourNear;
using drawing_test::LogCapture;
using engine::BlendFactor;
using engine::BlendFunc;
using engine::Color4B;
using engine::Image;
using engine::IntRect;
using engine::Renderer;
using engine::Texture;
using engine::Vertex;

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
// As a vertex colour, white leaves a texture's own colours unchanged.
constexpr Color4B kWhite{255, 255, 255, 255};

// Holds two corners, not a corner and a size as IntRect does. It serves for target pixels and also
// for texture coordinates from 0 to 1, where swapped corners mirror the picture.
struct Box {
  float x0, y0, x1, y1;
};

// Two triangles covering `at` in target pixels, showing `uv` of the texture.
void drawQuad(Renderer& r, Texture* texture, Box at, Color4B color,
              BlendFunc blend = BlendFunc::alphaNonPremultiplied(), bool nearest = true, Box uv = {0, 0, 1, 1}) {
  const Vertex v[4] = {{at.x0, at.y0, color, uv.x0, uv.y0},
                       {at.x1, at.y0, color, uv.x1, uv.y0},
                       {at.x0, at.y1, color, uv.x0, uv.y1},
                       {at.x1, at.y1, color, uv.x1, uv.y1}};
  // The triangles share the diagonal from bottom left (2) to top right (1).
  const int indices[6] = {0, 1, 2, 2, 1, 3};
  r.drawTriangles(texture, v, 4, indices, 6, blend, nearest);
}

// Ends the frame before reading it, so a caller must not draw again without a new beginFrame. The
// read is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
Image frameOf(Renderer& r) {
  r.endFrame();
  Image out;
  EXPECT_TRUE(r.readPixels(out));
  return out;
}

// Red, green on the top row; blue, white below.
Image fourColours() {
  Image image(2, 2);
  image.setPixel(0, 0, kRed);
  image.setPixel(1, 0, kGreen);
  image.setPixel(0, 1, kBlue);
  image.setPixel(1, 1, kWhite);
  return image;
}

class RendererTest : public ::testing::Test {
 protected:
  // Built anew for each test. The sides differ, so a mix-up of width and height would show.
  std::unique_ptr<Renderer> renderer_ = engine::createOffscreenRenderer(32, 24);
};

TEST_F(RendererTest, WorksWithoutADisplayAndClearsTheWholeFrame) {
  // The fixture has already made the renderer, so 0 shows that this did not start SDL's video
  // part. Another test in the same process that left video running would make this line fail.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  ASSERT_NE(renderer_, nullptr);
  EXPECT_EQ(renderer_->pixelWidth(), 32);
  EXPECT_EQ(renderer_->pixelHeight(), 24);
  renderer_->beginFrame({10, 20, 30, 255});
  Image frame = frameOf(*renderer_);
  ASSERT_EQ(frame.width(), 32);
  ASSERT_EQ(frame.height(), 24);
  for (int y = 0; y < 24; ++y) {
    // ASSERT stops at the first wrong pixel; a wrong clear would otherwise report up to 768 of
    // them.
    for (int x = 0; x < 32; ++x) ASSERT_TRUE(colourNear(frame.pixel(x, y), {10, 20, 30, 255})) << x << "," << y;
  }
}

struct PixelCase {
  int x, y;
  Color4B expected;
};

// A failure is reported at the line inside this helper, not at the caller's, so the message names
// the pixel. All the cases are checked even after one fails.
void expectPixels(const Image& frame, std::initializer_list<PixelCase> cases, int tolerance = 0) {
  for (const PixelCase& c : cases) {
    EXPECT_TRUE(colourNear(frame.pixel(c.x, c.y), c.expected, tolerance)) << "at " << c.x << "," << c.y;
  }
}

TEST_F(RendererTest, AColouredTrianglePairCoversItsRectangleOnly) {
  renderer_->beginFrame(kBlack);
  drawQuad(*renderer_, nullptr, {8, 4, 24, 20}, kRed);
  // The box runs from 8 to 24 across and from 4 to 20 down, so columns 8 and 23 are red while 7
  // and 24 are not; likewise row 3 is above it and row 20 below.
  expectPixels(frameOf(*renderer_), {{8, 4, kRed},
                                     {23, 19, kRed},
                                     {16, 12, kRed},
                                     {7, 12, kBlack},
                                     {24, 12, kBlack},
                                     {16, 3, kBlack},
                                     {16, 20, kBlack}});
}

TEST_F(RendererTest, ASingleTriangleFillsOnlyItsSideOfTheDiagonal) {
  renderer_->beginFrame(kBlack);
  // The slanted side is the line x + y = 24: (18, 2) adds up to 20 and is filled, (20, 20) to 40
  // and is not.
  const Vertex v[3] = {{0, 0, kGreen, 0, 0}, {24, 0, kGreen, 0, 0}, {0, 24, kGreen, 0, 0}};
  // Without indices the vertices are taken in their order, three to a triangle.
  renderer_->drawTriangles(nullptr, v, 3, nullptr, 0, BlendFunc::alphaNonPremultiplied(), false);
  expectPixels(frameOf(*renderer_),
               {{2, 2, kGreen}, {18, 2, kGreen}, {2, 18, kGreen}, {20, 20, kBlack}, {30, 2, kBlack}});
}

TEST_F(RendererTest, ATexturedQuadShowsTheTextureRowsFromTheTop) {
  auto texture = renderer_->createTexture(fourColours());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 2);
  renderer_->beginFrame(kBlack);
  drawQuad(*renderer_, texture.get(), {0, 0, 16, 16}, kWhite);
  // Two texels over 16 pixels make 8 pixels each, so (12, 3) falls in the right column of the top
  // row, which is green.
  expectPixels(frameOf(*renderer_),
               {{3, 3, kRed}, {12, 3, kGreen}, {3, 12, kBlue}, {12, 12, kWhite}, {20, 3, kBlack}, {3, 20, kBlack}});
}

TEST_F(RendererTest, TextureCoordinatesPickPartOfTheTexture) {
  auto texture = renderer_->createTexture(fourColours());
  renderer_->beginFrame(kBlack);
  // From 0.5 to 1 across and 0 to 0.5 down is the top right texel alone, so the whole box is
  // green.
  drawQuad(*renderer_, texture.get(), {0, 0, 8, 8}, kWhite, BlendFunc::alphaNonPremultiplied(), true,
           {0.5f, 0, 1, 0.5f});
  // Swapped coordinates mirror the picture.
  drawQuad(*renderer_, texture.get(), {16, 0, 32, 16}, kWhite, BlendFunc::alphaNonPremultiplied(), true, {1, 1, 0, 0});
  // In the mirrored quad, pixel (19, 3) lies 3.5 of 16 pixels in from the left and top. Both
  // coordinates are 1 - 3.5 / 16, about 0.78, which is the bottom right texel: white.
  expectPixels(frameOf(*renderer_),
               {{1, 1, kGreen}, {6, 6, kGreen}, {19, 3, kWhite}, {28, 3, kBlue}, {19, 12, kGreen}, {28, 12, kRed}});
}

// Corners 0..3 are top left, top right, bottom left, bottom right.
TEST_F(RendererTest, AQuadLooksTheSameWhicheverWayItIsCutIntoTriangles) {
  // The first pair meets along corners 1 and 2, the other three along 0 and 3, and the second pair
  // winds the opposite way to the rest. Neither the diagonal nor the winding may change a pixel.
  const int cuts[][6] = {{0, 1, 2, 2, 1, 3}, {2, 3, 0, 0, 3, 1}, {0, 1, 3, 0, 3, 2}, {3, 2, 0, 1, 3, 0}};
  auto texture = renderer_->createTexture(fourColours());
  const Vertex v[4] = {{0, 0, kWhite, 0, 0}, {16, 0, kWhite, 1, 0}, {0, 16, kWhite, 0, 1}, {16, 16, kWhite, 1, 1}};
  for (const auto& cut : cuts) {
    renderer_->beginFrame(kBlack);
    renderer_->drawTriangles(texture.get(), v, 4, cut, 6, BlendFunc::alphaNonPremultiplied(), true);
    Image frame = frameOf(*renderer_);
    const std::string name = "cut " + std::to_string(cut[0]) + std::to_string(cut[1]) + std::to_string(cut[2]) + " " +
                             std::to_string(cut[3]) + std::to_string(cut[4]) + std::to_string(cut[5]);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        Color4B expected = y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
        ASSERT_TRUE(colourNear(frame.pixel(x, y), expected)) << name << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(RendererTest, LaterTrianglesOfOneDrawLieAboveEarlierOnes) {
  const Vertex v[] = {{0, 0, kRed, 0, 0},   {32, 0, kRed, 0, 0},   {0, 24, kRed, 0, 0},   {32, 24, kRed, 0, 0},
                      {0, 0, kGreen, 0, 0}, {20, 0, kGreen, 0, 0}, {0, 20, kGreen, 0, 0}, {4, 4, kBlue, 0, 0},
                      {8, 4, kBlue, 0, 0},  {4, 8, kBlue, 0, 0},   {8, 8, kBlue, 0, 0}};
  // The first six indices lay red over the whole frame, the next three a green triangle with sides
  // of 20, and the last six a blue square from 4 to 8.
  const int indices[] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 7, 8, 9, 9, 8, 10};
  renderer_->beginFrame(kBlack);
  renderer_->drawTriangles(nullptr, v, 11, indices, 15, BlendFunc::alphaNonPremultiplied(), false);
  // (5, 5) lies under all three shapes and shows the last, blue. (2, 12) is inside the green
  // triangle, as 2 + 12 is below 20, and (28, 20) is reached by red alone.
  expectPixels(frameOf(*renderer_), {{5, 5, kBlue}, {2, 12, kGreen}, {12, 2, kGreen}, {28, 20, kRed}});
}

TEST_F(RendererTest, QuadsMeetingAtAFractionalEdgeNeitherOverlapNorLeaveAGap) {
  const Color4B half{255, 255, 255, 128};
  renderer_->beginFrame(kBlack);
  // The shared edge at 10.5 runs through the centre of pixel column 10, where a rounding
  // difference between the two quads would draw the column twice or not at all.
  drawQuad(*renderer_, nullptr, {0, 0, 10.5f, 24}, half);
  drawQuad(*renderer_, nullptr, {10.5f, 0, 32, 24}, half);
  Image frame = frameOf(*renderer_);
  // White at alpha 128 over black gives 128. A column drawn twice would be about 192 and one left
  // out 0, both far outside the tolerance of 2.
  for (int x = 0; x < 32; ++x) EXPECT_TRUE(colourNear(frame.pixel(x, 12), {128, 128, 128, 255}, 2)) << "x " << x;
}

TEST_F(RendererTest, ColoursBlendAcrossAQuadWhoseCornersDiffer) {
  const Vertex v[4] = {{0, 0, kRed, 0, 0}, {32, 0, kBlue, 0, 0}, {0, 24, kRed, 0, 0}, {32, 24, kBlue, 0, 0}};
  const int indices[6] = {0, 1, 2, 2, 1, 3};
  renderer_->beginFrame(kBlack);
  renderer_->drawTriangles(nullptr, v, 4, indices, 6, BlendFunc::disable(), false);
  Image frame = frameOf(*renderer_);
  // The centre of pixel 1 is 1.5 of 32 pixels along, so red has already lost about 12 of its 255;
  // pixel 30 is as far from the blue end. That is why the tolerance is 16.
  EXPECT_TRUE(colourNear(frame.pixel(1, 12), kRed, 16));
  EXPECT_TRUE(colourNear(frame.pixel(16, 12), {128, 0, 128, 255}, 16));
  EXPECT_TRUE(colourNear(frame.pixel(30, 12), kBlue, 16));
}

TEST_F(RendererTest, ATurnedTexturedQuadIsDrawnWhereItLies) {
  auto texture = renderer_->createTexture(Image(4, 4, kGreen));
  // A diamond around (16, 12): its corners are not upright.
  const Vertex v[4] = {{16, 2, kWhite, 0, 0}, {26, 12, kWhite, 1, 0}, {6, 12, kWhite, 0, 1}, {16, 22, kWhite, 1, 1}};
  const int indices[6] = {0, 1, 2, 2, 1, 3};
  renderer_->beginFrame(kBlack);
  renderer_->drawTriangles(texture.get(), v, 4, indices, 6, BlendFunc::alphaNonPremultiplied(), true);
  // The diamond holds the points whose distances from 16 across and 12 down add up to less than
  // 10: (16, 4) and (8, 12) give 8, (2, 2) gives 24 and (28, 20) gives 20.
  expectPixels(frameOf(*renderer_),
               {{16, 12, kGreen}, {16, 4, kGreen}, {8, 12, kGreen}, {2, 2, kBlack}, {28, 20, kBlack}});
}

TEST_F(RendererTest, VertexColoursTintTheTexture) {
  auto texture = renderer_->createTexture(Image(4, 4, kWhite));
  renderer_->beginFrame(kBlack);
  drawQuad(*renderer_, texture.get(), {0, 0, 32, 24}, {255, 128, 0, 255});
  // White times the vertex colour is the vertex colour itself; the tolerance of 1 allows for
  // rounding in the multiplication.
  expectPixels(frameOf(*renderer_), {{5, 5, {255, 128, 0, 255}}, {30, 20, {255, 128, 0, 255}}}, 1);
}

// A 2 x 2 black and white checker drawn 32 pixels wide: the middle row crosses one edge.
Image scaledChecker(Renderer& r, bool nearest) {
  Image checker(2, 2, kBlack);
  checker.setPixel(1, 0, kWhite);
  checker.setPixel(0, 1, kWhite);
  auto texture = r.createTexture(checker);
  // Blue is in neither the checker nor any mixture of its black and white, so it would show if the
  // quad failed to cover the frame.
  r.beginFrame(kBlue);
  drawQuad(r, texture.get(), {0, 0, 32, 24}, kWhite, BlendFunc::disable(), nearest);
  // The texture is released only after this call has ended the frame and read it.
  return frameOf(r);
}

TEST_F(RendererTest, NearestSamplingKeepsHardEdgesWhenScaledUp) {
  Image frame = scaledChecker(*renderer_, true);
  for (int x = 0; x < 32; ++x) {
    // Each texel is 16 pixels wide and 12 high, so row 5 shows the checker's top row and row 18
    // its bottom row, with the colours exchanged.
    Color4B expected = x < 16 ? kBlack : kWhite;
    EXPECT_TRUE(colourNear(frame.pixel(x, 5), expected)) << "x " << x;
    EXPECT_TRUE(colourNear(frame.pixel(x, 18), x < 16 ? kWhite : kBlack)) << "x " << x;
  }
}

TEST_F(RendererTest, LinearSamplingBlendsAcrossTheEdge) {
  Image frame = scaledChecker(*renderer_, false);
  int between = 0;
  for (int x = 0; x < 32; ++x) {
    uint8_t r = frame.pixel(x, 5).r;
    // The checker has only greys, so red alone tells the shade. Values close to black or white are
    // not counted as a blend.
    if (r > 20 && r < 235) ++between;
  }
  EXPECT_GT(between, 0) << "no grey pixel between black and white";
}

struct ClipCase {
  const char* name;
  IntRect clip;
};

TEST_F(RendererTest, TheClipRectangleLimitsDrawing) {
  // The clip at (28, 20) would reach to 38 and 30, but only its 4 x 4 pixels inside the frame can
  // be red. An empty or negative size must let nothing through; it does not mean that there is no
  // clip.
  const ClipCase cases[] = {
      {"middle", {4, 6, 8, 10}}, {"top left corner", {0, 0, 1, 1}}, {"partly outside", {28, 20, 10, 10}},
      {"empty", {5, 5, 0, 0}},   {"negative size", {5, 5, -3, -3}},
  };
  for (const ClipCase& c : cases) {
    renderer_->beginFrame(kBlack);
    // Set after beginFrame, because starting a frame lifts the clip.
    renderer_->setClip(&c.clip);
    drawQuad(*renderer_, nullptr, {0, 0, 32, 24}, kRed);
    Image frame = frameOf(*renderer_);
    int drawn = 0;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 32; ++x) {
        bool inside = c.clip.w > 0 && c.clip.h > 0 && x >= c.clip.x && x < c.clip.x + c.clip.w && y >= c.clip.y &&
                      y < c.clip.y + c.clip.h;
        // Counts exact red, so that the check after the loops can tell a clip that let something
        // through from one that let nothing.
        drawn += frame.pixel(x, y) == kRed;
        ASSERT_TRUE(colourNear(frame.pixel(x, y), inside ? kRed : kBlack)) << c.name << " at " << x << "," << y;
      }
    }
    const bool open = c.clip.w > 0 && c.clip.h > 0;
    EXPECT_EQ(drawn > 0, open) << c.name;
  }
}

TEST_F(RendererTest, LiftingTheClipOrStartingAFrameDrawsEverywhereAgain) {
  const IntRect clip{0, 0, 2, 2};
  renderer_->beginFrame(kBlack);
  renderer_->setClip(&clip);
  renderer_->setClip(nullptr);
  drawQuad(*renderer_, nullptr, {0, 0, 32, 24}, kRed);
  expectPixels(frameOf(*renderer_), {{20, 20, kRed}});
  renderer_->beginFrame(kBlack);
  // This clip is not lifted by hand: the next beginFrame has to do it. (20, 20) lies outside the 2
  // x 2 clip, so green there proves it.
  renderer_->setClip(&clip);
  renderer_->beginFrame(kBlack);
  drawQuad(*renderer_, nullptr, {0, 0, 32, 24}, kGreen);
  expectPixels(frameOf(*renderer_), {{20, 20, kGreen}});
}

struct BlendCase {
  const char* name;
  BlendFunc blend;
  Color4B source;
  Color4B expected;  // over a (100, 100, 100, 255) background
};

TEST_F(RendererTest, BlendFunctionsMixWithTheFrame) {
  // Alpha 128 weighs the source by about 0.502. Over 100, alpha blending turns red 200 into 100.4
  // + 49.8, about 150, and additive into 100 + 100.4, about 200.
  const Color4B half{200, 50, 0, 128};
  // Sums stop at 255: "one, one" adds 200 to 100 and expects 255. "disabled" stores the source as
  // it is, its alpha of 128 included. For "screen", 100 + 200 x (1 - 100 / 255) is about 222, and
  // half alpha adds only half of that gain, giving 161.
  const BlendCase cases[] = {
      {"alpha", BlendFunc::alphaNonPremultiplied(), half, {150, 75, 50, 255}},
      {"additive", BlendFunc::additive(), half, {200, 125, 100, 255}},
      {"one, one", {BlendFactor::One, BlendFactor::One}, {200, 50, 0, 255}, {255, 150, 100, 255}},
      {"disabled", BlendFunc::disable(), half, half},
      // d + s (1 - d), the source weighted by its alpha.
      {"screen", BlendFunc::screen(), {200, 50, 0, 255}, {222, 130, 100, 255}},
      {"screen, half alpha", BlendFunc::screen(), half, {161, 115, 100, 255}},
      {"other pair falls back to alpha",
       {BlendFactor::DstColor, BlendFactor::OneMinusSrcColor},
       half,
       {150, 75, 50, 255}},
  };
  auto white = renderer_->createTexture(Image(2, 2, kWhite));
  for (const BlendCase& c : cases) {
    // The texture is all white, so drawing with it must give the same colours as drawing without
    // one.
    for (bool textured : {false, true}) {
      renderer_->beginFrame({100, 100, 100, 255});
      drawQuad(*renderer_, textured ? white.get() : nullptr, {0, 0, 32, 24}, c.source, c.blend);
      Image frame = frameOf(*renderer_);
      EXPECT_TRUE(colourNear(frame.pixel(10, 10), c.expected, 2)) << c.name << (textured ? ", textured" : "");
    }
  }
}

// The screen blend is composed from the pixels under the draw: only those inside
// the shape and the clip change, and a white background stays white.
TEST_F(RendererTest, TheScreenBlendKeepsToItsShapeAndTheClip) {
  renderer_->beginFrame({100, 100, 100, 255});
  // White fills the right part from x 16 on, so the glow below crosses from grey to white.
  drawQuad(*renderer_, nullptr, {16, 0, 32, 24}, kWhite, BlendFunc::disable());
  const IntRect clip{0, 0, 24, 12};
  renderer_->setClip(&clip);
  drawQuad(*renderer_, nullptr, {4, 4, 28, 20}, {100, 0, 200, 255}, BlendFunc::screen());
  renderer_->setClip(nullptr);
  // Over 100, a source of 100 adds 100 x (1 - 100 / 255), about 61; a source of 0 adds nothing and
  // one of 200 about 122.
  const Color4B lit{161, 100, 222, 255};
  // (2, 2) is outside the shape; (6, 16) is inside it but below the clip. (20, 6) is inside both,
  // yet white has nothing left to gain, and (26, 6) is right of the clip.
  expectPixels(frameOf(*renderer_), {{6, 6, lit},
                                     {2, 2, {100, 100, 100, 255}},
                                     {6, 16, {100, 100, 100, 255}},
                                     {20, 6, kWhite},
                                     {26, 6, kWhite}},
               2);
}

TEST_F(RendererTest, ATextureOfAnotherRendererIsNotDrawnAndIsLogged) {
  auto other = engine::createOffscreenRenderer(4, 4);
  auto foreign = other->createTexture(Image(2, 2, kRed));
  // Starts after the other renderer and its texture are made, so the count at the end covers only
  // the drawing.
  LogCapture logs;
  renderer_->beginFrame(kBlack);
  drawQuad(*renderer_, foreign.get(), {0, 0, 32, 24}, kWhite);
  drawQuad(*renderer_, foreign.get(), {0, 0, 32, 24}, kWhite);
  expectPixels(frameOf(*renderer_), {{10, 10, kBlack}});
  // Two refused draws leave one line: the refusal is not logged again for the second.
  EXPECT_EQ(logs.lines().size(), 1u) << logs.all();
}

// SDL frees a renderer's textures with it; a texture let go later must not free
// whatever now lives at that address, such as a newer renderer's texture.
TEST_F(RendererTest, ATextureMayOutliveItsRenderer) {
  auto old = renderer_->createTexture(Image(2, 2, kRed));
  // The new renderer is created before the assignment destroys the former one, so `old` now
  // belongs to a renderer that is gone.
  renderer_ = engine::createOffscreenRenderer(32, 24);
  auto fresh = renderer_->createTexture(Image(2, 2, kGreen));
  EXPECT_EQ(old->width(), 2);
  // Released only once `fresh` exists, so that a wrong release could reach it; the draw below then
  // shows that `fresh` is still whole.
  old.reset();
  renderer_->beginFrame(kBlack);
  drawQuad(*renderer_, fresh.get(), {0, 0, 32, 24}, kWhite);
  expectPixels(frameOf(*renderer_), {{10, 10, kGreen}});
}

TEST(OffscreenRendererTest, ABadSizeGivesNullAndALogLine) {
  LogCapture logs;
  EXPECT_EQ(engine::createOffscreenRenderer(0, 10), nullptr);
  EXPECT_EQ(engine::createOffscreenRenderer(10, -1), nullptr);
  // One capture spans both calls, so this asks for a matching line from at least one of them.
  EXPECT_TRUE(logs.has({"===>> Renderer"})) << logs.all();
}

TEST_F(RendererTest, AnEmptyImageMakesNoTexture) {
  LogCapture logs;
  EXPECT_EQ(renderer_->createTexture(Image()), nullptr);
  EXPECT_TRUE(logs.has({"===>> Renderer"})) << logs.all();
}

}  // namespace

namespace {

// The first draw of a frame may stand in for the clear only when it leaves nothing of it to see.
struct FirstDrawCase {
  const char* name;
  Box at;
  Color4B colour;
  bool clipped;
  Color4B corner;     // expected at (0, 0) after a later small draw at the centre
  Color4B farCorner;  // expected at (31, 23)
};

class FirstDrawTest : public ::testing::TestWithParam<FirstDrawCase> {
 protected:
  std::unique_ptr<Renderer> renderer_ = engine::createOffscreenRenderer(32, 24);
};

TEST_P(FirstDrawTest, TheClearShowsWhereverTheFirstDrawLeavesIt) {
  const FirstDrawCase& c = GetParam();
  // A frame of another colour first, so that a clear left out would show.
  renderer_->beginFrame(kWhite);
  drawQuad(*renderer_, nullptr, {0, 0, 32, 24}, kGreen);
  renderer_->endFrame();

  renderer_->beginFrame(kBlue);
  const IntRect clip{4, 4, 20, 12};
  // The clip covers x 4 to 24 and y 4 to 16, which leaves out both corners checked below, so they
  // must keep the clear's blue.
  if (c.clipped) renderer_->setClip(&clip);
  drawQuad(*renderer_, nullptr, c.at, c.colour);
  renderer_->setClip(nullptr);
  // A further draw on top of the first. It covers (15, 11) but touches neither corner, so the
  // corners still tell what the clear and the first draw left.
  drawQuad(*renderer_, nullptr, {14, 10, 18, 14}, kWhite);
  Image frame = frameOf(*renderer_);
  EXPECT_TRUE(colourNear(frame.pixel(0, 0), c.corner, 1)) << c.name;
  EXPECT_TRUE(colourNear(frame.pixel(15, 11), kWhite)) << c.name;
  EXPECT_TRUE(colourNear(frame.pixel(31, 23), c.farCorner, 1)) << c.name;
}

// Red at alpha 128 over blue gives 128 red and 127 blue, so the clear must be there to mix with. A
// box 23 high leaves the last row of the 24 uncovered: (0, 0) is red while (31, 23) stays blue.
INSTANTIATE_TEST_SUITE_P(
    Renderer, FirstDrawTest,
    ::testing::Values(FirstDrawCase{"opaque_over_all", {0, 0, 32, 24}, kRed, false, kRed, kRed},
                      FirstDrawCase{"opaque_past_the_edges", {-5, -5, 40, 30}, kRed, false, kRed, kRed},
                      FirstDrawCase{"see_through", {0, 0, 32, 24}, Color4B(255, 0, 0, 128), false,
                                    Color4B(128, 0, 127, 255), Color4B(128, 0, 127, 255)},
                      FirstDrawCase{"clipped", {0, 0, 32, 24}, kRed, true, kBlue, kBlue},
                      FirstDrawCase{"short_of_an_edge", {0, 0, 32, 23}, kRed, false, kRed, kBlue}),
    [](const ::testing::TestParamInfo<FirstDrawCase>& info) { return std::string(info.param.name); });

TEST(RendererOpaqueTest, OpaqueAndSeeThroughRectanglesInOneDrawEachLookAsBlended) {
  auto renderer = engine::createOffscreenRenderer(32, 24);
  renderer->beginFrame(kBlack);
  // Gives the see-through rectangle something to mix with where it reaches past the red one, from
  // x 16 to 24.
  drawQuad(*renderer, nullptr, {0, 0, 32, 24}, Color4B(0, 0, 200, 255));
  // One batch: an opaque rectangle, a half-transparent one over it, and an opaque one over both.
  const Vertex v[12] = {{0, 0, kRed, 0, 0},   {16, 0, kRed, 0, 0},   {0, 24, kRed, 0, 0},   {16, 24, kRed, 0, 0},
                        {8, 0, Color4B(0, 255, 0, 128), 0, 0},  {24, 0, Color4B(0, 255, 0, 128), 0, 0},
                        {8, 24, Color4B(0, 255, 0, 128), 0, 0}, {24, 24, Color4B(0, 255, 0, 128), 0, 0},
                        {20, 0, kWhite, 0, 0}, {32, 0, kWhite, 0, 0}, {20, 24, kWhite, 0, 0}, {32, 24, kWhite, 0, 0}};
  // Six indices to a rectangle, in the order red, see-through green, white. That order decides
  // what lies on top where they overlap.
  const int indices[18] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7, 8, 9, 10, 10, 9, 11};
  renderer->drawTriangles(nullptr, v, 12, indices, 18, BlendFunc::alphaNonPremultiplied(), true);
  Image frame = frameOf(*renderer);
  // At x 10 green at alpha 128 lies over red: 127 red and 128 green. At x 18 it lies over blue
  // 200, of which about 99 remains. At x 22 the opaque white covers the green again.
  expectPixels(frame, {{2, 12, kRed}, {10, 12, Color4B(127, 128, 0, 255)}, {18, 12, Color4B(0, 128, 99, 255)},
                       {22, 12, kWhite}},
               1);
}

}  // namespace

namespace {

TEST(RendererSaveTest, ASavedFrameHoldsTheFramesPixels) {
  drawing_test::TempFolder dir;
  auto renderer = engine::createOffscreenRenderer(32, 24);
  renderer->beginFrame(Color4B(10, 20, 30, 255));
  drawQuad(*renderer, nullptr, {4, 4, 20, 12}, Color4B(200, 100, 50, 255));
  // See-through and overlapping the first quad, so the saved picture also holds blended colours.
  drawQuad(*renderer, nullptr, {10, 8, 30, 20}, Color4B(0, 255, 0, 100));
  // Ends the frame as well; the saves below write this finished frame, and each file is compared
  // with these pixels.
  Image read = frameOf(*renderer);
  for (const char* name : {"frame.png", "frame.PNG", "frame.jpg"}) {
    ASSERT_TRUE(renderer->saveFrame(dir.file(name))) << name;
    Image saved;
    ASSERT_TRUE(saved.initWithImageFile(dir.file(name))) << name;
    ASSERT_EQ(saved.width(), 32);
    ASSERT_EQ(saved.height(), 24);
    // JPEG does not keep exact pixels, so it is given a wide tolerance. Both PNG names must match
    // exactly, which also shows that a capital extension is not written as JPEG.
    const int tolerance = std::string(name).find(".jpg") != std::string::npos ? 40 : 0;
    for (int y = 0; y < 24; y += 3)
      for (int x = 0; x < 32; x += 3)
        ASSERT_TRUE(colourNear(saved.pixel(x, y), read.pixel(x, y), tolerance)) << name << " at " << x << "," << y;
  }
  // Starts after the good saves, so the line it needs can only come from the save into a folder
  // that does not exist.
  drawing_test::LogCapture logs;
  EXPECT_FALSE(renderer->saveFrame(dir.file("no/such/folder/frame.png")));
  EXPECT_FALSE(logs.lines().empty());
}

}  // namespace

namespace {

// A 64 x 48 picture, the same mirrored left to right: opaque in a rounded middle, soft at its edges and
// clear in its corners, in colours that change from row to row.
Image softEdgedPicture() {
  Image image(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 32; ++x) {
      // The distance to the nearest of the left, top and bottom sides. Only the left half is
      // computed; the right half is its copy at 63 - x.
      const int edge = std::min(x, std::min(y, 47 - y));
      // Alpha climbs by 40 a pixel, from 0 at the rim to 200 at distance 5, and is full from 6 on.
      // Without that limit, distance 7 would give 280, too much for a byte.
      const uint8_t alpha = edge >= 6 ? 255 : static_cast<uint8_t>(edge * 40);
      // At the largest y (47) and x (31) these are 235, 59 and 217, so none of them wraps.
      const Color4B c(static_cast<uint8_t>(y * 5), static_cast<uint8_t>(200 - y * 3), static_cast<uint8_t>(x * 7), alpha);
      image.setPixel(x, y, c);
      image.setPixel(63 - x, y, c);
    }
  return image;
}

// Twelve upright stripes of changing colour over a 96 x 64 frame: a background that shows any blending fault.
void drawStripes(Renderer& renderer) {
  // Twelve stripes of 8 pixels fill the width of 96. Stripe 5, for example, starts at x 40 with
  // the colour (100, 90, 155).
  for (int stripe = 0; stripe < 12; ++stripe)
    drawQuad(renderer, nullptr, {stripe * 8.f, 0, stripe * 8.f + 8, 64},
             Color4B(static_cast<uint8_t>(stripe * 20), 90, static_cast<uint8_t>(255 - stripe * 20), 255));
}

// A sprite drawn at its own size has each row's opaque run copied apart, unblended; drawn mirrored, its runs
// are found and read the other way. The picture is symmetric, so both must give the very same pixels, over any
// background.
TEST(RendererOpaqueTest, ASpritesOpaqueMiddleCopiedApartLooksAsOneBlendedCopy) {
  auto renderer = engine::createOffscreenRenderer(96, 64);
  engine::Texture2D picture(softEdgedPicture());
  engine::Texture* texture = picture.backend(*renderer);
  ASSERT_NE(texture, nullptr);
  Image frames[2];
  for (int mirrored = 0; mirrored < 2; ++mirrored) {
    renderer->beginFrame(kBlack);
    drawStripes(*renderer);
    // Swapping only the horizontal coordinates mirrors left to right; the rows keep their order.
    const Box uv = mirrored ? Box{1, 0, 0, 1} : Box{0, 0, 1, 1};
    // From 13 to 77 and from 7 to 55 is 64 x 48, the picture's own size. Any scaling would leave
    // the case this test is about.
    drawQuad(*renderer, texture, {13, 7, 77, 55}, Color4B(255, 255, 255, 255), BlendFunc::alphaNonPremultiplied(),
             true, uv);
    // The second sprite overlaps the first and is tinted, so its soft edges blend over sprite
    // pixels as well as stripes.
    drawQuad(*renderer, texture, {20, 10, 84, 58}, Color4B(200, 255, 120, 255), BlendFunc::alphaNonPremultiplied(),
             true, uv);
    frames[mirrored] = frameOf(*renderer);
  }
  // Compared exactly, with no tolerance: the two ways of drawing may not differ even by rounding.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) ASSERT_EQ(frames[0].pixel(x, y), frames[1].pixel(x, y)) << x << "," << y;
  // And the middle is the picture's own colour, tinted.
  const Color4B middle = softEdgedPicture().pixel(32, 24);
  // Less the second sprite's corner at (20, 10), frame pixel (52, 34) is picture pixel (32, 24),
  // which is opaque. Its colour (120, 128, 217) under the tint (200, 255, 120) becomes (94, 128,
  // 102).
  EXPECT_TRUE(colourNear(frames[0].pixel(52, 34), Color4B(static_cast<uint8_t>(middle.r * 200 / 255), middle.g,
                                                           static_cast<uint8_t>(middle.b * 120 / 255), 255), 1));
}

}  // namespace

namespace {

// A glow laid as one quad at its own size goes straight into the frame; laid as two halves in one draw it is
// composed from a scratch picture. Both must light the very same pixels, clipped or not.
TEST(RendererScreenTest, AGlowLooksTheSameLaidDirectlyOrComposed) {
  auto renderer = engine::createOffscreenRenderer(96, 64);
  engine::Texture2D picture(softEdgedPicture());
  engine::Texture* texture = picture.backend(*renderer);
  ASSERT_NE(texture, nullptr);
  const Color4B tint(222, 210, 180, 200);
  // Ends at x 60 and y 40, so it cuts through the glow, which runs to 77 and 55.
  const IntRect clip{0, 0, 60, 40};
  for (bool clipped : {false, true}) {
    Image frames[2];
    for (int halves = 0; halves < 2; ++halves) {
      renderer->beginFrame(kBlack);
      drawStripes(*renderer);
      if (clipped) renderer->setClip(&clip);
      if (halves) {
        // The middle vertices at x 45 lie 32 of 64 pixels along, matching the coordinate 0.5, so
        // both halves still show one texel for each pixel.
        const Vertex v[6] = {{13, 7, tint, 0, 0},  {45, 7, tint, 0.5f, 0},  {77, 7, tint, 1, 0},
                             {13, 55, tint, 0, 1}, {45, 55, tint, 0.5f, 1}, {77, 55, tint, 1, 1}};
        // The left half uses corners 0, 1, 3 and 4, the right half 1, 2, 4 and 5. Sharing 1 and 4
        // keeps the seam free of a gap or a double column.
        const int indices[12] = {0, 1, 3, 3, 1, 4, 1, 2, 4, 4, 2, 5};
        renderer->drawTriangles(texture, v, 6, indices, 12, BlendFunc::screen(), true);
      } else {
        drawQuad(*renderer, texture, {13, 7, 77, 55}, tint, BlendFunc::screen());
      }
      frames[halves] = frameOf(*renderer);
    }
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 96; ++x)
        ASSERT_EQ(frames[0].pixel(x, y), frames[1].pixel(x, y)) << (clipped ? "clipped " : "") << x << "," << y;
    // And it did light the frame.
    EXPECT_NE(frames[0].pixel(40, 30), Color4B(100, 90, 155, 255));
  }
}

}  // namespace

namespace {

// A popup's dim: a see-through rectangle laid over the frame, clipped, gives the pixels SDL's own software
// renderer gives filling it blended over the same picture.
TEST(RendererDimTest, ASeeThroughRectangleGivesSdlsOwnBlendedFill) {
  constexpr int kW = 32, kH = 24;
  Image below(kW, kH);
  // A fixed seed gives the same picture on every run, so a failing pixel can be found again.
  uint32_t seed = 12345;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Unsigned arithmetic wraps at 32 bits, which is well defined and is what this generator
      // relies on.
      seed = seed * 1103515245u + 12345u;
      below.setPixel(x, y, Color4B(seed >> 24, seed >> 16, seed >> 8, 255));
    }
  // Includes the ends of the range: alpha 0 must leave the picture as it is, and alpha 1 is the
  // faintest blend, where a difference in rounding shows most easily.
  const Color4B dims[] = {{0, 0, 0, 200}, {255, 255, 255, 1}, {30, 140, 250, 128}, {0, 0, 0, 0}};
  // Given as corner and size, it reaches to x 30 and y 21. It cuts the rectangle on its left, top
  // and right, while the rectangle's own lower edge at 17 lies inside it.
  const IntRect clip{3, 2, 27, 19};
  for (const Color4B& dim : dims) {
    auto renderer = engine::createOffscreenRenderer(kW, kH);
    auto picture = renderer->createTexture(below);
    renderer->beginFrame(kBlack);
    drawQuad(*renderer, picture.get(), {0, 0, kW, kH}, kWhite);
    renderer->setClip(&clip);
    drawQuad(*renderer, nullptr, {1, 1, 31, 17}, dim);
    Image frame = frameOf(*renderer);

    std::vector<uint32_t> pixels(kW * kH);
    for (int i = 0; i < kW * kH; ++i) {
      const Color4B c = below.pixel(i % kW, i / kW);
      // Packs the colour as SDL's ARGB8888 wants it: alpha in the top byte, then red, green and
      // blue.
      pixels[i] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
    // The surface draws straight into `pixels` and does not own them, so the vector must outlive
    // it and still holds the result after the surface is freed. A row takes kW * 4 bytes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ASSERT_TRUE(sdl) << SDL_GetError();
    // SDL takes a corner and a size: {1, 1, 30, 16} is the same area as the corners (1, 1) and
    // (31, 17) above.
    const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h}, area{1, 1, 30, 16};
    SDL_RenderSetClipRect(sdl, &sdlClip);
    // An SDL renderer fills without blending unless told otherwise, which would store the dim's
    // colour over the picture.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, dim.r, dim.g, dim.b, dim.a);
    SDL_RenderFillRect(sdl, &area);
    // SDL may hold back its drawing commands; this carries them out so that `pixels` has the
    // result.
    SDL_RenderFlush(sdl);
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);

    for (int i = 0; i < kW * kH; ++i) {
      const Color4B got = frame.pixel(i % kW, i / kW);
      const uint32_t want = pixels[i];
      // The colours must match exactly; alpha is not compared.
      ASSERT_TRUE(got.r == ((want >> 16) & 255) && got.g == ((want >> 8) & 255) && got.b == (want & 255))
          << "alpha " << int(dim.a) << " at " << i % kW << "," << i / kW;
    }
  }
}

}  // namespace
