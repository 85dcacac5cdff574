/*
 * Judges a stage in stages of rising cost, stopping at the first fault: header and counts, the
 * object slots, the corridors around the entrance and each warp destination, the entrance's view,
 * and last a search for the quickest clear. The order matters, since each check indexes by numbers
 * that the ones before it have proved to be in range. Pack_Fault runs all of this and then adds
 * the stricter rules for stages of the pack.
 */
#include "editor/model/stage_check.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <queue>

#include "measure/stage_grid.h"

namespace {
// `format` may hold up to three %d and no other conversions; numbers it does not use are ignored.
// Text over 199 characters is cut.
std::string Format(const char* format, int a, int b = 0, int c = 0) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, format, a, b, c);
  return buffer;
}

// Cells and open passages reachable from `start`; false with a fault on a loop or an open outer wall.
bool Check_Tree(const Stage_Grid& s, int start, std::vector<uint8_t>& reached, int& count, std::string& fault,
                std::vector<int>& cells) {
  // Cells are never taken out of the queue, `head` just moves along it, so at the end it lists
  // every cell reached and serves for the count below.
  std::vector<int> queue{start};
  std::vector<uint8_t> seen(static_cast<size_t>(s.Cells), 0);
  std::vector<int> parent(static_cast<size_t>(s.Cells), -1);
  seen[static_cast<size_t>(start)] = 1;
  int nodes = 0, edges = 0;
  int loop_a = -1, loop_b = -1;  // the first passage found that closes a loop
  for (size_t head = 0; head < queue.size(); ++head) {
    int cell = queue[head];
    ++nodes;
    for (int d = 0; d < 4; ++d) {
      if (!s.Open(cell, d)) continue;
      int next = s.Neighbour(cell, d);
      if (next < 0) {
        fault = Format("cell %d reachable from cell %d has an open outer wall (%d)", cell, start, d);
        cells = {cell};
        return false;
      }
      // Each passage is seen from both ends; count it from the lower-numbered.
      if (cell < next) ++edges;
      // A neighbour already seen is no loop when one of the two cells was first reached from the
      // other: that is the same passage looked at from its other end.
      if (!seen[static_cast<size_t>(next)]) {
        seen[static_cast<size_t>(next)] = 1;
        parent[static_cast<size_t>(next)] = cell;
        queue.push_back(next);
      } else if (loop_a < 0 && parent[static_cast<size_t>(cell)] != next && parent[static_cast<size_t>(next)] != cell) {
        loop_a = cell;
        loop_b = next;
      }
    }
  }
  // Connected cells form a tree exactly when they have one passage fewer than cells. A 2 x 2 block
  // with no inner walls has 4 cells and 4 passages, so it holds a loop.
  if (edges != nodes - 1) {
    fault = Format("the %d cells reachable from cell %d hold a loop (%d passages)", nodes, start, edges);
    if (loop_a >= 0) cells = {loop_a, loop_b};
    return false;
  }
  count = 0;
  // Only cells that no earlier start reached are counted, so the caller can add up the counts when
  // two starts share a corridor.
  for (int cell : queue)
    if (!reached[static_cast<size_t>(cell)]) {
      reached[static_cast<size_t>(cell)] = 1;
      ++count;
    }
  return true;
}

std::string Check_Header(const Stage_File& f) {
  const Map_Info& h = f.Header;
  if (h.Cols < 1 || h.Rows < 1 || h.Cols * h.Rows > kMaxMazeBlocks)
    return Format("a grid of %d x %d cells is outside 1 to %d cells", h.Cols, h.Rows, kMaxMazeBlocks);
  // The divisions drop remainders: 605 x 400 units over 6 x 4 cells gives 100 both ways and
  // passes. The test above has already ruled out zero columns or rows.
  if (h.Width <= 0 || h.Height <= 0 || h.Width / h.Cols != h.Height / h.Rows)
    return Format("cells of %d x %d units are not square", h.Width / h.Cols, h.Height / h.Rows);
  if (static_cast<int>(f.Blocks.size()) != h.Cols * h.Rows) return Format("%d cells read", static_cast<int>(f.Blocks.size()));
  int k = static_cast<int>(f.Objects.size());
  if (k < kMinMazeObjects || k > kMaxMazeObjects) return Format("%d objects, play needs 2 to 10", k);
  return {};
}

std::string Check_Objects(const Stage_Grid& s, std::vector<int>& cells) {
  const Stage_File& f = s.File;
  const Maze_Object& entrance = f.Objects[0];
  if (!s.Valid(entrance.Block)) return Format("the entrance stands on cell %d, not in the grid", entrance.Block);
  if (s.Excluded(entrance.Block)) {
    cells = {entrance.Block};
    return Format("the entrance stands on excluded cell %d", entrance.Block);
  }
  if (entrance.Type > OBJECT_ENTRANCE) return Format("the entrance has the exit type %d", entrance.Type);
  int last = 0, exits = 0;
  for (size_t i = 1; i < f.Objects.size(); ++i) {
    const Maze_Object& o = f.Objects[i];
    int slot = static_cast<int>(i);
    // Noted before any test can skip the slot, as the rule after the loop depends on slot order.
    if (o.Type == OBJECT_MOVE || o.Type == OBJECT_WARP) last = slot;
    if (o.Type <= OBJECT_ENTRANCE) continue;
    if (o.Type > OBJECT_WARP) return Format("exit %d has the unknown type %d", slot, o.Type);
    // An escape slot the editor never placed (cell -1) is never reached in play: no exit at all.
    if (o.Type == OBJECT_ESCAPE && o.Block == -1) continue;
    // Set ahead of the tests, so that whichever of them fails below, the fault already names this
    // exit's cell. It is cleared again once the exit has passed.
    if (s.Valid(o.Block)) cells = {o.Block};
    if (!s.Valid(o.Block) || s.Excluded(o.Block)) return Format("exit %d stands on cell %d, not a maze cell", slot, o.Block);
    if (o.Block == entrance.Block) return Format("exit %d stands on the entrance", slot);
    if (s.Header.Rotation != 0 && o.Type != OBJECT_ESCAPE) return Format("turned stage with exit %d of type %d", slot, o.Type);
    if (o.Type == OBJECT_WARP) {
      if (!s.Valid(o.Warp_Block) || s.Excluded(o.Warp_Block))
        return Format("warp %d leads to cell %d, not a maze cell", slot, o.Warp_Block);
      if (s.Exit_At(o.Warp_Block, 0) >= 0) return Format("warp %d leads onto an exit (cell %d)", slot, o.Warp_Block);
    }
    cells.clear();
    ++exits;
  }
  if (exits == 0) return "no exit is placed";
  // The opening hands over to play through the exit after the last move or warp.
  if (last > 0) {
    // With the last move or warp in slot 3, slot 4 must be a placed escape. One in the final slot
    // has nothing after it and fails.
    size_t after = static_cast<size_t>(last) + 1;
    if (after >= f.Objects.size() || f.Objects[after].Type != OBJECT_ESCAPE || !s.Valid(f.Objects[after].Block))
      return Format("the exit after the last move or warp (%d) is not a placed escape", last);
  }
  return {};
}

// Dijkstra over (cell, view object, used exits) by stage-clock time.
void Solve(const Stage_Grid& s, Stage_Check& out) {
  struct Node {
    float Time;
    uint64_t Key;
    // Together with std::greater this puts the earliest time on top of the queue, where
    // std::priority_queue would otherwise put the latest.
    bool operator>(const Node& o) const { return Time > o.Time; }
  };
  // Packs the cell into bits 0 to 15, the object whose view is shown into bits 16 to 23 and the
  // used exits, one bit each, from bit 24. Cell 5 in the view of object 2 with exit 2 used is
  // 0x04020005. The loop below and `finish` unpack by the same shifts, so they must change
  // together.
  auto key = [](int cell, int view, unsigned used) {
    return static_cast<uint64_t>(cell) | static_cast<uint64_t>(view) << 16 | static_cast<uint64_t>(used) << 24;
  };
  // The best way found so far into a state: its time, the state before it and the totals along the
  // way. The start names itself as its own predecessor.
  struct Came {
    float Time;
    uint64_t From;
    int Steps, Moves, Warps;
  };
  std::map<uint64_t, Came> best;
  std::priority_queue<Node, std::vector<Node>, std::greater<Node>> open;
  uint64_t start = key(s.File.Objects[0].Block, 0, 0);
  best[start] = {0, start, 0, 0, 0};
  open.push({0, start});
  auto relax = [&](uint64_t from, uint64_t to, float time, int steps, int moves, int warps) {
    auto it = best.find(to);
    // On a tie the way found first stays. A quicker way replaces the record but leaves the old
    // entry in the queue, to be skipped when it comes up.
    if (it != best.end() && it->second.Time <= time) return;
    // Adding best[to] does not disturb this reference, because std::map never moves its entries.
    const Came& f = best[from];
    best[to] = {time, from, f.Steps + steps, f.Moves + moves, f.Warps + warps};
    open.push({time, to});
  };
  auto finish = [&](uint64_t at, float time, int steps, int cell) {
    const Came& c = best[at];
    out.Solved = true;
    out.Clear_Time = time;
    out.Steps = c.Steps + steps;
    out.Moves = c.Moves;
    out.Warps = c.Warps;
    std::vector<int> route{cell};
    // Walks back from the last state to the start, which is left out, so the route has one cell
    // for each run: entrance, A, B, escape gives A, B, escape and 3 runs. A warp run shows up as
    // its destination, the cell its state holds.
    for (uint64_t k = at; k != start; k = best[k].From) route.push_back(static_cast<int>(k & 0xffff));
    out.Route.assign(route.rbegin(), route.rend());
    out.Runs = static_cast<int>(out.Route.size());
  };

  // An escape run found is kept until no open node is quicker: a later, shorter run may beat it.
  bool escaped = false;
  float escape_time = 0;
  uint64_t escape_from = 0;
  int escape_steps = 0, escape_cell = -1;
  while (!open.empty()) {
    Node n = open.top();
    open.pop();
    if (escaped && n.Time >= escape_time) break;
    const Came& here = best[n.Key];
    // An outdated entry: this state was reached sooner after the entry was queued.
    if (n.Time > here.Time) continue;
    int cell = static_cast<int>(n.Key & 0xffff), view = static_cast<int>(n.Key >> 16 & 0xff);
    unsigned used = static_cast<unsigned>(n.Key >> 24);
    // View 0 is the entrance's own start view; after a move or warp it is the view of that exit.
    engine::Vec2 origin = s.File.Objects[static_cast<size_t>(view)].Camera_Pos;
    for (int d = 0; d < 4; ++d) {
      Grid_Run e = s.Run(cell, d, origin, used);
      if (e.Kind == Grid_Run::NONE) continue;
      float t = n.Time + kSwipeSeconds + e.Steps / kCellsPerSecond;
      if (e.Kind == Grid_Run::HALT) {
        relax(n.Key, key(e.Cell, view, used), t, e.Steps, 0, 0);
        continue;
      }
      const Maze_Object& o = s.File.Objects[static_cast<size_t>(e.Object)];
      // Exit 3 sets bit 3 (8). The same cell with other exits used is a separate state, because
      // used exits are passed on to the next runs.
      unsigned now_used = used | 1u << e.Object;
      if (o.Type == OBJECT_ESCAPE) {
        // An escape is not queued as a state, only remembered with the state its run set out from,
        // which is enough for `finish` to rebuild the route.
        if (!escaped || t < escape_time) {
          escaped = true;
          escape_time = t;
          escape_from = n.Key;
          escape_steps = e.Steps;
          escape_cell = e.Cell;
        }
        continue;
      }
      if (o.Type == OBJECT_MOVE) {
        // The character stays where the run ended; the view changes to this exit's and the clock
        // pays for the camera's move. A warp below moves the character too, and is left out of the
        // search when its destination is outside the new view.
        relax(n.Key, key(e.Cell, e.Object, now_used), t + kViewMoveSeconds, e.Steps, 1, 0);
        continue;
      }
      // A warp: the clock stands while the character vanishes and comes back.
      if (Cell_In_View(s.Header, o.Warp_Block, o.Camera_Pos))
        relax(n.Key, key(o.Warp_Block, e.Object, now_used), t, e.Steps, 0, 1);
    }
  }
  if (escaped) finish(escape_from, escape_time, escape_steps, escape_cell);
}
}  // namespace

Stage_Check Check_Stage(const Stage_File& file) {
  Stage_Check out;
  out.Fault = Check_Header(file);
  if (!out.Fault.empty()) return out;
  Stage_Grid rules(file);
  out.Fault = Check_Objects(rules, out.Fault_Cells);
  if (!out.Fault.empty()) return out;

  std::vector<uint8_t> reached(static_cast<size_t>(rules.Cells), 0);
  // Check_Objects has shown these cells to be in the grid, which Check_Tree needs since it indexes
  // by them. `reached` is shared by all the starts.
  std::vector<int> starts{file.Objects[0].Block};
  for (const Maze_Object& o : file.Objects)
    if (o.Type == OBJECT_WARP) starts.push_back(o.Warp_Block);
  for (int start : starts) {
    int count = 0;
    if (!Check_Tree(rules, start, reached, count, out.Fault, out.Fault_Cells)) return out;
    out.Reachable_Cells += count;
  }
  // Solve never tests the start cell against the view itself.
  if (!Cell_In_View(file.Header, file.Objects[0].Block, file.Objects[0].Camera_Pos)) {
    out.Fault = Format("the entrance (cell %d) is outside its own view", file.Objects[0].Block);
    out.Fault_Cells = {file.Objects[0].Block};
    return out;
  }
  Solve(rules, out);
  if (!out.Solved) {
    out.Fault = "no escape exit can be reached from the entrance";
    out.Fault_Cells = {file.Objects[0].Block};
    for (const Maze_Object& o : file.Objects)
      if (o.Type == OBJECT_ESCAPE && rules.Valid(o.Block)) out.Fault_Cells.push_back(o.Block);
  }
  return out;
}

std::string Pack_Fault(const Stage_File& file, Stage_Check* out) {
  Stage_Check check = Check_Stage(file);
  // Faults found from here on are only returned: `out->Fault` stays as Check_Stage left it, though
  // the paint check still adds cells to `out->Fault_Cells`.
  if (out) *out = check;
  const Map_Info& h = file.Header;
  if (!check.Fault.empty()) return check.Fault;
  if (!check.Solved) return "no escape exit can be reached from the entrance";
  if (file.Objects.size() != static_cast<size_t>(kMaxMazeObjects))
    return Format("%d object slots; the pack's stages hold %d", static_cast<int>(file.Objects.size()), kMaxMazeObjects);
  // The target is in whole seconds: a quickest clear of 12.4 s refuses 12 and accepts 13.
  if (static_cast<float>(h.Time) < check.Clear_Time) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "target time %d s is below the quickest clear of %.1f s", h.Time,
                  check.Clear_Time);
    return buffer;
  }
  if (h.Rotation != 0 && check.Moves + check.Warps > 0) return "a turned stage takes no move or warp exit";
  // Filled in rising order, so only the painted list needs sorting for the comparison and the set
  // difference. Painted {3, 5} against excluded {3, 7} marks cells 5 and 7. A cell painted twice
  // also makes the lists differ.
  std::vector<int> excluded;
  for (size_t i = 0; i < file.Blocks.size(); ++i)
    if (file.Blocks[i].Block_Flag) excluded.push_back(static_cast<int>(i));
  std::vector<int> painted = file.Colors;
  std::sort(painted.begin(), painted.end());
  if (out && painted != excluded)
    std::set_symmetric_difference(painted.begin(), painted.end(), excluded.begin(), excluded.end(),
                                  std::back_inserter(out->Fault_Cells));
  if (painted != excluded)
    return Format("%d painted cells against %d excluded ones; the pack paints exactly the excluded cells",
                  static_cast<int>(painted.size()), static_cast<int>(excluded.size()));
  return "";
}
