#include "maze/model/escape_plan.h"

#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "maze/model/corridor.h"
#include "maze/model/walk_view.h"

namespace {

struct Run_End {
  bool Ok = false;  // false: the run leaves the grid or the view, or circles
  int Cell = -1;
  int Exit = -1;    // the object reached, or -1 for a wait at a crossing or dead end
  int Steps = 0;
};

// The first exit on `cell` still open in this plan (exits used in the plan count as gone).
int Exit_On(const Maze_Grid& grid, int cell, unsigned used) {
  for (int i = 0; i < grid.Get_Object_Total(); ++i) {
    const Maze_Object* o = grid.Get_Object(i);
    if (o->Type > OBJECT_ENTRANCE && o->Block == cell && !((used >> i) & 1u)) return i;
  }
  return -1;
}

Run_End Walk(Maze_Grid& grid, const Character_Walk& walk, int start, int d, int view, unsigned used) {
  const Map_Info& m = grid.Get_Header();
  Run_End run;
  const Maze_Block* from = grid.Get_Block(start);
  if (!from || from->Line[d].Line == 1) return run;
  // Leaving a cell that holds an exit reaches that exit at once.
  const int here = Exit_On(grid, start, used);
  if (here >= 0) {
    run.Ok = true;
    run.Cell = start;
    run.Exit = here;
    return run;
  }
  const Maze_Object* view_object = grid.Get_Object(view);
  // The character turns back at the edge of the view it walks in.
  const Walk_View edge = Walk_View_At(walk.Get_Geometry().Screen_Centre,
                                      view_object ? view_object->Camera_Pos : engine::Vec2());
  int column = start % m.Cols, row = start / m.Cols;
  const int limit = Corridor_Step_Limit(m);
  for (int steps = 1; steps <= limit; ++steps) {
    if (Corridor_Step(m, d, column, row) >= 0) return run;
    const int index = column + row * m.Cols;
    if (Past_Walk_View(edge, walk.Get_Block_Center(index), d)) return run;
    run.Steps = steps;
    const int exit = Exit_On(grid, index, used);
    if (exit >= 0) {
      run.Ok = true;
      run.Cell = index;
      run.Exit = exit;
      return run;
    }
    Maze_Block* stop = Corridor_Stop_Check(grid, d, column, row);
    if (!stop) continue;
    const int turn = Corridor_One_Way(stop, d);
    if (turn >= 0) {
      d = turn;
      continue;
    }
    run.Ok = true;
    run.Cell = index;
    return run;
  }
  return run;
}

// A plan state: the waiting cell, the object whose view the character walks
// in, and the exits the plan has used.
int64_t Key(int cell, int view, unsigned used) {
  return (static_cast<int64_t>(used) << 20) | (static_cast<int64_t>(view & 0xff) << 12) | (cell & 0xfff);
}

struct Open_State {
  float Cost;
  int64_t Key;
  bool operator>(const Open_State& o) const { return Cost > o.Cost; }
};

struct Plan_Entry {
  float Cost;
  int First;  // the first swipe of the way here
};

int Object_Index(const Maze_Grid& grid, const Maze_Object* object) {
  for (int i = 0; i < grid.Get_Object_Total(); ++i)
    if (grid.Get_Object(i) == object) return i;
  return 0;
}

}  // namespace

int Plan_Escape_Swipe(Maze_Grid& grid, const Character_Walk& walk) {
  const Map_Info& m = grid.Get_Header();
  if (m.Cols < 1 || m.Rows < 1 || grid.Get_Block_Total() < 1) return -1;
  const int start = walk.Get_Block_Index(walk.Get_Position().x, walk.Get_Position().y);
  if (!grid.Get_Block(start)) return -1;
  const Maze_Object* current = walk.Get_MAZE_OBJECT();
  const int view = current ? Object_Index(grid, current) : 0;

  std::unordered_map<int64_t, Plan_Entry> best;
  std::priority_queue<Open_State, std::vector<Open_State>, std::greater<Open_State>> open;
  const int64_t start_key = Key(start, view, 0);
  best[start_key] = {0, -1};
  open.push({0, start_key});
  float goal_cost = -1;
  int goal_first = -1;

  auto relax = [&](int cell, int at_view, unsigned used, float cost, int first) {
    const int64_t key = Key(cell, at_view, used);
    auto it = best.find(key);
    if (it != best.end() && it->second.Cost <= cost) return;
    best[key] = {cost, first};
    open.push({cost, key});
  };

  while (!open.empty()) {
    const Open_State top = open.top();
    open.pop();
    if (goal_cost >= 0 && top.Cost >= goal_cost) break;
    const Plan_Entry entry = best[top.Key];
    if (top.Cost > entry.Cost) continue;
    const int cell = static_cast<int>(top.Key & 0xfff);
    const int at_view = static_cast<int>((top.Key >> 12) & 0xff);
    const unsigned used = static_cast<unsigned>(top.Key >> 20);
    for (int d = 0; d < 4; ++d) {
      const Run_End run = Walk(grid, walk, cell, d, at_view, used);
      if (!run.Ok) continue;
      const int first = entry.First < 0 ? d : entry.First;
      float cost = top.Cost + kSwipeSeconds + static_cast<float>(run.Steps) / kCellsPerSecond;
      if (run.Exit < 0) {
        relax(run.Cell, at_view, used, cost, first);
        continue;
      }
      const Maze_Object* exit = grid.Get_Object(run.Exit);
      const unsigned now_used = used | (1u << run.Exit);
      if (exit->Type == OBJECT_ESCAPE) {
        if (goal_cost < 0 || cost < goal_cost) {
          goal_cost = cost;
          goal_first = first;
        }
      } else if (exit->Type == OBJECT_MOVE) {
        relax(run.Cell, run.Exit, now_used, cost + kViewMoveSeconds, first);
      } else if (exit->Type == OBJECT_WARP) {
        const int to = grid.Get_Block(exit->Warp_Block) ? exit->Warp_Block : run.Cell;
        relax(to, run.Exit, now_used, cost, first);
      }
    }
  }
  return goal_first;
}
