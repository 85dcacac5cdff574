// Feeds a script's commands into the director, one frame at a time.
#pragma once

#include <string>
#include <vector>

#include "script.h"

namespace engine {
class Director;
}

class Script_Player {
 public:
  explicit Script_Player(std::vector<Script_Command> commands) : commands_(std::move(commands)) {}
  // Before a frame: injects this frame's input. Returns a file to save after the frame, or "".
  std::string Before_Frame(engine::Director& director);
  bool Finished() const { return next_ >= commands_.size() && framesLeft_ == 0; }

 private:
  // Starts a command; true when it takes up the current frame.
  bool Start(const Script_Command& cmd, engine::Director& director, std::string& shot);
  std::vector<Script_Command> commands_;
  size_t next_ = 0;
  const Script_Command* current_ = nullptr;
  long framesLeft_ = 0;
  long framesTotal_ = 0;
};
