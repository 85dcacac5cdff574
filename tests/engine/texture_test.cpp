/*
 * Follows a picture from an image or PNG file through the texture cache to a renderer's backend
 * texture and the pixel it finally shows. Backends are requested per renderer, so the tests pass
 * the renderer along and read the drawn result back from it. The cache tests work on files in a
 * temporary folder on the search path, while the PNG checks damage the bytes of a saved picture
 * and give them straight to the checker.
 */
#include "engine/texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "drawing_test_helpers.h"
#include "engine/files.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

using drawing_test::colourNear;
using drawing_test::LogCapture;
using drawing_test::TempFolder;
using engine::BlendFunc;
using engine::Color4B;
using engine::Image;
using engine::Renderer;
using engine::Texture2D;
using engine::Vertex;

// The colour a texture shows when drawn over the whole of a small target.
Color4B drawnColour(Renderer& r, Texture2D& texture) {
  engine::Texture* backend = texture.backend(r);
  r.beginFrame({0, 0, 0, 255});
  // The corners run top left, top right, bottom left, bottom right, and the texture coordinates
  // from 0 to 1 stretch the whole picture over 8 x 8 pixels, the size of the renderers used here.
  const Vertex v[4] = {{0, 0, {255, 255, 255, 255}, 0, 0},
                       {8, 0, {255, 255, 255, 255}, 1, 0},
                       {0, 8, {255, 255, 255, 255}, 0, 1},
                       {8, 8, {255, 255, 255, 255}, 1, 1}};
  // Two triangles that share the diagonal between corners 1 and 2.
  const int indices[6] = {0, 1, 2, 2, 1, 3};
  // Without a backend nothing is drawn, and the result is the black the frame was cleared to.
  // Blending is off, so the texture's colour replaces that black instead of mixing with it.
  if (backend) r.drawTriangles(backend, v, 4, indices, 6, BlendFunc::disable(), true);
  r.endFrame();
  Image frame;
  r.readPixels(frame);
  // A pixel near the middle, away from the edges of the quad.
  return frame.pixel(4, 4);
}

TEST(Texture2DTest, TheBackendIsMadeOncePerRendererAndRemadeForANewImage) {
  auto renderer = engine::createOffscreenRenderer(8, 8);
  Texture2D texture(Image(2, 2, {255, 0, 0, 255}));
  engine::Texture* first = texture.backend(*renderer);
  ASSERT_NE(first, nullptr);
  // A second request must hand back the same object, not upload the picture again.
  EXPECT_EQ(texture.backend(*renderer), first);
  EXPECT_TRUE(colourNear(drawnColour(*renderer, texture), {255, 0, 0, 255}));

  texture.setImage(Image(3, 3, {0, 0, 255, 255}));
  EXPECT_EQ(texture.width(), 3);
  // The size tells the new backend from the old one; comparing addresses could mislead, as a freed
  // address may be used again.
  EXPECT_EQ(texture.backend(*renderer)->width(), 3);
  EXPECT_TRUE(colourNear(drawnColour(*renderer, texture), {0, 0, 255, 255}));
}

TEST(Texture2DTest, ANewRendererGetsItsOwnBackendEvenAtAFreedOnesAddress) {
  Texture2D texture(Image(2, 2, {0, 255, 0, 255}));
  // Each round destroys its renderer while the texture lives on, so the next renderer may get the
  // same address. The texture must still notice the change, and do so without logging anything.
  for (int i = 0; i < 3; ++i) {
    auto renderer = engine::createOffscreenRenderer(8, 8);
    LogCapture logs;
    EXPECT_TRUE(colourNear(drawnColour(*renderer, texture), {0, 255, 0, 255})) << "renderer " << i;
    EXPECT_TRUE(logs.lines().empty()) << logs.all();
  }
  auto a = engine::createOffscreenRenderer(8, 8);
  auto b = engine::createOffscreenRenderer(8, 8);
  // Going from a to b and back to a shows that a switch between two living renderers works in both
  // directions.
  for (Renderer* r : {a.get(), b.get(), a.get()}) EXPECT_TRUE(colourNear(drawnColour(*r, texture), {0, 255, 0, 255}));
}

TEST(Texture2DTest, AnEmptyImageHasNoBackend) {
  auto renderer = engine::createOffscreenRenderer(8, 8);
  Texture2D texture{Image()};
  EXPECT_EQ(texture.backend(*renderer), nullptr);
}

class TextureCacheTest : public ::testing::Test {
 protected:
  // The cache is given a pointer to files_, which is therefore declared before it.
  TextureCacheTest() : cache_(&files_) {
    files_.setResourceRoot(dir_.path());
    files_.setSearchPaths({"IMG"});
    std::filesystem::create_directories(dir_.file("IMG"));
    Image(4, 2, {1, 2, 3, 255}).saveToFile(dir_.file("IMG/pic.png"));
  }
  TempFolder dir_;
  engine::FileUtils files_;
  engine::TextureCache cache_;
};

TEST_F(TextureCacheTest, LoadsOnceByNameAndFindsItByNameOrPath) {
  auto texture = cache_.addImage("pic.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 4);
  // The last pixel of the 4 x 2 picture, which shows that it was decoded to its end.
  EXPECT_TRUE(colourNear(texture->image().pixel(3, 1), {1, 2, 3, 255}));
  EXPECT_EQ(cache_.addImage("pic.png"), texture);
  // The short name and the full path lead to one entry, whichever of them was used to load it.
  EXPECT_EQ(cache_.addImage(dir_.file("IMG/pic.png")), texture);
  EXPECT_EQ(cache_.getTextureForKey("pic.png"), texture);
  EXPECT_EQ(cache_.getTextureForKey(dir_.file("IMG/pic.png")), texture);
}

TEST_F(TextureCacheTest, RemovingByNameForgetsTheTexture) {
  auto texture = cache_.addImage("pic.png");
  cache_.removeTextureForKey("pic.png");
  EXPECT_EQ(cache_.getTextureForKey("pic.png"), nullptr);
  // After the removal the file is loaded afresh, which gives a new texture object.
  EXPECT_NE(cache_.addImage("pic.png"), texture);
  cache_.removeAllTextures();
  EXPECT_EQ(cache_.getTextureForKey("pic.png"), nullptr);
}

TEST_F(TextureCacheTest, AnImageAddedUnderAKeyReplacesTheOlderOne) {
  // The key need not name a file: these images exist only in memory.
  auto first = cache_.addImage(Image(1, 1), "label");
  auto second = cache_.addImage(Image(5, 5), "label");
  EXPECT_NE(first, second);
  EXPECT_EQ(cache_.getTextureForKey("label"), second);
  EXPECT_EQ(cache_.getTextureForKey("label")->width(), 5);
}

TEST_F(TextureCacheTest, AMissingOrUndecodableFileGivesNullAndALogLine) {
  // Starts with the first four bytes of the PNG signature and goes on as text, so the file is
  // found but cannot be decoded.
  dir_.write("IMG/broken.png", "\x89PNG but not really");
  for (const char* name : {"absent.png", "broken.png"}) {
    LogCapture logs;
    EXPECT_EQ(cache_.addImage(name), nullptr) << name;
    // A failed load must leave no entry behind under that name.
    EXPECT_EQ(cache_.getTextureForKey(name), nullptr) << name;
    EXPECT_TRUE(logs.has({"===>> TextureCache", name})) << logs.all();
  }
}

}  // namespace

namespace {

std::string pngBytes(const Image& image) {
  TempFolder dir;
  const std::string path = dir.file("p.png");
  EXPECT_TRUE(image.saveToFile(path));
  // The bytes are read while dir is still in scope, so the copy does not depend on the temporary
  // folder.
  return drawing_test::readBytes(path);
}

// spoil edits the file's bytes in place before the check, and sound is the answer expected
// afterwards.
struct PngCase {
  const char* name;
  std::function<void(std::string&)> spoil;
  bool sound;
};

class PngCheckTest : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngCheckTest, OnlyAWholePngWithGoodChecksumsPasses) {
  std::string bytes = pngBytes(Image(5, 3, {9, 8, 7, 255}));
  GetParam().spoil(bytes);
  int w = 0, h = 0;
  EXPECT_EQ(engine::checkPng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &w, &h), GetParam().sound);
  if (GetParam().sound) {
    // Checks both sizes at once: 5 * 10 + 3 is 53, while swapped sizes would give 35.
    EXPECT_EQ(w * 10 + h, 53);
  }
}

// A PNG ends with a 12-byte IEND chunk, so cutting 12 bytes removes exactly that. The byte 20 from
// the end lies in the data of the chunk before it, ahead of that chunk's 4-byte checksum. Byte 19
// is the low byte of the width: 5 becomes 6 and the header's checksum no longer fits.
INSTANTIATE_TEST_SUITE_P(
    Png, PngCheckTest,
    ::testing::Values(PngCase{"whole", [](std::string&) {}, true},
                      PngCase{"cut_short", [](std::string& b) { b.resize(b.size() - 20); }, false},
                      PngCase{"without_its_end", [](std::string& b) { b.resize(b.size() - 12); }, false},
                      PngCase{"a_changed_pixel_byte", [](std::string& b) { b[b.size() - 20] ^= 0x40; }, false},
                      PngCase{"a_changed_size", [](std::string& b) { b[19] = 6; }, false},
                      PngCase{"not_a_png", [](std::string& b) { b[1] = 'Q'; }, false},
                      PngCase{"empty", [](std::string& b) { b.clear(); }, false}),
    [](const ::testing::TestParamInfo<PngCase>& info) { return std::string(info.param.name); });

TEST_F(TextureCacheTest, APngIsDrawnAndReadAsTheDecodedPicture) {
  Image picture(6, 4);
  // Red grows by 40 per column and green by 60 per row, so no two pixels are alike and a shifted
  // or turned picture would show. The first column is fully clear but still has its own colours.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      picture.setPixel(x, y, Color4B(static_cast<uint8_t>(40 * x), static_cast<uint8_t>(60 * y), 200,
                                     static_cast<uint8_t>(x == 0 ? 0 : 255)));
  picture.saveToFile(dir_.file("IMG/grad.png"));
  auto kept = cache_.addImage("grad.png");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->width(), 6);
  EXPECT_EQ(kept->height(), 4);
  Texture2D decoded(picture);
  auto renderer = engine::createOffscreenRenderer(8, 8);
  // Exact equality, unlike the near matches above: both textures hold the same picture and go
  // through the same drawing.
  EXPECT_EQ(drawnColour(*renderer, *kept), drawnColour(*renderer, decoded));
  // Includes the clear first column, so colours under zero alpha must survive saving and loading
  // too.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(kept->image().pixel(x, y), picture.pixel(x, y)) << x << "," << y;
}

TEST_F(TextureCacheTest, ATruncatedPngGivesNullAndALogLine) {
  std::string bytes = pngBytes(Image(64, 64, {1, 2, 3, 255}));
  // Half of the file still begins with a valid signature but stops before the closing chunk.
  dir_.write("IMG/cut.png", bytes.substr(0, bytes.size() / 2));
  LogCapture logs;
  EXPECT_EQ(cache_.addImage("cut.png"), nullptr);
  EXPECT_TRUE(logs.has({"===>> TextureCache", "cut.png"})) << logs.all();
}

}  // namespace
