// The option screen. For now an empty screen with a back button and the back
// key, both leading to the tower; the options themselves come later.
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {
enum class KeyCode;
}

class Scene_Option : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<Scene_Option> create();
  bool init();
  void onEnterTransitionDidFinish() override;

  void Callback_Back(engine::Node* sender);
  void updateTime_Process(float dt);

 private:
  void Key_Released(engine::KeyCode key);

  // Set once the return to the tower has started, so that it happens once.
  bool Leaving = false;
  bool Input_Enabled = false;
};
