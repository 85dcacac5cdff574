#include "maze/maze_character.h"

#include <cmath>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "maze/model/corridor.h"
#include "maze/stage.h"
#include "maze/model/walk_view.h"

namespace {
constexpr float kArrowNear = 0.1f;  // share of the figure's size beyond its edge
constexpr float kArrowFar = 0.3f;
// Clockwise rotations of a cell arrow (its picture points right) by direction of travel.
constexpr float kCellArrowAngle[4] = {270, 90, 180, 0};

void Hide_Cell_Arrow(engine::Sprite* arrow) {
  if (arrow) arrow->setVisible(false);
}
}  // namespace

// ---------------------------------------------------------------------------
// Character_Direction

void Character_Direction::Init_Character_Direction(engine::Node* figure) {
  Parent_Node = figure;
  if (!figure) return;
  const engine::Size size = figure->getContentSize();
  const float w = size.width, h = size.height;
  Near_[DIR_UP] = {w * 0.5f, h * (1 + kArrowNear)};
  Far_[DIR_UP] = {w * 0.5f, h * (1 + kArrowFar)};
  Near_[DIR_DOWN] = {w * 0.5f, -h * kArrowNear};
  Far_[DIR_DOWN] = {w * 0.5f, -h * kArrowFar};
  Near_[DIR_LEFT] = {-w * kArrowNear, h * 0.5f};
  Far_[DIR_LEFT] = {-w * kArrowFar, h * 0.5f};
  Near_[DIR_RIGHT] = {w * (1 + kArrowNear), h * 0.5f};
  Far_[DIR_RIGHT] = {w * (1 + kArrowFar), h * 0.5f};
  // The arrow picture points up; each is turned clockwise to its side.
  const float angle[4] = {0, 180, 270, 90};
  for (int d = 0; d < 4; ++d) {
    auto arrow = engine::Sprite::createWithSpriteFrameName("img_arrpw.png");
    arrow->setRotation(angle[d]);
    arrow->setPosition(Near_[d]);
    arrow->setVisible(false);
    Arrow[d] = figure->addChild(std::move(arrow));
  }
}

void Character_Direction::Set_Visible(int up, int down, int left, int right) {
  const int show[4] = {up, down, left, right};
  for (int d = 0; d < 4; ++d) {
    engine::Sprite* arrow = Arrow[d];
    if (!arrow) continue;
    if (show[d] != 1) {
      arrow->setVisible(false);
      continue;
    }
    arrow->stopAllActions();
    arrow->setVisible(true);
    arrow->setOpacity(255);
    arrow->setPosition(Near_[d]);
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveTo::create(0.35f, Far_[d]), 0.3f), engine::FadeTo::create(0.2f, 0),
        engine::Place::create(Near_[d]), engine::FadeTo::create(0.2f, 255))));
  }
}

engine::Sprite* Character_Direction::Get_Arrow(int direction) const {
  if (direction < 0 || direction > 3) return nullptr;
  return Arrow[direction];
}

// ---------------------------------------------------------------------------
// Maze_Character

Maze_Character::Maze_Character() : Map(G.Info.Get_MAP_INFO()) {}

void Maze_Character::Init_Maze_Character(engine::Node* layer, Stage* stage) {
  Parent_Layer = layer;
  Map = G.Info.Get_MAP_INFO();
  Stage_ = stage;
  State = CHARACTER_NEW;
  Direction = -1;
  Block_Index = 0;
  Speed = 300;
  Move_Block = -1;
  Queued_Direction = -1;
  Current_Object = nullptr;
  if (!layer) return;
  auto figure = engine::Sprite::createWithSpriteFrameName("img_unit.png");
  figure->setScale(0);
  SPR = layer->addChild(std::move(figure), 100);
  for (Maze_Move_Mark& mark : Move_Mark) {
    auto sprite = engine::Sprite::create();
    sprite->setVisible(false);
    mark.SPR = layer->addChild(std::move(sprite), 100);
  }
  Arrows.Init_Character_Direction(SPR);
}

void Maze_Character::Set_State(int state) {
  State = state;
  // An exit, a warp, a hint or a new start ends the run the swipe was made for.
  if (state != CHARACTER_WAIT && state != CHARACTER_WALK) Queued_Direction = -1;
  if (state == CHARACTER_WAIT) {
    if (Maze_Block* cell = Stage_ ? Stage_->Get_MAZE_BLOCK(Block_Index) : nullptr)
      Arrows.Set_Visible(cell->Line[0].Line == 0, cell->Line[1].Line == 0, cell->Line[2].Line == 0,
                         cell->Line[3].Line == 0);
  } else if (state == CHARACTER_WALK) {
    Arrows.Set_Visible(0, 0, 0, 0);
  }
}

// Play may resume with the figure stopped between two centres (a hint taken
// mid-run); every run must start from a centre, so it steps onto the one of
// the cell it is in.
void Maze_Character::Stand_On_Cell_Centre() {
  if (!SPR || !Stage_) return;
  const int cell = G.Info.Get_Block_Index(SPR->getPositionX(), SPR->getPositionY());
  if (!Stage_->Get_MAZE_BLOCK(cell)) return;
  Block_Index = cell;
  Move_Block = -1;
  Set_Position(Stage_->Get_Block_Center(cell));
}

void Maze_Character::Set_Position(const engine::Vec2& position) {
  Position = position;
  if (SPR) SPR->setPosition(position);
}

void Maze_Character::Set_Block_Index(int cell) {
  Start_Block = cell;
  Block_Index = cell;
}

bool Maze_Character::Path_Move_CHK(int direction, int column, int row) {
  if (!Stage_ || direction < 0 || direction > 3) return false;
  if (column < 0 || column >= Map->Cols || row < 0 || row >= Map->Rows) return false;
  Block_Index = column + row * Map->Cols;
  Maze_Block* cell = Stage_->Get_MAZE_BLOCK(Block_Index);
  return cell && cell->Line[direction].Line != 1;
}

Maze_Block* Maze_Character::Path_Stop_CHK(int direction, int column, int row) {
  if (!Stage_) return nullptr;
  if (column >= 0 && column < Map->Cols && row >= 0 && row < Map->Rows) Block_Index = column + row * Map->Cols;
  return Corridor_Stop_Check(Stage_->Get_Grid(), direction, column, row);
}

int Maze_Character::Path_Find_One_Way(const Maze_Block* cell, int direction) const {
  return Corridor_One_Way(cell, direction);
}

void Maze_Character::Path_Move(int direction) {
  if (!SPR || direction < 0 || direction > 3) return;
  bool waiting = State == CHARACTER_WAIT;
  // While walking a turn back is taken at once (the character turns where it is);
  // any other swipe waits for the run to stop, the latest one replacing an earlier.
  bool reversal = State == CHARACTER_WALK && Direction >= 0 && direction == Reverse_Direction(Direction);
  if (State == CHARACTER_WALK && !reversal) {
    Queued_Direction = direction;
    return;
  }
  if (!waiting && !reversal) return;
  Queued_Direction = -1;
  engine::Vec2 cell = G.Info.Get_Block(SPR->getPositionX(), SPR->getPositionY());
  int column = static_cast<int>(cell.x), row = static_cast<int>(cell.y);
  if (!Path_Move_CHK(direction, column, row)) return;
  Direction = direction;
  Move_Block = Block_Index;
  Stage_->Hint_Run(Block_Index, direction);
  if (waiting) Set_State(CHARACTER_WALK);
  Path_Guide(direction, column, row);
}

// The run has stopped in a cell: the swipe made during it goes now, or is
// dropped when that way is walled (the arrows then show the open ones).
void Maze_Character::Stop_Run() {
  Set_State(CHARACTER_WAIT);
  const int queued = Queued_Direction;
  Queued_Direction = -1;
  if (queued >= 0) Path_Move(queued);
}

// The hint's kept trail owns the arrows of its cells: the run's trail leaves them be.
bool Maze_Character::On_Hint_Trail(const Maze_Block* cell) const {
  return Stage_ && cell && Stage_->Get_Hint_Trail_Shown() &&
         Stage_->Hint_Trail_Holds(Stage_->Get_Grid().Index_Of(cell));
}

void Maze_Character::Clear_Guide() {
  for (int i = 0; i < kGuideTotal && Guide[i].Guide_Block; ++i) {
    if (!On_Hint_Trail(Guide[i].Guide_Block)) Hide_Cell_Arrow(Arrow_Of(Guide[i].Guide_Block));
    Guide[i].Guide_X = -1;
    Guide[i].Guide_Y = -1;
  }
}

void Maze_Character::Path_Guide(int direction, int column, int row) {
  Clear_Guide();
  if (!Stage_) return;
  int d = direction;
  const float step_delay = Speed * 0.00005f;
  for (int b = 0; b < kGuideTotal; ++b) {
    int held = Corridor_Step(*Map, d, column, row);
    if (held == DIR_UP) engine::log("===>> ERROR PATH_GUIDE : GAME_BLOCK_LINE_TOP!!");
    if (held == DIR_DOWN) engine::log("===>> ERROR PATH_GUIDE : GAME_BLOCK_LINE_BOTTOM!!");
    if (held == DIR_LEFT) engine::log("===>> ERROR PATH_GUIDE : GAME_BLOCK_LINE_LEFT!!");
    int index = column + row * Map->Cols;
    Maze_Block* cell = Stage_->Get_MAZE_BLOCK(index);
    if (!cell) return;
    bool ends = Stage_->Exit_On_Block(index) != nullptr;
    int arrow = d;
    if (!ends && Corridor_Stop_Check(Stage_->Get_Grid(), d, column, row)) {
      int n = Corridor_One_Way(cell, d);
      if (n >= 0)
        d = arrow = n;
      else
        ends = true;
    }
    Guide[b] = {cell, column, row};
    engine::Sprite* sprite = Stage_->Get_Cell_Arrow(index);
    if (sprite && !On_Hint_Trail(cell)) {
      sprite->setRotation(kCellArrowAngle[arrow & 3]);
      sprite->stopAllActions();
      sprite->setVisible(true);
      sprite->setOpacity(0);
      sprite->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(b) * step_delay),
                                                        engine::FadeTo::create(0.1f, 255)));
    }
    if (ends) return;
  }
}

engine::Sprite* Maze_Character::Arrow_Of(const Maze_Block* cell) const {
  return Stage_ && cell ? Stage_->Get_Cell_Arrow(Stage_->Get_Grid().Index_Of(cell)) : nullptr;
}

bool Maze_Character::Block_Over(int cell, int direction) const {
  if (!Stage_ || !SPR || !Stage_->Get_MAZE_BLOCK(cell)) return false;
  const engine::Vec2 p = SPR->getPosition(), c = Stage_->Get_Block_Center(cell);
  switch (direction) {
    case DIR_UP: return p.y >= c.y;
    case DIR_DOWN: return p.y <= c.y;
    case DIR_LEFT: return p.x <= c.x;
    case DIR_RIGHT: return p.x >= c.x;
    default: return false;
  }
}

void Maze_Character::Process(float dt) {
  if (State == CHARACTER_READY) {
    Stand_On_Cell_Centre();
    Set_State(CHARACTER_WAIT);
    return;
  }
  if (State != CHARACTER_WALK || !SPR || !Stage_) return;
  // Walk in sub-steps of less than half a cell: a long frame then takes the
  // same decisions at the same cell centres as many short ones.
  float cell = G.Info.Get_Block_Width();
  float distance = Speed * (dt > 0 ? dt : 0);
  int steps = 1;
  if (cell > 0 && distance > 0) {
    float n = std::ceil(distance / (cell * kMaxSubStepCells));
    steps = n > kMaxSubSteps ? kMaxSubSteps : static_cast<int>(n);
    if (steps < 1) steps = 1;
  }
  const float part = dt / static_cast<float>(steps);
  for (int i = 0; i < steps && State == CHARACTER_WALK; ++i)
    if (!Walk_Step(part)) break;
}

bool Maze_Character::Past_Limit(const engine::Vec2& p) const {
  const Maze_Object* view = Current_Object ? Current_Object : Stage_->Get_MAZE_OBJECT(0);
  const engine::Vec2 origin = view ? view->Camera_Pos : engine::Vec2();
  return Past_Walk_View(Walk_View_At({G.Screen_Center_X, G.Screen_Center_Y}, origin), p, Direction);
}

bool Maze_Character::Walk_Step(float dt) {
  engine::Vec2 p = SPR->getPosition();
  engine::Vec2 under = G.Info.Get_Block(p.x, p.y);
  const int column = static_cast<int>(under.x), row = static_cast<int>(under.y);
  Maze_Block* stop = Path_Stop_CHK(Direction, column, row);

  // The trail vanishes under the character cell by cell; the hint's dims.
  for (Maze_Guide& g : Guide)
    if (g.Guide_Block && g.Guide_X == column && g.Guide_Y == row && !On_Hint_Trail(g.Guide_Block))
      Hide_Cell_Arrow(Arrow_Of(g.Guide_Block));
  if (Stage_->Get_Hint_Trail_Shown()) Stage_->Hint_Walked(Block_Index);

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
    const engine::Vec2 c = Stage_->Get_Block_Center(Block_Index);
    bool passed = (Direction == DIR_UP && p.y > c.y) || (Direction == DIR_DOWN && p.y < c.y) ||
                  (Direction == DIR_LEFT && p.x < c.x) || (Direction == DIR_RIGHT && p.x > c.x);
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
    G.Sound_Play("SOUND_BLOCK.wav");
    int back = Reverse_Direction(Direction);
    int before = Direction;
    // The bounce is no swipe of the player's: the one waiting stays.
    const int queued = Queued_Direction;
    Path_Move(back);
    Queued_Direction = queued;
    if (Direction == before) {
      Stop_Run();
      return false;
    }
    return true;
  }

  if (Move_Block != Block_Index) Move_Block = -1;
  SPR->setPosition(p);

  Maze_Object* exit = Stage_->Exit_On_Block(Block_Index);
  if (exit && Block_Over(Block_Index, Direction)) {
    Reach_Exit(exit);
  } else if (halt) {
    G.Sound_Play("SOUND_BLOCK.wav");
    Stop_Run();
  }
  if (bend) {
    Direction = turn;
    Move_Block = G.Info.Get_Block_Index(SPR->getPositionX(), SPR->getPositionY());
    G.Sound_Play("SOUND_BLOCK.wav");
  }
  return true;
}

void Maze_Character::Reach_Exit(Maze_Object* exit) {
  SPR->setPosition(Stage_->Get_Block_Center(Block_Index));
  Current_Object = exit;
  Stage_->Clear_Hint_Trail();
  switch (exit->Type) {
    case OBJECT_ESCAPE:
      Set_State(CHARACTER_ESCAPE);
      Stage_->Set_State(STAGE_ESCAPED);
      break;
    case OBJECT_MOVE:
      Set_State(CHARACTER_MOVE_EXIT);
      Stage_->Set_State(STAGE_VIEW_MOVE);
      break;
    case OBJECT_WARP:
      Set_State(CHARACTER_WARP);
      Stage_->Set_State(STAGE_WARP);
      SPR->runAction(engine::Sequence::create(
          engine::DelayTime::create(kWarpWait), engine::CallFuncN::create([this](engine::Node* n) { Callback_Sound_Block(n); }),
          engine::ScaleTo::create(kWarpShrink, 0)));
      break;
    default:
      break;
  }
  G.Sound_Play("SOUND_STAGE_SELECT.wav");
}

void Maze_Character::Display_Character(float t, float s) {
  Display_Scale = s;
  if (!SPR) return;
  SPR->setScale(0);
  SPR->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.3f), engine::CallFuncN::create([this](engine::Node* n) { Callback_Sound_Block(n); }),
      engine::ScaleTo::create(t, s)));
  for (Maze_Move_Mark& mark : Move_Mark)
    if (mark.SPR) mark.SPR->setScale(s);
}

void Maze_Character::Set_Warp() {
  engine::log("===>> Maze_Character::Set_Warp() In [%f]", Display_Scale);
  if (!SPR || !Stage_) return;
  const Maze_Object* warp = Current_Object;
  int target = warp ? warp->Warp_Block : -1;
  if (!Stage_->Get_MAZE_BLOCK(target)) {
    // A warp to no cell leaves the character on the warp's own cell.
    engine::log("===>> Maze_Character::Set_Warp() : warp block %d is not a cell; staying on %d", target, Block_Index);
    target = Block_Index;
  }
  const engine::Vec2 c = Stage_->Get_Block_Center(target);
  SPR->setPosition(c);
  Set_Block_Index(target);
  engine::log("===>> Maze_Character::Set_Warp() [BLOCK : %d] [%f, %f]", target, c.x, c.y);
  G.Sound_Play("SOUND_BLOCK.wav");
  SPR->runAction(engine::ScaleTo::create(kWarpGrow, Display_Scale));
}

void Maze_Character::Callback_Sound_Block(engine::Node*) { G.Sound_Play("SOUND_BLOCK.wav"); }
