/*
 * Holds pictures either decoded or as PNG bytes, and turns them into renderer textures when first
 * asked. TextureCache resolves a name to a path, returns the texture already stored there, or
 * tries to keep the file as PNG before falling back to the general decoder. Decoding of a kept PNG
 * waits until image() or backend() needs the pixels.
 */
#include "engine/texture.h"

#include <fstream>
#include <iterator>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/png_pixels.h"

namespace engine {

Texture2D::Texture2D(Image image) : image_(std::move(image)), width_(image_.width()), height_(image_.height()) {}

// The sizes are taken on trust and later used to decode, so they must be those of the PNG. An
// empty image_ beside a filled png_ marks a picture not yet decoded.
std::shared_ptr<Texture2D> Texture2D::fromPng(std::vector<uint8_t> png, int width, int height) {
  std::shared_ptr<Texture2D> texture(new Texture2D());
  texture->png_ = std::move(png);
  texture->width_ = width;
  texture->height_ = height;
  return texture;
}

// The decoded copy is kept for later calls. If decoding fails the result is an empty image, and
// the next call tries again.
const Image& Texture2D::image() const {
  if (image_.empty() && !png_.empty()) {
    Image decoded(width_, height_);
    if (decodePngInto(png_.data(), png_.size(), width_, height_, decoded.data(), width_ * 4, PixelOrder::RGBA))
      image_ = std::move(decoded);
  }
  return image_;
}

// One renderer texture is held at a time, tagged with its renderer's serial; a different serial
// drops it and builds another. The serial is stored before building, so a failed attempt returns
// null from then on instead of being repeated at each draw.
Texture* Texture2D::backend(Renderer& renderer) {
  if (backendSerial_ == renderer.serial()) return backend_.get();
  backend_.reset();
  backendSerial_ = renderer.serial();
  if (width_ <= 0 || height_ <= 0) return nullptr;
  if (image_.empty() && !png_.empty()) {
    // Decodes straight into the renderer's buffer with its own pitch and pixel order, leaving
    // image_ empty.
    backend_ = renderer.createTextureFilled(width_, height_, [this](uint8_t* pixels, int pitch, PixelOrder order) {
      return decodePngInto(png_.data(), png_.size(), width_, height_, pixels, pitch, order);
    });
  } else if (!image_.empty()) {
    backend_ = renderer.createTexture(image_);
  }
  return backend_.get();
}

// The old PNG must go too, or an empty new image would bring the old picture back through image().
// Resetting the serial makes backend() build again for a renderer whose serial is not 0.
void Texture2D::setImage(Image image) {
  image_ = std::move(image);
  png_.clear();
  width_ = image_.width();
  height_ = image_.height();
  backend_.reset();
  backendSerial_ = 0;
}

namespace {

// A resource name found on the search path, or a path as it stands.
std::string resolvePath(const FileUtils* files, const std::string& pathOrName) {
  if (!files) return pathOrName;
  std::string full = files->fullPathForFilename(pathOrName);
  if (full.empty() && files->isFileExist(pathOrName)) full = pathOrName;
  return full;
}

bool loadImage(const FileUtils* files, const std::string& path, Image& out) {
  if (!files) return out.initWithImageFile(path);
  std::vector<uint8_t> bytes = files->getDataFromFile(path);
  return !bytes.empty() && out.initWithImageData(bytes.data(), bytes.size());
}

// A whole, sound PNG kept encoded; null for anything else, which the decoder then judges.
std::shared_ptr<Texture2D> loadPng(const FileUtils* files, const std::string& path) {
  std::vector<uint8_t> bytes;
  if (files) {
    bytes = files->getDataFromFile(path);
  } else {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  int width = 0, height = 0;
  if (!checkPng(bytes.data(), bytes.size(), &width, &height) || width > kMaxImageSide || height > kMaxImageSide)
    return nullptr;
  return Texture2D::fromPng(std::move(bytes), width, height);
}

}  // namespace

std::shared_ptr<Texture2D> TextureCache::addImage(const std::string& pathOrName) {
  std::string path = resolvePath(files_, pathOrName);
  if (path.empty()) {
    log("===>> TextureCache: %s not found", pathOrName.c_str());
    return nullptr;
  }
  // The look-up uses the resolved path, so a name and its full path share one texture. Failures
  // are not stored, and a later call reads the file again.
  if (auto known = textures_.find(path); known != textures_.end()) return known->second;
  if (auto png = loadPng(files_, path)) {
    textures_[path] = png;
    return png;
  }
  Image image;
  if (!loadImage(files_, path, image)) {
    log("===>> TextureCache: cannot load %s", path.c_str());
    return nullptr;
  }
  return addImage(std::move(image), path);
}

// An existing entry under the key is replaced; whoever holds the old texture keeps it alive.
std::shared_ptr<Texture2D> TextureCache::addImage(Image image, const std::string& key) {
  auto texture = std::make_shared<Texture2D>(std::move(image));
  textures_[key] = texture;
  return texture;
}

// Files are kept under their full path, so a resource name finds them too.
void TextureCache::prepareFor(Renderer& renderer) {
  for (auto& entry : textures_)
    if (entry.second) entry.second->backend(renderer);
}

// Tries the key as given first, which finds images added under a free key, then its full path.
// Nothing is loaded here.
std::shared_ptr<Texture2D> TextureCache::getTextureForKey(const std::string& key) const {
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  if (!files_) return nullptr;
  std::string full = files_->fullPathForFilename(key);
  if (full.empty()) return nullptr;
  auto it = textures_.find(full);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
  // The full path is tried only when the key itself removed nothing, so one call removes at most
  // one entry.
  if (textures_.erase(key) > 0 || !files_) return;
  std::string full = files_->fullPathForFilename(key);
  if (!full.empty()) textures_.erase(full);
}

}  // namespace engine
