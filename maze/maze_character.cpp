/*
 * Shows a walk on the screen while the walk itself decides the motion. State changes, swipes and
 * frame steps go to `Walk`, and Play_Events then moves the sprite and turns the events queued by
 * that call into arrows, trail, sounds and stage states. The trail uses cell arrows that belong to
 * the stage and are shared with the hint, so before showing or hiding one the code asks whether
 * the hint holds it. Init_Maze_Character has to run first, as it makes the sprites and ties the
 * walk to the stage's grid.
 */
#include "maze/maze_character.h"

#include <cmath>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "maze/model/exit_use.h"
#include "maze/stage.h"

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
  // The spots are in the figure's own coordinates, just outside its edges: at a height of 100 the
  // up arrow moves between y 110 and 130, the down arrow between -10 and -30.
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
    // Hiding leaves the old blink running, so it is stopped here; otherwise two endless sequences
    // would move the same arrow.
    arrow->stopAllActions();
    arrow->setVisible(true);
    arrow->setOpacity(255);
    arrow->setPosition(Near_[d]);
    // One round glides out in 0.35 s, fades out, jumps back while invisible and fades in, 0.75 s
    // together.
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

Maze_Character::Maze_Character() = default;

void Maze_Character::Init_Maze_Character(engine::Node* layer, Stage* stage) {
  Parent_Layer = layer;
  Stage_ = stage;
  // The walk gets its own geometry back, so one set before this call outlives the reset.
  Walk.Init(stage ? &stage->Get_Grid() : nullptr, Walk.Get_Geometry());
  Trail.clear();
  if (!layer) return;
  auto figure = engine::Sprite::createWithSpriteFrameName("img_unit.png");
  // Scale 0 keeps the figure unseen until Display_Character grows it.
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
  Walk.Set_State(state);
  Play_Events();
}

void Maze_Character::Set_Position(const engine::Vec2& position) {
  Walk.Set_Position(position);
  if (SPR) SPR->setPosition(position);
}

void Maze_Character::Path_Move(int direction) {
  if (!SPR) return;
  Walk.Path_Move(direction);
  Play_Events();
}

void Maze_Character::Process(float dt) {
  Walk.Process(dt);
  Play_Events();
}

void Maze_Character::Set_Warp() {
  engine::log("===>> Maze_Character::Set_Warp() In [%f]", Display_Scale);
  if (!SPR || !Stage_) return;
  Walk.Set_Warp();
  Play_Events();
}

void Maze_Character::Play_Events() {
  if (SPR) SPR->setPosition(Walk.Get_Position());
  // The event is copied out, so playing one may make the walk queue more; the loop takes those too
  // and ends when the queue is empty.
  Walk_Event event;
  while (Walk.Take_Event(event)) Play_Event(event);
}

void Maze_Character::Play_Event(const Walk_Event& event) {
  switch (event.Type) {
    case Walk_Event::Run_Started:
      if (Stage_) Stage_->Hint_Run(event.Cell, event.Direction);
      break;
    case Walk_Event::Walking:
      Arrows.Set_Visible(0, 0, 0, 0);
      break;
    case Walk_Event::Waiting: {
      const int open = event.Open_Ways;
      // Bit d of Open_Ways stands for direction d, and the shift binds before the `&`: 9 (binary
      // 1001) shows the up and right arrows.
      Arrows.Set_Visible(open >> DIR_UP & 1, open >> DIR_DOWN & 1, open >> DIR_LEFT & 1, open >> DIR_RIGHT & 1);
      break;
    }
    case Walk_Event::Guide_Laid:
      Lay_Trail();
      break;
    case Walk_Event::Cell_Walked:
      // The trail vanishes under the character cell by cell; the hint's dims.
      Hide_Trail_At(event.Column, event.Row);
      if (Stage_ && Stage_->Get_Hint_Trail_Shown()) Stage_->Hint_Walked(event.Cell);
      break;
    case Walk_Event::Turned:
    case Walk_Event::Bumped:
    case Walk_Event::Bounced:
      G.Sound_Play("SOUND_BLOCK.wav");
      break;
    case Walk_Event::Reached_Exit:
      Reached_Exit(event);
      break;
    case Walk_Event::Warp_Landed:
      G.Sound_Play("SOUND_BLOCK.wav");
      if (SPR) SPR->runAction(engine::ScaleTo::create(kWarpGrow, Display_Scale));
      break;
  }
}

// The stage's state follows the kind of exit; a warp shrinks the figure away.
void Maze_Character::Reached_Exit(const Walk_Event& event) {
  if (!Stage_ || !event.Exit) return;
  Stage_->Clear_Hint_Trail();
  const int state = Exit_Stage_State(*event.Exit);
  // A negative result leaves the stage's state as it is.
  if (state >= 0) Stage_->Set_State(state);
  // The figure waits, sounds and shrinks to 0; Warp_Landed grows it back to Display_Scale.
  if (state == STAGE_WARP && SPR)
    SPR->runAction(engine::Sequence::create(
        engine::DelayTime::create(kWarpWait),
        engine::CallFuncN::create([this](engine::Node* n) { Callback_Sound_Block(n); }),
        engine::ScaleTo::create(kWarpShrink, 0)));
  G.Sound_Play("SOUND_STAGE_SELECT.wav");
}

// The hint's kept trail owns the arrows of its cells: the run's trail leaves them be.
bool Maze_Character::On_Hint_Trail(int cell) const {
  return Stage_ && Stage_->Get_Hint_Trail_Shown() && Stage_->Hint_Trail_Holds(cell);
}

void Maze_Character::Hide_Trail() {
  // `Trail` is a copy of the guide, so the old arrows can still be found after the walk has
  // replaced its own.
  for (const Maze_Guide& g : Trail) {
    const int cell = Stage_ ? Stage_->Get_Grid().Index_Of(g.Guide_Block) : -1;
    if (!On_Hint_Trail(cell)) Hide_Cell_Arrow(Stage_ ? Stage_->Get_Cell_Arrow(cell) : nullptr);
  }
  Trail.clear();
}

void Maze_Character::Hide_Trail_At(int column, int row) {
  for (const Maze_Guide& g : Trail) {
    if (g.Guide_X != column || g.Guide_Y != row) continue;
    const int cell = Stage_ ? Stage_->Get_Grid().Index_Of(g.Guide_Block) : -1;
    if (!On_Hint_Trail(cell)) Hide_Cell_Arrow(Stage_ ? Stage_->Get_Cell_Arrow(cell) : nullptr);
  }
}

// The new run's arrows fade in one after another along the way.
void Maze_Character::Lay_Trail() {
  // The old trail goes first, because the list that names its cells is refilled below.
  Hide_Trail();
  if (!Stage_) return;
  // A higher speed gives a longer delay: 300 makes 0.015 s per cell, so the arrow at index 10
  // starts after 0.15 s.
  const float step_delay = Walk.Get_Speed() * 0.00005f;
  for (int b = 0; b < Walk.Get_Guide_Total(); ++b) {
    const Maze_Guide& g = Walk.Get_Guide(b);
    Trail.push_back(g);
    const int cell = Stage_->Get_Grid().Index_Of(g.Guide_Block);
    engine::Sprite* sprite = Stage_->Get_Cell_Arrow(cell);
    // A skipped cell stays in `Trail` and keeps its place in the delays.
    if (!sprite || On_Hint_Trail(cell)) continue;
    sprite->setRotation(kCellArrowAngle[g.Arrow & 3]);
    sprite->stopAllActions();
    sprite->setVisible(true);
    sprite->setOpacity(0);
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(b) * step_delay),
                                               engine::FadeTo::create(0.1f, 255)));
  }
}

void Maze_Character::Display_Character(float t, float s) {
  // Kept even without a sprite, since a warp landing grows the figure back to this scale.
  Display_Scale = s;
  if (!SPR) return;
  SPR->setScale(0);
  SPR->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.3f), engine::CallFuncN::create([this](engine::Node* n) { Callback_Sound_Block(n); }),
      engine::ScaleTo::create(t, s)));
  for (Maze_Move_Mark& mark : Move_Mark)
    if (mark.SPR) mark.SPR->setScale(s);
}

void Maze_Character::Callback_Sound_Block(engine::Node*) { G.Sound_Play("SOUND_BLOCK.wav"); }
