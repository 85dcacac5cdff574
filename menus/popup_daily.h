// The tower's door to the daily maze: a card with the date, the day's size,
// the player's best time today and the run of days, over a dark cover, with
// play and close buttons under it. Play starts the daily maze in a new stage
// scene; close and the back key leave the tower as it was.
#pragma once

#include "engine/node.h"
#include "maze/daily_play.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class Scene_Main;

class Popup_Daily {
 public:
  void Init_Popup_Daily(Scene_Main* tower);
  // Showing makes today's stage (for its size) and reads the record; the first show builds the nodes.
  void Set_Visible(bool visible);
  bool Get_Visible() const;
  void Callback_Play(engine::Node* sender);
  void Callback_Close(engine::Node* sender);
  void Key_Back();

  // For tests: null until first shown.
  engine::Sprite* Get_Panel() const { return Panel; }
  engine::Label* Get_Title() const { return Title; }
  engine::Label* Get_Info() const { return Info; }
  engine::MenuItemSprite* Get_Play() const { return Play; }
  engine::MenuItemSprite* Get_Close() const { return Close; }
  const Daily_Play_Stage& Get_Stage() const { return Today_Stage; }

 private:
  void Build();
  void Fill();

  Scene_Main* Tower = nullptr;
  engine::LayerColor* Dim = nullptr;
  engine::Sprite* Panel = nullptr;
  engine::Label* Title = nullptr;
  engine::Label* Info = nullptr;
  engine::Menu* Buttons = nullptr;
  engine::MenuItemSprite* Play = nullptr;
  engine::MenuItemSprite* Close = nullptr;
  Daily_Play_Stage Today_Stage;
  bool Ready = false;    // today's stage was made
  bool Leaving = false;  // play was pressed; the tower is being replaced
};
