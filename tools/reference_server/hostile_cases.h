// Answers a hostile or broken configuration server could send, made on
// request so that a data document names them in a word:
//   "hostile_config": NAME       the configuration document (before base64) is case NAME
//   "hostile_cs": NAME           so is the customer-service answer
//   "hostile_pictures": {"name.png": [width, height], ...}
//                                a PNG whose header declares that size, with pixel data for a few rows
// The cases:
//   "deep_nesting"        300,000 nested "[" in the "adbanner" member (a stack overflow for a recursive parser)
//   "zero_banner_list"    {"adbanner":[0,0,0,...]} of 5 MB: millions of elements, none a banner
//   "many_banners"        1,000 usable banners
//   "slash_link"          one banner whose link (an http address) holds a million backslash-slash pairs after parsing
#pragma once

#include <string>

// The case's document; empty when NAME is not a case. `server` replaces nothing
// but is used in picture addresses ("http://host:port").
std::string Hostile_Document(const std::string& name, const std::string& server);

// A PNG that declares `width` x `height` pixels but is only a few kilobytes.
std::string Hostile_Png(int width, int height);
