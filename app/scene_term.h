// The terms screen, shown on the first start of a Korean-language player until
// both the terms of use and the personal-information terms are ticked.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/types.h"

namespace engine {
class Layer;
class MenuItemSprite;
class Sprite;
enum class KeyCode;
}  // namespace engine

// One scrolling text box with its agree button. A plain object: its nodes are
// added to the parent given at initialisation.
class Box_Terms {
 public:
  static constexpr float kLinePitch = 28;        // font size 26 and a gap of 2
  static constexpr float kHalfWidth = 340;       // the box takes touches within these half sizes
  static constexpr float kHalfHeight = 220;
  static constexpr int kLineBufferSize = 19024;

  // Builds the box centred at (x, y) on `parent` at z-order z, with the lines
  // of the resource `file` up to its "[END]" line.
  void Init_Box_Terms(engine::Node* parent, int kind, const char* file, float x, float y, int z);
  void Process(float dt);
  void Touch_Down(const engine::Vec2& p);
  void Touch_Move(const engine::Vec2& p);
  void Touch_Up(const engine::Vec2& p);
  void Callback_Button(engine::Node* sender);

  bool Get_Agree() const { return Agree; }
  void Set_Visible(bool visible);
  bool Get_Visible() const;
  void Set_Height(float height) { Height = height; }
  float Get_Height() const { return Height; }
  int Get_Kind() const { return Kind; }
  int Get_Line_Count() const { return Line_Count; }
  engine::Node* Get_Content() const { return Content; }
  engine::Sprite* Get_Check_Mark() const { return Check_Mark; }
  engine::MenuItemSprite* Get_Button() const { return Button; }
  engine::Sprite* Get_Background() const { return Background; }

 private:
  int Read_Lines(const char* file);
  float Clamp(float y) const;

  engine::Sprite* Background = nullptr;
  engine::Node* Content = nullptr;
  engine::MenuItemSprite* Button = nullptr;
  engine::Sprite* Check_Mark = nullptr;
  bool Agree = false;
  bool Dragging = false;
  float Grab_Offset = 0;
  float Velocity = 0;
  // Seconds on the engine's clock at touch-down; after touch-up, the drag's duration.
  double Down_Time = 0;
  float Drag_Distance = 0;
  float Height = 0;
  int Kind = 0;
  int Line_Count = 0;
};

class Scene_Term : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<Scene_Term> create();
  bool init();
  // Writes "Terms.txt": the integer 2.
  static void Save_Terms_Agree();

  Box_Terms& Get_Box(int kind) { return kind == 0 ? Terms_Use : Terms_Person; }
  bool Is_Done() const { return Done; }

 private:
  void updateTime_Process(float dt);
  void Key_Released(engine::KeyCode key);

  Box_Terms Terms_Use;
  Box_Terms Terms_Person;
  bool Done = false;
  bool Quit = false;
};
