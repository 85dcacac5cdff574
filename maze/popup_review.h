// Asks once, from stage 15 on, whether the player will rate the game in the
// store. Held by the result popup; built the first time it is shown.
#pragma once

#include "engine/node.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class Sprite;
}  // namespace engine

class Scene_Stage;
class Popup_Result;

class Popup_Review : public engine::Layer {
 public:
  // Keeps both owners; no nodes yet.
  void Init_Popup_Review(Scene_Stage* scene, Popup_Result* result);
  void Set_Visible(bool visible);
  bool Get_Visible() const;

  void Callback_Close(engine::Node* sender);
  void Callback_Review(engine::Node* sender);

  engine::Menu* Get_Menu() const { return Button_Menu; }

 private:
  void Build();

  engine::LayerColor* BG_Layer = nullptr;
  Scene_Stage* Scene = nullptr;
  Popup_Result* Result = nullptr;
  engine::Sprite* Board = nullptr;
  engine::Menu* Button_Menu = nullptr;
  engine::Label* Body_Label = nullptr;
  engine::Label* Title_Label = nullptr;
};
