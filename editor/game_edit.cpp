/*
 * Sets up a screen layer with a per-frame update and, once its opening transition has ended,
 * handlers that swallow input without acting on it.
 */
#include "editor/game_edit.h"

#include "app/globals.h"
#include "app/screen_factory.h"
#include "engine/event.h"

std::unique_ptr<engine::Scene> Game_Edit::createScene() { return Create_Screen_Scene<Game_Edit>(); }

std::unique_ptr<Game_Edit> Game_Edit::create() { return Create_Screen<Game_Edit>(); }

bool Game_Edit::init() {
  schedule([this](float dt) { updateTime_Process(dt); }, "updateTime_Process");
  return true;
}

void Game_Edit::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  // This hook can run again when the screen is entered again; the flag keeps a second run from
  // adding both listeners twice.
  if (Input_Enabled) return;
  Input_Enabled = true;
  auto touch = engine::EventListenerTouchOneByOne::create();
  touch->onTouchBegan = [](engine::Touch*) { return true; };
  touch->onTouchMoved = [](engine::Touch*) {};
  touch->onTouchEnded = [](engine::Touch*) {};
  addEventListener(std::move(touch));
  auto keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [](engine::KeyCode) {};
  addEventListener(std::move(keys));
}

void Game_Edit::updateTime_Process(float) { Get_Time_Delta(); }
