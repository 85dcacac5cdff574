// The black screen shown while the host displays a full-screen ad between a
// stage and what comes after it. It asks for the ad once it is on screen and
// goes on when the host reports the ad closed: to the tower (G.Ad_Next_Stage
// 0) or to a new stage scene (1). Its opener clears G.Interstitial_Closed
// first, so only a close reported after the request counts. Without a close
// report it goes on all the same after kAdWaitSeconds, or on the back key.
#pragma once

#include <memory>

#include "engine/node.h"

class Scene_ADMob : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<Scene_ADMob> create();
  bool init();
  void onEnterTransitionDidFinish() override;
  void updateTime_Process(float dt);

  bool Get_Leaving() const { return Leaving; }

 private:
  void Go_On();

  bool Leaving = false;
  bool Asked = false;         // the ad was asked for; the wait runs from then
  float Waited = 0;           // seconds since, without a close report
  bool Unknown_Logged = false;
};

// How long the scene waits for the close report before it goes on by itself:
// well past the host's usual answer, short of a player giving up on a black screen.
constexpr float kAdWaitSeconds = 8.0f;
