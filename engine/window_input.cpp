/*
 * Input goes on to the director's event dispatcher, a new size to the director itself and
 * lifecycle changes to the application; the only state kept here is the background flag.
 */
#include "engine/window_input.h"

#include "engine/director.h"
#include "engine/log.h"

namespace engine {

// Press and release both pass through here, so a key that went down as BACK also comes up as BACK.
KeyCode WindowInput::gameKey(KeyCode key) {
  return key == KeyCode::ESCAPE || key == KeyCode::BACKSPACE ? KeyCode::BACK : key;
}

void WindowInput::touchBegan(int id, Vec2 p) { director_.getEventDispatcher().touchBegan(id, director_.convertToGL(p)); }
void WindowInput::touchMoved(int id, Vec2 p) { director_.getEventDispatcher().touchMoved(id, director_.convertToGL(p)); }
void WindowInput::touchEnded(int id, Vec2 p) { director_.getEventDispatcher().touchEnded(id, director_.convertToGL(p)); }
void WindowInput::mouseWheel(float dy) { director_.getEventDispatcher().mouseWheel(dy); }
void WindowInput::keyPressed(KeyCode key) { director_.getEventDispatcher().keyPressed(gameKey(key)); }
void WindowInput::keyReleased(KeyCode key) { director_.getEventDispatcher().keyReleased(gameKey(key)); }
void WindowInput::pointerMoved() { director_.getEventDispatcher().pointerMoved(); }

void WindowInput::resized(int w, int h) { director_.setFrameSize(static_cast<float>(w), static_cast<float>(h)); }

void WindowInput::enteredBackground() {
  if (background_) return;
  // Set before the call, so inBackground() already answers true inside the application's handler.
  background_ = true;
  app_.applicationDidEnterBackground();
}

void WindowInput::enteredForeground() {
  // The flag starts false, so a foreground report with no background before it stops here.
  if (!background_) return;
  background_ = false;
  app_.applicationWillEnterForeground();
}

void WindowInput::focusLost() { app_.applicationDidLoseFocus(); }

void WindowInput::lowMemory() {
  // Logged before the clear, while the count still stands.
  log("===>> The system is low on memory; %zu cached label pictures are let go", director_.getTextCache().size());
  director_.getTextCache().clear();
}

}  // namespace engine
