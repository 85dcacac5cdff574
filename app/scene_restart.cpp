#include "app/scene_restart.h"

#include "app/globals.h"
#include "app/launch.h"
#include "engine/director.h"
#include "engine/layer_color.h"
#include "engine/log.h"

std::unique_ptr<engine::Scene> Scene_Restart::createScene() {
  auto scene = engine::Scene::create();
  if (auto layer = create()) scene->addChild(std::move(layer));
  return scene;
}

std::unique_ptr<Scene_Restart> Scene_Restart::create() {
  auto layer = std::make_unique<Scene_Restart>();
  if (!layer->init()) return nullptr;
  return layer;
}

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
  Start = false;
  std::unique_ptr<engine::Scene> next = Make_Scene(Factories().Stage);
  if (!next) {
    engine::log("===>> Scene_Restart : no stage screen is installed; staying");
    return;
  }
  Done = true;
  engine::Director::getInstance()->replaceScene(std::move(next));
}
