// The hint: a search from the character's cell through the corridors to an
// exit, and the trail of arrows that shows the way there. The trail is drawn
// in arrow by arrow while play waits, then stays while the player walks it:
// walked cells dim, and the trail goes when a run leaves it or it is walked.
#include <cmath>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "maze/model/corridor.h"
#include "maze/model/walk_view.h"
#include "maze/stage.h"

namespace {
constexpr float kHintStep = 0.05f;  // seconds between two arrows of the route
// A long route is drawn in faster, so that play waits no longer than this.
constexpr float kHintDrawMax = 1.5f;
constexpr uint8_t kTrailDimmed = 90;  // opacity of a trail arrow the character has walked
// While the view follows the trail, the newest arrow keeps this many cells from the view's edge.
constexpr float kFollowMarginCells = 1.5f;
constexpr float kFollowRate = 6.0f;   // the view closes this share of the gap a second (exponential)
constexpr float kCellArrowAngle[4] = {270, 90, 180, 0};

}  // namespace

bool Stage::Item_Use() {
  if (!Character.Get_SPR()) return false;
  const engine::Vec2 at = Character.Get_Position();
  return Find_Way(at.x, at.y);
}

bool Stage::Find_Way(float x, float y) {
  Clear_Hint_Trail();
  Hint.Clear_Route();
  Set_State(STAGE_HINT);
  const int start = G.Info.Get_Block_Index(x, y);
  if (!Search_Way(start)) {
    // Nothing is shown and play goes on; the caller keeps its jewel.
    engine::log("===>> Stage::Find_Way : no way to an exit from cell %d", start);
    Hint.Reset();
    Set_State(STAGE_PLAY);
    return false;
  }
  Hint.Make_Route(Grid);
  const std::vector<Hint_Step>& route = Hint.Get_Route();
  const int total = static_cast<int>(route.size());
  Trail.Begin(route, start, Grid.Get_Block_Total());
  for (const Hint_Step& step : route) Show_Road_Cell(step.Block, step.Arrow);
  Road_Delay = total > 0 && total * kHintStep > kHintDrawMax ? kHintDrawMax / total : kHintStep;
  for (int i = 0; i < total; ++i) {
    engine::Sprite* s = Get_Cell_Arrow(route[static_cast<size_t>(i)].Block);
    if (!s) continue;
    s->runAction(engine::Sequence::create(engine::DelayTime::create(i * Road_Delay), engine::FadeTo::create(0.1f, 255)));
  }
  Hint_Home = Get_Camera_Pos();
  Hint_Elapsed = 0;
  Hint_Returning = false;
  Hint_Follow = false;
  if (G.Info.Get_MAP_INFO()->Rotation == 0)
    for (int i = 0; i < total && !Hint_Follow; ++i)
      Hint_Follow = !In_Play_View(Get_Block_Center(route[static_cast<size_t>(i)].Block), Hint_Home, 0);
  if (!Marker) Hint_Follow = false;
  Play.Begin_Hint(total * Road_Delay + 0.1f, Hint_Follow);
  return true;
}

bool Stage::Search_Way(int start) { return Hint.Search(Get_Grid(), start); }

// The arrow is put in place, out of sight; Find_Way fades the trail in once
// its length is known.
void Stage::Show_Road_Cell(int block, int arrow) {
  if (engine::Sprite* s = Get_Cell_Arrow(block)) {
    s->stopAllActions();
    s->setRotation(kCellArrowAngle[arrow & 3]);
    s->setVisible(true);
    s->setOpacity(0);
  }
}

void Stage::Make_Way(int block, int direction) {
  const size_t before = Hint.Get_Route().size();
  Hint.Make_Way(Get_Grid(), block, direction);
  const std::vector<Hint_Step>& route = Hint.Get_Route();
  for (size_t i = before; i < route.size(); ++i) Show_Road_Cell(route[i].Block, route[i].Arrow);
}

void Stage::Hint_Drawn_In() {
  if (!Hint_Follow || !Marker) return;
  // The view rests on the trail's end, then glides back to where the character stands.
  Hint_Returning = true;
  Marker->setPosition(Get_Camera_Pos());
  Marker->runAction(engine::Sequence::create(engine::DelayTime::create(kHintReturnHold),
                                             engine::MoveTo::create(kHintReturnGlide, Hint_Home)));
}

void Stage::Hint_Over() {
  if (Hint_Follow) Set_Camera_Pos(Hint_Home);
  Hint_Follow = Hint_Returning = false;
  Set_State(STAGE_PLAY);
}

void Stage::Callback_SPR(engine::Node* sender) {
  if (sender) sender->setVisible(false);
}

// ---------------------------------------------------------------------------
// The kept trail

void Stage::Hint_Run(int block, int direction) {
  if (Trail.Leaves(block, Grid.Neighbour(block, direction))) Hide_Trail_Arrows();
}

void Stage::Hint_Walked(int block) {
  const Hint_Trail::Walk_Result walked = Trail.Walk(block);
  if (walked.Marked)
    if (engine::Sprite* s = Get_Cell_Arrow(block)) {
      s->stopAllActions();
      s->setVisible(true);
      s->setOpacity(kTrailDimmed);
    }
  if (walked.Ended) Hide_Trail_Arrows();
}

void Stage::Clear_Hint_Trail() {
  if (!Trail.Shown()) return;
  Trail.Clear();
  Hide_Trail_Arrows();
}

void Stage::Hide_Trail_Arrows() {
  for (const Hint_Step& step : Hint.Get_Route()) {
    engine::Sprite* s = Get_Cell_Arrow(step.Block);
    if (!s) continue;
    s->stopAllActions();
    s->setVisible(false);
    s->setOpacity(255);
  }
}

// Whether `point` lies, `margin` units in, inside the part of the view at
// `origin` where the character may walk: the design area below the top bar.
bool Stage::In_Play_View(const engine::Vec2& point, const engine::Vec2& origin, float margin) const {
  const Walk_View v = Walk_View_At({G.Screen_Center_X, G.Screen_Center_Y}, origin);
  return point.x >= v.Left + margin && point.x <= v.Right - margin && point.y >= v.Bottom + margin &&
         point.y <= v.Top - margin;
}

// The view keeps the newest arrow of the trail in sight while it is drawn in,
// then follows the marker back.
void Stage::Hint_Follow_Step(float dt) {
  if (!Hint_Follow) return;
  if (Hint_Returning) {
    if (Marker) Set_Camera_Pos(Marker->getPosition());
    return;
  }
  const int total = Get_Road_Total();
  if (total <= 0) return;
  Hint_Elapsed += dt;
  int head = Road_Delay > 0 ? static_cast<int>(Hint_Elapsed / Road_Delay) : total - 1;
  if (head > total - 1) head = total - 1;
  const engine::Vec2 p = Get_Block_Center(Get_Road_Block(head));
  const float margin = G.Info.Get_Block_Width() * kFollowMarginCells;
  const engine::Vec2 view = Get_Camera_Pos();
  engine::Vec2 target = view;
  // The walk view about the screen's centre; the camera's place is added below.
  const Walk_View at_centre = Walk_View_At({G.Screen_Center_X, G.Screen_Center_Y}, {0, 0});
  const float left = at_centre.Left, right = at_centre.Right, bottom = at_centre.Bottom, top = at_centre.Top;
  if (p.x < left + view.x + margin) target.x = p.x - margin - left;
  if (p.x > right + view.x - margin) target.x = p.x + margin - right;
  if (p.y < bottom + view.y + margin) target.y = p.y - margin - bottom;
  if (p.y > top + view.y - margin) target.y = p.y + margin - top;
  const float k = 1 - std::exp(-kFollowRate * (dt > 0 ? dt : 0));
  Set_Camera_Pos({view.x + (target.x - view.x) * k, view.y + (target.y - view.y) * k});
}
