// Scrambled base64: the bytes are XORed with the scrambling key (a setting)
// before encoding and after decoding.
#pragma once

#include <cstddef>
#include <string>

// A `length` of 0 takes `bytes` as a NUL-terminated text.
std::string quillmark_encode(const char* bytes, size_t length);
std::string quillmark_decode(const std::string& text);
