// A second editor screen that does nothing yet: it reads the frame step,
// takes touches (one at a time) and the back key, and ignores them.
#pragma once

#include <memory>

#include "engine/node.h"

class Game_Edit : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<Game_Edit> create();
  bool init();
  void onEnterTransitionDidFinish() override;
  void updateTime_Process(float dt);
  bool Get_Input_Enabled() const { return Input_Enabled; }

 private:
  bool Input_Enabled = false;
};
