// The figure the player steers, drawn over its motion (maze/model/character_walk.h):
// the sprite stands where the walk is, and the walk's events become the
// blinking arrows on the open ways while it waits, the trail of cell arrows
// that shows where a run will take it, the sounds, the grow and shrink of a
// warp, and the stage's next state when an exit is reached.
#pragma once

#include <vector>

#include "engine/node.h"
#include "engine/sprite.h"
#include "maze/model/character_walk.h"
#include "maze/model/maze_cells.h"

class Stage;

// A spare mark: a hidden sprite that is only ever scaled with the figure.
struct Maze_Move_Mark {
  engine::Sprite* SPR = nullptr;
  int Value = 0;
};

// The four waiting arrows around the figure (children of it).
class Character_Direction : public engine::Layer {
 public:
  void Init_Character_Direction(engine::Node* figure);
  // 1 shows and blinks that arrow (up, down, left, right), anything else hides it.
  void Set_Visible(int up, int down, int left, int right);
  void Set_Direction(int) {}
  engine::Sprite* Get_Arrow(int direction) const;
  const engine::Vec2& Get_Near_Spot(int direction) const { return Near_[direction & 3]; }

 private:
  engine::Node* Parent_Node = nullptr;
  engine::Sprite* Arrow[4] = {nullptr, nullptr, nullptr, nullptr};
  engine::Vec2 Near_[4], Far_[4];
};

class Maze_Character : public engine::Layer {
 public:
  Maze_Character();

  // Makes the figure, the spare marks and the arrows in `layer` (the maze layer).
  void Init_Maze_Character(engine::Node* layer, Stage* stage);
  // Where the stage's cells lie; the stage gives it once its maze is built.
  void Set_Geometry(const Walk_Geometry& geometry) { Walk.Set_Geometry(geometry); }
  // The per-frame step; the controller calls it in its play state only.
  void Process(float dt);
  void Set_State(int state);
  int Get_State() const { return Walk.Get_State(); }

  engine::Sprite* Get_SPR() const { return SPR; }
  void Set_Position(const engine::Vec2& position);
  const engine::Vec2& Get_Position() const { return Walk.Get_Position(); }
  void Set_Block_Index(int cell) { Walk.Set_Block_Index(cell); }
  int Get_Block_Index() const { return Walk.Get_Block_Index(); }
  int Get_Start_Block() const { return Walk.Get_Start_Block(); }
  void Set_Speed(float speed) { Walk.Set_Speed(speed); }
  float Get_Speed() const { return Walk.Get_Speed(); }
  int Get_Direction() const { return Walk.Get_Direction(); }
  int Get_Move_Block() const { return Walk.Get_Move_Block(); }

  // A swipe's direction (see Character_Walk::Path_Move); ignored before the figure exists.
  void Path_Move(int direction);
  int Get_Queued_Direction() const { return Walk.Get_Queued_Direction(); }
  Maze_Block* Path_Stop_CHK(int direction, int column, int row) { return Walk.Path_Stop_CHK(direction, column, row); }
  int Path_Find_One_Way(const Maze_Block* cell, int direction) const { return Walk.Path_Find_One_Way(cell, direction); }

  // The last exit reached; null until then.
  Maze_Object* Get_MAZE_OBJECT() const { return Walk.Get_MAZE_OBJECT(); }
  void Display_Character(float t, float s);
  float Get_Display_Scale() const { return Display_Scale; }
  // The arrival half of a warp: out on the warp's destination cell.
  void Set_Warp();

  void Callback_Sound_Block(engine::Node* sender);

  const Maze_Guide& Get_Guide(int index) const { return Walk.Get_Guide(index); }
  Character_Direction& Get_Arrows() { return Arrows; }
  const Maze_Move_Mark& Get_Move_Mark(int index) const { return Move_Mark[index & 3]; }
  const Character_Walk& Get_Walk() const { return Walk; }

 private:
  // Plays the walk's events, with the sprite first put where the walk is.
  void Play_Events();
  void Play_Event(const Walk_Event& event);
  void Reached_Exit(const Walk_Event& event);
  void Lay_Trail();
  void Hide_Trail();
  void Hide_Trail_At(int column, int row);
  bool On_Hint_Trail(int cell) const;

  engine::Node* Parent_Layer = nullptr;
  Stage* Stage_ = nullptr;
  Character_Walk Walk;
  engine::Sprite* SPR = nullptr;
  float Display_Scale = 0;
  Maze_Move_Mark Move_Mark[4];
  Character_Direction Arrows;
  // The trail the cell arrows show: the walk's guide as it was laid.
  std::vector<Maze_Guide> Trail;
};
