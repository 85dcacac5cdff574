// The drawing back end: textured, coloured triangles in target pixels.
// The node tree turns itself into these calls; a back end only draws them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/png_pixels.h"
#include "engine/types.h"

namespace engine {

// One vertex in target pixels (origin top left, y down), its colour and
// texture coordinates in 0..1.
struct Vertex {
  float x, y;
  Color4B color;
  float u, v;
};

class Texture {
 public:
  virtual ~Texture() = default;
  int width() const { return width_; }
  int height() const { return height_; }

 protected:
  int width_ = 0;
  int height_ = 0;
};

struct IntRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Tells renderers apart even when a new one is made at a freed one's address,
  // so that cached back-end textures are never used with the wrong renderer.
  uint64_t serial() const { return serial_; }

  // Size of the drawing target in pixels.
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;

  virtual std::shared_ptr<Texture> createTexture(const Image& image) = 0;
  // Writes a texture's pixels straight into memory the back end chooses: rows
  // `pitch` bytes apart, in the byte order it asks for.
  using PixelFill = std::function<bool(uint8_t* pixels, int pitch, PixelOrder order)>;
  // A texture of that size filled by `fill`; null when it fails. Back ends that
  // can let it write into the texture itself, so the pixels exist only once.
  virtual std::shared_ptr<Texture> createTextureFilled(int width, int height, const PixelFill& fill) {
    Image image(width, height);
    if (image.empty() || !fill(image.data(), width * 4, PixelOrder::RGBA)) return nullptr;
    return createTexture(image);
  }

  virtual void beginFrame(Color4B clear) = 0;
  // Draws indexed triangles; `texture` may be null for plain colour.
  // `nearest` picks nearest-neighbour sampling instead of linear.
  virtual void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount, BlendFunc blend, bool nearest) = 0;
  // Restricts drawing to a rectangle of target pixels; null lifts it.
  virtual void setClip(const IntRect* rect) = 0;
  virtual void endFrame() = 0;

  // The last frame's pixels (valid after endFrame).
  virtual bool readPixels(Image& out) = 0;
  // Saves the last frame as PNG or JPEG (by the extension); back ends that can
  // write it from their own pixels save the copy.
  virtual bool saveFrame(const std::string& path) {
    Image image;
    return readPixels(image) && image.saveToFile(path);
  }

 protected:
  Renderer() : serial_(nextSerial()) {}

 private:
  static uint64_t nextSerial() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
  }
  uint64_t serial_;
};

}  // namespace engine
