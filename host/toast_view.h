// A short message drawn near the bottom of the running scene for a moment, as
// a phone shows a toast. A new message replaces the one on screen.
#pragma once

#include <string>

// The name of the toast's node in the running scene.
constexpr const char* kToastNodeName = "Host_Toast";
constexpr float kToastSeconds = 2.0f;

// Nothing is drawn when no scene runs; the message is still logged.
void Show_Toast_On_Screen(const std::string& text);
