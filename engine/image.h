// A decoded picture in memory: RGBA, 8 bits a channel, straight alpha, rows from the top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/types.h"

namespace engine {

// Largest side a picture may have to be decoded at all: the sprite sheet is
// 2048 high; a picture far beyond is refused before any pixel memory is taken.
constexpr int kMaxImageSide = 8192;

// The width and height a PNG or JPEG header declares, read without decoding;
// false when the bytes do not begin like either.
bool readImageSize(const uint8_t* data, size_t size, int* width, int* height);

class Image {
 public:
  Image() = default;
  Image(int width, int height, Color4B fill = {0, 0, 0, 0});

  // Decodes PNG or JPEG bytes; false (and a log line) on anything else, and
  // on a picture whose header declares it wider or higher than the limits.
  bool initWithImageData(const uint8_t* data, size_t size, int maxWidth = kMaxImageSide,
                         int maxHeight = kMaxImageSide);
  bool initWithImageFile(const std::string& path);
  // Writes PNG or JPEG, chosen by the extension of `path` (".png", ".jpg", ".jpeg").
  bool saveToFile(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  uint8_t* data() { return pixels_.data(); }
  const uint8_t* data() const { return pixels_.data(); }
  Color4B pixel(int x, int y) const;
  void setPixel(int x, int y, Color4B c);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
