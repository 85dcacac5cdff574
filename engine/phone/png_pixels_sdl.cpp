// The phone's PNG decoding and writing: SDL_image, which the app ships beside
// SDL, takes the place of the system libpng a phone does not have. The decoded
// picture is converted into the caller's memory and freed at once.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/log.h"
#include "engine/png_pixels.h"

namespace engine {
namespace {

Uint32 sdlFormat(PixelOrder order) { return order == PixelOrder::BGRA ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32; }

}  // namespace

bool writePng(const std::string& path, int width, int height, const uint8_t* pixels, int pitch, PixelOrder order) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), width, height, 32, pitch,
                                                            sdlFormat(order));
  if (!surface) {
    log("===>> Image: cannot write %s: %s", path.c_str(), SDL_GetError());
    return false;
  }
  const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!written) log("===>> Image: cannot write %s: %s", path.c_str(), IMG_GetError());
  SDL_FreeSurface(surface);
  return written;
}

bool decodePngInto(const uint8_t* data, size_t size, int width, int height, uint8_t* pixels, int pitch,
                   PixelOrder order) {
  SDL_RWops* in = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* picture = in ? IMG_LoadPNG_RW(in) : nullptr;
  if (in) SDL_RWclose(in);
  if (!picture) {
    log("===>> Image: cannot read the PNG: %s", IMG_GetError());
    return false;
  }
  // Palette and grey pictures come as indexed surfaces, which SDL converts only surface to surface.
  if (SDL_ISPIXELFORMAT_INDEXED(picture->format->format)) {
    SDL_Surface* direct = SDL_ConvertSurfaceFormat(picture, sdlFormat(order), 0);
    SDL_FreeSurface(picture);
    picture = direct;
    if (!picture) {
      log("===>> Image: cannot decode the PNG: %s", SDL_GetError());
      return false;
    }
  }
  bool decoded = false;
  if (picture->w != width || picture->h != height) {
    log("===>> Image: the PNG is %d x %d, not %d x %d", picture->w, picture->h, width, height);
  } else if (SDL_ConvertPixels(width, height, picture->format->format, picture->pixels, picture->pitch,
                               sdlFormat(order), pixels, pitch) != 0) {
    log("===>> Image: cannot decode the PNG: %s", SDL_GetError());
  } else {
    decoded = true;
  }
  SDL_FreeSurface(picture);
  return decoded;
}

}  // namespace engine
