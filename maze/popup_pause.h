// The pause panel of a stage: sound switch, restart, back to the tower and
// continue. While it is up the stage clock stands still, the music is paused
// and the stage scene takes no input. Its content is built the first time it
// is shown and kept for the life of the scene.
#pragma once

#include "engine/node.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class Scene_Stage;

class Popup_Pause : public engine::Layer {
 public:
  // The root layer (hidden) with its full-screen cover, on `scene` at z-order 99999.
  void Init_Popup_Pause(Scene_Stage* scene);
  void Set_Visible(bool visible);
  bool Get_Visible() const;
  // Enables or disables the buttons (once they exist).
  void Set_Run(bool run);
  void Process(float) {}
  void Touch_Down(const engine::Vec2&) {}
  void Touch_Move(const engine::Vec2&) {}
  void Touch_Up(const engine::Vec2&) {}

  void Callback_Sound(engine::Node* sender);
  void Callback_Restart(engine::Node* sender);
  void Callback_Exit(engine::Node* sender);
  void Callback_Continue(engine::Node* sender);

  // For tests: null until first shown.
  engine::Menu* Get_Menu() const { return Menu_; }
  engine::Sprite* Get_Sound_Icon() const { return Sound_Icon; }
  engine::Node* Get_Root() const { return Root; }
  engine::MenuItemSprite* Get_Button(int index) const;  // sound, restart, exit, continue

 private:
  static const char* Sound_Icon_Picture();
  void Build();

  engine::Node* Root = nullptr;
  Scene_Stage* Scene = nullptr;
  engine::Menu* Menu_ = nullptr;
  engine::Sprite* Sound_Icon = nullptr;
  engine::MenuItemSprite* Buttons[4] = {nullptr, nullptr, nullptr, nullptr};
  bool Leaving = false;
};
