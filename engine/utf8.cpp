/*
 * Converts between UTF-8 bytes and code points. decode walks the text with next, which moves the
 * index past a whole character or, when the bytes are malformed, past one byte, so the loop ends
 * and reading can pick up again at the next sound character.
 */
#include "engine/utf8.h"

namespace engine {
namespace utf8 {

// i must be below text.size(). On failure c is left as it was.
bool next(const std::string& text, size_t& i, char32_t& c) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  // The lead byte's top bits give the length; 0 marks a stray continuation byte or an impossible
  // lead.
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return false;
  }
  // Keeps the lead's payload bits. E2 82 AC starts as 0x2, then grows to 0x82 and 0x20AC.
  char32_t value = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (size_t k = 1; k < length; ++k) {
    const unsigned char byte = static_cast<unsigned char>(text[i + k]);
    if ((byte & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    value = (value << 6) | (byte & 0x3F);
  }
  // Overlong forms, surrogates and values past the last plane are not characters.
  static const char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  // C0 80 decodes to 0, below the two-byte minimum of 0x80, and is refused.
  if (value < kSmallest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
    ++i;
    return false;
  }
  i += length;
  c = value;
  return true;
}

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::u32string decode(const std::string& text, size_t* skipped) {
  std::u32string out;
  // A character takes at least one byte, so this is enough room.
  out.reserve(text.size());
  size_t bad = 0;
  for (size_t i = 0; i < text.size();) {
    char32_t c = 0;
    if (next(text, i, c))
      out.push_back(c);
    else
      ++bad;
  }
  if (skipped) *skipped = bad;
  return out;
}

}  // namespace utf8
}  // namespace engine
