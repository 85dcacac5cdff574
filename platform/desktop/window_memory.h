// The window's place and size between runs: "window.txt" in the data folder, one
// line "x y width height fullscreen" in window units. Not a game record: a missing or
// unreadable file only means the window opens centred at its default size.
#pragma once

#include <string>

#include "engine/sdl/desktop_window.h"

constexpr const char* kWindowFile = "window.txt";

// False, with `out` untouched, for text that is not five sane numbers.
bool Parse_Window_Placement(const std::string& text, engine::WindowPlacement& out);
std::string Format_Window_Placement(const engine::WindowPlacement& p);

bool Load_Window_Placement(const std::string& dataDir, engine::WindowPlacement& out);
bool Save_Window_Placement(const std::string& dataDir, const engine::WindowPlacement& p);
