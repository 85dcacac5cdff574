// The editor's stage chooser: 400 numbered slots in ten columns on a list the
// finger (or the mouse wheel) scrolls; a tap on a slot loads that stage (or,
// opened for "다른 번호로", saves the stage under that number), a drag only
// scrolls. The stages the editor's "Maze" folder holds show in another colour.
#pragma once

#include "engine/types.h"
#include "menus/zk_slid.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

class Game_Tool;

struct Make_Slot_Info {
  engine::Sprite* SPR = nullptr;
  int Value_1 = 0;  // kept as zero
  int Value_2 = 0;
};

class Popup_Stage_Select {
 public:
  static constexpr int kSlots = 400;
  static constexpr int kColumns = 10;
  static constexpr float kSlotSize = 62;
  static constexpr float kSlotPitch = 72;
  // A finger that moves further than this in y makes a drag, not a tap.
  static constexpr float kTapSlop = 10;
  static constexpr float kWheelStep = 72;  // one row a notch

  void Init_Popup_Stage_Select(Game_Tool* tool);
  void Set_Visible(bool visible);
  // Opened to choose the number to save the stage as, not one to load.
  void Open_For_Save();
  bool Get_For_Save() const { return For_Save; }
  // Whether slot i (0-based) is shown as held by the "Maze" folder.
  bool Get_Held(int i) const { return i >= 0 && i < kSlots && Held[i]; }
  bool Get_Visible() const { return Visible; }
  void Set_Run(bool run);
  bool Get_Run() const { return Run; }

  // Screen positions (design units, y up).
  void Touch_Down(const engine::Vec2& p);
  void Touch_Move(const engine::Vec2& p);
  void Touch_Up(const engine::Vec2& p);
  void Process(float dt);
  // The mouse wheel: dy > 0 goes back towards stage 1.
  void Wheel(float dy);
  void Callback_Cancel(engine::Node* sender);

  // The slot touched down on, counted from 1; 0 none.
  int Get_Select_Stage() const { return m_Select_Stage; }
  engine::Node* Get_List_Layer() const { return List_Layer; }
  ZK_SLID& Get_Slider() { return Slider; }
  const Make_Slot_Info& Get_Slot(int i) const { return Slots[i]; }
  engine::MenuItemSprite* Get_Cancel_Button() const { return Cancel_Button; }
  // Where the centre of slot i (0-based) is on screen now.
  engine::Vec2 Slot_Screen_Position(int i) const;

 private:
  int Slot_At(const engine::Vec2& p) const;

  Game_Tool* Tool = nullptr;
  engine::Node* Background = nullptr;
  engine::Node* List_Layer = nullptr;
  engine::Menu* Menu = nullptr;
  engine::MenuItemSprite* Cancel_Button = nullptr;
  ZK_SLID Slider;
  Make_Slot_Info Slots[kSlots];
  bool Run = false;
  bool Visible = false;
  bool For_Save = false;
  bool Held[kSlots] = {};
  float Touch_Y = 0;
  int m_Select_Stage = 0;
};
