// Rendered text shared between labels: a label whose text, style, box and
// font service are those of another label shows the same texture instead of
// rendering the text again. Within one service the faces drawing a text
// follow from the text and the font name, so the key holds the font choice.
//
// Textures no label shows any more are kept for a while (a screen built again
// finds its texts ready) and let go, oldest first, past a pixel budget.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/fonts.h"
#include "engine/texture.h"
#include "engine/types.h"

namespace engine {

struct TextKey {
  uint64_t service = 0;  // FontService::serial()
  uint64_t generation = 0;  // FontService::generation() when rendered
  std::string text;
  TextStyle style;
  Size box;  // the label's dimensions, in design units
  bool operator==(const TextKey& o) const;
};

struct TextKeyHash {
  size_t operator()(const TextKey& k) const;
};

class TextCache {
 public:
  // Pixels of textures no label uses that may stay (4 bytes each).
  static constexpr size_t kSpareBudgetPixels = 1 << 20;

  std::shared_ptr<Texture2D> find(const TextKey& key);
  void add(const TextKey& key, std::shared_ptr<Texture2D> texture);
  size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    std::shared_ptr<Texture2D> texture;
    uint64_t lastUse = 0;
  };
  void trim();

  std::unordered_map<TextKey, Entry, TextKeyHash> entries_;
  uint64_t clock_ = 0;
  size_t addsSinceTrim_ = 0;
};

}  // namespace engine
