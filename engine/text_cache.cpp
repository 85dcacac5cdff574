/*
 * Compares and hashes text keys, and keeps the textures rendered for them within a budget. Lookups
 * and adds stamp an entry from a shared counter, which gives trim() its order of age without a
 * clock. An entry whose texture has no owner but the cache is spare, and only spare entries are
 * counted and dropped.
 */
#include "engine/text_cache.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {
namespace {

void mix(size_t& seed, size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }

// Copies the bits because a plain conversion would drop the fraction, giving 1.25 and 1.5 the same
// hash input.
size_t bitsOf(float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

size_t bitsOf(Color4B c) { return static_cast<size_t>(c.r) | c.g << 8 | c.b << 16 | static_cast<size_t>(c.a) << 24; }

bool sameColour(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

// Outline colours are compared only when there is an outline, so texts with outlineSize 0 match
// whatever colour is set.
bool TextKey::operator==(const TextKey& o) const {
  const TextStyle &a = style, &b = o.style;
  return service == o.service && generation == o.generation && text == o.text && a.fontName == b.fontName && a.fontSize == b.fontSize &&
         sameColour(a.color, b.color) && a.outlineSize == b.outlineSize &&
         (a.outlineSize == 0 || sameColour(a.outlineColor, b.outlineColor)) && a.alignment == b.alignment &&
         a.pixelScale == b.pixelScale && box == o.box;
}

// outlineColor is left out on purpose: keys that differ only there are equal at outlineSize 0, and
// equal keys must hash alike.
size_t TextKeyHash::operator()(const TextKey& k) const {
  size_t seed = std::hash<std::string>()(k.text);
  mix(seed, k.service);
  mix(seed, k.generation);
  mix(seed, std::hash<std::string>()(k.style.fontName));
  mix(seed, bitsOf(k.style.fontSize));
  mix(seed, bitsOf(k.style.color));
  mix(seed, static_cast<size_t>(k.style.outlineSize));
  mix(seed, static_cast<size_t>(k.style.alignment));
  mix(seed, bitsOf(k.style.pixelScale));
  mix(seed, bitsOf(k.box.width));
  mix(seed, bitsOf(k.box.height));
  return seed;
}

std::shared_ptr<Texture2D> TextCache::find(const TextKey& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.lastUse = ++clock_;
  return it->second.texture;
}

void TextCache::add(const TextKey& key, std::shared_ptr<Texture2D> texture) {
  // A null texture is not stored, so trim() can read the size of each entry without a check.
  if (!texture) return;
  entries_[key] = Entry{std::move(texture), ++clock_};
  // Trimming looks at every entry, so it runs once in a while, not on every add.
  if (++addsSinceTrim_ >= 64) trim();
}

// Lets go of the oldest textures no label holds until the rest fit the budget.
void TextCache::trim() {
  addsSinceTrim_ = 0;
  std::vector<std::pair<uint64_t, const TextKey*>> spare;
  size_t sparePixels = 0;
  for (const auto& [key, entry] : entries_) {
    if (entry.texture.use_count() > 1) continue;
    spare.emplace_back(entry.lastUse, &key);
    sparePixels += static_cast<size_t>(entry.texture->width()) * entry.texture->height();
  }
  if (sparePixels <= kSpareBudgetPixels) return;
  std::sort(spare.begin(), spare.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TextKey> gone;
  // Three spare textures of 512 x 1024 hold 1572864 pixels against a budget of 1048576; dropping
  // the oldest reaches the budget exactly and the loop stops. Keys are copied out first, as the
  // pointers in spare lead into the map being erased from.
  for (const auto& [use, key] : spare) {
    if (sparePixels <= kSpareBudgetPixels) break;
    const Texture2D& t = *entries_.at(*key).texture;
    sparePixels -= static_cast<size_t>(t.width()) * t.height();
    gone.push_back(*key);
  }
  for (const TextKey& key : gone) entries_.erase(key);
}

}  // namespace engine
