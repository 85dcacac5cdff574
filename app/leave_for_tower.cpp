/*
 * Replaces the running screen with the tower at most once per screen, and gives menus one shared
 * set-up for touches and keys. Both work with a flag that the calling screen owns, so the flag
 * must live as long as the screen.
 */
#include "app/leave_for_tower.h"

#include <memory>
#include <utility>

#include "app/launch.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/transition.h"

namespace {
constexpr float kFlipSeconds = 0.3f;
}

bool Leave_For_Tower(bool& leaving, const char* screen, Tower_Entry entry) {
  if (leaving) return false;
  engine::Director* director = engine::Director::getInstance();
  if (!director) {
    engine::log("===>> %s: no director to show the tower; staying", screen);
    return false;
  }
  // The tower is built before the guard is set, so a failure leaves the screen usable and a later
  // tap can try again.
  std::unique_ptr<engine::Scene> tower = Make_Scene(Factories().Tower);
  if (!tower) {
    engine::log("===>> %s: no tower screen is installed; staying", screen);
    return false;
  }
  leaving = true;
  if (entry == Tower_Entry::Flip)
    director->replaceScene(engine::TransitionFlipX::create(kFlipSeconds, std::move(tower)));
  else
    director->replaceScene(std::move(tower));
  return true;
}

void Add_Screen_Input(engine::Node& screen, bool& installed, std::function<void(engine::KeyCode)> on_key,
                      Screen_Touches touches) {
  // The handler goes into the `up` place; the null `down` leaves key presses without a handler.
  Add_Screen_Input(screen, installed, Screen_Keys{nullptr, std::move(on_key)}, std::move(touches));
}

void Add_Screen_Input(engine::Node& screen, bool& installed, Screen_Keys keys, Screen_Touches touches) {
  if (installed) return;
  installed = true;
  auto touch = engine::EventListenerTouchOneByOne::create();
  // The handlers are copied into the listener, because `touches` is gone once this function
  // returns. `takes` is asked only as a touch begins, not during its moves.
  touch->onTouchBegan = [down = touches.down, takes = touches.takes](engine::Touch* t) {
    if (takes && !takes()) return false;
    if (down) down(t->getLocation());
    return true;
  };
  if (touches.move) touch->onTouchMoved = [move = touches.move](engine::Touch* t) { move(t->getLocation()); };
  if (touches.up) {
    touch->onTouchEnded = [up = touches.up](engine::Touch* t) { up(t->getLocation()); };
    // Without this a cancelled touch would never report its end, and a drag would stay open.
    touch->onTouchCancelled = touch->onTouchEnded;
  }
  screen.addEventListener(std::move(touch));
  auto listener = engine::EventListenerKeyboard::create();
  listener->onKeyPressed = std::move(keys.down);
  listener->onKeyReleased = std::move(keys.up);
  screen.addEventListener(std::move(listener));
}
