// The splash scene: finishes the start-up, waits until the configuration and
// banner download has settled, then pushes the terms, the daily bonus or the
// tower. It shows nothing of its own and stays at the bottom of the scene stack.
#pragma once

#include <memory>

#include "engine/node.h"

class HelloWorld : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<HelloWorld> create();
  bool init();
  // True when "Terms.txt" can be read.
  static bool CHK_Terms_Agree();
  // The first screen after the splash: the terms (a Korean-language player who
  // has not agreed yet), the daily bonus (a new day) or the tower. Null when the
  // tower is chosen but none is installed. The splash asks an installed
  // Launch_Steps().First_Screen first; only when it gives no scene is this the choice.
  static std::unique_ptr<engine::Scene> Choose_First_Screen();

 private:
  void updateTime_Process(float dt);
  // Set once the choice is made: it rewrites "Bonus.txt", so it is made once.
  bool Moved_On = false;
};
