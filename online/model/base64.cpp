/*
 * Converts between bytes and text in groups of three bytes and four characters. The encoder walks
 * the whole groups and pads a short last one; the decoder collects alphabet indices until four are
 * ready and flushes a shorter rest at the end. No state outlives a call.
 */
#include "online/model/base64.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Callers must check is_base64 first: whatever matches neither the ranges nor '+' comes out as 63,
// the index of '/'.
unsigned char Index_Of(unsigned char ch) {
  if (ch >= 'A' && ch <= 'Z') return static_cast<unsigned char>(ch - 'A');
  if (ch >= 'a' && ch <= 'z') return static_cast<unsigned char>(ch - 'a' + 26);
  if (ch >= '0' && ch <= '9') return static_cast<unsigned char>(ch - '0' + 52);
  return ch == '+' ? 62 : 63;
}

// Four characters from up to three bytes; `count` of them are real.
void Encode_Group(const unsigned char in[3], size_t count, std::string& out) {
  const unsigned char index[4] = {
      static_cast<unsigned char>(in[0] >> 2),
      static_cast<unsigned char>(((in[0] & 3) << 4) | (in[1] >> 4)),
      static_cast<unsigned char>(((in[1] & 15) << 2) | (in[2] >> 6)),
      static_cast<unsigned char>(in[2] & 63),
  };
  // One real byte fills two characters: 'M' (77) gives indices 19 and 16, so "TQ", and the two
  // remaining places become "==".
  for (size_t i = 0; i < 4; ++i) out += i <= count ? kAlphabet[index[i]] : '=';
}

// Up to three bytes from `count` (2-4) characters given as alphabet indices.
void Decode_Group(const unsigned char in[4], size_t count, std::string& out) {
  const char bytes[3] = {
      static_cast<char>((in[0] << 2) | ((in[1] & 0x30) >> 4)),
      static_cast<char>(((in[1] & 15) << 4) | ((in[2] & 0x3c) >> 2)),
      static_cast<char>(((in[2] & 3) << 6) | in[3]),
  };
  // Characters carry six bits each, so 2, 3 or 4 of them hold 1, 2 or 3 whole bytes; leftover bits
  // are dropped.
  out.append(bytes, count - 1);
}

}  // namespace

bool is_base64(unsigned char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '+' ||
         ch == '/';
}

std::string base64_encode(const unsigned char* bytes, size_t length) {
  std::string out;
  out.reserve((length + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= length; i += 3) Encode_Group(bytes + i, 3, out);
  if (i < length) {
    // Zeros stand in for the absent bytes, because Encode_Group reads all three whatever the
    // count.
    unsigned char last[3] = {0, 0, 0};
    for (size_t k = 0; i + k < length; ++k) last[k] = bytes[i + k];
    Encode_Group(last, length - i, out);
  }
  return out;
}

std::string base64_encode(const std::string& bytes) {
  return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string base64_decode(const std::string& text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  unsigned char group[4] = {0, 0, 0, 0};
  size_t filled = 0;
  for (unsigned char ch : text) {
    if (ch == '=' || !is_base64(ch)) break;
    group[filled++] = Index_Of(ch);
    if (filled == 4) {
      Decode_Group(group, 4, out);
      filled = 0;
    }
  }
  // A lone trailing character carries less than one byte.
  if (filled >= 2) {
    for (size_t k = filled; k < 4; ++k) group[k] = 0;
    Decode_Group(group, filled, out);
  }
  return out;
}
