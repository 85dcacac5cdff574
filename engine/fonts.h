// Text rendering as the engine sees it: a service that turns UTF-8 into pixels.
//
// A font name (for instance "Arial") is matched by fontconfig (so "Arial" gives a
// metric-compatible face); characters the face lacks fall back, glyph by glyph, to
// faces that have them, so mixed scripts render in one label.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/types.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };

struct TextStyle {
  std::string fontName = "Arial";
  float fontSize = 24;        // design units
  Color4B color{255, 255, 255, 255};
  int outlineSize = 0;        // design units; 0 = none
  Color4B outlineColor{0, 0, 0, 255};
  TextHAlignment alignment = TextHAlignment::LEFT;
  float pixelScale = 1;       // pixels per design unit, for crisp text
};

class FontService {
 public:
  virtual ~FontService() = default;
  // Tells services apart even when a new one is made at a freed one's address,
  // so that text rendered by one is never taken for another's.
  uint64_t serial() const { return serial_; }
  // Renders UTF-8 text; '\n' breaks lines. The image is pixelScale times the
  // text's size in design units. An empty text gives an empty image.
  virtual Image renderText(const std::string& utf8, const TextStyle& style) = 0;
  // Grows when faces have come since (a face fetched for a language): what was rendered
  // before may now render otherwise, so labels render their text again.
  virtual uint64_t generation() const { return 0; }
  // Starts what the first text needs (the desktop's font catalog), for a caller with time to spare before
  // it, such as a splash's frames; otherwise that happens with the first text.
  virtual void prepare() {}

 protected:
  FontService() : serial_(nextSerial()) {}

 private:
  static uint64_t nextSerial() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
  }
  uint64_t serial_;
};

// Draws no text (every image empty): the director's default until the platform
// installs its own.
std::unique_ptr<FontService> createNullFontService();

}  // namespace engine
