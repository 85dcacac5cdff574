// The splash scene: finishes the start-up and then hands over to the first screen.
#pragma once

#include <memory>

#include "engine/node.h"

class HelloWorld : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<HelloWorld> create();
  bool init();
  static bool CHK_Terms_Agree();

 private:
  void updateTime_Process(float dt);
  bool Moved_On_ = false;
  bool Logged_ = false;
};
