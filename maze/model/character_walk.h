// The character's motion on the grid. It waits in a cell until a swipe sends
// it off, then walks by itself in sub-steps of the frame's time, follows every
// bend that has one way on and stops at the next crossing or dead end, or on an
// exit; at the edge of the view it walks in it turns back. Plain data and
// rules: the screen steps it, places its figure at Get_Position() and turns the
// events it takes (Take_Event) into arrows, sounds and the stage's next state.
//
//   walk.Init(&grid, geometry);  walk.Set_Position(...);  walk.Set_Block_Index(entrance);
//   walk.Set_State(CHARACTER_READY);                        when play begins
//   each frame:  walk.Process(dt);  while (walk.Take_Event(e)) ...
//   on a swipe:  walk.Path_Move(direction);  while (walk.Take_Event(e)) ...
#pragma once

#include <vector>

#include "engine/types.h"
#include "maze/model/maze_cells.h"
#include "maze/model/maze_grid.h"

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

// Where the grid's cells lie, in design units (y grows upwards, row 0 at the top).
struct Walk_Geometry {
  float Cell_Width = 0, Cell_Height = 0;
  float Left = 0, Top = 0;     // the grid's top left corner
  engine::Vec2 Screen_Centre;  // the walk view is the design area about it
};

// One cell of the run's arrow trail: the cell and the way its arrow points.
struct Maze_Guide {
  Maze_Block* Guide_Block = nullptr;
  int Guide_X = -1;  // column
  int Guide_Y = -1;  // row
  int Arrow = -1;    // direction of travel out of the cell
};

struct Walk_Event {
  enum Kind {
    Run_Started,   // a run leaves Cell going Direction (a swipe, a turn back or a bounce)
    Walking,       // the character has begun to walk: the waiting arrows go
    Waiting,       // it waits in Cell; Open_Ways has bit d for each open wall d
    Guide_Laid,    // the trail of the new run is Get_Guide(0 .. Get_Guide_Total() - 1)
    Cell_Walked,   // a sub-step starts over (Column, Row); Cell is the current cell
    Turned,        // round a bend, now going Direction
    Bumped,        // halted at a crossing or a dead end
    Bounced,       // turned back at the view's edge (or stood, the way back walled)
    Reached_Exit,  // on Exit, at its cell's centre; the state tells its kind
    Warp_Landed,   // out of a warp on Cell
  };
  Kind Type = Walking;
  int Cell = -1;
  int Column = -1, Row = -1;
  int Direction = -1;
  int Open_Ways = 0;
  Maze_Object* Exit = nullptr;
};

class Character_Walk {
 public:
  // A new walk on `grid` (it must outlive the walk): waiting for play, speed 300.
  void Init(Maze_Grid* grid, const Walk_Geometry& geometry);
  void Set_Geometry(const Walk_Geometry& geometry) { Geometry = geometry; }
  const Walk_Geometry& Get_Geometry() const { return Geometry; }

  // The per-frame step; the stage calls it in its play state only.
  void Process(float dt);
  void Set_State(int state);
  int Get_State() const { return State; }
  bool Take_Event(Walk_Event& event);

  void Set_Position(const engine::Vec2& position) { Position = position; }
  const engine::Vec2& Get_Position() const { return Position; }
  // Play may resume with the figure stopped between two centres (a hint taken
  // mid-run); every run must start from a centre, so it steps onto the one of
  // the cell it is in.
  void Stand_On_Cell_Centre();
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
  const Maze_Guide& Get_Guide(int index) const;
  int Get_Guide_Total() const { return Guide_Total; }

  // The last exit reached; null until then.
  Maze_Object* Get_MAZE_OBJECT() const { return Current_Object; }
  // Whether the figure has reached the centre of the cell going in `direction`.
  bool Block_Over(int cell, int direction) const;
  // The arrival half of a warp: out on the warp's destination cell, or on the
  // warp's own cell when it leads to no cell.
  void Set_Warp();

  // The cell (column, row) under a point, and the index of that cell, by the
  // grid's geometry; a point less than a cell outside maps to its edge cell.
  engine::Vec2 Get_Block(float x, float y) const;
  int Get_Block_Index(float x, float y) const;
  engine::Vec2 Get_Block_Center(int cell) const;

 private:
  // One sub-step of a walk; false when the rest of the frame is not walked.
  bool Walk_Step(float dt);
  bool Past_Limit(const engine::Vec2& p) const;
  void Reach_Exit(Maze_Object* exit);
  void Stop_Run();
  void Clear_Guide();
  void Emit(const Walk_Event& event) { Events.push_back(event); }

  Maze_Grid* Grid = nullptr;
  Walk_Geometry Geometry;
  int State = CHARACTER_NEW;
  int Direction = -1;
  int Start_Block = 0;
  engine::Vec2 Position;
  float Speed = 300;
  int Block_Index = 0;
  int Move_Block = -1;
  int Queued_Direction = -1;
  Maze_Object* Current_Object = nullptr;
  Maze_Guide Guide[kGuideTotal];
  int Guide_Total = 0;
  std::vector<Walk_Event> Events;
  size_t Next_Event = 0;
};
