// A window's events into the running game, for every platform: positions from
// frame pixels to design units for the director's touches, the wheel and the
// keys (Escape and Backspace are the back key, as a phone's is), a new frame
// size, and the application's lifecycle, each of going to the background and
// coming back told once. A platform derives for what is its own (the
// desktop's full-screen key, the browser's first gesture that lets it play
// sound) and calls on to these.
#pragma once

#include "engine/window_events.h"

namespace engine {

class ApplicationDelegate;
class Director;

class WindowInput : public EventSink {
 public:
  WindowInput(Director& director, ApplicationDelegate& app) : director_(director), app_(app) {}
  void touchBegan(int id, Vec2 pixel) override;
  void touchMoved(int id, Vec2 pixel) override;
  void touchEnded(int id, Vec2 pixel) override;
  void mouseWheel(float dy) override;
  void keyPressed(KeyCode key) override;
  void keyReleased(KeyCode key) override;
  void resized(int pixelWidth, int pixelHeight) override;
  void enteredBackground() override;
  void enteredForeground() override;
  void focusLost() override;
  void pointerMoved() override;
  // Label pictures no label shows any more are made again when needed.
  void lowMemory() override;
  bool inBackground() const { return background_; }

  // The key a screen sees for a key of the window.
  static KeyCode gameKey(KeyCode key);

 protected:
  Director& director() { return director_; }

 private:
  Director& director_;
  ApplicationDelegate& app_;
  bool background_ = false;
};

}  // namespace engine
