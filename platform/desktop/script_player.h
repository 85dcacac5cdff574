// Feeds a script's commands into the director, one frame at a time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "script.h"

namespace engine {
class Director;
}

// What a script does to a window; headless there is none.
struct Script_Window {
  std::function<void(engine::KeyCode)> Key;             // pressed and released as the window's own keys are
  std::function<void(int width, int height)> Resize;    // window units
  std::function<void(const std::string& file)> Grab;    // saves what the display shows of the window
};

class Script_Player {
 public:
  explicit Script_Player(std::vector<Script_Command> commands) : commands_(std::move(commands)) {}
  void Set_Window(Script_Window window) { window_ = std::move(window); }
  // Before a frame: injects this frame's input. Returns a file to save after the frame, or "".
  std::string Before_Frame(engine::Director& director);
  bool Finished() const { return next_ >= commands_.size() && framesLeft_ == 0; }

 private:
  // Starts a command; true when it takes up the current frame.
  bool Start(const Script_Command& cmd, engine::Director& director, std::string& shot);
  std::vector<Script_Command> commands_;
  Script_Window window_;
  size_t next_ = 0;
  const Script_Command* current_ = nullptr;
  long framesLeft_ = 0;
  long framesTotal_ = 0;
};
