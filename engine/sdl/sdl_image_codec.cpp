/*
 * Turns PNG and JPEG bytes into tightly packed RGBA pixels and writes images out in either format,
 * through SDL_image. Decoding reads the bytes as an SDL stream, converts the result to one pixel
 * format and copies it row by row. Saving wraps the image's pixels in a surface without copying
 * them, collects the encoded bytes in a vector through a custom stream, and passes them on to be
 * written only once encoding has succeeded. The codec reports a failure as false with a text in
 * error.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/atomic_file.h"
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
  // The format checks put the stream back where it was, so the next check or the load starts at
  // the first byte. The 0 leaves closing the stream to decodeToRgba.
  if (IMG_isPNG(rw)) return IMG_LoadTyped_RW(rw, 0, "PNG");
  if (IMG_isJPG(rw)) return IMG_LoadTyped_RW(rw, 0, "JPG");
  SDL_SetError("neither PNG nor JPEG");
  return nullptr;
}

SDL_Surface* decodeToRgba(const uint8_t* data, size_t size) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return nullptr;
  SDL_Surface* decoded = decodePngOrJpeg(rw);
  // Closed only after decoding, which reads through it; closing does not free the caller's bytes.
  SDL_RWclose(rw);
  if (!decoded) return nullptr;
  // The decoded picture may be paletted, grey or without alpha. This makes every pixel four bytes
  // in the order R, G, B, A, as copyRows needs.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  return rgba;
}

// A surface row may end in padding, which is left out. With a width of 3 and a pitch of 16, row 1
// is read at byte 16 and written at byte 12.
void copyRows(const SDL_Surface* surface, uint8_t* out) {
  const size_t rowBytes = static_cast<size_t>(surface->w) * kBytesPerPixel;
  const auto* src = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) std::memcpy(out + y * rowBytes, src + y * surface->pitch, rowBytes);
}

// An SDL stream that appends what is written to a byte vector.
size_t appendToVector(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  // encode stores the vector's address in data1. SDL expects the number of objects written, not
  // bytes, so count is returned.
  auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size * count);
  return count;
}

Sint64 vectorSize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
}

// Only telling the position is needed by the encoders: the stream is written in order.
Sint64 vectorSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  // The position is always the end, so after 100 bytes a zero offset from either gives 100. Any
  // other seek fails with -1.
  Sint64 end = vectorSize(rw);
  return (whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0 ? end : -1;
}

// Frees the stream alone; the vector belongs to save.
int freeStream(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool encode(SDL_Surface* surface, ImageFileKind kind, std::vector<uint8_t>& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = vectorSize;
  rw->seek = vectorSeek;
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = appendToVector;
  rw->close = freeStream;
  rw->hidden.unknown.data1 = &bytes;
  // The 1 makes SDL_image close the stream, which runs freeStream, so rw must not be used after
  // this.
  int encoded = kind == ImageFileKind::Png ? IMG_SavePNG_RW(surface, rw, 1) : IMG_SaveJPG_RW(surface, rw, 1, kJpegQuality);
  return encoded == 0 && !bytes.empty();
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
    // The cast comes first so that the product is computed as size_t: 40000 x 30000 x 4 would not
    // fit in an int.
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
    // Encoded in memory, then written by the atomic writer: a link or a file
    // planted at `path` is replaced, never written through, and a failed
    // write leaves the old file whole.
    std::vector<uint8_t> bytes;
    bool encoded = encode(surface, kind, bytes);
    // Read before another SDL call can replace the message.
    if (!encoded) error = SDL_GetError();
    SDL_FreeSurface(surface);
    if (!encoded) return false;
    if (!writeFileAtomically(path, bytes.data(), bytes.size())) {
      error = "the file cannot be written";
      return false;
    }
    return true;
  }
};

}  // namespace

SDL_Surface* surfaceViewOfImage(const Image& image) {
  if (image.empty()) {
    log("===>> Image: no pixels to show as a surface");
    return nullptr;
  }
  // SDL takes a non-const pointer; drawing on the surface would change the image itself.
  void* pixels = const_cast<uint8_t*>(image.data());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width(), image.height(), 32,
                                                            image.width() * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32);
  if (!surface) log("===>> Image: cannot make a surface: %s", SDL_GetError());
  return surface;
}

std::shared_ptr<ImageCodec> createSdlImageCodec() { return std::make_shared<SdlImageCodec>(); }

}  // namespace engine
