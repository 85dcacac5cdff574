// What a window reports, the same from the desktop's window, the browser's
// canvas and the phone's activity. Positions are window pixels, origin top
// left; each touch keeps one id from its down to its up (the desktop's mouse
// is touch 0 while its left button is down). Every call defaults to nothing.
#pragma once

#include "engine/event.h"
#include "engine/types.h"

namespace engine {

class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void touchBegan(int /*id*/, Vec2 /*pixel*/) {}
  virtual void touchMoved(int /*id*/, Vec2 /*pixel*/) {}
  virtual void touchEnded(int /*id*/, Vec2 /*pixel*/) {}
  // dy > 0 scrolls up (the wheel turned away from the user).
  virtual void mouseWheel(float /*dy*/) {}
  virtual void keyPressed(KeyCode /*key*/) {}
  virtual void keyReleased(KeyCode /*key*/) {}
  virtual void resized(int /*pixelWidth*/, int /*pixelHeight*/) {}
  // Minimised or hidden (a phone: another app, the screen off), and back.
  virtual void enteredBackground() {}
  virtual void enteredForeground() {}
  // Another window took the keyboard.
  virtual void focusLost() {}
  // The mouse moved with no button down.
  virtual void pointerMoved() {}
  // The system is short of memory (a phone).
  virtual void lowMemory() {}
  virtual void quitRequested() {}
};

}  // namespace engine
