/*
 * Takes autoplay report lines apart and holds a fresh line against the stored one of the same
 * name. Load fills the map, one entry per name, and stops at the first line it cannot accept;
 * Compare parses the fresh line the same way and looks its name up, so Load has to come first.
 */
#include "maze/model/autoplay_golden.h"

#include <cstdio>
#include <fstream>

namespace {

// "12 swipes" or "1 swipe" (the singular without its s), the count read into `value`.
bool Read_Count(const std::string& part, const char* unit, int& value) {
  const std::string singular = std::string(" ") + unit;
  int n = 0;
  char rest[32] = {};
  // The second conversion keeps the leading space, so "12 swipes" gives 12 and " swipes", which is
  // why the unit is compared with a space before it.
  if (std::sscanf(part.c_str(), "%d%31[^\n]", &n, rest) != 2 || n < 0) return false;
  const std::string tail = rest;
  if (tail != singular && tail != singular + "s") return false;
  value = n;
  return true;
}

std::string Describe(const Autoplay_Line& line) {
  return line.Outcome + ", clock " + line.Clock + " (" + std::to_string(line.Frames) + " frames), " +
         std::to_string(line.Stars) + " stars, " + std::to_string(line.Swipes) + " swipes";
}

}  // namespace

bool Parse_Autoplay_Line(const std::string& text, Autoplay_Line& line) {
  const size_t colon = text.find(": ");
  // Searching from the end keeps a failure reason that itself contains ", clock " whole within the
  // outcome.
  const size_t clock = text.rfind(", clock ");
  if (colon == std::string::npos || clock == std::string::npos || clock < colon) return false;
  line.Name = text.substr(0, colon);
  if (line.Name.compare(0, 6, "stage ") != 0 && line.Name.compare(0, 6, "daily ") != 0) return false;
  line.Outcome = text.substr(colon + 2, clock - colon - 2);
  // What follows the clock: "23.4 s, 3 stars, 12 swipes, 1404 frames".
  std::string parts[4];
  size_t at = clock + 8;
  for (int k = 0; k < 4; ++k) {
    const size_t comma = text.find(", ", at);
    // The first three parts need a comma after them and the fourth must have none, so a missing or
    // extra part is refused.
    if ((comma == std::string::npos) != (k == 3)) return false;
    parts[k] = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    at = comma + 2;
  }
  float seconds = 0;
  char unit[4] = {};
  if (std::sscanf(parts[0].c_str(), "%f %3s", &seconds, unit) != 2 || std::string(unit) != "s") return false;
  line.Clock = parts[0];
  return Read_Count(parts[1], "star", line.Stars) && Read_Count(parts[2], "swipe", line.Swipes) &&
         Read_Count(parts[3], "frame", line.Frames);
}

bool Autoplay_Golden::Load(const std::string& path, std::string& error) {
  lines_.clear();
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the golden report " + path;
    return false;
  }
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    int passed = 0, failed = 0;
    char rest = 0;
    // A character after "failed" would fill `rest` and make the count three, so a totals line with
    // more text behind it is not skipped.
    if (std::sscanf(text.c_str(), "%d passed, %d failed%c", &passed, &failed, &rest) == 2) continue;
    Autoplay_Line line;
    if (!Parse_Autoplay_Line(text, line)) {
      error = path + " line " + std::to_string(number) + " is no autoplay report line: \"" + text + "\"";
      return false;
    }
    // emplace leaves an existing entry alone and reports false, which is how a repeated name is
    // found.
    if (!lines_.emplace(line.Name, line).second) {
      error = path + " line " + std::to_string(number) + ": " + line.Name + " comes twice";
      return false;
    }
  }
  return true;
}

std::string Autoplay_Golden::Compare(const std::string& fresh) const {
  Autoplay_Line now;
  if (!Parse_Autoplay_Line(fresh, now)) return "no autoplay report line: \"" + fresh + "\"";
  const auto golden = lines_.find(now.Name);
  if (golden == lines_.end()) return now.Name + " is not in the golden report";
  const Autoplay_Line& was = golden->second;
  // The clock is held to the frame: its printed tenths may round either way.
  if (now.Outcome == was.Outcome && now.Frames == was.Frames && now.Stars == was.Stars && now.Swipes == was.Swipes)
    return "";
  return now.Name + " differs from the golden report: " + Describe(now) + "; the golden report has " +
         Describe(was);
}
