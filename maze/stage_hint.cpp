// The hint: a search from the character's cell through the corridors to an
// exit, and the trail of arrows that shows the way there.
#include "app/globals.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "maze/corridor.h"
#include "maze/stage.h"

namespace {
constexpr float kHintStep = 0.05f;  // seconds between two arrows of the route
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
  Way_Draw();
  if (Marker)
    Marker->runAction(engine::Sequence::create(
        engine::DelayTime::create(Road_Step * kHintStep),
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

void Stage::Show_Road_Cell(Maze_Block* cell, int arrow) {
  if (Road_Total >= kRoadListTotal) return;
  // A trail fade still running on the arrow ends at full opacity too, so it
  // is left to finish.
  if (engine::Sprite* s = cell->Dir_SPR) {
    s->setRotation(kCellArrowAngle[arrow & 3]);
    s->setVisible(true);
    s->setOpacity(0);
    s->runAction(engine::Sequence::create(engine::DelayTime::create(Road_Step * kHintStep),
                                          engine::FadeTo::create(0.1f, 255)));
  }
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
  for (int i = 0; i < Road_Total; ++i) {
    engine::Sprite* s = Road_List[i] ? Road_List[i]->Dir_SPR : nullptr;
    if (!s) continue;
    s->runAction(engine::Sequence::create(engine::DelayTime::create(i * kHintStep), engine::FadeTo::create(0.1f, 0),
                                          engine::CallFuncN::create([this](engine::Node* n) { Callback_SPR(n); })));
  }
  if (Marker)
    Marker->runAction(engine::Sequence::create(
        engine::DelayTime::create(Road_Total * kHintStep),
        engine::CallFuncN::create([this](engine::Node* n) { Callback_Hint_End(n); })));
}

void Stage::Callback_Hint_End(engine::Node*) { Set_State(STAGE_PLAY); }

void Stage::Callback_SPR(engine::Node* sender) {
  if (sender) sender->setVisible(false);
}
