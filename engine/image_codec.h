// What turns PNG and JPEG bytes into pixels and back. The engine's core knows
// only this seam; the platform installs its form (SDL_image on the desktop) at
// start. Until then decoding and saving fail with a log line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image;

enum class ImageFileKind { Png, Jpeg };

class ImageCodec {
 public:
  virtual ~ImageCodec() = default;
  // PNG or JPEG bytes (their header already checked) to RGBA rows from the top;
  // false with `error` set when they cannot be decoded.
  virtual bool decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                      std::string& error) = 0;
  virtual bool save(const Image& image, ImageFileKind kind, const std::string& path, std::string& error) = 0;
};

// Process-wide, as pictures are decoded without a director too; any thread.
// Null puts back the one that decodes nothing.
void setImageCodec(std::shared_ptr<ImageCodec> codec);
std::shared_ptr<ImageCodec> imageCodec();

}  // namespace engine
