// The back end's own pixel loops against SDL's software blits of the same pixels: they must agree to the last
// bit, plain, tinted, see-through, mirrored and upside down, with or without opaque runs given.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/sdl/software_blit.h"

namespace {

using engine::Color4B;

constexpr int kW = 37, kH = 23;  // not a multiple of four: the loops' tails run too

// Every kind of alpha: clear, opaque, soft, in runs and scattered.
std::vector<uint32_t> sourcePixels(uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> pixels(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint32_t alpha;
      if (x > 8 && x < 28 && y > 3)
        alpha = 255;  // an opaque middle
      else if (x < 4)
        alpha = 0;
      else
        alpha = random() % 3 == 0 ? 0 : random() % 3 == 0 ? 255 : random() % 256;
      pixels[y * kW + x] = (alpha << 24) | (random() & 0xFFFFFFu);
    }
  return pixels;
}

std::vector<uint32_t> backgroundPixels(uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> pixels(kW * kH);
  for (uint32_t& p : pixels) p = random();
  return pixels;
}

SDL_Surface* surfaceOver(std::vector<uint32_t>& pixels) {
  return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
}

// What SDL's blit leaves: `source` over `below`, by SDL's blend or additive mode, tinted.
std::vector<uint32_t> sdlBlit(std::vector<uint32_t> source, std::vector<uint32_t> below, Color4B tint,
                              SDL_BlendMode mode) {
  SDL_Surface* from = surfaceOver(source);
  SDL_Surface* to = surfaceOver(below);
  EXPECT_TRUE(from && to) << SDL_GetError();
  SDL_SetSurfaceBlendMode(from, mode);
  SDL_SetSurfaceColorMod(from, tint.r, tint.g, tint.b);
  SDL_SetSurfaceAlphaMod(from, tint.a);
  EXPECT_EQ(SDL_BlitSurface(from, nullptr, to, nullptr), 0) << SDL_GetError();
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  return below;
}

// The picture turned as a flipped copy shows it, so that SDL can blit it unturned.
std::vector<uint32_t> turned(const std::vector<uint32_t>& pixels, bool mirrored, bool upsideDown) {
  std::vector<uint32_t> out(pixels.size());
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      out[y * kW + x] = pixels[(upsideDown ? kH - 1 - y : y) * kW + (mirrored ? kW - 1 - x : x)];
  return out;
}

// The source rows as the back end reads them for a turned copy.
engine::SourceRows rowsOf(const std::vector<uint32_t>& pixels, bool mirrored, bool upsideDown) {
  const uint32_t* first = pixels.data() + (upsideDown ? (kH - 1) * kW : 0) + (mirrored ? kW - 1 : 0);
  return engine::SourceRows{first, upsideDown ? -kW : kW, mirrored};
}

// Each row's longest opaque run of the picture as it shows.
std::vector<engine::OpaqueRun> runsOf(const std::vector<uint32_t>& shown) {
  std::vector<engine::OpaqueRun> runs(kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW;) {
      int end = x;
      while (end < kW && (shown[y * kW + end] >> 24) == 255) ++end;
      if (end - x > runs[y].end - runs[y].begin) runs[y] = {x, end};
      x = end > x ? end : x + 1;
    }
  return runs;
}

struct BlitCase {
  const char* name;
  Color4B tint;
  bool mirrored, upsideDown;
};

class SoftwareBlitTest : public ::testing::TestWithParam<BlitCase> {};

TEST_P(SoftwareBlitTest, BlendingGivesSdlsOwnPixels) {
  const BlitCase& c = GetParam();
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    const std::vector<uint32_t> source = sourcePixels(seed), below = backgroundPixels(seed + 100);
    const std::vector<uint32_t> shown = turned(source, c.mirrored, c.upsideDown);
    const std::vector<uint32_t> want = sdlBlit(shown, below, c.tint, SDL_BLENDMODE_BLEND);
    const std::vector<engine::OpaqueRun> runs = runsOf(shown);
    for (bool withRuns : {false, true}) {
      std::vector<uint32_t> got = below;
      engine::blendOver({got.data(), kW}, rowsOf(source, c.mirrored, c.upsideDown), kW, kH, c.tint,
                        withRuns ? runs.data() : nullptr);
      for (int i = 0; i < kW * kH; ++i)
        ASSERT_EQ(got[i], want[i]) << "seed " << seed << (withRuns ? " with runs" : "") << " at " << i % kW << ","
                                   << i / kW;
    }
  }
}

// The screen blend is the light an additive draw leaves in a cleared picture, laid on as d + s (1 - d).
TEST_P(SoftwareBlitTest, TheScreenBlendLaysOnWhatAnAdditiveDrawLeaves) {
  const BlitCase& c = GetParam();
  const std::vector<uint32_t> source = sourcePixels(7), below = backgroundPixels(8);
  const std::vector<uint32_t> light =
      sdlBlit(turned(source, c.mirrored, c.upsideDown), std::vector<uint32_t>(kW * kH, 0), c.tint, SDL_BLENDMODE_ADD);
  std::vector<uint32_t> got = below;
  engine::screenOver({got.data(), kW}, rowsOf(source, c.mirrored, c.upsideDown), kW, kH, c.tint);
  for (int i = 0; i < kW * kH; ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int s = (light[i] >> shift) & 255, d = (below[i] >> shift) & 255;
      ASSERT_EQ(static_cast<int>((got[i] >> shift) & 255), d + (s * (255 - d) + 127) / 255)
          << "channel " << shift / 8 << " at " << i % kW << "," << i / kW;
    }
    ASSERT_EQ(got[i] >> 24, below[i] >> 24) << "the alpha below stays";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Copies, SoftwareBlitTest,
    ::testing::Values(BlitCase{"plain", {255, 255, 255, 255}, false, false},
                      BlitCase{"mirrored", {255, 255, 255, 255}, true, false},
                      BlitCase{"upside_down", {255, 255, 255, 255}, false, true},
                      BlitCase{"turned_half_round", {255, 255, 255, 255}, true, true},
                      BlitCase{"tinted", {200, 255, 120, 255}, false, false},
                      BlitCase{"faded", {255, 255, 255, 128}, true, false},
                      BlitCase{"tinted_and_faded", {10, 20, 30, 40}, false, true}),
    [](const ::testing::TestParamInfo<BlitCase>& info) { return std::string(info.param.name); });

TEST(SoftwareFillTest, FillsItsRectangleOnlyAlphaAndAll) {
  std::vector<uint32_t> pixels(kW * kH, 0x11223344u);
  engine::fill({pixels.data() + 2 * kW + 3, kW}, 9, 5, Color4B(10, 20, 30, 128));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool inside = x >= 3 && x < 12 && y >= 2 && y < 7;
      ASSERT_EQ(pixels[y * kW + x], inside ? 0x800A141Eu : 0x11223344u) << x << "," << y;
    }
}

// What SDL's software renderer leaves where it fills the rectangle in `colour`, blended, over `below`.
std::vector<uint32_t> sdlBlendedFill(std::vector<uint32_t> below, const SDL_Rect& rect, Color4B colour) {
  SDL_Surface* to = surfaceOver(below);
  SDL_Renderer* renderer = to ? SDL_CreateSoftwareRenderer(to) : nullptr;
  EXPECT_TRUE(renderer) << SDL_GetError();
  if (!renderer) return below;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
  EXPECT_EQ(SDL_RenderFillRect(renderer, &rect), 0) << SDL_GetError();
  SDL_RenderFlush(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(to);
  return below;
}

TEST(SoftwareFillTest, BlendedFillGivesSdlsOwnPixels) {
  const Color4B colours[] = {{0, 0, 0, 200}, {255, 255, 255, 1}, {10, 200, 30, 128}, {255, 0, 77, 254},
                             {93, 17, 250, 0}, {40, 40, 40, 255}};
  // Wide and thin, so that both the four-pixel loop and its tail run.
  const SDL_Rect rects[] = {{0, 0, kW, kH}, {3, 2, 9, 5}, {5, 1, 2, 20}, {1, 7, 1, 1}};
  for (const Color4B& colour : colours)
    for (const SDL_Rect& rect : rects) {
      const std::vector<uint32_t> below = backgroundPixels(colour.a + rect.w);
      const std::vector<uint32_t> want = sdlBlendedFill(below, rect, colour);
      std::vector<uint32_t> got = below;
      engine::blendFill({got.data() + rect.y * kW + rect.x, kW}, rect.w, rect.h, colour);
      for (int i = 0; i < kW * kH; ++i)
        ASSERT_EQ(got[i], want[i]) << "alpha " << int(colour.a) << ", rectangle " << rect.w << "x" << rect.h
                                   << " at " << i % kW << "," << i / kW;
    }
}

}  // namespace
