// Sprite frames: named rectangles of a sprite sheet.
//
// Frame list format (a text file, UTF-8, one entry a line, '#' starts a comment):
//   texture IMG_00.png              the sheet, relative to the list's folder
//   frame <name> <x> <y> <w> <h>    a picture's rectangle in sheet pixels, from the top left
// Names hold no spaces. Later frames of the same name replace earlier ones.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/texture.h"
#include "engine/types.h"

namespace engine {

struct SpriteFrame {
  std::shared_ptr<Texture2D> texture;
  Rect rect;  // in texture pixels, origin top left
  static std::shared_ptr<SpriteFrame> create(std::shared_ptr<Texture2D> texture, const Rect& rect);
};

class SpriteFrameCache {
 public:
  explicit SpriteFrameCache(TextureCache* textures, const FileUtils* files)
      : textures_(textures), files_(files) {}
  // Reads a frame list (resource name or path) and its sheet; false and a log line on failure.
  bool addSpriteFramesWithFile(const std::string& listFile);
  void addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name);
  // Null when the name is unknown (the caller logs).
  std::shared_ptr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
  std::vector<std::string> frameNames() const;
  void removeAll() { frames_.clear(); }

 private:
  TextureCache* textures_;
  const FileUtils* files_;
  std::unordered_map<std::string, std::shared_ptr<SpriteFrame>> frames_;
};

}  // namespace engine
