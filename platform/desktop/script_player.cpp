/*
 * Plays the commands against the director at 60 frames a second. Each Before_Frame call either
 * carries on the timed command in progress or runs Start on the next ones until one takes the
 * frame. The command in progress is kept as a pointer into the command list, so that list must not
 * change during play.
 */
#include "script_player.h"

#include <cmath>

#include "engine/director.h"
#include "engine/log.h"

namespace {
constexpr double kFramesPerSecond = 60;
}

std::string Script_Player::Before_Frame(engine::Director& director) {
  std::string shot;
  auto& events = director.getEventDispatcher();
  if (framesLeft_ > 0 && current_) {
    --framesLeft_;
    if (current_->kind == Script_Command::DRAG) {
      // The count has already gone down, so a drag of 3 frames gives t = 1/3, 2/3 and 1.
      float t = framesTotal_ > 0 ? 1.0f - static_cast<float>(framesLeft_) / framesTotal_ : 1.0f;
      engine::Vec2 p = current_->from + (current_->to - current_->from) * t;
      if (framesLeft_ == 0)
        events.touchEnded(0, current_->to);
      else
        events.touchMoved(0, p);
    } else if (current_->kind == Script_Command::TAP && framesLeft_ == 0) {
      events.touchEnded(0, current_->to);
    }
    // The frame that ends a touch starts nothing new; the next command waits for the following
    // frame.
    return shot;
  }
  // Instant commands run together; the first timed one takes this frame.
  while (next_ < commands_.size() && framesLeft_ == 0) {
    const Script_Command& cmd = commands_[next_++];
    if (Start(cmd, director, shot)) break;
  }
  return shot;
}

bool Script_Player::Start(const Script_Command& cmd, engine::Director& director, std::string& shot) {
  current_ = &cmd;
  auto& events = director.getEventDispatcher();
  switch (cmd.kind) {
    case Script_Command::WAIT: {
      // A wait of n frames takes this frame and n - 1 more.
      long n = std::lround(cmd.seconds * kFramesPerSecond);
      // 0.5 seconds make 30 frames; 0.005 seconds round to none, and the next command runs at
      // once.
      if (n == 0) return false;
      framesLeft_ = framesTotal_ = n - 1;
      return true;
    }
    case Script_Command::TAP:
      events.touchBegan(0, cmd.from);
      framesLeft_ = framesTotal_ = 1;
      return true;
    case Script_Command::DRAG:
      events.touchBegan(0, cmd.from);
      // At least one frame is left, as the touch is ended only while frames are counted down.
      framesLeft_ = framesTotal_ = std::max(1L, std::lround(cmd.seconds * kFramesPerSecond));
      return true;
    case Script_Command::WHEEL:
      events.mouseWheel(cmd.wheel);
      return false;
    case Script_Command::KEY:
      if (window_.Key) {
        window_.Key(cmd.key);
        return false;
      }
      events.keyPressed(cmd.key);
      events.keyReleased(cmd.key);
      return false;
    case Script_Command::SIZE:
      if (window_.Resize)
        window_.Resize(cmd.width, cmd.height);
      else
        engine::log("===>> Script line %d: no window to make %d x %d", cmd.line, cmd.width, cmd.height);
      return false;
    case Script_Command::GRAB:
      // What shows now is the last frame drawn; with no window to read, the frame is saved as drawn.
      if (!window_.Grab) {
        shot = cmd.file;
        return true;
      }
      window_.Grab(cmd.file);
      return false;
    case Script_Command::SHOT:
      // Taking the frame keeps a second shot from overwriting this file name.
      shot = cmd.file;
      return true;
    case Script_Command::QUIT:
      director.end();
      return true;
  }
  return false;
}
