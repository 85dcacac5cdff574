// The PNG structure check: chunks, checksums and the header's size, with zlib's
// CRC alone, so that every form of the picture decoder shares it.
#include <zlib.h>

#include <cstring>

#include "engine/png_pixels.h"

namespace engine {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG integers have their most significant byte first: 00 00 01 00 gives 256. Each byte is widened
// before its shift, so that a high top byte cannot overflow a signed int.
uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

bool checkPng(const uint8_t* data, size_t size, int* width, int* height) {
  if (!data || size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return false;
  size_t at = sizeof kSignature;
  bool first = true;
  while (at + 12 <= size) {
    const uint32_t length = bigEndian32(data + at);
    // The loop condition keeps this subtraction from going below zero. Adding the length to the
    // position instead could wrap where size_t has 32 bits.
    if (length > size - at - 12) return false;
    const uint8_t* type = data + at + 4;
    // The checksum covers the 4 type bytes and the data, but not the length field.
    const uint32_t crc = static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), type, length + 4));
    if (crc != bigEndian32(data + at + 8 + length)) return false;
    if (first) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length < 8) return false;
      const uint32_t w = bigEndian32(type + 4), h = bigEndian32(type + 8);
      if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return false;
      *width = static_cast<int>(w);
      *height = static_cast<int>(h);
      first = false;
    }
    if (std::memcmp(type, "IEND", 4) == 0) return !first;
    at += 12 + static_cast<size_t>(length);
  }
  return false;
}

}  // namespace engine
