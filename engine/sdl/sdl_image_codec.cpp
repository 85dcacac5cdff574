#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/image.h"
#include "engine/image_codec.h"
#include "engine/log.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_services.h"

namespace engine {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kJpegQuality = 90;

void initDecoders() {
  // Loading the codecs once up front keeps the first decode from paying for it.
  static const int loaded = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  (void)loaded;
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

class SdlImageCodec : public ImageCodec {
 public:
  bool decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
              std::string& error) override {
    initDecoders();
    SDL_Surface* surface = decodeToRgba(data, size);
    if (!surface) {
      error = SDL_GetError();
      return false;
    }
    width = surface->w;
    height = surface->h;
    rgba.assign(static_cast<size_t>(width) * height * kBytesPerPixel, 0);
    copyRows(surface, rgba.data());
    SDL_FreeSurface(surface);
    return true;
  }

  bool save(const Image& image, ImageFileKind kind, const std::string& path, std::string& error) override {
    SDL_Surface* surface = surfaceViewOfImage(image);
    if (!surface) {
      error = "no pixels";
      return false;
    }
    initDecoders();
    bool saved = kind == ImageFileKind::Png ? IMG_SavePNG(surface, path.c_str()) == 0
                                            : IMG_SaveJPG(surface, path.c_str(), kJpegQuality) == 0;
    if (!saved) error = SDL_GetError();
    SDL_FreeSurface(surface);
    return saved;
  }
};

}  // namespace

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

std::shared_ptr<ImageCodec> createSdlImageCodec() { return std::make_shared<SdlImageCodec>(); }

}  // namespace engine
