// The exit screen: asks whether to leave the game, with no (back to the
// tower), more games and yes (end the application).
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {
class Label;
class Menu;
enum class KeyCode;
}  // namespace engine

class Scene_Exit : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<Scene_Exit> create();
  bool init();
  void onEnterTransitionDidFinish() override;

  void Callback_Yes(engine::Node* sender);
  void Callback_No(engine::Node* sender);
  void Callback_More_Game(engine::Node* sender);
  void updateTime_Process(float dt);

  engine::Menu* Get_Menu() const { return Menu; }

 private:
  void Key_Released(engine::KeyCode key);

  engine::Label* Question = nullptr;
  engine::Menu* Menu = nullptr;
  // Set once the return to the tower has started, so that it happens once.
  bool Leaving = false;
  bool Input_Enabled = false;
};
