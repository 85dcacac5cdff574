/*
 * Keeps the window's placement as one line of text, with a formatter and a parser that must agree
 * on the order of the five numbers. Loading passes the file through the parser's checks; saving
 * formats the line and writes it atomically. Failures come back as false, so the caller can go on
 * without a stored placement.
 */
#include "window_memory.h"

#include <sstream>

#include "engine/atomic_file.h"
#include "engine/log.h"

namespace {
constexpr int kMaxSide = 16384;     // window units; anything larger is a damaged file
// Applies on both sides of zero, since a window on a screen left of or above the main one can have
// negative coordinates.
constexpr int kMaxOffset = 100000;  // positions beyond any desktop
}  // namespace

bool Parse_Window_Placement(const std::string& text, engine::WindowPlacement& out) {
  std::istringstream in(text);
  engine::WindowPlacement p;
  int fullscreen = 0;
  std::string extra;
  // The formatter's closing newline is skipped as white space, so "100 80 540 960 0" passes, while
  // a sixth item fails.
  if (!(in >> p.x >> p.y >> p.width >> p.height >> fullscreen) || (in >> extra)) return false;
  if (p.width < 1 || p.height < 1 || p.width > kMaxSide || p.height > kMaxSide) return false;
  if (p.x < -kMaxOffset || p.x > kMaxOffset || p.y < -kMaxOffset || p.y > kMaxOffset) return false;
  if (fullscreen != 0 && fullscreen != 1) return false;
  p.fullscreen = fullscreen == 1;
  out = p;
  return true;
}

std::string Format_Window_Placement(const engine::WindowPlacement& p) {
  std::ostringstream out;
  out << p.x << ' ' << p.y << ' ' << p.width << ' ' << p.height << ' ' << (p.fullscreen ? 1 : 0) << '\n';
  return out.str();
}

bool Load_Window_Placement(const std::string& dataDir, engine::WindowPlacement& out) {
  char buffer[256] = {};
  long n = engine::readFileInto(dataDir + "/" + kWindowFile, buffer, sizeof buffer - 1);
  // A failed read returns without a log line, unlike a file that was read but does not parse.
  if (n < 0) return false;
  if (!Parse_Window_Placement(std::string(buffer, static_cast<size_t>(n)), out)) {
    engine::log("===>> Window: %s/%s is not a window placement; the window opens centred", dataDir.c_str(),
                kWindowFile);
    return false;
  }
  return true;
}

bool Save_Window_Placement(const std::string& dataDir, const engine::WindowPlacement& p) {
  std::string text = Format_Window_Placement(p), error;
  if (engine::writeFileAtomically(dataDir + "/" + kWindowFile, text.data(), text.size(), &error)) return true;
  engine::log("===>> Window: cannot keep the window's place in %s/%s: %s", dataDir.c_str(), kWindowFile,
              error.c_str());
  return false;
}
