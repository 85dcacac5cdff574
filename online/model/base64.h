// The standard base64 codec (alphabet A-Z a-z 0-9 + /, "=" padding) of both
// exchanges with the configuration server.
#pragma once

#include <cstddef>
#include <string>

// Exactly `length` bytes of `bytes`, padded with "=".
std::string base64_encode(const unsigned char* bytes, size_t length);
std::string base64_encode(const std::string& bytes);
// Reads from the start up to the first "=" or the first character outside the
// alphabet (a line break, a blank, a URL-safe "-" or "_"); nothing after it.
std::string base64_decode(const std::string& text);
// An ASCII letter or digit, "+" or "/".
bool is_base64(unsigned char ch);
