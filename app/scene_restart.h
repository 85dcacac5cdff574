// A black screen that at once replaces itself with a fresh stage scene for
// the selected stage; the pause and result popups restart or continue play
// through it. Touches and keys do nothing here.
#pragma once

#include <memory>

#include "engine/node.h"

class Scene_Restart : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<Scene_Restart> create();
  bool init();
  void onEnterTransitionDidFinish() override;
  void updateTime_Process(float dt);

 private:
  bool Start = false;
  bool Done = false;
};
