#include "measure/stage_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <queue>
#include <unordered_map>

#include "measure/play_view.h"
#include "measure/stage_grid.h"

namespace {
// Nodes of the swipe graph a stage may have before it is refused: far beyond
// the 1024 cells times the views and exit orders a real stage has.
constexpr size_t kMaxNodes = 400000;

// Three-star time: what a careful player who reads the maze adds to a perfect run.
constexpr float kReactionSeconds = 0.15f;  // every swipe
constexpr float kDecisionSeconds = 0.3f;   // every decision, to see the choices
constexpr float kDepthSeconds = 0.12f;     // and per swipe of the deepest wrong turn there, to rule it out
constexpr float kScoreReference = 15.0f;   // the score at which those hold; a harder maze takes longer to read
constexpr float kFirstLookSeconds = 1.0f;  // the clock runs from the first frame of play, before the first swipe

enum Edge_Kind : uint8_t { EDGE_HALT, EDGE_MOVE, EDGE_WARP, EDGE_ESCAPE };

struct Edge {
  int To = -1;          // node reached; -1 for an escape (the end) or no run
  int Cell = -1;        // where the run ends
  Edge_Kind Kind = EDGE_HALT;
  int8_t Arrival = -1;  // direction of travel into the stop; -1 after a warp
  int Steps = 0;
  bool Valid = false;
};

struct Node {
  int Cell = 0;
  int View = 0;       // object whose Camera_Pos is in force
  unsigned Used = 0;  // exits already taken
  Edge Out[4];
};

class Swipe_Graph {
 public:
  explicit Swipe_Graph(const Stage_File& f)
      : Grid(f), F(f), H(f.Header), Cells(Grid.Cells), Walked(static_cast<size_t>(Cells), 0) {}

  // Every node reachable from the entrance, breadth first; false when too many.
  bool Build() {
    Node_Of(F.Objects[0].Block, 0, 0);
    for (size_t i = 0; i < Nodes.size(); ++i) {
      for (int d = 0; d < 4; ++d) {
        Edge e = Swipe(Nodes[i], d);
        Nodes[i].Out[d] = e;
      }
      if (Nodes.size() > kMaxNodes) return false;
    }
    return true;
  }

  int Walked_Cells() const { return static_cast<int>(std::count(Walked.begin(), Walked.end(), 1)); }

  const Stage_Grid Grid;
  const Stage_File& F;
  const Map_Info& H;
  const int Cells;
  std::vector<Node> Nodes;

 private:
  // The run a swipe starts, its cells marked walked when it can be played.
  Grid_Run Walk(int start, int d, engine::Vec2 view, unsigned used) {
    Grid_Run end = Grid.Run(start, d, view, used, &Path);
    if (end.Kind != Grid_Run::NONE)
      for (int c : Path) Walked[static_cast<size_t>(c)] = 1;
    return end;
  }

  int Node_Of(int cell, int view, unsigned used) {
    uint64_t key = static_cast<uint64_t>(cell) | static_cast<uint64_t>(view) << 16 | static_cast<uint64_t>(used) << 24;
    auto [it, added] = Index.emplace(key, static_cast<int>(Nodes.size()));
    if (added) {
      Node n;
      n.Cell = cell;
      n.View = view;
      n.Used = used;
      Nodes.push_back(n);
      Walked[static_cast<size_t>(cell)] = 1;
    }
    return it->second;
  }

  Edge Swipe(const Node& from, int d) {
    Edge e;
    const engine::Vec2 view = F.Objects[static_cast<size_t>(from.View)].Camera_Pos;
    const int from_cell = from.Cell, from_view = from.View;
    const unsigned from_used = from.Used;
    Grid_Run r = Walk(from_cell, d, view, from_used);
    if (r.Kind == Grid_Run::NONE) return e;
    e.Steps = r.Steps;
    e.Cell = r.Cell;
    e.Arrival = static_cast<int8_t>(r.Arrival);
    if (r.Kind == Grid_Run::HALT) {
      e.Valid = true;
      e.To = Node_Of(r.Cell, from_view, from_used);
      return e;
    }
    const Maze_Object& o = F.Objects[static_cast<size_t>(r.Object)];
    const unsigned used = from_used | 1u << r.Object;
    if (o.Type == OBJECT_ESCAPE) {
      e.Valid = true;
      e.Kind = EDGE_ESCAPE;
      return e;
    }
    if (o.Type == OBJECT_MOVE) {
      e.Valid = true;
      e.Kind = EDGE_MOVE;
      e.To = Node_Of(r.Cell, r.Object, used);
      return e;
    }
    // A warp lands where its own view shows; elsewhere the character could not walk on.
    if (o.Type != OBJECT_WARP || !Cell_In_View(H, o.Warp_Block, o.Camera_Pos)) return e;
    e.Valid = true;
    e.Kind = EDGE_WARP;
    e.Arrival = -1;
    e.To = Node_Of(o.Warp_Block, r.Object, used);
    return e;
  }

  std::unordered_map<uint64_t, int> Index;
  std::vector<uint8_t> Walked;
  std::vector<int> Path;  // the cells of the run under way
};

float Edge_Seconds(const Edge& e) {
  return kSwipeSeconds + e.Steps / kCellsPerSecond + (e.Kind == EDGE_MOVE ? kViewMoveSeconds : 0.0f);
}

struct Way_Step {
  int Node;
  int Direction;  // the swipe taken from it
  int Arrival;    // direction of travel into it; -1 at the entrance and after a warp
};

// Dijkstra by stage clock from node 0 to the first escape; empty when none.
std::vector<Way_Step> Quickest_Way(const Swipe_Graph& g, float& clear_time) {
  const size_t n = g.Nodes.size();
  std::vector<float> best(n, INFINITY);
  std::vector<int> from(n, -1), by(n, -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  best[0] = 0;
  open.push({0, 0});
  float escape = INFINITY;
  int escape_node = -1, escape_dir = -1;
  while (!open.empty()) {
    auto [t, i] = open.top();
    open.pop();
    if (t > best[static_cast<size_t>(i)] || t >= escape) continue;
    for (int d = 0; d < 4; ++d) {
      const Edge& e = g.Nodes[static_cast<size_t>(i)].Out[d];
      if (!e.Valid) continue;
      float at = t + Edge_Seconds(e);
      if (e.Kind == EDGE_ESCAPE) {
        if (at < escape) {
          escape = at;
          escape_node = i;
          escape_dir = d;
        }
        continue;
      }
      if (at < best[static_cast<size_t>(e.To)]) {
        best[static_cast<size_t>(e.To)] = at;
        from[static_cast<size_t>(e.To)] = i;
        by[static_cast<size_t>(e.To)] = d;
        open.push({at, e.To});
      }
    }
  }
  std::vector<Way_Step> way;
  if (escape_node < 0) return way;
  clear_time = escape;
  for (int i = escape_node, d = escape_dir; i >= 0; d = by[static_cast<size_t>(i)], i = from[static_cast<size_t>(i)]) {
    int arrival = -1;
    if (from[static_cast<size_t>(i)] >= 0)
      arrival = g.Nodes[static_cast<size_t>(from[static_cast<size_t>(i)])].Out[by[static_cast<size_t>(i)]].Arrival;
    way.push_back({i, d, arrival});
  }
  std::reverse(way.begin(), way.end());
  return way;
}

// The swipes from a stop other than the way back.
int Onward_Swipes(const Node& node, int arrival) {
  int onward = 0;
  for (int d = 0; d < 4; ++d)
    if (node.Out[d].Valid && (arrival < 0 || d != Reverse_Direction(arrival))) ++onward;
  return onward;
}

// The cells beyond the passage out of `cell` in direction d: the reachable
// cells form a tree, so they are the part of the maze that way leads into.
std::vector<uint8_t> Cells_Beyond(const Swipe_Graph& g, int cell, int d) {
  std::vector<uint8_t> in(static_cast<size_t>(g.Cells), 0);
  int first = g.Grid.Neighbour(cell, d);
  if (first < 0) return in;
  in[static_cast<size_t>(cell)] = 2;  // never crossed
  in[static_cast<size_t>(first)] = 1;
  std::vector<int> queue{first};
  for (size_t head = 0; head < queue.size(); ++head)
    for (int k = 0; k < 4; ++k) {
      int next = g.Grid.Open(queue[head], k) ? g.Grid.Neighbour(queue[head], k) : -1;
      if (next < 0 || in[static_cast<size_t>(next)]) continue;
      in[static_cast<size_t>(next)] = 1;
      queue.push_back(next);
    }
  in[static_cast<size_t>(cell)] = 0;
  return in;
}

// What a wrong swipe from a stop of the way opens: the stops beyond it, breadth
// first in swipes, never back onto the way. False when an exit lies beyond:
// then it is another way on, not a dead end.
bool Explore_Branch(const Swipe_Graph& g, const std::vector<uint8_t>& on_way, const Node& stop, int d, int first,
                    int& depth, int& stops) {
  std::vector<uint8_t> beyond = Cells_Beyond(g, stop.Cell, d);
  for (size_t i = 1; i < g.F.Objects.size(); ++i) {
    const Maze_Object& o = g.F.Objects[i];
    if (o.Type > OBJECT_ENTRANCE && !(stop.Used & (1u << i)) && o.Block >= 0 && o.Block < g.Cells &&
        beyond[static_cast<size_t>(o.Block)])
      return false;
  }
  std::vector<int> queue{first};
  std::unordered_map<int, int> dist{{first, 1}};
  depth = 1;
  for (size_t head = 0; head < queue.size(); ++head) {
    int i = queue[head];
    int here = dist[i];
    depth = std::max(depth, here);
    for (const Edge& e : g.Nodes[static_cast<size_t>(i)].Out) {
      if (!e.Valid || e.Kind != EDGE_HALT) continue;
      if (!beyond[static_cast<size_t>(g.Nodes[static_cast<size_t>(e.To)].Cell)]) continue;
      if (on_way[static_cast<size_t>(e.To)] || dist.count(e.To)) continue;
      dist[e.To] = here + 1;
      queue.push_back(e.To);
    }
  }
  stops = static_cast<int>(queue.size());
  return true;
}

Stage_Measure Refuse(Stage_Measure m, const char* why) {
  m.Fault = why;
  return m;
}

}  // namespace

float Stage_Score(int reachable_stops, int decisions, int deepest_dead_end) {
  return std::log2(static_cast<float>(std::max(1, reachable_stops))) +
         std::log2(1.0f + static_cast<float>(std::max(0, decisions))) + 0.25f * static_cast<float>(std::max(0, deepest_dead_end));
}

Stage_Measure Measure_Stage(const Stage_File& file) {
  Stage_Measure m;
  const Map_Info& h = file.Header;
  m.Cols = h.Cols;
  m.Rows = h.Rows;
  m.Turned = h.Rotation != 0;
  m.Target_Time = h.Time;
  if (h.Cols < 1 || h.Rows < 1 || static_cast<int>(file.Blocks.size()) != h.Cols * h.Rows)
    return Refuse(m, "the cells do not match the grid");
  if (file.Objects.size() < static_cast<size_t>(kMinMazeObjects) || file.Objects.size() > static_cast<size_t>(kMaxMazeObjects))
    return Refuse(m, "play needs 2 to 10 objects");
  for (size_t i = 1; i < file.Objects.size(); ++i) {
    uint8_t t = file.Objects[i].Type;
    m.Move_Exits += t == OBJECT_MOVE;
    m.Warp_Exits += t == OBJECT_WARP;
    m.Escape_Exits += t == OBJECT_ESCAPE;
  }
  const int entrance = file.Objects[0].Block;
  if (entrance < 0 || entrance >= h.Cols * h.Rows) return Refuse(m, "the entrance is not on the grid");

  Swipe_Graph g(file);
  if (!g.Build()) return Refuse(m, "the swipe graph is too large to measure");
  std::vector<uint8_t> stop_cell(static_cast<size_t>(g.Cells), 0);
  for (const Node& n : g.Nodes) {
    stop_cell[static_cast<size_t>(n.Cell)] = 1;
    for (const Edge& e : n.Out)
      if (e.Valid && e.Kind == EDGE_ESCAPE) stop_cell[static_cast<size_t>(e.Cell)] = 1;
  }
  m.Reachable_Stops = static_cast<int>(std::count(stop_cell.begin(), stop_cell.end(), 1));
  m.Reachable_Cells = g.Walked_Cells();

  std::vector<Way_Step> way = Quickest_Way(g, m.Clear_Time);
  if (way.empty()) return Refuse(m, "no escape exit can be reached from the entrance");

  std::vector<uint8_t> on_way(g.Nodes.size(), 0);
  for (const Way_Step& s : way) on_way[static_cast<size_t>(s.Node)] = 1;
  m.Swipes = static_cast<int>(way.size());
  for (size_t k = 0; k < way.size(); ++k) {
    const Way_Step& s = way[k];
    const Node& node = g.Nodes[static_cast<size_t>(s.Node)];
    const Edge& taken = node.Out[s.Direction];
    m.Way.push_back(node.Cell);
    m.Steps += taken.Steps;
    m.Moves += taken.Kind == EDGE_MOVE;
    m.Warps += taken.Kind == EDGE_WARP;
    if (Onward_Swipes(node, s.Arrival) >= 2) ++m.Decisions;
    for (int d = 0; d < 4; ++d) {
      const Edge& e = node.Out[d];
      if (d == s.Direction || !e.Valid || (s.Arrival >= 0 && d == Reverse_Direction(s.Arrival))) continue;
      if (e.Kind != EDGE_HALT || on_way[static_cast<size_t>(e.To)]) continue;
      Stage_Dead_End dead;
      dead.Stop = static_cast<int>(k);
      dead.Direction = d;
      if (!Explore_Branch(g, on_way, node, d, e.To, dead.Depth, dead.Stops)) continue;
      m.Deepest_Dead_End = std::max(m.Deepest_Dead_End, dead.Depth);
      m.Dead_Ends.push_back(dead);
    }
  }
  m.Way.push_back(g.Nodes[static_cast<size_t>(way.back().Node)].Out[way.back().Direction].Cell);
  std::vector<int> deepest(way.size(), 0);
  for (const Stage_Dead_End& d : m.Dead_Ends)
    deepest[static_cast<size_t>(d.Stop)] = std::max(deepest[static_cast<size_t>(d.Stop)], d.Depth);
  for (int depth : deepest) m.Wrong_Turn_Swipes += depth;
  m.Score = Stage_Score(m.Reachable_Stops, m.Decisions, m.Deepest_Dead_End);
  m.Slack = m.Clear_Time > 0 ? static_cast<float>(m.Target_Time) / m.Clear_Time : 0.0f;
  return m;
}

Stage_Measure Measure_Stage_Bytes(const uint8_t* maze, size_t maze_size, const uint8_t* color, size_t color_size) {
  Stage_File file;
  if (!maze || !Parse_Maze_File(maze, maze_size, "stage", file)) return Refuse(Stage_Measure(), "the maze file does not read");
  Apply_Walls(file.Header, file.Lines, file.Blocks);
  if (color && color_size > 0)
    Parse_Color_File(color, color_size, "stage colours", static_cast<int>(file.Blocks.size()), file.Colors);
  return Measure_Stage(file);
}

Stage_Measure Measure_Stage_Files(const std::string& maze_path, const std::string& color_path) {
  Stage_File file;
  if (!Read_Stage_File_Paths(maze_path, color_path, file)) return Refuse(Stage_Measure(), "the maze file does not read");
  return Measure_Stage(file);
}

int Measured_Target_Time(const Stage_Measure& m) {
  // The way's own length is in the clear; what the maze asks of the player is in the decisions and
  // how far their wrong turns run, so a short stage full of deep choices gets more than its length.
  const float reading = std::max(0.0f, m.Score) / kScoreReference;
  float t = kFirstLookSeconds + m.Clear_Time + kReactionSeconds * m.Swipes +
            reading * (kDecisionSeconds * m.Decisions + kDepthSeconds * m.Wrong_Turn_Swipes);
  return std::max(static_cast<int>(std::ceil(t)), static_cast<int>(std::ceil(m.Clear_Time)));
}
