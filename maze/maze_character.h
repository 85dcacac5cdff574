// The figure the player steers. It waits in a cell until a swipe sends it off,
// then walks by itself, follows every bend that has one way on and stops at
// the next crossing or dead end, or on an exit, which it reports to the
// controller. While it waits, blinking arrows show the open ways; while it
// walks, a trail of cell arrows shows where the run will take it.
#pragma once

#include "engine/node.h"
#include "engine/sprite.h"
#include "maze/model/maze_cells.h"

class Stage;

enum Character_State {
  CHARACTER_NEW = 0,        // created, not yet in play
  CHARACTER_READY = 1,      // the next Process switches to waiting
  CHARACTER_WAIT = 2,       // waiting in a cell; arrows show the open ways
  CHARACTER_WALK = 3,
  CHARACTER_MOVE_EXIT = 5,  // stopped on a move exit
  CHARACTER_WARP = 6,
  CHARACTER_ESCAPE = 7,     // stopped on an escape exit
};

// The trail holds at most this many cells; a longer run shows its first 100.
constexpr int kGuideTotal = 100;
// A walk sub-step moves the figure by at most this share of a cell, so that no
// frame, however long, carries it past a cell centre where it must decide.
constexpr float kMaxSubStepCells = 0.4f;
// A stall longer than this many sub-steps' worth of walking is cut short.
constexpr int kMaxSubSteps = 4096;

// One cell of the run's arrow trail.
struct Maze_Guide {
  Maze_Block* Guide_Block = nullptr;
  int Guide_X = -1;  // column
  int Guide_Y = -1;  // row
};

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
  // The per-frame step; the controller calls it in its play state only.
  void Process(float dt);
  void Set_State(int state);
  int Get_State() const { return State; }

  engine::Sprite* Get_SPR() const { return SPR; }
  void Set_Position(const engine::Vec2& position);
  void Stand_On_Cell_Centre();
  const engine::Vec2& Get_Position() const { return Position; }
  void Set_Block_Index(int cell);
  int Get_Block_Index() const { return Block_Index; }
  int Get_Start_Block() const { return Start_Block; }
  void Set_Speed(float speed) { Speed = speed; }
  float Get_Speed() const { return Speed; }
  int Get_Direction() const { return Direction; }
  int Get_Move_Block() const { return Move_Block; }

  // A swipe's direction, or a bounce from the view edge. While walking, a swipe
  // other than a turn back is kept (the latest one) and taken when the run stops.
  void Path_Move(int direction);
  // The swipe waiting for the run to stop, or -1.
  int Get_Queued_Direction() const { return Queued_Direction; }
  // Makes (column, row) the current cell; true when its wall in `direction` is open.
  bool Path_Move_CHK(int direction, int column, int row);
  // The corridor rules (maze/model/corridor.h); this one also makes the cell current.
  Maze_Block* Path_Stop_CHK(int direction, int column, int row);
  int Path_Find_One_Way(const Maze_Block* cell, int direction) const;
  // Lays the arrow trail of a run that starts from (column, row).
  void Path_Guide(int direction, int column, int row);

  // The last exit reached; null until then.
  Maze_Object* Get_MAZE_OBJECT() const { return Current_Object; }
  // Whether the figure has reached the centre of the cell going in `direction`.
  bool Block_Over(int cell, int direction) const;
  void Display_Character(float t, float s);
  float Get_Display_Scale() const { return Display_Scale; }
  // The arrival half of a warp: out on the warp's destination cell.
  void Set_Warp();

  void Callback_Sound_Block(engine::Node* sender);

  const Maze_Guide& Get_Guide(int index) const { return Guide[index]; }
  Character_Direction& Get_Arrows() { return Arrows; }
  const Maze_Move_Mark& Get_Move_Mark(int index) const { return Move_Mark[index & 3]; }

 private:
  // One sub-step of a walk; false when the rest of the frame is not walked.
  bool Walk_Step(float dt);
  bool Past_Limit(const engine::Vec2& p) const;
  void Reach_Exit(Maze_Object* exit);
  void Stop_Run();
  void Clear_Guide();
  bool On_Hint_Trail(const Maze_Block* cell) const;
  engine::Sprite* Arrow_Of(const Maze_Block* cell) const;

  engine::Node* Parent_Layer = nullptr;
  const Map_Info* Map = nullptr;
  Stage* Stage_ = nullptr;
  int State = CHARACTER_NEW;
  int Direction = -1;
  engine::Sprite* SPR = nullptr;
  int Start_Block = 0;
  engine::Vec2 Position;
  float Speed = 300;
  int Block_Index = 0;
  int Move_Block = -1;
  int Queued_Direction = -1;
  float Display_Scale = 0;
  Maze_Move_Mark Move_Mark[4];
  Maze_Object* Current_Object = nullptr;
  Character_Direction Arrows;
  Maze_Guide Guide[kGuideTotal];
};
