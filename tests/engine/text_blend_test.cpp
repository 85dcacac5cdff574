/*
 * Checks the engine's coverage blend for text pixels in two ways. Named cases demand exact
 * results, and a sweep over many inputs compares the blend with the same mix worked out in
 * floating point, allowing a difference of one per channel.
 */
#include "engine/text_blend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using engine::Color4B;

// The straight-alpha "over" in real numbers, rounded once at the end.
Color4B exactOver(Color4B below, int coverage, Color4B colour) {
  // Coverage and colour alpha both run from 0 to 255, so their product is divided by 255 twice to
  // give a source alpha from 0 to 1.
  const double sa = coverage * colour.a / (255.0 * 255.0), da = below.a / 255.0;
  const double oa = sa + da * (1 - sa);
  // A source that adds nothing returns the pixel untouched, including any colour under zero alpha,
  // and the division by oa below never meets zero.
  if (sa == 0 || oa <= 0) return below;
  // Colours are stored without their alpha multiplied in, so the weighted sum is divided by the
  // resulting alpha. Opaque red at coverage 128 over blue of alpha 128 gives oa = 0.752, so red is
  // 255 * 0.502 / 0.752 = 170.
  auto mix = [&](int s, int d) { return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa)); };
  return Color4B(mix(colour.r, below.r), mix(colour.g, below.g), mix(colour.b, below.b),
                 static_cast<uint8_t>(std::lround(oa * 255)));
}

// The blend changes four bytes in place, in the order red, green, blue, alpha.
Color4B blended(Color4B below, int coverage, Color4B colour) {
  uint8_t px[4] = {below.r, below.g, below.b, below.a};
  engine::blendCoverage(px, coverage, colour);
  return Color4B(px[0], px[1], px[2], px[3]);
}

struct BlendCase {
  const char* name;
  Color4B below;
  int coverage;
  Color4B colour;
  Color4B expected;
};

class TextBlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(TextBlendTest, MixesAsStraightAlphaOver) {
  const BlendCase& c = GetParam();
  EXPECT_EQ(blended(c.below, c.coverage, c.colour), c.expected);
}

// No tolerance here: in fill_edge_over_outline, 229 * 64 / 255 is 57.47, so red must be 57.
INSTANTIATE_TEST_SUITE_P(
    Text, TextBlendTest,
    ::testing::Values(
        BlendCase{"no_coverage_leaves_the_pixel", {10, 20, 30, 40}, 0, {255, 255, 255, 255}, {10, 20, 30, 40}},
        BlendCase{"clear_colour_leaves_the_pixel", {10, 20, 30, 40}, 255, {255, 255, 255, 0}, {10, 20, 30, 40}},
        BlendCase{"on_nothing_takes_the_colour", {0, 0, 0, 0}, 128, {200, 100, 50, 255}, {200, 100, 50, 128}},
        BlendCase{"full_coverage_covers", {1, 2, 3, 255}, 255, {200, 100, 50, 255}, {200, 100, 50, 255}},
        BlendCase{"half_over_opaque", {0, 0, 0, 255}, 255, {255, 255, 255, 128}, {128, 128, 128, 255}},
        BlendCase{"fill_edge_over_outline", {0, 0, 0, 255}, 64, {229, 221, 174, 255}, {57, 55, 44, 255}},
        BlendCase{"over_half_transparent", {0, 0, 255, 128}, 128, {255, 0, 0, 255}, {170, 0, 85, 192}}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

TEST(TextBlendSweepTest, NeverMoreThanOneFromTheExactMixAnywhere) {
  int worst = 0;
  // Every step width in these loops divides 255, so both ends, 0 and 255, are tried for each
  // input.
  for (int coverage = 0; coverage < 256; coverage += 3)
    for (int alpha = 0; alpha < 256; alpha += 17)
      for (int belowAlpha = 0; belowAlpha < 256; belowAlpha += 5)
        for (int shade = 0; shade < 256; shade += 51) {
          const Color4B colour(static_cast<uint8_t>(shade), static_cast<uint8_t>(255 - shade), 90,
                               static_cast<uint8_t>(alpha));
          const Color4B below(static_cast<uint8_t>(255 - shade), 33, static_cast<uint8_t>(shade),
                              static_cast<uint8_t>(belowAlpha));
          const Color4B a = blended(below, coverage, colour), b = exactOver(below, coverage, colour);
          // The differences are taken as int, so they can be negative before abs. Alpha counts
          // towards the worst case like the colours.
          worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                            std::abs(a.a - b.a)});
        }
  EXPECT_LE(worst, 1);
}

}  // namespace
