// The screen on which one stage is played: the controller with its maze, the
// heads-up bar (pause button, stage number, hint button with the jewel
// badge), and the three popups of a stage (shop, pause, result).
//
// Made by the tower, the restart scene and the ad scene, always as the only
// layer of a fresh scene, for the stage G.Info has selected:
//   director->replaceScene(Scene_Stage::createScene());
#pragma once

#include <memory>

#include "engine/node.h"
#include "maze/popup_pause.h"
#include "maze/popup_result.h"
#include "maze/stage.h"
#include "maze/stage_host.h"
#include "maze/stage_notes.h"
#include "online/popup_shop.h"

namespace engine {
class Camera;
class Label;
class LayerColor;
class Menu;
class MenuItemSprite;
class Sprite;
class Touch;
enum class KeyCode;
}  // namespace engine

// The colour of every screen's background and of the bar and masks.
constexpr engine::Color3B kStageBackColor{38, 31, 37};
// The secondary label colour (the stage number).
constexpr engine::Color3B kStageLabelColor{229, 221, 174};
constexpr float kStageBarHeight = 280;                 // design units under the top edge of the design area
constexpr unsigned short kBackgroundCameraFlag = 4;    // the user camera that draws only the background
constexpr float kKeySwipeLength = 40;                  // design units a direction key moves its pretend finger

class Scene_Stage : public engine::Layer, public Stage_Host {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<Scene_Stage> create();
  bool init();
  ~Scene_Stage() override;

  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // True while the bar's buttons and touches on the maze are live.
  void Set_Run(bool run);
  bool Get_Run() const { return Run; }
  // Writes the jewel count on the hint button's badge.
  void Set_Item_Count(int count);

  Popup_Pause* Get_Popup_Pause() { return &Pause; }
  // Opens the pause popup if the stage is being played and nothing covers it.
  void Pause_In_Play();
  Popup_Result* Get_Popup_Result() { return &Result; }
  Popup_Shop* Get_Popup_Shop() { return &Shop; }
  Stage& Get_Stage() { return stage; }

  // The two bar buttons.
  void Callback_Pause(engine::Node* sender);
  void Callback_Item(engine::Node* sender);
  void updateTime_Process(float dt);

  // The device's back key: closes the open popup first, else pauses play.
  void Back_Key();
  // A direction key: the swipe a finger would make towards maze direction d
  // (0 up, 1 down, 2 left, 3 right), turned with a turned stage.
  void Direction_Key(int direction);

  // Stage_Host: the controller asks these.
  bool Stage_Paused() const override;
  void Stage_Result(Stage& s, int seconds) override;
  void Stage_Save() override;

  // True when the stage files could not be read and the scene went back to the tower.
  bool Get_Load_Failed() const { return Load_Failed; }
  // Set once this stage has asked for the tower, so that it does so once.
  bool Leaving_For_Tower = false;

  // Parts, for tests and the autoplay.
  engine::LayerColor* Get_Background() const { return Background; }
  engine::Sprite* Get_Top_Bar() const { return Top_Bar; }
  engine::Label* Get_Jewel_Label() const { return Jewel_Label; }
  engine::Label* Get_Stage_Label() const { return Stage_Label; }
  // "Tap to play" at the foot of the screen while the opening tours the exits.
  engine::Label* Get_Tour_Cue() const { return Tour_Cue; }
  // The arrow at the edge of the play view in direction d (up, down, left,
  // right), shown in play where the maze runs on past that edge.
  engine::Sprite* Get_Edge_Cue(int direction) const { return direction >= 0 && direction < 4 ? Edge_Cue[direction] : nullptr; }
  // The first stage's swipe cue and the notes of what a stage's exits and view do.
  const Stage_Notes& Get_Notes() const { return Notes; }
  engine::Menu* Get_HUD_Menu() const { return HUD_Menu; }
  engine::MenuItemSprite* Get_Pause_Button() const { return Pause_Button; }
  engine::MenuItemSprite* Get_Hint_Button() const { return Hint_Button; }
  // Mask sprites outside the design area: 0, 2 or 4.
  int Get_Mask_Count() const { return Mask_Count; }
  engine::Sprite* Get_Mask(int index) const;

 private:
  void Build_Top_Bar();
  void Build_Masks();
  void Enable_Input();
  void Key_Pressed(engine::KeyCode key);
  void Key_Released(engine::KeyCode key);
  // Tells the player that the stage could not be read and goes back to the tower.
  void Leave_Unreadable_Stage();

  bool Run = false;
  engine::LayerColor* Background = nullptr;
  Stage stage;
  engine::Sprite* Top_Bar = nullptr;
  engine::Label* Jewel_Label = nullptr;
  engine::Menu* HUD_Menu = nullptr;
  // Members are destroyed last to first: result, pause, shop, then the controller.
  Popup_Shop Shop;
  Popup_Pause Pause;
  Popup_Result Result;

  engine::Label* Stage_Label = nullptr;
  engine::Label* Tour_Cue = nullptr;
  void Build_Tour_Cue();
  engine::Sprite* Edge_Cue[4] = {};
  Stage_Notes Notes;
  void Build_Edge_Cues();
  void Update_Edge_Cues();
  engine::MenuItemSprite* Pause_Button = nullptr;
  engine::MenuItemSprite* Hint_Button = nullptr;
  engine::Sprite* Masks[4] = {nullptr, nullptr, nullptr, nullptr};
  int Mask_Count = 0;
  bool Input_Enabled = false;
  bool Load_Failed = false;
};

// Ways out of a stage, shared by the pause and result popups. Each replaces the
// running scene; a screen that is not installed (see app/launch.h) leaves the
// stage where it is, with a log line.
// To the tower: through the ad scene while ads are on, else with a flip.
void Leave_Stage_For_Tower();
// A fresh stage scene for the selected stage, through the restart scene.
void Leave_Stage_For_Restart();
// The ad scene, which goes on to the tower (0) or a new stage scene (1).
void Leave_Stage_For_Ad(int next_stage);

// The screen direction of a swipe towards maze direction d: in a turned stage
// the maze's up points to the screen's upper left. A unit vector.
engine::Vec2 Swipe_Vector(int maze_direction, bool turned);

// Achievement k (1-7) is reported for a clear of a stage above its threshold.
constexpr int kAchievementThreshold[7] = {8, 23, 48, 98, 198, 298, 398};
