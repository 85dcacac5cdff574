// The stage model, the state machine, the camera and the swipe input.
#include "maze/stage.h"

#include <cmath>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "maze/model/corridor.h"
#include "maze/model/exit_use.h"
#include "maze/model/walk_view.h"
#include "maze/daily_play.h"
#include "maze/glide.h"

namespace {
constexpr float kTurnAngle = -0.785398f;  // the turned view: -45 degrees about the screen centre
}  // namespace

Stage::Stage() = default;

// The grid and the search tree are members and go with the controller; every
// node belongs to the engine's tree through Maze_Layer.
Stage::~Stage() = default;

// ---------------------------------------------------------------------------
// Model

void Stage::Set_Model(std::vector<Maze_Block> blocks, std::vector<Maze_Object> objects) {
  Grid.Set_Model(*G.Info.Get_MAP_INFO(), std::move(blocks), std::move(objects));
  Cell_SPR.assign(static_cast<size_t>(Grid.Get_Block_Total()), Cell_Sprites());
  Hint.Reset();
  Trail.Clear();
}

engine::Sprite* Stage::Get_Cell_Arrow(int index) const {
  return index >= 0 && index < static_cast<int>(Cell_SPR.size()) ? Cell_SPR[static_cast<size_t>(index)].Arrow : nullptr;
}

engine::Sprite* Stage::Get_Cell_Fill(int index) const {
  return index >= 0 && index < static_cast<int>(Cell_SPR.size()) ? Cell_SPR[static_cast<size_t>(index)].Fill : nullptr;
}

// Halfway between the centres of the first and the last cell.
engine::Vec2 Stage::Maze_Centre() const {
  const int last = Get_MAZE_BLOCK_Total() - 1;
  const engine::Vec2 first = Get_Block_Center(0), end = Get_Block_Center(last > 0 ? last : 0);
  return {(first.x + end.x) * 0.5f, (first.y + end.y) * 0.5f};
}

engine::Vec2 Stage::Get_Block_Center(int index) const {
  if (const engine::Sprite* arrow = Get_Cell_Arrow(index)) return arrow->getPosition();
  // Before the arrows exist (a model without sprites), the same point by formula.
  const Map_Info& m = *G.Info.Get_MAP_INFO();
  int cols = m.Cols > 0 ? m.Cols : 1;
  float bw = G.Info.Get_Block_Width(), bh = G.Info.Get_Block_Height();
  int column = index % cols, row = index / cols;
  return {G.Info.Get_Maze_Left() + column * bw + bw * 0.5f,
          G.Info.Get_Maze_Bottom() + m.Height - row * bh - bh * 0.5f};
}

engine::Sprite* Stage::Get_Object_SPR(int slot) const {
  if (slot < 0 || slot >= kObjectSlots) return nullptr;
  return Object_SPR[slot];
}

engine::Sprite* Stage::Get_Wall_SPR(int number) const {
  if (number < 0 || number >= static_cast<int>(Wall_SPR.size())) return nullptr;
  return Wall_SPR[static_cast<size_t>(number)];
}

int Stage::Get_Road_Block(int index) const {
  const std::vector<Hint_Step>& route = Hint.Get_Route();
  return index >= 0 && index < static_cast<int>(route.size()) ? route[static_cast<size_t>(index)].Block : -1;
}

Maze_Block* Stage::Get_Road_List(int index) { return Grid.Get_Block(Get_Road_Block(index)); }

float Stage::Get_Display_Scale() const { return G.Info.Get_Block_Width() * 0.01f; }

// ---------------------------------------------------------------------------
// State machine

void Stage::Process(float dt, float frame_dt) {
  Play.Step(dt, Host && Host->Stage_Paused(), frame_dt);
  Take_Opening_Cues();
  Take_Play_Events();
  switch (Play.Get_State()) {
    case STAGE_PREVIEW:
    case STAGE_VIEW_MOVE:
    case STAGE_WARP:
      // The camera follows the marker while actions move it.
      if (Marker) Set_Camera_Pos(Marker->getPosition());
      break;
    case STAGE_PLAY:
      Character.Process(dt);
      break;
    case STAGE_HINT:
      Hint_Follow_Step(dt);
      break;
    default:
      break;
  }
}

int Stage::Edges_Past_View() const {
  const Map_Info& m = *G.Info.Get_MAP_INFO();
  if (m.Rotation != 0 || Grid.Get_Block_Total() == 0 || !Stage_Camera) return 0;
  // Half a wall's thickness is no maze to speak of.
  constexpr float kSlack = 2;
  const float left = G.Info.Get_Maze_Left(), bottom = G.Info.Get_Maze_Bottom();
  const float right = left + static_cast<float>(m.Width), top = bottom + static_cast<float>(m.Height);
  const Walk_View view = Walk_View_At({G.Screen_Center_X, G.Screen_Center_Y}, {Camera_Position.x, Camera_Position.y});
  int edges = 0;
  if (top > view.Top + kSlack) edges |= 1 << DIR_UP;
  if (bottom < view.Bottom - kSlack) edges |= 1 << DIR_DOWN;
  if (left < view.Left - kSlack) edges |= 1 << DIR_LEFT;
  if (right > view.Right + kSlack) edges |= 1 << DIR_RIGHT;
  return edges;
}

void Stage::Set_Camera_Pos(const engine::Vec2& position) {
  Camera_Position = {position.x, position.y, 0};
  if (!Stage_Camera) return;
  if (G.Info.Get_MAP_INFO()->Rotation == 0) {
    Stage_Camera->setPosition3D({position.x, position.y, 1000});
    Stage_Camera->lookAt({position.x, position.y, 0}, {0, 1, 0});
    return;
  }
  // The turned view never moves: the maze turned 45 degrees anticlockwise
  // about its own centre m, which stays where the upright view shows it
  // (m - position on the screen); the eye is then m - R (m - position).
  const engine::Vec2 m = Maze_Centre();
  const float sx = m.x - position.x, sy = m.y - position.y;
  const float cs = std::cos(kTurnAngle), sn = std::sin(kTurnAngle);
  const engine::Vec2 eye(m.x - (sx * cs - sy * sn), m.y - (sx * sn + sy * cs));
  Stage_Camera->setPosition3D({eye.x, eye.y, 1000});
  Stage_Camera->lookAt({eye.x, eye.y, 0}, {0.707f, 0.707f, 0});
}

void Stage::Take_Play_Events() {
  Stage_Event event;
  while (Play.Take_Event(event)) {
    switch (event) {
      case Stage_Event::Hint_Drawn:
        Hint_Drawn_In();
        break;
      case Stage_Event::Hint_Ended:
        Hint_Over();
        break;
      case Stage_Event::View_Moved:
        End_Used_Exit();
        break;
      case Stage_Event::Warp_Shrunk:
        Set_Warp(0);
        break;
      case Stage_Event::Warp_Landed:
        Character.Set_Warp();
        break;
      case Stage_Event::Warp_Ended:
        Set_Warp(1);
        break;
      case Stage_Event::Result:
        Enter_Result();
        break;
    }
  }
}

void Stage::Set_State(int state) {
  Enter_Stage_State(Play, state, G.Option.Get_Reduced_Motion());
  switch (state) {
    case STAGE_PLAY:
      Character.Set_State(CHARACTER_READY);
      break;
    case STAGE_VIEW_MOVE: {
      const Maze_Object* exit = Character.Get_MAZE_OBJECT();
      const engine::Vec2 to = exit ? exit->Camera_Pos : Get_Camera_Pos();
      Next_Camera_Pos = {to.x, to.y, 0};
      if (!Marker) break;
      Marker->setPosition(Get_Camera_Pos());
      // The state machine ends the glide on its own time.
      Marker->runAction(engine::MoveTo::create(Glide_Seconds(kViewMoveSeconds), to));
      break;
    }
    case STAGE_RESULT:
      Enter_Result();
      break;
    default:
      break;
  }
}

// A tap or a key during the tour: the state machine ends it at once.
void Stage::Skip_Preview() {
  if (Play.Skip_Tour()) Take_Opening_Cues();
}

void Stage::Take_Opening_Cues() {
  Opening_Cue cue;
  while (Play.Take_Opening_Cue(cue)) {
    switch (cue.Kind) {
      case Opening_Cue_Kind::Reveal_Done:
        break;
      case Opening_Cue_Kind::Exit_Grows:
        Grow_Exit(cue);
        break;
      case Opening_Cue_Kind::Tour_Glide:
        Glide_Tour(cue);
        break;
      case Opening_Cue_Kind::Tour_Skipped:
        Show_Every_Exit(cue.To);
        break;
      case Opening_Cue_Kind::Character_Shown:
        Character.Display_Character(cue.Seconds, Get_Display_Scale());
        break;
      case Opening_Cue_Kind::Opening_Done:
        Begin_Play(cue.To);
        break;
    }
  }
}

// An exit without a sprite has nothing to show: the opening goes on regardless.
void Stage::Grow_Exit(const Opening_Cue& cue) {
  engine::Sprite* sprite = Get_Object_SPR(cue.Slot);
  if (!sprite) return;
  sprite->setScale(0);
  std::vector<std::unique_ptr<engine::FiniteTimeAction>> parts;
  parts.push_back(engine::DelayTime::create(cue.Wait));
  if (cue.Sound) parts.push_back(engine::CallFuncN::create([this](engine::Node* n) { Callback_Sound_Block(n); }));
  parts.push_back(engine::ScaleTo::create(cue.Seconds, Get_Display_Scale()));
  sprite->runAction(engine::Sequence::create(std::move(parts)));
}

// The camera follows the marker through the tour (see Process).
void Stage::Glide_Tour(const Opening_Cue& cue) {
  if (!Marker) return;
  Marker->stopAllActions();
  Marker->setPosition(cue.From);
  Marker->runAction(engine::Sequence::create(engine::DelayTime::create(cue.Wait), engine::MoveTo::create(cue.Seconds, cue.To)));
}

void Stage::Show_Every_Exit(const engine::Vec2& view) {
  const float s = Get_Display_Scale();
  for (int slot = 0; slot < kObjectSlots; ++slot) {
    engine::Sprite* sprite = Get_Object_SPR(slot);
    if (!sprite) continue;
    sprite->stopAllActions();
    sprite->setScale(s);
  }
  if (Marker) {
    Marker->stopAllActions();
    Marker->setPosition(view);
  }
  engine::log("===>> Stage : the opening tour was skipped");
}

void Stage::Begin_Play(const engine::Vec2& view) {
  if (Marker) {
    Marker->stopAllActions();
    Marker->setPosition(view);
  }
  Character.Set_State(CHARACTER_READY);
  Set_Camera_Pos(view);
}

// A used exit no longer counts and its picture goes; the view settles and play resumes.
void Stage::End_Used_Exit() {
  if (Maze_Object* exit = Character.Get_MAZE_OBJECT()) {
    Use_Up_Exit(exit);
    if (engine::Sprite* sprite = Get_Object_SPR(exit->Index)) sprite->setVisible(false);
  }
  Set_Camera_Pos({Next_Camera_Pos.x, Next_Camera_Pos.y});
  Set_State(STAGE_PLAY);
}



void Stage::Set_Warp(int phase) {
  if (phase == 1) {
    End_Used_Exit();
    return;
  }
  const Maze_Object* exit = Character.Get_MAZE_OBJECT();
  const engine::Vec2 to = exit ? exit->Camera_Pos : Get_Camera_Pos();
  Next_Camera_Pos = {to.x, to.y, 0};
  const float duration = Warp_Glide_Seconds(Get_Camera_Pos(), to, G.Option.Get_Reduced_Motion());
  // The state machine lands the character after the glide and a hold.
  Play.Warp_Glide(duration);
  if (!Marker) return;
  Marker->setPosition(Get_Camera_Pos());
  Marker->runAction(engine::MoveTo::create(duration, to));
}

void Stage::Callback_Sound_Block(engine::Node*) { G.Sound_Play("SOUND_BLOCK.wav"); }

void Stage::Callback_Sound_Maze(engine::Node*) { G.Sound_Play("SOUND_MAZE.wav"); }

void Stage::Enter_Result() {
  if (Host) Host->Stage_Result(*this, Play.Get_Seconds());
  // The daily maze is no stage of the tower: it unlocks nothing.
  int next = G.Info.Get_Stage_Select() + 1;
  if (next <= kStageCount && !Get_Daily_Play()) {
    if (G.Info.Get_Stage() < next) G.Info.Set_Stage(next);
    G.Info.Set_Stage_Select(next);
  }
  if (Host) Host->Stage_Save();
}

// ---------------------------------------------------------------------------
// Swipes

void Stage::Touch_Down(const engine::Vec2& point) {
  // A touch during the tour only ends the tour; the next one swipes.
  const int state = Get_State();
  if (state == STAGE_PREVIEW) {
    Skip_Preview();
    return;
  }
  if (state != STAGE_PLAY && state != STAGE_VIEW_MOVE) return;
  Touch_Start[0] = Touch_Start[1] = point;
  Touch_Armed = true;
}

void Stage::Touch_Move(const engine::Vec2& point) {
  if (Get_State() != STAGE_PLAY && Get_State() != STAGE_VIEW_MOVE) return;
  if (!Touch_Armed) return;
  if (!(std::fabs(Touch_Start[0].x - point.x) > kSwipeThreshold ||
        std::fabs(Touch_Start[0].y - point.y) > kSwipeThreshold))
    return;
  const engine::Vec2 v = (point - Touch_Start[1]).normalized();
  const float bearing = Vec2Angle(v, engine::Vec2(0, 1));
  Character.Path_Move(Swipe_Direction(bearing, G.Info.Get_MAP_INFO()->Rotation != 0));
  ++Swipe_Count;
  Touch_Armed = false;
}

void Stage::Touch_Up(const engine::Vec2&) {}

int Stage::Swipe_Direction(float a, bool turned) {
  if (!turned) {
    if (a >= 315 || a < 45) return DIR_UP;
    if (a < 135) return DIR_RIGHT;
    if (a < 225) return DIR_DOWN;
    return DIR_LEFT;
  }
  // The maze's up lies towards the screen's upper left: the sectors turn with it.
  if (a >= 270 && a < 360) return DIR_UP;
  if (a >= 0 && a < 90) return DIR_RIGHT;
  if (a >= 90 && a < 180) return DIR_DOWN;
  return DIR_LEFT;
}
