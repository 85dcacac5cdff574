/*
 * Writes and decodes PNG pictures through libpng's simplified API, handing it the caller's rows
 * directly. Both functions start from a zeroed png_image with its version set, choose the channel
 * order from `order` and log the library's message on failure.
 */
#include "engine/png_pixels.h"

#include <png.h>

#include <cstring>

#include "engine/log.h"

namespace engine {

bool writePng(const std::string& path, int width, int height, const uint8_t* pixels, int pitch, PixelOrder order) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = order == PixelOrder::BGRA ? PNG_FORMAT_BGRA : PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels, pitch, nullptr)) {
    log("===>> Image: cannot write %s: %s", path.c_str(), image.message);
    return false;
  }
  return true;
}

bool decodePngInto(const uint8_t* data, size_t size, int width, int height, uint8_t* pixels, int pitch,
                   PixelOrder order) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    log("===>> Image: cannot read the PNG: %s", image.message);
    return false;
  }
  // Checked before any pixel is read, because the caller's memory was sized for the expected
  // picture. Leaving here skips the finishing call, so the read state is freed by hand.
  if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
    png_image_free(&image);
    log("===>> Image: the PNG is %u x %u, not %d x %d", image.width, image.height, width, height);
    return false;
  }
  // Replaces the file's own format, which the header read filled in, so that libpng converts to
  // four bytes a pixel.
  image.format = order == PixelOrder::BGRA ? PNG_FORMAT_BGRA : PNG_FORMAT_RGBA;
  if (!png_image_finish_read(&image, nullptr, pixels, pitch, nullptr)) {
    log("===>> Image: cannot decode the PNG: %s", image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace engine
