/*
 * Moves the figure through the grid by swipes and frame steps and queues what happened for the
 * caller to take. Path_Move starts or reverses a run and lays the guide ahead of it; Process then
 * cuts the frame into sub-steps, and Walk_Step advances the position, follows bends, turns at the
 * view's edge and ends the run at an exit or where there is no single way on. Block_Index, the
 * cell under the figure, is shared state that the check functions also set. Init must supply a
 * grid before a run can start, and a swipe starts one only from the waiting state.
 */
#include "maze/model/character_walk.h"

#include <cmath>

#include "engine/log.h"
#include "maze/model/corridor.h"
#include "maze/model/walk_view.h"

namespace {
const Maze_Guide kNoGuide;
}  // namespace

void Character_Walk::Init(Maze_Grid* grid, const Walk_Geometry& geometry) {
  Grid = grid;
  Geometry = geometry;
  State = CHARACTER_NEW;
  Direction = -1;
  Block_Index = 0;
  Speed = 300;
  Move_Block = -1;
  Queued_Direction = -1;
  Current_Object = nullptr;
  Clear_Guide();
  Events.clear();
  Next_Event = 0;
}

bool Character_Walk::Take_Event(Walk_Event& event) {
  // Events are read by index and the list is cleared once they are used up, so new ones may be
  // added between two calls.
  if (Next_Event >= Events.size()) {
    Events.clear();
    Next_Event = 0;
    return false;
  }
  event = Events[Next_Event++];
  return true;
}

void Character_Walk::Set_State(int state) {
  State = state;
  // An exit, a warp, a hint or a new start ends the run the swipe was made for.
  if (state != CHARACTER_WAIT && state != CHARACTER_WALK) Queued_Direction = -1;
  if (state == CHARACTER_WAIT) {
    if (const Maze_Block* cell = Grid ? Grid->Get_Block(Block_Index) : nullptr) {
      Walk_Event e;
      e.Type = Walk_Event::Waiting;
      e.Cell = Block_Index;
      // Bit d marks an open side: up and right open give 1 + 8 = 9.
      for (int d = 0; d < 4; ++d)
        if (cell->Line[d].Line == 0) e.Open_Ways |= 1 << d;
      Emit(e);
    }
  } else if (state == CHARACTER_WALK) {
    Emit({Walk_Event::Walking});
  }
}

engine::Vec2 Character_Walk::Get_Block(float x, float y) const {
  // Truncation toward zero: a point less than a cell outside the maze maps to its edge cell.
  float column = static_cast<float>(static_cast<int>((x - Geometry.Left) / Geometry.Cell_Width));
  // Rows count down while y grows up: with Top 800 and cells 100 high, y 650 gives 1.5, so row 1.
  float row = static_cast<float>(static_cast<int>((Geometry.Top - y) / Geometry.Cell_Height));
  return engine::Vec2(column, row);
}

int Character_Walk::Get_Block_Index(float x, float y) const {
  const engine::Vec2 cell = Get_Block(x, y);
  const int cols = Grid ? Grid->Get_Header().Cols : 0;
  return static_cast<int>(cell.x + cell.y * static_cast<float>(cols));
}

engine::Vec2 Character_Walk::Get_Block_Center(int cell) const {
  // Without a grid one column is assumed, which keeps the division below defined.
  const int cols = Grid && Grid->Get_Header().Cols > 0 ? Grid->Get_Header().Cols : 1;
  const float bw = Geometry.Cell_Width, bh = Geometry.Cell_Height;
  const int column = cell % cols, row = cell / cols;
  return {Geometry.Left + column * bw + bw * 0.5f, Geometry.Top - row * bh - bh * 0.5f};
}

void Character_Walk::Stand_On_Cell_Centre() {
  if (!Grid) return;
  const int cell = Get_Block_Index(Position.x, Position.y);
  if (!Grid->Get_Block(cell)) return;
  Block_Index = cell;
  Move_Block = -1;
  Position = Get_Block_Center(cell);
}

void Character_Walk::Set_Block_Index(int cell) {
  Start_Block = cell;
  Block_Index = cell;
}

bool Character_Walk::Path_Move_CHK(int direction, int column, int row) {
  if (!Grid || direction < 0 || direction > 3) return false;
  const Map_Info& map = Grid->Get_Header();
  if (column < 0 || column >= map.Cols || row < 0 || row >= map.Rows) return false;
  // Block_Index moves to the cell asked about even if the way turns out to be walled.
  Block_Index = column + row * map.Cols;
  const Maze_Block* cell = Grid->Get_Block(Block_Index);
  return cell && cell->Line[direction].Line != 1;
}

Maze_Block* Character_Walk::Path_Stop_CHK(int direction, int column, int row) {
  if (!Grid) return nullptr;
  const Map_Info& map = Grid->Get_Header();
  if (column >= 0 && column < map.Cols && row >= 0 && row < map.Rows) Block_Index = column + row * map.Cols;
  return Corridor_Stop_Check(*Grid, direction, column, row);
}

int Character_Walk::Path_Find_One_Way(const Maze_Block* cell, int direction) const {
  return Corridor_One_Way(cell, direction);
}

void Character_Walk::Path_Move(int direction) {
  if (!Grid || direction < 0 || direction > 3) return;
  const bool waiting = State == CHARACTER_WAIT;
  // While walking a turn back is taken at once (the character turns where it is);
  // any other swipe waits for the run to stop, the latest one replacing an earlier.
  const bool reversal = State == CHARACTER_WALK && Direction >= 0 && direction == Reverse_Direction(Direction);
  if (State == CHARACTER_WALK && !reversal) {
    Queued_Direction = direction;
    return;
  }
  if (!waiting && !reversal) return;
  Queued_Direction = -1;
  const engine::Vec2 cell = Get_Block(Position.x, Position.y);
  const int column = static_cast<int>(cell.x), row = static_cast<int>(cell.y);
  if (!Path_Move_CHK(direction, column, row)) return;
  Direction = direction;
  // The cell the run starts in is marked so that Walk_Step does not stop or bend the run there
  // before it has left.
  Move_Block = Block_Index;
  Walk_Event started;
  started.Type = Walk_Event::Run_Started;
  started.Cell = Block_Index;
  started.Direction = direction;
  Emit(started);
  // A reversal is already walking, so it gets no second Walking event.
  if (waiting) Set_State(CHARACTER_WALK);
  Path_Guide(direction, column, row);
}

// The run has stopped in a cell: the swipe made during it goes now, or is
// dropped when that way is walled (the arrows then show the open ones).
void Character_Walk::Stop_Run() {
  Set_State(CHARACTER_WAIT);
  // Waiting does not drop the queued swipe, so it can be taken here; the state had to change first
  // because Path_Move would otherwise queue the swipe again.
  const int queued = Queued_Direction;
  Queued_Direction = -1;
  if (queued >= 0) Path_Move(queued);
}

void Character_Walk::Clear_Guide() {
  for (int i = 0; i < Guide_Total; ++i) Guide[i] = Maze_Guide();
  Guide_Total = 0;
}

const Maze_Guide& Character_Walk::Get_Guide(int index) const {
  return index >= 0 && index < Guide_Total ? Guide[index] : kNoGuide;
}

void Character_Walk::Path_Guide(int direction, int column, int row) {
  Clear_Guide();
  if (!Grid) return;
  const Map_Info& map = Grid->Get_Header();
  int d = direction;
  for (int b = 0; b < kGuideTotal; ++b) {
    // Stepping comes before recording, so the guide begins one cell ahead of the figure.
    const int held = Corridor_Step(map, d, column, row);
    if (held >= 0) engine::log("===>> Character_Walk : the trail meets the grid's edge going %d", held);
    const int index = column + row * map.Cols;
    Maze_Block* cell = Grid->Get_Block(index);
    if (!cell) break;
    bool ends = Grid->Exit_On_Block(index) != nullptr;
    int arrow = d;
    // A stop with one way on is a bend, and its arrow already shows the new direction. With no
    // single way on, the guide ends here.
    if (!ends && Corridor_Stop_Check(*Grid, d, column, row)) {
      const int n = Corridor_One_Way(cell, d);
      if (n >= 0)
        d = arrow = n;
      else
        ends = true;
    }
    Guide[b] = {cell, column, row, arrow};
    Guide_Total = b + 1;
    if (ends) break;
  }
  Emit({Walk_Event::Guide_Laid});
}

bool Character_Walk::Block_Over(int cell, int direction) const {
  if (!Grid || !Grid->Get_Block(cell)) return false;
  const engine::Vec2 p = Position, c = Get_Block_Center(cell);
  switch (direction) {
    case DIR_UP: return p.y >= c.y;
    case DIR_DOWN: return p.y <= c.y;
    case DIR_LEFT: return p.x <= c.x;
    case DIR_RIGHT: return p.x >= c.x;
    default: return false;
  }
}

void Character_Walk::Process(float dt) {
  if (State == CHARACTER_READY) {
    Stand_On_Cell_Centre();
    Set_State(CHARACTER_WAIT);
    return;
  }
  if (State != CHARACTER_WALK || !Grid) return;
  // Walk in sub-steps of less than half a cell: a long frame then takes the
  // same decisions at the same cell centres as many short ones.
  float cell = Geometry.Cell_Width;
  float distance = Speed * (dt > 0 ? dt : 0);
  int steps = 1;
  if (cell > 0 && distance > 0) {
    // At speed 300 a frame of 0.1 s covers 30 units; the count is that over the longest sub-step,
    // rounded up. The cap bounds the work, so a very long frame gets longer sub-steps.
    float n = std::ceil(distance / (cell * kMaxSubStepCells));
    steps = n > kMaxSubSteps ? kMaxSubSteps : static_cast<int>(n);
    if (steps < 1) steps = 1;
  }
  const float part = dt / static_cast<float>(steps);
  for (int i = 0; i < steps && State == CHARACTER_WALK; ++i)
    if (!Walk_Step(part)) break;
}

bool Character_Walk::Past_Limit(const engine::Vec2& p) const {
  // Until an exit has been reached the view is that of the grid's object 0, afterwards that of the
  // last exit.
  const Maze_Object* view = Current_Object ? Current_Object : Grid->Get_Object(0);
  const engine::Vec2 origin = view ? view->Camera_Pos : engine::Vec2();
  return Past_Walk_View(Walk_View_At(Geometry.Screen_Centre, origin), p, Direction);
}

bool Character_Walk::Walk_Step(float dt) {
  engine::Vec2 p = Position;
  const engine::Vec2 under = Get_Block(p.x, p.y);
  const int column = static_cast<int>(under.x), row = static_cast<int>(under.y);
  // This also sets Block_Index to the cell under the figure, which the rest of the step works
  // with.
  Maze_Block* stop = Path_Stop_CHK(Direction, column, row);

  Walk_Event walked;
  walked.Type = Walk_Event::Cell_Walked;
  walked.Column = column;
  walked.Row = row;
  walked.Cell = Block_Index;
  Emit(walked);

  const float move = Speed * dt;
  switch (Direction) {
    case DIR_UP: p.y += move; break;
    case DIR_DOWN: p.y -= move; break;
    case DIR_LEFT: p.x -= move; break;
    case DIR_RIGHT: p.x += move; break;
    default: return false;
  }

  bool bend = false, halt = false;
  int turn = -1;
  if (stop && Move_Block != Block_Index) {
    const engine::Vec2 c = Get_Block_Center(Block_Index);
    bool passed = (Direction == DIR_UP && p.y > c.y) || (Direction == DIR_DOWN && p.y < c.y) ||
                  (Direction == DIR_LEFT && p.x < c.x) || (Direction == DIR_RIGHT && p.x > c.x);
    // The overshoot past the centre is dropped: going right with the centre at 150, an x of 153
    // becomes 150, so the next leg runs along the middle of its corridor.
    if (passed) {
      turn = Path_Find_One_Way(stop, Direction);
      bend = turn >= 0;
      halt = !bend;
      if (Direction < 2)
        p.y = c.y;
      else
        p.x = c.x;
    }
  }

  // The edge of the view: turn back, or stand when the way back is walled.
  if (Past_Limit(p)) {
    Emit({Walk_Event::Bounced});
    const int before = Direction;
    // The bounce is no swipe of the player's: the one waiting stays.
    const int queued = Queued_Direction;
    // `p` has not been stored, so the way back starts from the position before this step.
    Path_Move(Reverse_Direction(Direction));
    Queued_Direction = queued;
    // An unchanged direction means Path_Move refused the way back.
    if (Direction == before) {
      Stop_Run();
      return false;
    }
    return true;
  }

  // Once in another cell the mark goes, so a later return to the starting cell is checked as
  // usual.
  if (Move_Block != Block_Index) Move_Block = -1;
  Position = p;

  Maze_Object* exit = Grid->Exit_On_Block(Block_Index);
  // The exit is tested before `halt`, so an exit in a dead end is reached rather than bumped into.
  if (exit && Block_Over(Block_Index, Direction)) {
    Reach_Exit(exit);
  } else if (halt) {
    Emit({Walk_Event::Bumped});
    Stop_Run();
  }
  if (bend) {
    Direction = turn;
    // Marking the bend's cell keeps the next step from finding the same stop and turning again.
    Move_Block = Get_Block_Index(Position.x, Position.y);
    Walk_Event turned;
    turned.Type = Walk_Event::Turned;
    turned.Direction = turn;
    Emit(turned);
  }
  return true;
}

void Character_Walk::Reach_Exit(Maze_Object* exit) {
  Position = Get_Block_Center(Block_Index);
  // Set_Warp and Past_Limit read this later, for the target cell and the view.
  Current_Object = exit;
  // For these three kinds the state changes before the event is queued, so whoever takes it finds
  // the new state in place; leaving the walk also drops a queued swipe.
  switch (exit->Type) {
    case OBJECT_ESCAPE: Set_State(CHARACTER_ESCAPE); break;
    case OBJECT_MOVE: Set_State(CHARACTER_MOVE_EXIT); break;
    case OBJECT_WARP: Set_State(CHARACTER_WARP); break;
    default: break;
  }
  Walk_Event reached;
  reached.Type = Walk_Event::Reached_Exit;
  reached.Cell = Block_Index;
  reached.Exit = exit;
  Emit(reached);
}

void Character_Walk::Set_Warp() {
  if (!Grid) return;
  const Maze_Object* warp = Current_Object;
  int target = warp ? warp->Warp_Block : -1;
  // With no valid target the figure lands where it is, and the event still goes out so that it is
  // grown back.
  if (!Grid->Get_Block(target)) {
    engine::log("===>> Character_Walk::Set_Warp : warp block %d is not a cell; staying on %d", target, Block_Index);
    target = Block_Index;
  }
  Position = Get_Block_Center(target);
  Set_Block_Index(target);
  engine::log("===>> Character_Walk::Set_Warp [BLOCK : %d] [%f, %f]", target, Position.x, Position.y);
  Walk_Event landed;
  landed.Type = Walk_Event::Warp_Landed;
  landed.Cell = target;
  Emit(landed);
}
