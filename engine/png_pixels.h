// PNG pictures decoded straight into memory the caller owns (a texture's), so
// that a large picture never exists twice; and a check of a PNG's structure
// that reads no pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

enum class PixelOrder { RGBA, BGRA };  // byte order of a pixel in memory

// A PNG whose chunks are whole, with good checksums, a header first and an end
// chunk last; its declared size in `width` and `height`. False otherwise.
bool checkPng(const uint8_t* data, size_t size, int* width, int* height);

// Decodes into rows `pitch` bytes apart, 8 bits a channel, straight alpha;
// false when the picture is not `width` x `height` or does not decode.
// Writes rows `pitch` bytes apart as an 8-bit RGBA PNG, without copying them first; false (and a log line)
// when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const uint8_t* pixels, int pitch, PixelOrder order);

bool decodePngInto(const uint8_t* data, size_t size, int width, int height, uint8_t* pixels, int pitch,
                   PixelOrder order);

}  // namespace engine
