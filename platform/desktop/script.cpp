/*
 * Turns script text into a list of commands in the order of the lines. Parse_Script trims each
 * line and hands it to Parse_Line, which picks the command by its first word and fills in its
 * arguments. Parsing stops at the first bad line, and the commands read before it stay in the
 * output list.
 */
#include "script.h"

#include <sstream>

namespace {

struct Key_Name {
  const char* name;
  engine::KeyCode key;
};

constexpr Key_Name kKeyNames[] = {
    {"back", engine::KeyCode::BACK},         {"up", engine::KeyCode::UP_ARROW},
    {"down", engine::KeyCode::DOWN_ARROW},   {"left", engine::KeyCode::LEFT_ARROW},
    {"right", engine::KeyCode::RIGHT_ARROW}, {"enter", engine::KeyCode::ENTER},
    {"space", engine::KeyCode::SPACE},       {"pause", engine::KeyCode::P},
    {"hint", engine::KeyCode::H},            {"w", engine::KeyCode::W},
    {"a", engine::KeyCode::A},               {"s", engine::KeyCode::S},
    {"d", engine::KeyCode::D},               {"pageup", engine::KeyCode::PAGE_UP},
    {"home", engine::KeyCode::HOME},               {"end", engine::KeyCode::END},
    {"pagedown", engine::KeyCode::PAGE_DOWN}, {"f11", engine::KeyCode::F11},
};

// The sizes a window may be asked for, as --size takes them.
constexpr int kMinSide = 64, kMaxSide = 16384;

// Compares names exactly, case included, and leaves `key` untouched when none matches.
bool Key_For_Name(const std::string& name, engine::KeyCode& key) {
  for (const Key_Name& k : kKeyNames)
    if (name == k.name) {
      key = k.key;
      return true;
    }
  return false;
}

// Reads exactly `count` numbers: too few fail, and so does anything left over, so "tap 10 20 30"
// is refused for its third number.
bool Read_Floats(std::istringstream& in, float* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!(in >> values[i])) return false;
  std::string extra;
  return !(in >> extra);
}

bool Parse_Line(const std::string& line, Script_Command& cmd) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  // Five is the largest count asked for, by drag: two points and the seconds.
  float v[5];
  if (word == "wait") {
    cmd.kind = Script_Command::WAIT;
    if (!Read_Floats(in, v, 1) || v[0] < 0) return false;
    cmd.seconds = v[0];
  } else if (word == "tap") {
    cmd.kind = Script_Command::TAP;
    if (!Read_Floats(in, v, 2)) return false;
    // Both ends are set because the player releases a tap at `to`.
    cmd.from = cmd.to = engine::Vec2(v[0], v[1]);
  } else if (word == "drag") {
    cmd.kind = Script_Command::DRAG;
    if (!Read_Floats(in, v, 5) || v[4] < 0) return false;
    cmd.from = engine::Vec2(v[0], v[1]);
    cmd.to = engine::Vec2(v[2], v[3]);
    cmd.seconds = v[4];
  } else if (word == "wheel") {
    cmd.kind = Script_Command::WHEEL;
    if (!Read_Floats(in, v, 1)) return false;
    cmd.wheel = v[0];
  } else if (word == "key") {
    std::string key, extra;
    if (!(in >> key) || !Key_For_Name(key, cmd.key) || (in >> extra)) return false;
    cmd.kind = Script_Command::KEY;
  } else if (word == "size") {
    cmd.kind = Script_Command::SIZE;
    std::string extra;
    if (!(in >> cmd.width >> cmd.height) || (in >> extra)) return false;
    if (cmd.width < kMinSide || cmd.height < kMinSide || cmd.width > kMaxSide || cmd.height > kMaxSide) return false;
  } else if (word == "shot" || word == "grab") {
    cmd.kind = word == "shot" ? Script_Command::SHOT : Script_Command::GRAB;
    std::string extra;
    // The name is read as one word, so a file name with a space in it fails as an extra argument.
    if (!(in >> cmd.file) || (in >> extra)) return false;
  } else if (word == "quit") {
    cmd.kind = Script_Command::QUIT;
    std::string extra;
    if (in >> extra) return false;
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool Parse_Script(const std::string& text, std::vector<Script_Command>& out, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so the number in an error is the line's
    // place in the text.
    ++number;
    // getline splits at the newline only; a carriage return left on an otherwise blank line would
    // get past the blank test below and fail as an unknown command.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t hash = line.find('#');
    // Cut before the blank test, so that a line holding only a comment is skipped. A '#' cuts
    // anywhere, even inside a file name.
    if (hash != std::string::npos) line.erase(hash);
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    Script_Command cmd;
    if (!Parse_Line(line, cmd)) {
      error = "script line " + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
    cmd.line = number;
    out.push_back(cmd);
  }
  return true;
}
