/*
 * Converts one code point at a time in both directions, splitting those above U+FFFF into
 * surrogate pairs and joining them again.
 */
#include "host/utf_text.h"

#include "engine/utf8.h"

std::u16string Utf8_To_Utf16(const std::string& utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = engine::utf8::kReplacement;
    engine::utf8::next(utf8, i, c);
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // U+1F600 leaves 0xF600: the upper bits 0x3D give 0xD83D, the low ten bits 0x200 give
      // 0xDE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 | (c >> 10));
      out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
  }
  return out;
}

std::string Utf16_To_Utf8(const std::u16string& utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      // Skips the low half, which would otherwise be read again as a lone surrogate.
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = engine::utf8::kReplacement;  // a surrogate without its other half
    }
    engine::utf8::append(out, c);
  }
  return out;
}
