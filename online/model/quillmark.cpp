/*
 * Scrambles bytes with the configured key and carries them as base64 text. XOR undoes itself, so
 * encoding and decoding share Scramble and differ in the order of the steps.
 */
#include "online/model/quillmark.h"

#include <cstring>

#include "engine/log.h"
#include "online/model/base64.h"
#include "online/model/online_setting.h"

namespace {

constexpr char kKeyEnd = ';';

// XOR with the key, which restarts at its first character on the end mark.
void Scramble(std::string& bytes) {
  const std::string key = Get_Online_Setting().Scramble_Key + kKeyEnd;
  if (key.size() < 2) {
    engine::log("===>> The scrambling key is not set; data passes unscrambled");
    return;
  }
  size_t position = 0;
  for (char& b : bytes) {
    b = static_cast<char>(b ^ key[position]);
    // With a key of three characters the fourth byte uses the first one again; the end mark itself
    // is never XORed in.
    if (key[++position] == kKeyEnd) position = 0;
  }
}

}  // namespace

std::string quillmark_encode(const char* bytes, size_t length) {
  if (!bytes) return std::string();
  if (length == 0) length = std::strlen(bytes);
  std::string data(bytes, length);
  Scramble(data);
  return base64_encode(data);
}

std::string quillmark_decode(const std::string& text) {
  std::string data = base64_decode(text);
  Scramble(data);
  return data;
}
