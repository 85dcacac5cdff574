// A decoded picture in memory: RGBA, 8 bits a channel, straight alpha, rows from the top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/types.h"

namespace engine {

class Image {
 public:
  Image() = default;
  Image(int width, int height, Color4B fill = {0, 0, 0, 0});

  // Decodes PNG or JPEG bytes; false (and a log line) on anything else.
  bool initWithImageData(const uint8_t* data, size_t size);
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
