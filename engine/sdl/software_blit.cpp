// SDL's software blits give two sets of pixels: a plain blended copy takes its
// fast path, d = (s a >> 8) + (d (255 - a) >> 8) per channel (the alpha too, with
// 255 for s), leaving clear pixels alone and copying opaque ones; a tinted copy
// or an additive one takes its general path, whole divisions by 255 on a
// source tinted first and then weighted by its alpha. Both are kept here to the
// last bit, so a frame looks the same whichever of the two draws it.
#include "engine/sdl/software_blit.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

inline uint32_t channel(uint32_t p, int shift) { return (p >> shift) & 0xFFu; }

// SDL's fast path for a plain copy.
inline uint32_t blendPlain(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const uint32_t keep = 255 - a;
  uint32_t out = ((255 * a) >> 8) + ((channel(d, 24) * keep) >> 8);
  out <<= 24;
  for (int shift = 0; shift < 24; shift += 8)
    out |= (((channel(s, shift) * a) >> 8) + ((channel(d, shift) * keep) >> 8)) << shift;
  return out;
}

// A tint as SDL's general path applies it, by table: t[c] = c m / 255.
struct Tint {
  uint8_t r[256], g[256], b[256], a[256];
  explicit Tint(Color4B tint) {
    for (uint32_t c = 0; c < 256; ++c) {
      r[c] = static_cast<uint8_t>(c * tint.r / 255);
      g[c] = static_cast<uint8_t>(c * tint.g / 255);
      b[c] = static_cast<uint8_t>(c * tint.b / 255);
      a[c] = static_cast<uint8_t>(c * tint.a / 255);
    }
  }
  // The source tinted and, unless opaque, weighted by its alpha: R, G, B in 0..255 and the alpha.
  void apply(uint32_t s, uint32_t& sr, uint32_t& sg, uint32_t& sb, uint32_t& sa) const {
    sa = a[s >> 24];
    sr = r[channel(s, 16)];
    sg = g[channel(s, 8)];
    sb = b[channel(s, 0)];
    if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
  }
};

inline uint32_t blendTinted(const Tint& tint, uint32_t s, uint32_t d) {
  uint32_t sr, sg, sb, sa;
  tint.apply(s, sr, sg, sb, sa);
  if (sa == 0) return d;
  const uint32_t keep = 255 - sa;
  const uint32_t r = sr + keep * channel(d, 16) / 255, g = sg + keep * channel(d, 8) / 255,
                 b = sb + keep * channel(d, 0) / 255, a = sa + keep * channel(d, 24) / 255;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// The light laid on: what an additive draw leaves in a cleared picture, then d + s (1 - d), rounded.
inline uint32_t screenTinted(const Tint& tint, uint32_t s, uint32_t d) {
  uint32_t sr, sg, sb, sa;
  tint.apply(s, sr, sg, sb, sa);
  auto lit = [](uint32_t sc, uint32_t dc) {
    const uint32_t v = dc + (sc * (255 - dc) + 127) / 255;
    return v > 255 ? 255u : v;
  };
  return (d & 0xFF000000u) | (lit(sr, channel(d, 16)) << 16) | (lit(sg, channel(d, 8)) << 8) | lit(sb, channel(d, 0));
}

// SDL's blended fill of one pixel; `keep` is 255 - a, `weighted` the colour weighted by its alpha, and a.
inline uint32_t fillBlended(uint32_t d, uint32_t keep, uint32_t weighted) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= (channel(d, shift) * keep / 255 + channel(weighted, shift)) << shift;
  return out;
}

inline uint32_t sourcePixel(const SourceRows& row, int x) { return row.mirrored ? row.pixels[-x] : row.pixels[x]; }

#if defined(__SSE2__)
// Four source pixels for destination pixels x .. x + 3.
inline __m128i sourceFour(const SourceRows& row, int x) {
  if (!row.mirrored) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.pixels + x));
  const __m128i backwards = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.pixels - x - 3));
  return _mm_shuffle_epi32(backwards, _MM_SHUFFLE(0, 1, 2, 3));
}

// Two pixels' channels as 16-bit lanes, blended by SDL's fast-path rule.
inline __m128i blendTwo(__m128i s16, __m128i d16, __m128i alpha16) {
  const __m128i full = _mm_set1_epi16(255);
  // The alpha lane takes 255 for the source's share.
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i share = _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha16), _mm_and_si128(alphaLanes, full));
  const __m128i keep = _mm_sub_epi16(full, alpha16);
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, share), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, keep), 8));
}

// x / 255 in each 16-bit lane, exact for x up to 65,152.
inline __m128i divide255(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels' channels as 16-bit lanes, lit by the rule of screenTinted.
inline __m128i screenTwo(__m128i s16, __m128i d16, __m128i tint16) {
  const __m128i tinted = divide255(_mm_mullo_epi16(s16, tint16));
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xFF), 0xFF);
  const __m128i weighted = divide255(_mm_mullo_epi16(tinted, alpha));
  const __m128i room = _mm_sub_epi16(_mm_set1_epi16(255), d16);
  const __m128i lit =
      _mm_add_epi16(d16, divide255(_mm_add_epi16(_mm_mullo_epi16(weighted, room), _mm_set1_epi16(127))));
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  return _mm_or_si128(_mm_and_si128(alphaLanes, d16), _mm_andnot_si128(alphaLanes, lit));
}

// A row laid on four pixels at a time by `two` (two pixels' channels as 16-bit lanes at once), the rest one
// by one by `one`; four wholly see-through source pixels leave the row as it is.
template <typename Two, typename One>
void tintedRowByFours(uint32_t* dst, const SourceRows& row, int width, Color4B tint, Two two, One one) {
  const __m128i tint16 = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  int x = 0;
  for (; x + 4 <= width; x += 4) {
    const __m128i s = sourceFour(row, x);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero)) == 0xFFFF) continue;
    auto* at = reinterpret_cast<__m128i*>(dst + x);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i low = two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint16);
    const __m128i high = two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint16);
    _mm_storeu_si128(at, _mm_packus_epi16(low, high));
  }
  for (; x < width; ++x) one(sourcePixel(row, x), dst[x]);
}

void screenRow(uint32_t* dst, const SourceRows& row, int width, Color4B tint, const Tint& table) {
  tintedRowByFours(dst, row, width, tint, screenTwo, [&table](uint32_t s, uint32_t& d) {
    if ((s >> 24) != 0) d = screenTinted(table, s, d);
  });
}

// Two pixels' channels as 16-bit lanes, blended by the rule of blendTinted: the source tinted, its colour
// weighted by its alpha, then s + d (255 - a) / 255 per channel, the alpha too.
inline __m128i blendTintedTwo(__m128i s16, __m128i d16, __m128i tint16) {
  const __m128i tinted = divide255(_mm_mullo_epi16(s16, tint16));
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xFF), 0xFF);
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i weighted = _mm_or_si128(_mm_and_si128(alphaLanes, tinted),
                                        _mm_andnot_si128(alphaLanes, divide255(_mm_mullo_epi16(tinted, alpha))));
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return _mm_add_epi16(weighted, divide255(_mm_mullo_epi16(d16, keep)));
}

void blendTintedRow(uint32_t* dst, const SourceRows& row, int width, Color4B tint, const Tint& table) {
  tintedRowByFours(dst, row, width, tint, blendTintedTwo,
                   [&table](uint32_t s, uint32_t& d) { d = blendTinted(table, s, d); });
}

void fillRow(uint32_t* dst, int width, uint32_t pixel) {
  const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
  int x = 0;
  for (; x + 4 <= width; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), four);
  for (; x < width; ++x) dst[x] = pixel;
}

void blendFillRow(uint32_t* dst, int width, uint32_t keep, uint32_t weighted) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i keep16 = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i add16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(weighted)), zero);
  int x = 0;
  for (; x + 4 <= width; x += 4) {
    auto* at = reinterpret_cast<__m128i*>(dst + x);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i low = _mm_add_epi16(divide255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep16)), add16);
    const __m128i high = _mm_add_epi16(divide255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep16)), add16);
    _mm_storeu_si128(at, _mm_packus_epi16(low, high));
  }
  for (; x < width; ++x) dst[x] = fillBlended(dst[x], keep, weighted);
}

void blendPlainRow(uint32_t* dst, const SourceRows& row, int width) {
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  int x = 0;
  for (; x + 4 <= width; x += 4) {
    const __m128i s = sourceFour(row, x);
    const __m128i sa = _mm_and_si128(s, alphaMask);
    const __m128i opaque = _mm_cmpeq_epi32(sa, alphaMask);
    const int opaqueBits = _mm_movemask_epi8(opaque);
    auto* at = reinterpret_cast<__m128i*>(dst + x);
    if (opaqueBits == 0xFFFF) {
      _mm_storeu_si128(at, s);
      continue;
    }
    const __m128i clear = _mm_cmpeq_epi32(sa, zero);
    const int clearBits = _mm_movemask_epi8(clear);
    if (clearBits == 0xFFFF) continue;
    const __m128i d = _mm_loadu_si128(at);
    if ((opaqueBits | clearBits) == 0xFFFF) {
      // Hard edges, nothing to mix: each pixel is the source's or stays.
      _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, d)));
      continue;
    }
    // Each pixel's alpha in all four of its 16-bit lanes.
    __m128i a32 = _mm_srli_epi32(s, 24);
    a32 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
    const __m128i low = blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a32, a32));
    const __m128i high = blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a32, a32));
    __m128i mixed = _mm_packus_epi16(low, high);
    mixed = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
    mixed = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
    _mm_storeu_si128(at, mixed);
  }
  for (; x < width; ++x) dst[x] = blendPlain(sourcePixel(row, x), dst[x]);
}
#else
void blendPlainRow(uint32_t* dst, const SourceRows& row, int width) {
  for (int x = 0; x < width; ++x) dst[x] = blendPlain(sourcePixel(row, x), dst[x]);
}

void screenRow(uint32_t* dst, const SourceRows& row, int width, Color4B, const Tint& table) {
  for (int x = 0; x < width; ++x) {
    const uint32_t s = sourcePixel(row, x);
    if ((s >> 24) != 0) dst[x] = screenTinted(table, s, dst[x]);
  }
}

void blendTintedRow(uint32_t* dst, const SourceRows& row, int width, Color4B, const Tint& table) {
  for (int x = 0; x < width; ++x) dst[x] = blendTinted(table, sourcePixel(row, x), dst[x]);
}

void fillRow(uint32_t* dst, int width, uint32_t pixel) {
  for (int x = 0; x < width; ++x) dst[x] = pixel;
}

void blendFillRow(uint32_t* dst, int width, uint32_t keep, uint32_t weighted) {
  for (int x = 0; x < width; ++x) dst[x] = fillBlended(dst[x], keep, weighted);
}
#endif

// A row with its opaque run copied straight and only the rest blended.
void blendPlainRow(uint32_t* dst, SourceRows row, int width, OpaqueRun run) {
  const int begin = run.begin < 0 ? 0 : run.begin, end = run.end > width ? width : run.end;
  if (begin >= end) {
    blendPlainRow(dst, row, width);
    return;
  }
  blendPlainRow(dst, row, begin);
  if (row.mirrored) {
    for (int x = begin; x < end; ++x) dst[x] = row.pixels[-x];
  } else {
    std::memcpy(dst + begin, row.pixels + begin, sizeof(uint32_t) * static_cast<size_t>(end - begin));
  }
  row.pixels += row.mirrored ? -end : end;
  blendPlainRow(dst + end, row, width - end);
}

bool plain(Color4B tint) { return tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255; }

}  // namespace

void findOpaqueRuns(const uint32_t* pixels, ptrdiff_t pitch, int width, int height, OpaqueRun* runs) {
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels + y * pitch;
    OpaqueRun best;
    for (int x = 0; x < width;) {
      if ((row[x] >> 24) != 255) {
        ++x;
        continue;
      }
      int end = x;
      while (end < width && (row[end] >> 24) == 255) ++end;
      if (end - x > best.end - best.begin) best = OpaqueRun{x, end};
      x = end;
    }
    runs[y] = best;
  }
}

void blendOver(PixelRows dst, SourceRows src, int width, int height, Color4B tint, const OpaqueRun* runs) {
  if (width <= 0 || height <= 0) return;
  if (plain(tint)) {
    for (int y = 0; y < height; ++y, dst.pixels += dst.pitch, src.pixels += src.pitch) {
      if (runs)
        blendPlainRow(dst.pixels, src, width, runs[y]);
      else
        blendPlainRow(dst.pixels, src, width);
    }
    return;
  }
  const Tint table(tint);
  for (int y = 0; y < height; ++y, dst.pixels += dst.pitch, src.pixels += src.pitch)
    blendTintedRow(dst.pixels, src, width, tint, table);
}

void screenOver(PixelRows dst, SourceRows src, int width, int height, Color4B tint) {
  if (width <= 0 || height <= 0) return;
  const Tint table(tint);
  for (int y = 0; y < height; ++y, dst.pixels += dst.pitch, src.pixels += src.pitch)
    screenRow(dst.pixels, src, width, tint, table);
}

void fill(PixelRows dst, int width, int height, Color4B colour) {
  const uint32_t pixel = (static_cast<uint32_t>(colour.a) << 24) | (static_cast<uint32_t>(colour.r) << 16) |
                         (static_cast<uint32_t>(colour.g) << 8) | colour.b;
  for (int y = 0; y < height; ++y, dst.pixels += dst.pitch) fillRow(dst.pixels, width, pixel);
}

void blendFill(PixelRows dst, int width, int height, Color4B colour) {
  if (width <= 0 || height <= 0) return;
  const uint32_t a = colour.a, keep = 255 - a;
  const uint32_t weighted = (a << 24) | ((colour.r * a / 255) << 16) | ((colour.g * a / 255) << 8) | (colour.b * a / 255);
  for (int y = 0; y < height; ++y, dst.pixels += dst.pitch) blendFillRow(dst.pixels, width, keep, weighted);
}

}  // namespace engine
