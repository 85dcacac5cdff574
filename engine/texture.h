// Textures keep their pixels and make a back-end texture for a renderer only
// when first drawn, so headless runs that never draw upload nothing.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/image.h"
#include "engine/renderer.h"

namespace engine {

class FileUtils;

class Texture2D {
 public:
  explicit Texture2D(Image image);
  // A checked PNG of that size (see checkPng), kept encoded: it is decoded
  // straight into each back-end texture, so a large sheet is not held twice.
  static std::shared_ptr<Texture2D> fromPng(std::vector<uint8_t> png, int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels; a texture kept as a PNG decodes them on the first ask and keeps them.
  const Image& image() const;
  // The back-end texture for this renderer, made on first use.
  Texture* backend(Renderer& renderer);
  // Replaces the pixels.
  void setImage(Image image);

 private:
  Texture2D() = default;
  mutable Image image_;
  std::vector<uint8_t> png_;
  int width_ = 0;
  int height_ = 0;
  // Serial of the renderer backend_ was made for (0: none yet); a null backend_
  // with a serial means making it failed, so it is not retried every frame.
  uint64_t backendSerial_ = 0;
  std::shared_ptr<Texture> backend_;
};

class TextureCache {
 public:
  explicit TextureCache(const FileUtils* files) : files_(files) {}
  // Loads a PNG or JPEG by resource name or path; null (and a log line) when it cannot.
  std::shared_ptr<Texture2D> addImage(const std::string& pathOrName);
  // Adds a decoded image under a key, replacing an older one of that key.
  std::shared_ptr<Texture2D> addImage(Image image, const std::string& key);
  std::shared_ptr<Texture2D> getTextureForKey(const std::string& key) const;
  void removeTextureForKey(const std::string& key);
  void removeAllTextures() { textures_.clear(); }
  // Makes the back-end texture of every texture loaded so far for `renderer` (decoding those kept as PNG
  // into it), as their first draw would: for a start-up with time to spare before its first screen.
  void prepareFor(Renderer& renderer);

 private:
  const FileUtils* files_;
  std::unordered_map<std::string, std::shared_ptr<Texture2D>> textures_;
};

}  // namespace engine
