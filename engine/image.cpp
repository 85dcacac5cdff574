#include "engine/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/log.h"
#include "engine/sdl_backend.h"

namespace engine {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kJpegQuality = 90;

enum class FileKind { Unknown, Png, Jpeg };

void initDecoders() {
  // Loading the codecs once up front keeps the first decode from paying for it.
  static const int loaded = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  (void)loaded;
}

std::string lowerExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

FileKind kindForPath(const std::string& path) {
  std::string ext = lowerExtension(path);
  if (ext == ".png") return FileKind::Png;
  if (ext == ".jpg" || ext == ".jpeg") return FileKind::Jpeg;
  return FileKind::Unknown;
}

// Only PNG and JPEG are accepted, whatever else SDL_image could read.
SDL_Surface* decodePngOrJpeg(SDL_RWops* rw) {
  if (IMG_isPNG(rw)) return IMG_LoadTyped_RW(rw, 0, "PNG");
  if (IMG_isJPG(rw)) return IMG_LoadTyped_RW(rw, 0, "JPG");
  SDL_SetError("neither PNG nor JPEG");
  return nullptr;
}

SDL_Surface* decodeToRgba(const uint8_t* data, size_t size) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return nullptr;
  SDL_Surface* decoded = decodePngOrJpeg(rw);
  SDL_RWclose(rw);
  if (!decoded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  return rgba;
}

void copyRows(const SDL_Surface* surface, uint8_t* out) {
  const size_t rowBytes = static_cast<size_t>(surface->w) * kBytesPerPixel;
  const auto* src = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) std::memcpy(out + y * rowBytes, src + y * surface->pitch, rowBytes);
}

bool writeSurface(SDL_Surface* surface, FileKind kind, const std::string& path) {
  if (kind == FileKind::Png) return IMG_SavePNG(surface, path.c_str()) == 0;
  return IMG_SaveJPG(surface, path.c_str(), kJpegQuality) == 0;
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kPngHeaderEnd = 24;  // signature, chunk length, "IHDR", width, height

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

int bigEndian16(const uint8_t* p) { return (p[0] << 8) | p[1]; }

bool readPngSize(const uint8_t* data, size_t size, int* width, int* height) {
  if (size < kPngHeaderEnd || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0 ||
      std::memcmp(data + 12, "IHDR", 4) != 0)
    return false;
  uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
  *width = w > INT32_MAX ? INT32_MAX : static_cast<int>(w);
  *height = h > INT32_MAX ? INT32_MAX : static_cast<int>(h);
  return true;
}

// A start-of-frame marker: baseline, progressive, lossless and arithmetic forms.
bool isStartOfFrame(uint8_t marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the segments up to the first frame header, which holds the size.
bool readJpegSize(const uint8_t* data, size_t size, int* width, int* height) {
  if (size < 4 || data[0] != 0xff || data[1] != 0xd8) return false;
  size_t at = 2;
  while (at + 1 < size) {
    if (data[at] != 0xff) return false;
    uint8_t marker = data[at + 1];
    ++at;
    if (marker == 0xff) continue;  // fill byte before a marker
    ++at;
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length follows
    if (marker == 0xd9 || marker == 0xda || at + 2 > size) return false;  // image data before any frame
    int length = bigEndian16(data + at);
    if (length < 2) return false;
    if (isStartOfFrame(marker)) {
      if (length < 7 || at + 7 > size) return false;
      *height = bigEndian16(data + at + 3);
      *width = bigEndian16(data + at + 5);
      return true;
    }
    at += static_cast<size_t>(length);
  }
  return false;
}

}  // namespace

bool readImageSize(const uint8_t* data, size_t size, int* width, int* height) {
  if (!data) return false;
  return readPngSize(data, size, width, height) || readJpegSize(data, size, width, height);
}

SDL_Surface* surfaceViewOfImage(const Image& image) {
  if (image.empty()) {
    log("===>> Image: no pixels to show as a surface");
    return nullptr;
  }
  void* pixels = const_cast<uint8_t*>(image.data());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width(), image.height(), 32,
                                                            image.width() * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32);
  if (!surface) log("===>> Image: cannot make a surface: %s", SDL_GetError());
  return surface;
}

Image::Image(int width, int height, Color4B fill) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  pixels_.resize(static_cast<size_t>(width) * height * kBytesPerPixel);
  for (size_t i = 0; i < pixels_.size(); i += kBytesPerPixel) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

bool Image::initWithImageData(const uint8_t* data, size_t size, int maxWidth, int maxHeight) {
  if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
    log("===>> Image: no image data (%zu bytes)", size);
    return false;
  }
  int declaredWidth = 0, declaredHeight = 0;
  if (!readImageSize(data, size, &declaredWidth, &declaredHeight)) {
    log("===>> Image: %zu bytes are neither a PNG nor a JPEG header", size);
    return false;
  }
  if (declaredWidth <= 0 || declaredHeight <= 0 || declaredWidth > maxWidth || declaredHeight > maxHeight) {
    log("===>> Image: refused a %d x %d picture (at most %d x %d here)", declaredWidth, declaredHeight, maxWidth,
        maxHeight);
    return false;
  }
  initDecoders();
  SDL_Surface* rgba = decodeToRgba(data, size);
  if (!rgba) {
    log("===>> Image: cannot decode %zu bytes: %s", size, SDL_GetError());
    return false;
  }
  width_ = rgba->w;
  height_ = rgba->h;
  pixels_.assign(static_cast<size_t>(width_) * height_ * kBytesPerPixel, 0);
  copyRows(rgba, pixels_.data());
  SDL_FreeSurface(rgba);
  return true;
}

bool Image::initWithImageFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log("===>> Image: cannot open %s", path.c_str());
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!initWithImageData(bytes.data(), bytes.size())) {
    log("===>> Image: %s is not a readable PNG or JPEG", path.c_str());
    return false;
  }
  return true;
}

bool Image::saveToFile(const std::string& path) const {
  FileKind kind = kindForPath(path);
  if (kind == FileKind::Unknown) {
    log("===>> Image: cannot save %s: only .png, .jpg and .jpeg are written", path.c_str());
    return false;
  }
  SDL_Surface* surface = surfaceViewOfImage(*this);
  if (!surface) {
    log("===>> Image: nothing to save to %s", path.c_str());
    return false;
  }
  initDecoders();
  bool saved = writeSurface(surface, kind, path);
  if (!saved) log("===>> Image: cannot save %s: %s", path.c_str(), SDL_GetError());
  SDL_FreeSurface(surface);
  return saved;
}

Color4B Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * kBytesPerPixel];
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * kBytesPerPixel];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

}  // namespace engine
