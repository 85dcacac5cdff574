// Straight-alpha "over" of one pixel of glyph coverage in a colour, in whole
// numbers: the text service draws every glyph pixel through this.
#pragma once

#include <cstdint>

#include "engine/types.h"

namespace engine {

// `rgba` is the destination pixel (straight alpha); coverage 0..255 scales the colour's alpha.
inline void blendCoverage(uint8_t* rgba, int coverage, Color4B color) {
  constexpr uint32_t kFull = 255 * 255;
  const uint32_t sa = static_cast<uint32_t>(coverage) * color.a;  // of kFull
  if (sa == 0) return;
  const uint32_t da = rgba[3];
  // Nothing below, or nothing of it showing through: the colour as it is.
  if (da == 0 || sa == kFull) {
    rgba[0] = color.r;
    rgba[1] = color.g;
    rgba[2] = color.b;
    rgba[3] = static_cast<uint8_t>((sa + 127) / 255);
    return;
  }
  // Weights out of kFull * 255: the source's, and what shows of the destination.
  const uint64_t ws = static_cast<uint64_t>(sa) * 255, wd = static_cast<uint64_t>(da) * (kFull - sa);
  const uint64_t w = ws + wd;
  rgba[0] = static_cast<uint8_t>((color.r * ws + rgba[0] * wd + w / 2) / w);
  rgba[1] = static_cast<uint8_t>((color.g * ws + rgba[1] * wd + w / 2) / w);
  rgba[2] = static_cast<uint8_t>((color.b * ws + rgba[2] * wd + w / 2) / w);
  rgba[3] = static_cast<uint8_t>((w + kFull / 2) / kFull);
}

}  // namespace engine
