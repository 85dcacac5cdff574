// The result of a cleared stage: the stage number, the stars one by one and
// the time, then three buttons: the tower, play again, the next stage. Full-
// screen ads are placed between stages here (Full_Ad).
#pragma once

#include "engine/node.h"
#include "maze/popup_review.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class Scene_Stage;

constexpr int kContinueTag = 100;  // the continue button, hidden after the last stage

class Popup_Result : public engine::Layer {
 public:
  // The hidden root on `scene` at z-order 99999, with its dark cover; the review popup.
  void Init_Popup_Result(Scene_Stage* scene);
  // Showing takes the stage just played from the record's selection.
  void Set_Visible(bool visible);
  bool Get_Visible() const;
  void Set_Run(bool run);
  void Set_Time(int seconds) { Time = seconds; }
  int Get_Time() const { return Time; }
  // The stage's time for three stars, shown beside the player's time.
  void Set_Target(int seconds) { Target = seconds; }
  // The player's best time before this clear (-1: none) and whether this clear lowered it;
  // not given (the daily maze, whose best is its own), no best line is shown.
  void Set_Best(int previous, int best, bool new_best) {
    Previous_Best = previous;
    Best_Time = best;
    New_Best = new_best;
  }
  int Get_Played_Stage() const { return Played_Stage; }
  void Process(float) {}
  void Touch_Down(const engine::Vec2&) {}
  void Touch_Move(const engine::Vec2&) {}
  void Touch_Up(const engine::Vec2&) {}
  void Callback_Finish(engine::Node*) {}

  void Callback_Exit(engine::Node* sender);
  void Callback_Restart(engine::Node* sender);
  void Callback_Continue(engine::Node* sender);

  void Callback_BG_Color(engine::Node* sender);
  void Callback_Sound_Diaplay(engine::Node* sender);
  void Callback_Star_Sound(engine::Node* sender);
  void Callback_Time(engine::Node* sender);

  // Leaves towards the next stage: through the ad scene when one is due.
  void Full_Ad();

  Popup_Review& Get_Review() { return Review; }
  // For tests: null until first shown.
  engine::Sprite* Get_Board() const { return Board; }
  engine::Menu* Get_Menu() const { return Button_Menu; }
  engine::MenuItemSprite* Get_Button(int index) const;  // exit, restart, continue
  engine::Sprite* Get_Star(int index) const;
  engine::Label* Get_Stage_Line() const { return Stage_Line; }
  engine::Label* Get_Time_Label() const { return Time_Label; }
  engine::Label* Get_Target_Label() const { return Target_Label; }
  // The time that still wins two stars, under the one for three.
  engine::Label* Get_Two_Star_Label() const { return Two_Star_Label; }
  // "Best 00:12", or "New best!" when this clear lowered it; null until a stage of the tower shows it.
  engine::Label* Get_Best_Label() const { return Best_Label; }
  // The dimmed slot behind star i: it stays in sight when that star was not won.
  engine::Sprite* Get_Slot(int index) const { return index >= 0 && index < 3 ? Slot_SPR[index] : nullptr; }

 private:
  void Build_Board();
  // Sets the text of a label made on first use on the board.
  engine::Label* Board_Label(engine::Label*& label, const char* text, float size, const engine::Color3B& color,
                             const engine::Vec2& position);

  engine::LayerColor* BG_Layer = nullptr;
  engine::Node* Popup_Layer = nullptr;
  engine::Sprite* Board = nullptr;
  Scene_Stage* Scene = nullptr;
  engine::Menu* Button_Menu = nullptr;
  engine::Sprite* Star_SPR[3] = {nullptr, nullptr, nullptr};
  engine::Sprite* Slot_SPR[3] = {nullptr, nullptr, nullptr};
  engine::Sprite* Small_Stars[5] = {};  // three before the time for three stars, two before the one for two
  int Time = 0;
  int Previous_Best = -1;
  int Best_Time = -1;
  bool New_Best = false;
  int Target = 0;
  int Played_Stage = 0;
  Popup_Review Review;

  engine::MenuItemSprite* Buttons[3] = {nullptr, nullptr, nullptr};
  engine::Label* Stage_Line = nullptr;
  engine::Label* Heading = nullptr;
  engine::Label* Time_Caption = nullptr;
  engine::Label* Time_Label = nullptr;
  engine::Label* Target_Label = nullptr;
  engine::Label* Two_Star_Label = nullptr;
  engine::Label* Best_Label = nullptr;
  bool Leaving = false;
};
