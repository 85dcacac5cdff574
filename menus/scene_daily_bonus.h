// The daily bonus screen: pays the day's jewel when it is built, shows a short
// celebration, and leads on to the tower at the first touch, back key or
// Enter, Space or arrow key (a pad's A and stick arrive as Enter and arrows).
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {
class Label;
class Sprite;
enum class KeyCode;
}  // namespace engine

class Scene_Daily_Bonus : public engine::Layer {
 public:
  static constexpr int kJewelsPaid = 1;

  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<Scene_Daily_Bonus> create();
  bool init();
  void onEnterTransitionDidFinish() override;
  void Callback_Sound();

  engine::Label* Get_Amount_Label() const { return Amount_Label; }

 private:
  void Pay();
  void Leave();
  void Key_Pressed(engine::KeyCode key);
  void Key_Released(engine::KeyCode key);

  // Set when the screen starts to leave, so that it leaves once.
  bool Leaving = false;
  engine::Sprite* Jewel_Icon = nullptr;
  engine::Label* Amount_Label = nullptr;
};
