/*
 * Turns the maze into a tree whose nodes are corridors ending at a crossing, a dead end or an
 * exit, and reads a way out from it. Search builds the tree with Grow and lets Mark flag the nodes
 * that lead to an exit; Make_Route then follows those flags and has Make_Way write each corridor
 * out cell by cell, so it needs a finished Search on the same grid. Hint_Trail copies the
 * resulting cells and shares nothing with the search afterwards. It looks cells up by their place
 * on the way as the character moves.
 */
#include "maze/model/hint_search.h"

#include <algorithm>

#include "engine/log.h"
#include "maze/model/corridor.h"

namespace {
// The slot of `child` under `parent`, or -1.
int Slot_Of(const Way_Info* parent, const Way_Info* child) {
  for (int i = 0; i < 4; ++i)
    if (parent->Get_Way_Info(i) == child) return i;
  return -1;
}
}  // namespace

Hint_Search::Hint_Search() : Root(nullptr, &Pool) {}

Hint_Search::~Hint_Search() { Root.Reset(); }

void Hint_Search::Reset() {
  Root.Reset();
  Clear_Route();
}

void Hint_Search::Clear_Route() {
  Route.clear();
  Segments = 0;
}

bool Hint_Search::Search(Maze_Grid& grid, int start) {
  Root.Reset();
  Root.Set_Grid(&grid);
  Root.Set_Pool(&Pool);
  Root.Set_Road(false);
  Root.Set_Type(-1);
  Root.Set_Distance(0);
  const Maze_Block* cell = grid.Get_Block(start);
  if (!cell) return false;
  Root.Set_Block_Index(start);
  // Each crossing is opened once: a loop in the maze then ends the search
  // instead of growing the tree for ever.
  Visited.assign(static_cast<size_t>(grid.Get_Block_Total()), 0);
  // The start counts as opened, so a corridor that comes back to it as a crossing ends there.
  Visited[static_cast<size_t>(start)] = 1;
  for (int d = 0; d < 4; ++d)
    if (cell->Line[d].Line == 0) Root.Add_Way_Info(d)->Set_Parents(&Root);
  Grow();
  Mark();
  return Root.Get_Road();
}

// Depth first: every child of the current node walks its corridor; the first
// that ends at a crossing is visited next; with none, the search climbs to the
// next unvisited crossing after the slot it came from.
void Hint_Search::Grow() {
  Maze_Grid* grid = Root.Get_Grid();
  Way_Info* node = &Root;
  while (node) {
    Way_Info* next = nullptr;
    // All four corridors are walked before any descent, because the climb below judges a sibling
    // by the distance set here.
    for (int i = 0; i < 4; ++i) {
      Way_Info* c = node->Get_Way_Info(i);
      if (!c) continue;
      Find_Road_Info road = c->Find_Road(i, node->Get_Block_Row(), node->Get_Block_Col());
      c->Set_Distance(road.Distance);
      c->Set_Type(road.Type);
      c->Set_Block_Index(road.Block_Index);
      c->Set_Direction(road.Direction);
      if (road.Type == WAY_CROSSING) {
        uint8_t& seen = Visited[static_cast<size_t>(road.Block_Index)];
        if (seen) {
          // A second way to an opened crossing is written off like a dead end; the subtree hangs
          // only from the way that got there first.
          c->Set_Distance(kWayNowhere);
          continue;
        }
        seen = 1;
        const Maze_Block* end = grid->Get_Block(road.Block_Index);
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
      // Slots before `from` are already finished, since crossings are taken in slot order. Coming
      // up from slot 1, the climb tries 2 and 3, then goes one level higher.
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
void Hint_Search::Mark() {
  Way_Info* node = &Root;
  while (node) {
    Way_Info* down = nullptr;
    for (int i = 0; i < 4 && !down; ++i) {
      Way_Info* c = node->Get_Way_Info(i);
      // Only undecided children are entered. A node is left either marked or set to kWayNowhere,
      // so it is not entered again and the loop finishes.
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

// After a segment the next slot looked at is the one after the slot just used.
void Hint_Search::Make_Route(Maze_Grid& grid) {
  Route.clear();
  Segments = 0;
  Way_Info* node = &Root;
  // Slot order, not length, picks between several marked children: after a segment from slot 2,
  // the next node is tried at 3, 0, 1, then 2.
  int j = 0, idle = 0;
  // A full round of the four slots without a step means no marked child is left.
  while (idle < 4) {
    Way_Info* c = node->Get_Way_Info(j);
    if (c && node->Get_Road() && c->Get_Road()) {
      Make_Way(grid, node->Get_Block_Index(), j);
      node = c;
      idle = 0;
      if (c->Get_Distance() == kWayAtExit) return;
    } else {
      ++idle;
    }
    j = (j + 1) % 4;
  }
  engine::log("===>> Hint_Search::Make_Route : the marked way ends before an exit");
}

void Hint_Search::Make_Way(Maze_Grid& grid, int block, int direction) {
  const Map_Info& m = grid.Get_Header();
  const uint16_t* walk = grid.Get_Walk_Map();
  if (!walk || !grid.Get_Block(block) || direction < 0 || direction > 3) return;
  const Maze_Object* first_exit = grid.Get_Object(1);
  // No cell index equals -2, so without that object no step is taken for an arrival at the exit.
  const int exit_block = first_exit ? first_exit->Block : -2;
  const int limit = Corridor_Step_Limit(m);
  int index = block, d = direction, arrow = direction;
  for (int steps = 0; steps < limit; ++steps) {
    // The step comes before the recording, so `block` itself is not put into the route by its own
    // segment.
    index = Corridor_Step_Index(index, d, walk[index], m.Cols);
    bool ends = index == exit_block;
    if (!ends) {
      // A bend shows the arrow of the way out: entering in direction 3 with walls 0 and 3 closed
      // (bits 9) and 1 open gives 1. Where the corridor ends, the arrow keeps the direction of
      // arrival.
      const int n = Corridor_Next_Walls(walk[index], d);
      if (n >= 0)
        d = arrow = n;
      else
        ends = true;
    }
    if (static_cast<int>(Route.size()) >= kRoadListTotal) {
      // The route is cut here: the list holds the first 1024 cells.
      engine::log("===>> Hint_Search::Make_Way : the route is longer than %d cells; the rest is not shown", kRoadListTotal);
      break;
    }
    Route.push_back({index, arrow});
    if (ends) break;
  }
  ++Segments;
}

// ---------------------------------------------------------------------------
// Hint_Trail

void Hint_Trail::Begin(const std::vector<Hint_Step>& route, int start, int cells) {
  Route.clear();
  Place.assign(static_cast<size_t>(cells > 0 ? cells : 0), -2);
  Walked_Cells.assign(Place.size(), 0);
  if (start >= 0 && start < cells) Place[static_cast<size_t>(start)] = -1;
  for (const Hint_Step& step : route) {
    const size_t index = static_cast<size_t>(step.Block);
    // The first visit decides a cell's place, and the start cell keeps its -1 even if the route
    // returns to it.
    if (step.Block >= 0 && index < Place.size() && Place[index] == -2)
      Place[index] = static_cast<int16_t>(Route.size());
    // Every step is stored, even one without a place of its own, so that places remain indexes
    // into Route.
    Route.push_back(step.Block);
  }
  Shown_ = !Route.empty();
}

void Hint_Trail::Clear() {
  // Route and Walked_Cells keep their old contents; Place_Of answers -2 while nothing is shown,
  // and Begin resets both.
  if (!Shown_) return;
  Shown_ = false;
  std::fill(Place.begin(), Place.end(), static_cast<int16_t>(-2));
}

int Hint_Trail::Place_Of(int block) const {
  if (!Shown_ || block < 0 || block >= static_cast<int>(Place.size())) return -2;
  return Place[static_cast<size_t>(block)];
}

// Holds also guards the index, as Walked_Cells has the size of Place.
bool Hint_Trail::Walked(int block) const { return Holds(block) && Walked_Cells[static_cast<size_t>(block)] != 0; }

bool Hint_Trail::Leaves(int block, int to) {
  if (!Shown_) return false;
  const int place = Place_Of(block);
  int next = -1;
  // The start's -1 leads to Route[0], and place 4 to Route[5]. From the last cell, or from one off
  // the trail, `next` stays -1 and any run counts as leaving.
  if (place >= -1 && place + 1 < static_cast<int>(Route.size())) next = Route[static_cast<size_t>(place + 1)];
  if (next >= 0 && to == next) return false;
  engine::log("===>> Hint_Trail : the run from cell %d leaves the hint's way; the trail goes", block);
  Clear();
  return true;
}

Hint_Trail::Walk_Result Hint_Trail::Walk(int block) {
  Walk_Result result;
  const int place = Place_Of(block);
  // The start cell is turned away here too, so it is never marked.
  if (place < 0) return result;
  uint8_t& walked = Walked_Cells[static_cast<size_t>(block)];
  if (!walked) {
    walked = 1;
    result.Marked = true;
  }
  // Only the last place matters, whether or not the earlier cells were walked. A first visit to it
  // reports both Marked and Ended.
  if (place == static_cast<int>(Route.size()) - 1) {
    result.Ended = true;
    Clear();
  }
  return result;
}
