/*
 * Shows a black layer, asks the host for an ad and moves on to the scene chosen by
 * G.Ad_Next_Stage. The close flag and the timeout are polled in updateTime_Process, the back key
 * arrives as an event, and all three end in Go_On. Asked keeps the request single and starts the
 * wait; Leaving blocks a second scene change.
 */
#include "online/scene_admob.h"

#include "app/globals.h"
#include "app/launch.h"
#include "app/leave_for_tower.h"
#include "app/screen_factory.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "host/host_bridge.h"

std::unique_ptr<engine::Scene> Scene_ADMob::createScene() { return Create_Screen_Scene<Scene_ADMob>(); }

std::unique_ptr<Scene_ADMob> Scene_ADMob::create() { return Create_Screen<Scene_ADMob>(); }

bool Scene_ADMob::init() {
  addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), G.Screen_Width, G.Screen_Height));
  Leaving = false;
  Waited = 0;
  Asked = false;
  schedule([this](float dt) { updateTime_Process(dt); }, "updateTime_Process");
  return true;
}

void Scene_ADMob::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  if (Asked) return;
  Asked = true;
  // The back key is the way out when the host never reports the ad closed; touches do nothing.
  auto keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::KeyCode key) {
    if (key != engine::KeyCode::BACK || Leaving) return;
    engine::log("===>> Scene_ADMob : back key; going on without the close report");
    Go_On();
  };
  addEventListener(std::move(keys));
  showMediatedIntersJNI();
}

void Scene_ADMob::updateTime_Process(float dt) {
  if (Asked && !Leaving && G.Interstitial_Closed != 1) {
    // A negative step counts as zero, so the wait cannot run backwards; at 0.02 s a tick, 8 s take
    // about 400 ticks.
    Waited += dt > 0 ? dt : 0;
    if (Waited >= kAdWaitSeconds) {
      engine::log("===>> Scene_ADMob : no close report after %.0f s; going on", static_cast<double>(kAdWaitSeconds));
      Go_On();
    }
    return;
  }
  if (G.Interstitial_Closed != 1) return;
  // Cleared before the Leaving test, so a late report is used up even when it changes nothing.
  G.Interstitial_Closed = 0;
  // A second close report must not replace the scene again.
  if (Leaving) return;
  Go_On();
}

void Scene_ADMob::Go_On() {
  engine::Director* d = engine::Director::getInstance();
  if (G.Ad_Next_Stage == 0) {
    Leave_For_Tower(Leaving, "Scene_ADMob", Tower_Entry::Flip);
  } else if (G.Ad_Next_Stage == 1) {
    std::unique_ptr<engine::Scene> stage = Make_Scene(Factories().Stage);
    if (!stage) {
      engine::log("===>> Scene_ADMob : no stage screen is installed; staying");
      return;
    }
    // Set only once a scene exists, so that after a failed attempt the back key or a later tick
    // can try again.
    Leaving = true;
    d->replaceScene(std::move(stage));
  } else if (!Unknown_Logged) {
    // Once the wait has run out, Go_On is called on every tick while Leaving is false; without
    // this flag the message would fill the log.
    Unknown_Logged = true;
    engine::log("===>> Scene_ADMob : unknown destination %d; staying", G.Ad_Next_Stage);
  }
}
