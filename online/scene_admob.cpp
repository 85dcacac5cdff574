#include "online/scene_admob.h"

#include "app/globals.h"
#include "app/launch.h"
#include "app/leave_for_tower.h"
#include "app/screen_factory.h"
#include "engine/director.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "host/host_bridge.h"

std::unique_ptr<engine::Scene> Scene_ADMob::createScene() { return Create_Screen_Scene<Scene_ADMob>(); }

std::unique_ptr<Scene_ADMob> Scene_ADMob::create() { return Create_Screen<Scene_ADMob>(); }

bool Scene_ADMob::init() {
  addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), G.Screen_Width, G.Screen_Height));
  Leaving = false;
  schedule([this](float dt) { updateTime_Process(dt); }, "updateTime_Process");
  return true;
}

void Scene_ADMob::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  showMediatedIntersJNI();
}

void Scene_ADMob::updateTime_Process(float) {
  if (G.Interstitial_Closed != 1) return;
  G.Interstitial_Closed = 0;
  // A second close report must not replace the scene again.
  if (Leaving) return;
  engine::Director* d = engine::Director::getInstance();
  if (G.Ad_Next_Stage == 0) {
    Leave_For_Tower(Leaving, "Scene_ADMob", Tower_Entry::Flip);
  } else if (G.Ad_Next_Stage == 1) {
    std::unique_ptr<engine::Scene> stage = Make_Scene(Factories().Stage);
    if (!stage) {
      engine::log("===>> Scene_ADMob : no stage screen is installed; staying");
      return;
    }
    Leaving = true;
    d->replaceScene(std::move(stage));
  } else {
    engine::log("===>> Scene_ADMob : unknown destination %d; staying", G.Ad_Next_Stage);
  }
}
