// UTF-8 and UTF-16, for texts crossing to a host whose strings are UTF-16.
// Anything that is not a well-formed character becomes U+FFFD.
#pragma once

#include <string>

std::u16string Utf8_To_Utf16(const std::string& utf8);
std::string Utf16_To_Utf8(const std::u16string& utf16);
