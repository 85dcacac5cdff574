// Scripts for headless runs and tools: one command a line, '#' comments.
//   wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 SECONDS | wheel DY | key NAME | size W H | shot FILE | grab FILE | quit
// Positions are design units, y up; the wheel turns DY notches (> 0 away from the user). Key names: back, up, down, left, right, enter,
// space, pause (P), hint (H), w, a, s, d, pageup, pagedown, f11; a key is pressed and released. `size` asks the window for
// W x H window units; `grab` saves what the display shows of the window (headless: as `shot`).
#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/types.h"

struct Script_Command {
  enum Kind { WAIT, TAP, DRAG, WHEEL, KEY, SIZE, SHOT, GRAB, QUIT } kind = QUIT;
  engine::KeyCode key = engine::KeyCode::NONE;
  float seconds = 0;
  float wheel = 0;  // notches; > 0 turned away from the user
  int width = 0, height = 0;  // size
  engine::Vec2 from, to;
  std::string file;
  int line = 0;
};

// Parses a script; on a bad line returns false with the message naming its number.
bool Parse_Script(const std::string& text, std::vector<Script_Command>& out, std::string& error);
