// UTF-8 decoding and encoding, shared by the fonts and by hosts whose strings
// are UTF-16. Malformed input (a stray continuation byte, a cut-short, overlong
// or surrogate sequence, a value past U+10FFFF) is never a character.
#pragma once

#include <cstddef>
#include <string>

namespace engine {
namespace utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Reads the character at `i` into `c` and moves past it. On malformed input
// returns false and moves past one byte only, so decoding resumes at once.
bool next(const std::string& text, size_t& i, char32_t& c);

// Appends `c` (a value up to U+10FFFF) as UTF-8.
void append(std::string& out, char32_t c);

// Every well-formed character of `text`; malformed bytes are skipped and, when
// `skipped` is given, counted there.
std::u32string decode(const std::string& text, size_t* skipped = nullptr);

}  // namespace utf8
}  // namespace engine
