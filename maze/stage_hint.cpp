// The hint: a search from the character's cell through the corridors to an
// exit, and the trail of arrows that shows the way there. The trail is drawn
// in arrow by arrow while play waits, then stays while the player walks it:
// walked cells dim, and the trail goes when a run leaves it or it is walked.
#include <algorithm>
#include <cmath>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "maze/corridor.h"
#include "maze/stage.h"

namespace {
constexpr float kHintStep = 0.05f;  // seconds between two arrows of the route
// A long route is drawn in faster, so that play waits no longer than this.
constexpr float kHintDrawMax = 1.5f;
constexpr uint8_t kTrailDimmed = 90;  // opacity of a trail arrow the character has walked
// While the view follows the trail, the newest arrow keeps this many cells from the view's edge.
constexpr float kFollowMarginCells = 1.5f;
constexpr float kFollowRate = 6.0f;   // the view closes this share of the gap a second (exponential)
constexpr float kReturnHold = 0.4f;   // seconds the view rests on the trail's end
constexpr float kReturnGlide = 0.6f;  // seconds of the glide back to the character
constexpr float kCellArrowAngle[4] = {270, 90, 180, 0};

// The slot of `child` under `parent`, or -1.
int Slot_Of(const Way_Info* parent, const Way_Info* child) {
  for (int i = 0; i < 4; ++i)
    if (parent->Get_Way_Info(i) == child) return i;
  return -1;
}
}  // namespace

bool Stage::Item_Use() {
  const engine::Sprite* figure = Character.Get_SPR();
  if (!figure) return false;
  return Find_Way(figure->getPositionX(), figure->getPositionY());
}

bool Stage::Find_Way(float x, float y) {
  Clear_Hint_Trail();
  Set_State(STAGE_HINT);
  Road_Count = Road_Total = Road_Step = 0;
  const int start = G.Info.Get_Block_Index(x, y);
  if (!Search_Way(start)) {
    // Nothing is shown and play goes on; the caller keeps its jewel.
    engine::log("===>> Stage::Find_Way : no way to an exit from cell %d", start);
    Way_Root.Reset();
    Set_State(STAGE_PLAY);
    return false;
  }
  Hint_Place.assign(Blocks_.size(), -2);
  Hint_Dimmed.assign(Blocks_.size(), 0);
  Hint_Place[static_cast<size_t>(start)] = -1;
  Way_Draw();
  Road_Delay = Road_Total > 0 && Road_Total * kHintStep > kHintDrawMax ? kHintDrawMax / Road_Total : kHintStep;
  for (int i = 0; i < Road_Total; ++i) {
    engine::Sprite* s = Road_List[i]->Dir_SPR;
    if (!s) continue;
    s->runAction(engine::Sequence::create(engine::DelayTime::create(i * Road_Delay), engine::FadeTo::create(0.1f, 255)));
  }
  Hint_Shown = Road_Total > 0;
  Hint_Home = Get_Camera_Pos();
  Hint_Elapsed = 0;
  Hint_Returning = false;
  Hint_Follow = false;
  if (G.Info.Get_MAP_INFO()->Rotation == 0)
    for (int i = 0; i < Road_Total && !Hint_Follow; ++i)
      Hint_Follow = !In_Play_View(Get_Block_Center(static_cast<int>(Road_List[i] - Blocks_.data())), Hint_Home, 0);
  if (Marker)
    Marker->runAction(engine::Sequence::create(
        engine::DelayTime::create(Road_Total * Road_Delay + 0.1f),
        engine::CallFuncN::create([this](engine::Node* n) { Callback_Hint_Turn(n); })));
  return true;
}

bool Stage::Search_Way(int start) {
  Way_Root.Reset();
  Way_Root.Set_Road(false);
  Way_Root.Set_Type(-1);
  Way_Root.Set_Distance(0);
  const Maze_Block* cell = Get_MAZE_BLOCK(start);
  if (!cell) return false;
  Way_Root.Set_Block_Index(start);
  // Each crossing is opened once: a loop in the maze then ends the search
  // instead of growing the tree for ever.
  Way_Visited.assign(Blocks_.size(), 0);
  Way_Visited[static_cast<size_t>(start)] = 1;
  for (int d = 0; d < 4; ++d)
    if (cell->Line[d].Line == 0) Way_Root.Add_Way_Info(d)->Set_Parents(&Way_Root);
  Way_Search();
  Way_Mark();
  return Way_Root.Get_Road();
}

// Depth first: every child of the current node walks its corridor; the first
// that ends at a crossing is visited next; with none, the search climbs to the
// next unvisited crossing after the slot it came from.
void Stage::Way_Search() {
  Way_Info* node = &Way_Root;
  while (node) {
    Way_Info* next = nullptr;
    for (int i = 0; i < 4; ++i) {
      Way_Info* c = node->Get_Way_Info(i);
      if (!c) continue;
      Find_Road_Info road = c->Find_Road(i, node->Get_Block_Row(), node->Get_Block_Col());
      c->Set_Distance(road.Distance);
      c->Set_Type(road.Type);
      c->Set_Block_Index(road.Block_Index);
      c->Set_Direction(road.Direction);
      if (road.Type == WAY_CROSSING) {
        uint8_t& seen = Way_Visited[static_cast<size_t>(road.Block_Index)];
        if (seen) {
          c->Set_Distance(kWayNowhere);
          continue;
        }
        seen = 1;
        const Maze_Block* end = Get_MAZE_BLOCK(road.Block_Index);
        for (int j = 0; j < 4; ++j)
          if (end && end->Line[j].Line == 0 && j != Reverse_Direction(road.Direction))
            c->Add_Way_Info(j)->Set_Parents(c);
        if (!next) next = c;
      } else if (road.Type == WAY_DEAD_END) {
        c->Set_Distance(kWayNowhere);
      } else {
        c->Set_Distance(kWayAtExit);
        c->Set_Road(true);
      }
    }
    if (next) {
      node = next;
      continue;
    }
    Way_Info* from = node;
    Way_Info* p = node->Get_Parents();
    node = nullptr;
    while (p && !node) {
      for (int s = Slot_Of(p, from) + 1; s < 4 && !node; ++s) {
        Way_Info* c = p->Get_Way_Info(s);
        if (c && c->Get_Distance() != kWayNowhere && c->Get_Distance() != kWayAtExit) node = c;
      }
      from = p;
      p = p->Get_Parents();
    }
  }
}

// Bottom up: a node leads to an exit when one of its children does.
void Stage::Way_Mark() {
  Way_Info* node = &Way_Root;
  while (node) {
    Way_Info* down = nullptr;
    for (int i = 0; i < 4 && !down; ++i) {
      Way_Info* c = node->Get_Way_Info(i);
      if (c && c->Get_Distance() != kWayNowhere && !c->Get_Road()) down = c;
    }
    if (down) {
      node = down;
      continue;
    }
    for (int i = 0; i < 4; ++i) {
      Way_Info* c = node->Get_Way_Info(i);
      if (c && c->Get_Road()) node->Set_Road(true);
    }
    if (!node->Get_Road()) node->Set_Distance(kWayNowhere);
    node = node->Get_Parents();
  }
}

// Down the marked nodes to an exit, one corridor segment each. After a
// segment the next slot looked at is the one after the slot just used.
void Stage::Way_Draw() {
  Way_Info* node = &Way_Root;
  int j = 0, idle = 0;
  // A full round of the four slots without a step means no marked child is left.
  while (idle < 4) {
    Way_Info* c = node->Get_Way_Info(j);
    if (c && node->Get_Road() && c->Get_Road()) {
      Make_Way(node->Get_Block_Index(), j);
      node = c;
      idle = 0;
      if (c->Get_Distance() == kWayAtExit) return;
    } else {
      ++idle;
    }
    j = (j + 1) % 4;
  }
  engine::log("===>> Stage::Way_Draw : the marked way ends before an exit");
}

// The arrow is put in place, out of sight; Find_Way fades the trail in once
// its length is known.
void Stage::Show_Road_Cell(Maze_Block* cell, int arrow) {
  if (Road_Total >= kRoadListTotal) return;
  if (engine::Sprite* s = cell->Dir_SPR) {
    s->stopAllActions();
    s->setRotation(kCellArrowAngle[arrow & 3]);
    s->setVisible(true);
    s->setOpacity(0);
  }
  const size_t index = static_cast<size_t>(cell - Blocks_.data());
  if (index < Hint_Place.size() && Hint_Place[index] == -2) Hint_Place[index] = static_cast<int16_t>(Road_Total);
  Road_List[Road_Total] = cell;
  ++Road_Total;
  ++Road_Step;
}

void Stage::Make_Way(int block, int direction) {
  const Map_Info& m = *G.Info.Get_MAP_INFO();
  const uint16_t* walk = Get_Walk_Map();
  if (!walk || !Get_MAZE_BLOCK(block) || direction < 0 || direction > 3) return;
  const Maze_Object* first_exit = Get_MAZE_OBJECT(1);
  const int exit_block = first_exit ? first_exit->Block : -2;
  const int limit = Corridor_Step_Limit(m);
  int index = block, d = direction, arrow = direction;
  for (int steps = 0; steps < limit; ++steps) {
    index = Corridor_Step_Index(index, d, walk[index], m.Cols);
    bool ends = index == exit_block;
    if (!ends) {
      const int n = Corridor_Next_Walls(walk[index], d);
      if (n >= 0)
        d = arrow = n;
      else
        ends = true;
    }
    if (Road_Total >= kRoadListTotal) {
      // The route is cut here: the list holds the first 1024 cells.
      engine::log("===>> Stage::Make_Way : the route is longer than %d cells; the rest is not shown", kRoadListTotal);
      break;
    }
    Show_Road_Cell(&Blocks_[static_cast<size_t>(index)], arrow);
    if (ends) break;
  }
  ++Road_Count;
}

void Stage::Callback_Hint_Turn(engine::Node*) {
  if (!Hint_Follow || !Marker) {
    Callback_Hint_End(nullptr);
    return;
  }
  // The view rests on the trail's end, then glides back to where the character stands.
  Hint_Returning = true;
  Marker->setPosition(Get_Camera_Pos());
  Marker->runAction(engine::Sequence::create(
      engine::DelayTime::create(kReturnHold), engine::MoveTo::create(kReturnGlide, Hint_Home),
      engine::CallFuncN::create([this](engine::Node* n) { Callback_Hint_End(n); })));
}

void Stage::Callback_Hint_End(engine::Node*) {
  if (Hint_Follow) Set_Camera_Pos(Hint_Home);
  Hint_Follow = Hint_Returning = false;
  Set_State(STAGE_PLAY);
}

void Stage::Callback_SPR(engine::Node* sender) {
  if (sender) sender->setVisible(false);
}

// ---------------------------------------------------------------------------
// The kept trail

int Stage::Hint_Place_Of(int block) const {
  if (!Hint_Shown || block < 0 || block >= static_cast<int>(Hint_Place.size())) return -2;
  return Hint_Place[static_cast<size_t>(block)];
}

bool Stage::Hint_Trail_Walked(int block) const {
  return Hint_Trail_Holds(block) && Hint_Dimmed[static_cast<size_t>(block)] != 0;
}

void Stage::Hint_Run(int block, int direction) {
  if (!Hint_Shown) return;
  const int place = Hint_Place_Of(block);
  const Map_Info& m = *G.Info.Get_MAP_INFO();
  int next = -1;
  if (place >= -1 && place + 1 < Road_Total) next = static_cast<int>(Road_List[place + 1] - Blocks_.data());
  int to = -1;
  if (m.Cols > 0 && block >= 0 && direction >= 0 && direction < 4) {
    const int column = block % m.Cols, row = block / m.Cols;
    const int dc[4] = {0, 0, -1, 1}, dr[4] = {-1, 1, 0, 0};
    const int c = column + dc[direction], r = row + dr[direction];
    if (c >= 0 && c < m.Cols && r >= 0 && r < m.Rows) to = c + r * m.Cols;
  }
  if (next >= 0 && to == next) return;
  engine::log("===>> Stage::Hint_Run : the run from cell %d leaves the hint's way; the trail goes", block);
  Clear_Hint_Trail();
}

void Stage::Hint_Walked(int block) {
  const int place = Hint_Place_Of(block);
  if (place < 0) return;
  uint8_t& dimmed = Hint_Dimmed[static_cast<size_t>(block)];
  if (!dimmed) {
    dimmed = 1;
    if (engine::Sprite* s = Blocks_[static_cast<size_t>(block)].Dir_SPR) {
      s->stopAllActions();
      s->setVisible(true);
      s->setOpacity(kTrailDimmed);
    }
  }
  if (place == Road_Total - 1) Clear_Hint_Trail();
}

void Stage::Clear_Hint_Trail() {
  if (!Hint_Shown) return;
  Hint_Shown = false;
  for (int i = 0; i < Road_Total; ++i) {
    engine::Sprite* s = Road_List[i] ? Road_List[i]->Dir_SPR : nullptr;
    if (!s) continue;
    s->stopAllActions();
    s->setVisible(false);
    s->setOpacity(255);
  }
  std::fill(Hint_Place.begin(), Hint_Place.end(), static_cast<int16_t>(-2));
}

// Whether `point` lies, `margin` units in, inside the part of the view at
// `origin` where the character may walk: the design area below the top bar.
bool Stage::In_Play_View(const engine::Vec2& point, const engine::Vec2& origin, float margin) const {
  const float left = G.Screen_Center_X - 360 + origin.x, right = G.Screen_Center_X + 360 + origin.x;
  const float bottom = G.Screen_Center_Y - 640 + origin.y, top = G.Screen_Center_Y + 360 + origin.y;
  return point.x >= left + margin && point.x <= right - margin && point.y >= bottom + margin && point.y <= top - margin;
}

// The view keeps the newest arrow of the trail in sight while it is drawn in,
// then follows the marker back.
void Stage::Hint_Follow_Step(float dt) {
  if (!Hint_Follow) return;
  if (Hint_Returning) {
    if (Marker) Set_Camera_Pos(Marker->getPosition());
    return;
  }
  if (Road_Total <= 0) return;
  Hint_Elapsed += dt;
  int head = Road_Delay > 0 ? static_cast<int>(Hint_Elapsed / Road_Delay) : Road_Total - 1;
  if (head > Road_Total - 1) head = Road_Total - 1;
  const engine::Vec2 p = Get_Block_Center(static_cast<int>(Road_List[head] - Blocks_.data()));
  const float margin = G.Info.Get_Block_Width() * kFollowMarginCells;
  const engine::Vec2 view = Get_Camera_Pos();
  engine::Vec2 target = view;
  const float left = G.Screen_Center_X - 360, right = G.Screen_Center_X + 360;
  const float bottom = G.Screen_Center_Y - 640, top = G.Screen_Center_Y + 360;
  if (p.x < left + view.x + margin) target.x = p.x - margin - left;
  if (p.x > right + view.x - margin) target.x = p.x + margin - right;
  if (p.y < bottom + view.y + margin) target.y = p.y - margin - bottom;
  if (p.y > top + view.y - margin) target.y = p.y + margin - top;
  const float k = 1 - std::exp(-kFollowRate * (dt > 0 ? dt : 0));
  Set_Camera_Pos({view.x + (target.x - view.x) * k, view.y + (target.y - view.y) * k});
}
