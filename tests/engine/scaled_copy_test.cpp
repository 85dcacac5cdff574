// Scaled copies on the software renderer: blended or laid on as light, grown or shrunk, tinted, clipped or
// hanging off the frame, drawn once or again from what was kept, they must give, to the last bit, the pixels
// SDL's own software renderer gives drawing the same copy over the same picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

using engine::BlendFunc;
using engine::Color4B;
using engine::Image;
using engine::IntRect;
using engine::Renderer;
using engine::Texture;
using engine::Vertex;

constexpr int kW = 64, kH = 48;    // the frame
constexpr int kPw = 48, kPh = 40;  // the picture

uint32_t nextRandom(uint32_t& seed) { return seed = seed * 1103515245u + 12345u; }

// Every kind of alpha: clear, opaque in a middle, soft and scattered.
Image picture() {
  Image image(kPw, kPh);
  uint32_t seed = 777;
  for (int y = 0; y < kPh; ++y)
    for (int x = 0; x < kPw; ++x) {
      const uint32_t r = nextRandom(seed);
      const uint8_t alpha = x > 10 && x < 36 && y > 6 && y < 30 ? 255 : (r >> 8) % 3 == 0 ? 0 : (r >> 16) & 255;
      image.setPixel(
          x, y, Color4B(static_cast<uint8_t>(r >> 24), static_cast<uint8_t>(r >> 4), static_cast<uint8_t>(r), alpha));
    }
  return image;
}

Image background() {
  Image image(kW, kH);
  uint32_t seed = 4242;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint32_t r = nextRandom(seed);
      image.setPixel(
          x, y,
          Color4B(static_cast<uint8_t>(r >> 24), static_cast<uint8_t>(r >> 16), static_cast<uint8_t>(r >> 8), 255));
    }
  return image;
}

uint32_t argbOf(Color4B c) { return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

struct Copy {
  SDL_Rect src;   // picture pixels
  SDL_FRect dst;  // frame pixels
  Color4B tint;
};

struct ScaledCase {
  const char* name;
  std::vector<Copy> copies;
  bool nearest = false;
  bool clipped = false;
};

const IntRect kClip{6, 5, 40, 30};

const ScaledCase kCases[] = {
    {"grown", {{{2, 3, 20, 16}, {5, 4, 35, 28}, {255, 255, 255, 255}}}},
    {"grown_tinted_and_faded", {{{2, 3, 20, 16}, {5, 4, 35, 28}, {200, 255, 120, 128}}}},
    {"shrunk", {{{0, 0, kPw, kPh}, {10, 10, 13, 11}, {255, 255, 255, 255}}}},
    {"stretched_one_way", {{{4, 4, 30, 10}, {2, 30, 30, 17}, {255, 255, 255, 200}}}},
    {"one_picture_at_two_sizes",
     {{{0, 0, kPw, kPh}, {1, 1, 30, 25}, {255, 255, 255, 255}},
      {{0, 0, kPw, kPh}, {20, 15, 40, 31}, {90, 200, 255, 255}}}},
    {"nearest", {{{2, 3, 20, 16}, {5, 4, 35, 28}, {255, 255, 255, 255}}}, true},
    {"cut_by_the_clip", {{{2, 3, 20, 16}, {1, 2, 35, 28}, {255, 255, 255, 255}}}, false, true},
    {"inside_the_clip", {{{2, 3, 20, 16}, {8, 6, 30, 26}, {255, 255, 255, 255}}}, false, true},
    {"off_the_edge", {{{2, 3, 20, 16}, {-7, 30, 35, 28}, {255, 255, 255, 255}}}},
};

void drawCopy(Renderer& r, Texture* texture, const Copy& c, BlendFunc blend, bool nearest, bool composed) {
  const float u0 = static_cast<float>(c.src.x) / kPw, v0 = static_cast<float>(c.src.y) / kPh;
  const float u1 = static_cast<float>(c.src.x + c.src.w) / kPw, v1 = static_cast<float>(c.src.y + c.src.h) / kPh;
  const float x0 = c.dst.x, y0 = c.dst.y, x1 = c.dst.x + c.dst.w, y1 = c.dst.y + c.dst.h;
  const Vertex v[4] = {
      {x0, y0, c.tint, u0, v0}, {x1, y0, c.tint, u1, v0}, {x0, y1, c.tint, u0, v1}, {x1, y1, c.tint, u1, v1}};
  // Composed: a pair of empty triangles after the quad makes the draw one that is not a lone quad.
  const int indices[12] = {0, 1, 2, 2, 1, 3, 0, 0, 0, 0, 0, 0};
  r.drawTriangles(texture, v, 4, indices, composed ? 12 : 6, blend, nearest);
}

// The frame of our renderer: the background, then the copies, as many frames running as asked.
Image ours(const ScaledCase& c, BlendFunc blend, bool composed, int frames) {
  auto renderer = engine::createOffscreenRenderer(kW, kH);
  EXPECT_NE(renderer, nullptr);
  auto below = renderer->createTexture(background()), texture = renderer->createTexture(picture());
  Image out;
  for (int f = 0; f < frames; ++f) {
    renderer->beginFrame(Color4B(0, 0, 0, 255));
    const Vertex v[4] = {{0, 0, {255, 255, 255, 255}, 0, 0},
                         {kW, 0, {255, 255, 255, 255}, 1, 0},
                         {0, kH, {255, 255, 255, 255}, 0, 1},
                         {kW, kH, {255, 255, 255, 255}, 1, 1}};
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    renderer->drawTriangles(below.get(), v, 4, indices, 6, BlendFunc::alphaNonPremultiplied(), true);
    if (c.clipped) renderer->setClip(&kClip);
    for (const Copy& copy : c.copies) drawCopy(*renderer, texture.get(), copy, blend, c.nearest, composed);
    renderer->endFrame();
  }
  EXPECT_TRUE(renderer->readPixels(out));
  return out;
}

// The same copies by SDL's software renderer alone, blended, straight over the background.
std::vector<uint32_t> sdlsOwn(const ScaledCase& c) {
  std::vector<uint32_t> pixels(kW * kH);
  const Image below = background();
  for (int i = 0; i < kW * kH; ++i) pixels[i] = argbOf(below.pixel(i % kW, i / kW));
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  EXPECT_TRUE(sdl) << SDL_GetError();
  if (!sdl) return pixels;
  SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kPw, kPh);
  std::vector<uint32_t> source(kPw * kPh);
  const Image image = picture();
  for (int i = 0; i < kPw * kPh; ++i) source[i] = argbOf(image.pixel(i % kPw, i / kPw));
  SDL_UpdateTexture(texture, nullptr, source.data(), kPw * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, c.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  if (c.clipped) {
    const SDL_Rect clip{kClip.x, kClip.y, kClip.w, kClip.h};
    SDL_RenderSetClipRect(sdl, &clip);
  }
  for (const Copy& copy : c.copies) {
    SDL_SetTextureColorMod(texture, copy.tint.r, copy.tint.g, copy.tint.b);
    SDL_SetTextureAlphaMod(texture, copy.tint.a);
    SDL_RenderCopyF(sdl, texture, &copy.src, &copy.dst);
  }
  SDL_RenderFlush(sdl);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  return pixels;
}

class ScaledCopyTest : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledCopyTest, BlendedGivesSdlsOwnPixelsDrawnOnceOrAgain) {
  const ScaledCase& c = GetParam();
  const std::vector<uint32_t> want = sdlsOwn(c);
  for (int frames : {1, 3}) {
    const Image got = ours(c, BlendFunc::alphaNonPremultiplied(), false, frames);
    ASSERT_EQ(got.width(), kW);
    for (int i = 0; i < kW * kH; ++i)
      ASSERT_EQ(argbOf(got.pixel(i % kW, i / kW)), want[i]) << frames << " frames, at " << i % kW << "," << i / kW;
  }
}

// A scaled glow laid straight into the frame lights the very pixels it lights composed from a scratch picture.
TEST_P(ScaledCopyTest, AGlowLooksTheSameLaidDirectlyOrComposed) {
  const ScaledCase& c = GetParam();
  for (int frames : {1, 3}) {
    const Image direct = ours(c, BlendFunc::screen(), false, frames), composed = ours(c, BlendFunc::screen(), true, 1);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(direct.pixel(x, y), composed.pixel(x, y)) << frames << " frames, at " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Copies, ScaledCopyTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ScaledCase>& info) { return std::string(info.param.name); });

}  // namespace
