// Engine-internal: the pixel loops the SDL back end runs itself on a software
// target it can reach, in place of SDL's per-pixel blitters. They give exactly
// the pixels SDL's own software blits give (the same rounding, the same alpha),
// only faster: clear source pixels are skipped, opaque runs copied, and the
// rest blended four at a time where the processor allows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/types.h"

namespace engine {

// Rows of ARGB8888 pixels (alpha in the top byte); pitches in pixels, and a
// source's may be negative (a picture turned upside down).
struct PixelRows {
  uint32_t* pixels = nullptr;
  ptrdiff_t pitch = 0;
};
struct SourceRows {
  const uint32_t* pixels = nullptr;
  ptrdiff_t pitch = 0;
  bool mirrored = false;  // each row is read right to left, starting `width - 1` pixels along
};

// Where a row's source is wholly opaque: [begin, end) along the row.
struct OpaqueRun {
  int begin = 0, end = 0;
};

// Each row's longest wholly opaque run of width x height pixels (pitch in pixels), from the row's start.
void findOpaqueRuns(const uint32_t* pixels, ptrdiff_t pitch, int width, int height, OpaqueRun* runs);

// The source over the destination by its alpha, tinted by `tint` (255s: as it is),
// as SDL's software renderer blends a texture copy. `runs`, when given, holds each
// row's opaque run, which an untinted copy copies as it is.
void blendOver(PixelRows dst, SourceRows src, int width, int height, Color4B tint, const OpaqueRun* runs = nullptr);

// d + s (1 - d) per channel: the source tinted by `tint` and weighted by its
// alpha, as light laid over the destination (the glow's screen blend).
void screenOver(PixelRows dst, SourceRows src, int width, int height, Color4B tint);

// The rectangle in one colour, alpha and all, through the cache (SDL's own fill
// passes it by, so that what is drawn over the fill next waits on memory).
void fill(PixelRows dst, int width, int height, Color4B colour);

// The colour laid over the rectangle by its alpha, as SDL's software renderer
// fills a rectangle blended: the colour weighted by its alpha first, then
// d = d (255 - a) / 255 + c per channel (the alpha too, with a for c).
void blendFill(PixelRows dst, int width, int height, Color4B colour);

}  // namespace engine
