// The tower: the home screen. A vertically scrolling tower of 100 floors with
// four doors each (floor f holds stages 4f + 1 to 4f + 4), a house-ad banner in
// the slot of the current floor, a fixed top bar (title, rewarded video, shop)
// and a fixed bottom bar (options, leaderboard, achievements, share, more games).
// Floors are built as they come near the view.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/node.h"
#include "menus/popup_daily.h"
#include "menus/tower_shop.h"
#include "menus/zk_slid.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
class Touch;
enum class KeyCode;
struct FocusTarget;
}  // namespace engine

struct Door_Info {
  engine::Sprite* Door = nullptr;    // null until the floor is built
  engine::Label* Number = nullptr;   // open doors only
  engine::Sprite* Star = nullptr;    // cleared doors with stars only
  uint16_t Stage = 0;
};

struct Floor_Info {
  engine::Sprite* Floor = nullptr;   // null until first built
  Door_Info Doors[4];
};

class Scene_Main : public engine::Layer {
 public:
  static constexpr int kFloorCount = 100;
  static constexpr int kDoorsPerFloor = 4;
  static constexpr float kFloorHeight = 161;     // floor to floor
  static constexpr float kFloorStrip = 136;      // height of one floor's strip of doors
  static constexpr float kDoorSpacing = 161;
  static constexpr float kReferenceDrop = 470;   // floor 0's strip lies this far below the top of the screen
  static constexpr float kTopBarHeight = 300;
  static constexpr float kBottomBarHeight = 150;
  static constexpr float kDoorSlop = 10;         // a finger that moves further does not open the door
  static constexpr float kVideoPause = 60;       // seconds before the pressed video button is offered again
  static constexpr float kVideoPollEvery = 1;    // seconds between asks while the button is hidden
  static constexpr float kWheelStep = 80;        // units per mouse-wheel notch

  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<Scene_Main> create();
  bool init();
  ~Scene_Main() override;
  void onEnterTransitionDidFinish() override;
  void cleanup() override;

  // Touches and buttons work only while running; the shop turns it off while open.
  void Set_Run(bool run);
  bool Get_Run() const { return Run; }

  // Scrolls so that `floor` is in view.
  void Set_Floor(int floor);
  // Builds or moves one floor (the flag is not used).
  void Load_Floor(int index, bool flag = false);
  // Builds the floors around `index`.
  void Load_Floor_View(int index);
  // Lays the floors out for the scroll position; every frame.
  void Floor_Process();
  // The stage of the open door under p (screen coordinates), or 0.
  int Touch_Door(const engine::Vec2& p);
  // Moves the tower as a drag by dy would (positive: later floors come into view).
  void Scroll_By(float dy);
  // Glides the tower, over a few frames, to the newest open door or back to the first one.
  void Glide_To_Newest();
  void Glide_To_First();
  bool Get_Gliding() const { return Gliding; }
  // The jump button: to the newest door, or to the first when the newest is already in view.
  void Callback_Jump(engine::Node* sender);
  // The floor layer's y that shows `floor` as the tower opens on it.
  float Floor_Scroll_Y(int floor) const;
  // What a tap on an open door does: the stage scene replaces the tower.
  void Open_Door(int stage);

  void Callback_AD(engine::Node* sender);
  void Callback_Shop(engine::Node* sender);
  void Callback_Option(engine::Node* sender);
  void Callback_Rank(engine::Node* sender);
  void Callback_Achievement(engine::Node* sender);
  void Callback_Share(engine::Node* sender);
  void Callback_MoreGame(engine::Node* sender);
  void Callback_Daily(engine::Node* sender);

  // For the shop and for tests.
  const Floor_Info* Get_Floor_Info(int index) const;
  int Get_Top_Floor() const { return Top_Floor; }
  int Get_Banner_Floor() const { return Banner_Floor; }
  int Get_Visible_Floor_Count() const { return Visible_Floor_Count; }
  engine::Node* Get_Floor_Layer() const { return Floor_Layer; }
  const ZK_SLID& Get_Slider() const { return Slider; }
  engine::Sprite* Get_Glow() const { return Glow; }
  engine::MenuItemSprite* Get_Video_Button() const { return Video_Button; }
  engine::MenuItemSprite* Get_Jump_Button() const { return Jump_Button; }
  engine::Label* Get_Jewel_Count() const { return Jewel_Count; }
  engine::Label* Get_Star_Count() const { return Star_Count; }
  engine::MenuItemSprite* Get_Daily_Button() const { return Daily_Button; }
  Popup_Daily& Get_Popup_Daily() { return Daily; }
  engine::Menu* Get_Top_Menu() const { return Top_Menu; }
  engine::Menu* Get_Bottom_Menu() const { return Bottom_Menu; }
  Tower_Shop* Get_Shop() const { return Shop.get(); }
  float Get_Video_Poll_Timer() const { return Video_Poll_Timer; }

 private:
  void Build_Top_Bar();
  void Build_Bottom_Bar();
  // The jewels and the stars won of all there are, in the band above the title.
  void Build_Status_Row();
  void Refresh_Status_Row();
  void Glide_To(float y);
  void Glide_Process(float dt);
  void Build_Floor(int index, float y);
  void Build_Door(Floor_Info& floor, int d);
  void Start_Video_Pulse();
  void Enable_Input();
  void updateTime_Process(float dt);
  void Video_Process(float dt);
  void Touch_Began(engine::Vec2 p);
  void Touch_Moved(engine::Vec2 p);
  void Touch_Ended(engine::Vec2 p);
  void Key_Pressed(engine::KeyCode key);
  void Key_Released(engine::KeyCode key);
  // Replaces the tower by the scene a factory makes; false when none is installed.
  bool Leave_To(std::unique_ptr<engine::Scene> next, const char* what);
  float Floor_Y(int index) const;
  void Collect_Door_Focus(std::vector<engine::FocusTarget>& out);
  // Scrolls just enough to show the floor between the bars.
  void Reveal_Floor(int floor);

  engine::Label* Title_Label = nullptr;
  engine::Label* Subtitle_Label = nullptr;
  std::unique_ptr<Floor_Info[]> Floors;
  int Floor_Count = kFloorCount;
  float Floor_Height = kFloorHeight;
  int Visible_Floor_Count = 0;
  int Top_Floor = 0;
  int Last_Top_Floor = -1;
  int Banner_Floor = 0;
  engine::Sprite* Glow = nullptr;
  ZK_SLID Slider;
  engine::Node* Floor_Layer = nullptr;
  float Touch_Start_Y = 0;
  engine::Sprite* Top_Bar = nullptr;
  engine::Sprite* Bottom_Bar = nullptr;
  engine::Menu* Top_Menu = nullptr;
  engine::Menu* Bottom_Menu = nullptr;
  engine::MenuItemSprite* Video_Button = nullptr;
  engine::MenuItemSprite* Jump_Button = nullptr;
  engine::Label* Jewel_Count = nullptr;
  engine::Label* Star_Count = nullptr;
  int Shown_Jewels = -1;
  bool Gliding = false;
  float Glide_Target = 0;
  engine::MenuItemSprite* Daily_Button = nullptr;
  Popup_Daily Daily;
  float Video_Poll_Timer = -kVideoPollEvery;
  bool Video_Offered = true;  // the host has rewarded videos at all
  int Pressed_Door = 0;
  bool Run = false;
  std::unique_ptr<Tower_Shop> Shop;
  // Set once the tower has started to leave, so that a second back key or
  // button in the same frame opens nothing more.
  bool Leaving = false;
  bool Input_Enabled = false;
};
