#include "engine/texture.h"

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

Texture* Texture2D::backend(Renderer& renderer) {
  if (backendSerial_ == renderer.serial()) return backend_.get();
  backend_.reset();
  backendSerial_ = renderer.serial();
  if (image_.empty()) return nullptr;
  backend_ = renderer.createTexture(image_);
  return backend_.get();
}

void Texture2D::setImage(Image image) {
  image_ = std::move(image);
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

}  // namespace

std::shared_ptr<Texture2D> TextureCache::addImage(const std::string& pathOrName) {
  std::string path = resolvePath(files_, pathOrName);
  if (path.empty()) {
    log("===>> TextureCache: %s not found", pathOrName.c_str());
    return nullptr;
  }
  if (auto known = textures_.find(path); known != textures_.end()) return known->second;
  Image image;
  if (!loadImage(files_, path, image)) {
    log("===>> TextureCache: cannot load %s", path.c_str());
    return nullptr;
  }
  return addImage(std::move(image), path);
}

std::shared_ptr<Texture2D> TextureCache::addImage(Image image, const std::string& key) {
  auto texture = std::make_shared<Texture2D>(std::move(image));
  textures_[key] = texture;
  return texture;
}

// Files are kept under their full path, so a resource name finds them too.
std::shared_ptr<Texture2D> TextureCache::getTextureForKey(const std::string& key) const {
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  if (!files_) return nullptr;
  std::string full = files_->fullPathForFilename(key);
  if (full.empty()) return nullptr;
  auto it = textures_.find(full);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
  if (textures_.erase(key) > 0 || !files_) return;
  std::string full = files_->fullPathForFilename(key);
  if (!full.empty()) textures_.erase(full);
}

}  // namespace engine
