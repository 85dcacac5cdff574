/*
 * Covers the screen in black, then swaps in a new stage scene from the installed factory. Entering
 * sets Start, and the scheduled update acts on it once the transition has finished. Done then
 * stops further updates from replacing the scene again.
 */
#include "app/scene_restart.h"

#include "app/globals.h"
#include "app/launch.h"
#include "app/screen_factory.h"
#include "engine/director.h"
#include "engine/layer_color.h"
#include "engine/log.h"

std::unique_ptr<engine::Scene> Scene_Restart::createScene() { return Create_Screen_Scene<Scene_Restart>(); }

std::unique_ptr<Scene_Restart> Scene_Restart::create() { return Create_Screen<Scene_Restart>(); }

bool Scene_Restart::init() {
  addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), G.Screen_Width, G.Screen_Height));
  schedule([this](float dt) { updateTime_Process(dt); }, "updateTime_Process");
  return true;
}

void Scene_Restart::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  Start = true;
}

// The frame after the scene is on screen: the old stage scene is gone by then.
void Scene_Restart::updateTime_Process(float) {
  if (!Start || Done) return;
  // Cleared before the factory is tried, so a missing stage screen is logged once and not on every
  // frame.
  Start = false;
  std::unique_ptr<engine::Scene> next = Make_Scene(Factories().Stage);
  if (!next) {
    engine::log("===>> Scene_Restart : no stage screen is installed; staying");
    return;
  }
  Done = true;
  engine::Director::getInstance()->replaceScene(std::move(next));
}
