// The language chooser of the option screen: fourteen named slots in two
// columns. A tap on a slot (not a drag) takes effect at once: the options
// store the language, the texts are reloaded and the option screen's title is
// refreshed. Its nodes are built on first opening and added to the owner.
#pragma once

#include <vector>

#include "engine/focus.h"
#include "engine/node.h"
#include "menus/zk_slid.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class Sprite;
}  // namespace engine

class Scene_Option;

constexpr int kLanguageCount = 14;
// Text 9 + n names language n.
constexpr int kFirstLanguageNameText = 9;

struct Info_Language_Slot {
  engine::Sprite* Button = nullptr;
  engine::Sprite* Check = nullptr;
  engine::Label* Name = nullptr;
};

class Popup_Language : public engine::Layer {
 public:
  void Init_Popup_Language(Scene_Option* owner);
  void Set_Visible(bool visible);
  bool Get_Visible() const;
  // Open and not sliding out: only then do touches, keys and the close button act.
  bool Takes_Input() const;
  void Process(float dt);
  // World coordinates; ignored while the popup is not built, hidden or sliding out.
  void Touch_Down(const engine::Vec2& p);
  void Touch_Move(const engine::Vec2& p);
  void Touch_Up(const engine::Vec2& p);

  void Callback_Close(engine::Node* sender);
  void Callback_Move_In(engine::Node* sender);
  void Callback_Move_Out(engine::Node* sender);

  // For tests: null until first opened.
  engine::Sprite* Get_Panel() const { return Panel; }
  engine::Label* Get_Title() const { return Title; }
  engine::Menu* Get_Close_Menu() const { return Close_Menu; }
  const Info_Language_Slot& Get_Slot(int i) const { return Slots[i]; }
  int Get_Select_Index() const { return Select_Index; }

 private:
  void Build();
  void Choose(int language);
  void Show_Checks(int language);
  void Release_Pressed_Slot();
  int Slot_At(const engine::Vec2& world) const;
  // The fourteen slots as keyboard focus targets, the language in use first.
  void Collect_Focus(std::vector<engine::FocusTarget>& out);

  engine::LayerColor* Dim = nullptr;
  Scene_Option* Owner = nullptr;
  engine::Sprite* Panel = nullptr;
  engine::Label* Title = nullptr;
  engine::Menu* Close_Menu = nullptr;
  int Select_Index = -1;
  bool Closing = false;  // sliding out
  ZK_SLID Slider;
  engine::Node* List = nullptr;
  Info_Language_Slot Slots[kLanguageCount];
};
