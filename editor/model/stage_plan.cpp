#include "editor/model/stage_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>

#include "editor/model/auto_random.h"
#include "editor/model/edit_grid.h"
#include "engine/log.h"
#include "maze/model/maze_grid.h"
#include "maze/model/stage_file.h"
#include "maze/model/walk_view.h"

namespace {
constexpr int kFitWidth = 700;           // design units a fitted maze may take across
constexpr int kFitHeight = 840;          // and up (the view below the HUD is 1000 high)
constexpr int kTurnedFit = 360;          // a turned maze must fit across the screen on its diagonal
constexpr float kViewWidth = kWalkViewWidth;
constexpr float kViewHeight = kWalkViewHeight;
constexpr float kMazeCenterY = kWalkViewHeight / 2;  // the middle of the view, in the design area
constexpr int kViewOverlapCells = 4;     // neighbouring views share at least this many cells
constexpr int kLayoutAttempts = 60;
constexpr int kLegAttempts = 12;
constexpr long kWalkStepCap = 20000000;
constexpr float kFarShare = 0.75f;       // targets are drawn from the farthest quarter

constexpr int kMaxLeads = 8;
constexpr int kLeadAttempts = 10;        // roads tried for each false lead; the longest is laid

std::string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Text(const char* format, ...) {
  char buffer[300];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) parts.push_back(part);
  return parts;
}

bool To_Int(const std::string& s, long& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtol(s.c_str(), &end, 10);
  return end && *end == 0;
}

// ---- The grid in the design area ----

struct Grid {
  int C = 0, R = 0;
  int Cells = 0;
  Map_Info Header;
  std::vector<uint8_t> Excluded;
  std::vector<engine::Vec2> Tour;  // view origins in the order the exits visit them

  int Neighbour(int cell, int d) const { return Grid_Neighbour(C, R, cell, d); }
  bool Boundary(int cell) const {
    for (int d = 0; d < 4; ++d) {
      int n = Neighbour(cell, d);
      if (n < 0 || Excluded[static_cast<size_t>(n)]) return true;
    }
    return false;
  }
  bool In_View(int cell, engine::Vec2 view) const { return Cell_In_View(Header, cell, view); }
};

using Mask = std::vector<uint8_t>;

// Breadth-first distances through `allowed` cells from every source; -1 unreached.
std::vector<int> Distances(const Grid& g, const Mask& allowed, const std::vector<int>& sources) {
  std::vector<int> dist(static_cast<size_t>(g.Cells), -1), queue;
  for (int s : sources) {
    dist[static_cast<size_t>(s)] = 0;
    queue.push_back(s);
  }
  for (size_t head = 0; head < queue.size(); ++head) {
    int cell = queue[head];
    for (int d = 0; d < 4; ++d) {
      int n = g.Neighbour(cell, d);
      if (n < 0 || !allowed[static_cast<size_t>(n)] || dist[static_cast<size_t>(n)] >= 0) continue;
      dist[static_cast<size_t>(n)] = dist[static_cast<size_t>(cell)] + 1;
      queue.push_back(n);
    }
  }
  return dist;
}

// A random cell among the candidates whose score is within the top quarter of
// the best; boundary cells first when `edge` asks and there are any. -1 none.
int Pick_Far(const Grid& g, const std::vector<int>& score, const Mask& candidate, bool edge) {
  for (int pass = edge ? 0 : 1; pass < 2; ++pass) {
    int best = -1;
    for (int i = 0; i < g.Cells; ++i)
      if (candidate[static_cast<size_t>(i)] && score[static_cast<size_t>(i)] > 0 && (pass == 1 || g.Boundary(i)))
        best = std::max(best, score[static_cast<size_t>(i)]);
    if (best < 0) continue;
    std::vector<int> pool;
    for (int i = 0; i < g.Cells; ++i)
      if (candidate[static_cast<size_t>(i)] && score[static_cast<size_t>(i)] >= best * kFarShare &&
          score[static_cast<size_t>(i)] > 0 && (pass == 1 || g.Boundary(i)))
        pool.push_back(i);
    return pool[static_cast<size_t>(lrand48() % static_cast<long>(pool.size()))];
  }
  return -1;
}

// A loop-erased random walk from `from` until it meets `to`, through `allowed`.
bool Random_Road(const Grid& g, const Mask& allowed, int from, int to, std::vector<int>& road) {
  std::vector<int8_t> way(static_cast<size_t>(g.Cells), -1);
  int cell = from;
  long steps = 0;
  while (cell != to) {
    int d, next;
    do {
      d = static_cast<int>(lrand48() % 4);
      next = g.Neighbour(cell, d);
    } while (next < 0 || !allowed[static_cast<size_t>(next)]);
    way[static_cast<size_t>(cell)] = static_cast<int8_t>(d);
    cell = next;
    if (++steps > kWalkStepCap) return false;
  }
  road.clear();
  for (cell = from; cell != to; cell = g.Neighbour(cell, way[static_cast<size_t>(cell)])) road.push_back(cell);
  road.push_back(to);
  return true;
}

// ---- Shapes ----

bool Apply_Shape_Part(const std::string& part, Grid& g, std::string& error) {
  std::vector<std::string> name_args = Split(part, ':');
  const std::string& name = name_args[0];
  std::vector<long> a;
  if (name_args.size() > 1)
    for (const std::string& s : Split(name_args[1], ',')) {
      long v;
      if (!To_Int(s, v)) {
        error = Text("shape %s: bad number '%s'", part.c_str(), s.c_str());
        return false;
      }
      a.push_back(v);
    }
  auto need = [&](size_t n) {
    if (a.size() == n) return true;
    error = Text("shape %s takes %zu numbers", name.c_str(), n);
    return false;
  };
  const int C = g.C, R = g.R;
  const double cx = (C - 1) / 2.0, cy = (R - 1) / 2.0;
  std::function<bool(int, int)> out;
  if (name == "none") {
    return need(0);
  } else if (name == "corners") {
    if (!need(1)) return false;
    long k = a[0];
    out = [=](int c, int r) {
      return c + r < k || (C - 1 - c) + r < k || c + (R - 1 - r) < k || (C - 1 - c) + (R - 1 - r) < k;
    };
  } else if (name == "diamond") {
    if (!need(0)) return false;
    out = [=](int c, int r) { return std::fabs(c - cx) / (C / 2.0) + std::fabs(r - cy) / (R / 2.0) > 1.0 + 1e-9; };
  } else if (name == "circle") {
    if (!need(0)) return false;
    out = [=](int c, int r) {
      double x = (c - cx) / (C / 2.0), y = (r - cy) / (R / 2.0);
      return x * x + y * y > 1.0 + 1e-9;
    };
  } else if (name == "ring") {
    if (!need(1)) return false;
    double h = a[0] / 2.0;
    out = [=](int c, int r) { return std::fabs(c - cx) < h && std::fabs(r - cy) < h; };
  } else if (name == "cross") {
    if (!need(1)) return false;
    long k = a[0];
    out = [=](int c, int r) { return (c < k || c >= C - k) && (r < k || r >= R - k); };
  } else if (name == "pillars") {
    if (!need(1)) return false;
    long k = a[0];
    if (k < 2) {
      error = "pillars needs a spacing of 2 or more";
      return false;
    }
    out = [=](int c, int r) {
      return c > 0 && r > 0 && c < C - 1 && r < R - 1 && c % k == k / 2 && r % k == k / 2;
    };
  } else if (name == "hourglass") {
    if (!need(1)) return false;
    double w = a[0] / 2.0;
    out = [=](int c, int r) {
      double half = w + (C / 2.0 - w) * std::fabs(r - cy) / (R / 2.0);
      return std::fabs(c - cx) > half - 0.5;
    };
  } else if (name == "heart") {
    if (!need(0)) return false;
    // The curve spans x -1.15..1.15 and y -1..1.2; the top row meets its lobes.
    out = [=](int c, int r) {
      double x = 1.15 * (c - cx) / std::max(cx, 1.0), y = -1.0 + 2.2 * (R - 1 - r) / std::max(R - 1.0, 1.0);
      double q = x * x + y * y - 1;
      return q * q * q - x * x * y * y * y > 0;
    };
  } else if (name == "tower") {
    if (!need(0)) return false;
    int side = std::max(1, C / 5), top = std::max(1, R / 3);
    out = [=](int c, int r) {
      if (r < top && (c < side || c >= C - side)) return true;
      return r == 0 && (c - side) % 2 == 1;
    };
  } else if (name == "holes") {
    if (!need(1)) return false;
    for (long i = 0; i < a[0]; ++i) {
      int w = 2 + static_cast<int>(lrand48() % 2), h = 2 + static_cast<int>(lrand48() % 2);
      if (C - w - 2 < 1 || R - h - 2 < 1) break;
      int x = 1 + static_cast<int>(lrand48() % (C - w - 1)), y = 1 + static_cast<int>(lrand48() % (R - h - 1));
      for (int r = y; r < y + h && r < R - 1; ++r)
        for (int c = x; c < x + w && c < C - 1; ++c) g.Excluded[static_cast<size_t>(c + r * C)] = 1;
    }
    return true;
  } else if (name == "cut") {
    if (!need(4)) return false;
    long x = a[0], y = a[1], w = a[2], h = a[3];
    out = [=](int c, int r) { return c >= x && c < x + w && r >= y && r < y + h; };
  } else {
    error = Text("unknown shape '%s'", name.c_str());
    return false;
  }
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c)
      if (out(c, r)) g.Excluded[static_cast<size_t>(c + r * C)] = 1;
  return true;
}

bool Apply_Shape(const std::string& shape, Grid& g, std::string& error) {
  for (const std::string& part : Split(shape, '+'))
    if (!Apply_Shape_Part(part, g, error)) return false;
  int free = 0, first = -1;
  for (int i = 0; i < g.Cells; ++i)
    if (!g.Excluded[static_cast<size_t>(i)]) {
      ++free;
      if (first < 0) first = i;
    }
  if (free < 4) {
    error = Text("shape %s leaves %d cells", shape.c_str(), free);
    return false;
  }
  Mask open(static_cast<size_t>(g.Cells));
  for (int i = 0; i < g.Cells; ++i) open[static_cast<size_t>(i)] = !g.Excluded[static_cast<size_t>(i)];
  std::vector<int> dist = Distances(g, open, {first});
  for (int i = 0; i < g.Cells; ++i)
    if (open[static_cast<size_t>(i)] && dist[static_cast<size_t>(i)] < 0) {
      error = Text("shape %s cuts cell %d off the rest", shape.c_str(), i);
      return false;
    }
  return true;
}

// ---- Views ----

// Origins along one axis, whole cells apart: the maze fits the view, or views
// from one end to the other that share kViewOverlapCells cells at least.
std::vector<float> Axis_Origins(float low, float high, float span, float cell) {
  if (high - low <= span + 0.01f) return {0};
  float first = std::floor(low / cell) * cell, last = std::ceil((high - span) / cell) * cell;
  int steps = static_cast<int>(std::ceil((last - first) / (span - kViewOverlapCells * cell)));
  std::vector<float> origins;
  for (int i = 0; i <= steps; ++i) origins.push_back(first + std::round((last - first) * i / steps / cell) * cell);
  return origins;
}

// Views row by row from the bottom, every other row walked back, so that each
// view shares cells with the one before; the seed picks the corner it starts from.
void Make_Tour(Grid& g) {
  float w = static_cast<float>(g.Header.Width), h = static_cast<float>(g.Header.Height);
  float cell = w / g.C;
  std::vector<float> xs = Axis_Origins(kViewWidth / 2 - w / 2, kViewWidth / 2 + w / 2, kViewWidth, cell);
  std::vector<float> ys = Axis_Origins(kMazeCenterY - h / 2, kMazeCenterY + h / 2, kViewHeight, cell);
  if (lrand48() % 2) std::reverse(xs.begin(), xs.end());
  if (lrand48() % 2) std::reverse(ys.begin(), ys.end());
  g.Tour.clear();
  for (size_t j = 0; j < ys.size(); ++j)
    for (size_t i = 0; i < xs.size(); ++i) {
      float x = j % 2 ? xs[xs.size() - 1 - i] : xs[i];
      g.Tour.push_back(engine::Vec2(x, ys[j]));
    }
}

// ---- Layout of the entrance, exits and the road ----

struct Exit_Place {
  char Kind = 'E';
  int Cell = -1;
  engine::Vec2 View;     // the view taken on arrival (move, warp); the view it is walked in otherwise
  int Warp_Block = 0;
};

struct Layout {
  int Entrance = -1;
  engine::Vec2 Entrance_View;
  std::vector<Exit_Place> Exits;
  std::vector<std::vector<int>> Roads;  // each drawn as one drag
  std::vector<std::pair<int, engine::Vec2>> Road_Views;  // each road cell and the view it is walked in
  Mask Used;
};

// A false lead: a corridor off the escape road at `From`, entered through its first cell.
struct Lead {
  int From = -1;
  std::vector<int> Road;
  engine::Vec2 View;  // the view it is walked in
};

// The tour index after a move (to a neighbouring view: round the tour when
// its ends are neighbours too, else back and forth along it) or a warp (about
// half the tour away).
struct Tour_Walker {
  int Size, Pos = 0, Step = 1;
  bool Ring = false;
  Tour_Walker(int size, bool ring) : Size(size), Ring(ring) {}
  void Move() {
    if (Size < 2) return;
    if (Ring) {
      Pos = (Pos + 1) % Size;
      return;
    }
    if (Pos + Step < 0 || Pos + Step >= Size) Step = -Step;
    Pos += Step;
  }
  void Warp() {
    if (Size < 2) return;
    Pos = (Pos + std::max(1, Size / 2)) % Size;
  }
};

bool Try_Layout(const Grid& g, const std::string& exits, Layout& out) {
  Layout l;
  l.Used.assign(static_cast<size_t>(g.Cells), 0);
  Mask free(static_cast<size_t>(g.Cells));
  for (int i = 0; i < g.Cells; ++i) free[static_cast<size_t>(i)] = !g.Excluded[static_cast<size_t>(i)];

  // The view in force while each leg is walked: views[k] for leg k + 1.
  bool ring = false;
  if (g.Tour.size() > 2) {
    int shared = 0;
    for (int i = 0; i < g.Cells; ++i) shared += g.In_View(i, g.Tour.front()) && g.In_View(i, g.Tour.back());
    ring = shared >= kViewOverlapCells * kViewOverlapCells;
  }
  Tour_Walker walker(static_cast<int>(g.Tour.size()), ring);
  std::vector<engine::Vec2> views{g.Tour[0]};
  for (char kind : exits) {
    if (kind == 'M') walker.Move();
    if (kind == 'W') walker.Warp();
    views.push_back(g.Tour[static_cast<size_t>(walker.Pos)]);
  }
  auto in_view_free = [&](engine::Vec2 v) {
    Mask m(static_cast<size_t>(g.Cells), 0);
    for (int i = 0; i < g.Cells; ++i) m[static_cast<size_t>(i)] = free[static_cast<size_t>(i)] && g.In_View(i, v);
    return m;
  };
  // Cells touching an object already placed are kept for when nothing else is left.
  std::vector<int> placed;
  auto away_from_placed = [&](Mask m) {
    Mask spaced = m;
    bool any = false;
    for (int i = 0; i < g.Cells; ++i) {
      for (int p : placed)
        if (std::abs(i % g.C - p % g.C) <= 1 && std::abs(i / g.C - p / g.C) <= 1) spaced[static_cast<size_t>(i)] = 0;
      any = any || spaced[static_cast<size_t>(i)];
    }
    return any ? spaced : m;
  };
  auto target_region = [&](size_t k) {
    Mask m = in_view_free(views[k]);
    if (exits[k] == 'M') {
      Mask next = in_view_free(views[k + 1]);
      for (size_t i = 0; i < m.size(); ++i) m[i] = m[i] && next[i];
    }
    return m;
  };

  // The entrance, on the maze's edge: anywhere in the first view, or far from
  // the cells the first move exit may take.
  Mask first_region = in_view_free(views[0]);
  Mask first_target = target_region(0);
  std::vector<int> sources;
  for (int i = 0; i < g.Cells; ++i)
    if (first_target[static_cast<size_t>(i)]) sources.push_back(i);
  if (sources.empty()) return false;
  if (exits[0] != 'M') {
    std::vector<int> any(static_cast<size_t>(g.Cells), 1);
    l.Entrance = Pick_Far(g, any, first_region, true);
  } else {
    l.Entrance = Pick_Far(g, Distances(g, first_region, sources), first_region, true);
  }
  if (l.Entrance < 0) return false;
  l.Entrance_View = views[0];
  l.Used[static_cast<size_t>(l.Entrance)] = 1;
  placed.push_back(l.Entrance);

  // Where leg k (walked in views[k]) may go from `start`, and where it may end.
  auto leg_allowed = [&](size_t k, int start) {
    Mask allowed = in_view_free(views[k]);
    for (size_t i = 0; i < allowed.size(); ++i) allowed[i] = allowed[i] && !l.Used[i];
    allowed[static_cast<size_t>(start)] = 1;
    return allowed;
  };
  auto leg_target = [&](size_t k, int start, const Mask& allowed) {
    Mask target = target_region(k);
    for (size_t i = 0; i < target.size(); ++i) target[i] = target[i] && allowed[i] && static_cast<int>(i) != start;
    return target;
  };

  int start = l.Entrance;
  std::vector<int> road{start};
  size_t legs = exits.find_first_not_of("MW");
  for (size_t k = 0; k <= legs; ++k) {
    // A leg that leaves the next one nowhere to go is drawn again.
    bool laid = false;
    for (int attempt = 0; attempt < kLegAttempts && !laid; ++attempt) {
      const Mask used_before = l.Used;
      const size_t placed_before = placed.size();
      Mask allowed = leg_allowed(k, start);
      int end = Pick_Far(g, Distances(g, allowed, {start}), away_from_placed(leg_target(k, start, allowed)),
                         exits[k] == 'E');
      if (end < 0) return false;
      std::vector<int> leg;
      if (!Random_Road(g, allowed, start, end, leg)) return false;
      for (int c : leg) l.Used[static_cast<size_t>(c)] = 1;
      placed.push_back(end);
      int next = end, dest = -1;
      if (exits[k] == 'W') {
        // Out in another part of the maze, as far from the warp as its view allows.
        Mask land = in_view_free(views[k + 1]);
        Mask open = free;
        for (size_t i = 0; i < land.size(); ++i) {
          land[i] = land[i] && !l.Used[i];
          open[i] = open[i] && !l.Used[i];
        }
        open[static_cast<size_t>(end)] = 1;
        dest = Pick_Far(g, Distances(g, open, {end}), away_from_placed(land), false);
        if (dest >= 0) {
          l.Used[static_cast<size_t>(dest)] = 1;
          placed.push_back(dest);
        }
        next = dest;
      }
      if (next >= 0 && k < legs) {
        Mask after = leg_allowed(k + 1, next);
        std::vector<int> reach = Distances(g, after, {next});
        Mask target = leg_target(k + 1, next, after);
        laid = false;
        for (int i = 0; i < g.Cells && !laid; ++i) laid = target[static_cast<size_t>(i)] && reach[static_cast<size_t>(i)] > 0;
      } else {
        laid = next >= 0;
      }
      if (!laid) {
        l.Used = used_before;
        placed.resize(placed_before);
        continue;
      }
      road.insert(road.end(), leg.begin() + 1, leg.end());
      for (size_t i = 0; i + 1 < leg.size(); ++i) l.Road_Views.push_back({leg[i], views[k]});
      Exit_Place e;
      e.Kind = exits[k];
      e.Cell = end;
      e.View = exits[k] == 'E' ? views[k] : views[k + 1];
      e.Warp_Block = dest >= 0 ? dest : 0;
      l.Exits.push_back(e);
      if (exits[k] == 'W') {
        l.Roads.push_back(road);
        road = {dest};
      }
      start = next;
    }
    if (!laid) return false;
  }
  l.Roads.push_back(road);
  out = std::move(l);
  return true;
}

// The longest of a few random roads into free cells of `view` from a cell
// next to one of `starts` (not an exit), towards the farthest of those cells.
Lead Longest_Lead(const Grid& g, const Layout& l, const Mask& exits, const std::vector<int>& starts, engine::Vec2 view) {
  Lead best;
  if (starts.empty()) return best;
  Mask allowed(static_cast<size_t>(g.Cells), 0);
  for (int i = 0; i < g.Cells; ++i)
    allowed[static_cast<size_t>(i)] = !g.Excluded[static_cast<size_t>(i)] && !l.Used[static_cast<size_t>(i)] && g.In_View(i, view);
  for (int attempt = 0; attempt < kLeadAttempts; ++attempt) {
    int from = starts[static_cast<size_t>(lrand48() % static_cast<long>(starts.size()))];
    if (exits[static_cast<size_t>(from)]) continue;
    std::vector<int> doors;
    for (int d = 0; d < 4; ++d) {
      int next = g.Neighbour(from, d);
      if (next >= 0 && allowed[static_cast<size_t>(next)]) doors.push_back(next);
    }
    if (doors.empty()) continue;
    int first = doors[static_cast<size_t>(lrand48() % static_cast<long>(doors.size()))];
    int end = Pick_Far(g, Distances(g, allowed, {first}), allowed, false);
    std::vector<int> road;
    if (end < 0 || !Random_Road(g, allowed, first, end, road)) continue;
    if (road.size() > best.Road.size()) {
      best.From = from;
      best.Road = road;
      best.View = view;
    }
  }
  return best;
}

// False leads: `count` corridors off the escape road, each in the view its
// road cell is walked in, then `forks` more off the far halves of those, so
// that a wrong turn can run a long way. A lead too short to mislead (under
// three cells) is not laid.
std::vector<Lead> Lay_Leads(const Grid& g, Layout& l, int count, int forks) {
  std::vector<Lead> leads;
  Mask exits(static_cast<size_t>(g.Cells), 0);
  for (const Exit_Place& e : l.Exits) exits[static_cast<size_t>(e.Cell)] = 1;
  auto lay = [&](const Lead& lead) {
    if (lead.Road.size() < 3) return;
    for (int c : lead.Road) l.Used[static_cast<size_t>(c)] = 1;
    leads.push_back(lead);
  };
  for (int n = 0; n < count && !l.Road_Views.empty(); ++n) {
    const auto& [from, view] = l.Road_Views[static_cast<size_t>(lrand48() % static_cast<long>(l.Road_Views.size()))];
    // Several road cells of the same view are tried: the leads leave from all along the road.
    std::vector<int> starts;
    for (const auto& [cell, v] : l.Road_Views)
      if (v.x == view.x && v.y == view.y) starts.push_back(cell);
    (void)from;
    lay(Longest_Lead(g, l, exits, starts, view));
  }
  for (int n = 0; n < forks && !leads.empty(); ++n) {
    const Lead base = leads[static_cast<size_t>(lrand48() % static_cast<long>(leads.size()))];
    std::vector<int> starts(base.Road.begin() + static_cast<long>(base.Road.size() / 2), base.Road.end());
    lay(Longest_Lead(g, l, exits, starts, base.View));
  }
  return leads;
}

// A pocket: a part of the maze that hangs off the escape road at one cell
// only, so that the wrong turn into it opens a whole tree of further wrong
// turns. From a cell of the road (not an exit), the `share` of the free cells
// of that cell's view nearest to it, breadth first, grown into a tree by
// loop-erased random walks from its door; each walk is laid as a lead.
std::vector<Lead> Lay_Pocket(const Grid& g, Layout& l, float share) {
  std::vector<Lead> leads;
  if (l.Road_Views.empty()) return leads;
  Mask exits(static_cast<size_t>(g.Cells), 0);
  for (const Exit_Place& e : l.Exits) exits[static_cast<size_t>(e.Cell)] = 1;
  for (int attempt = 0; attempt < kLeadAttempts; ++attempt) {
    const auto [from, view] = l.Road_Views[static_cast<size_t>(lrand48() % static_cast<long>(l.Road_Views.size()))];
    if (exits[static_cast<size_t>(from)]) continue;
    Mask allowed(static_cast<size_t>(g.Cells), 0);
    int room = 0;
    for (int i = 0; i < g.Cells; ++i) {
      allowed[static_cast<size_t>(i)] = !g.Excluded[static_cast<size_t>(i)] && !l.Used[static_cast<size_t>(i)] && g.In_View(i, view);
      room += allowed[static_cast<size_t>(i)];
    }
    std::vector<int> doors;
    for (int d = 0; d < 4; ++d) {
      int next = g.Neighbour(from, d);
      if (next >= 0 && allowed[static_cast<size_t>(next)]) doors.push_back(next);
    }
    if (doors.empty()) continue;
    const int door = doors[static_cast<size_t>(lrand48() % static_cast<long>(doors.size()))];
    // The region: the nearest cells to the door, as many as the share asks.
    const size_t want = static_cast<size_t>(std::max(3.0f, share * static_cast<float>(room)));
    std::vector<int> region{door};
    Mask in(static_cast<size_t>(g.Cells), 0);
    in[static_cast<size_t>(door)] = 1;
    for (size_t head = 0; head < region.size() && region.size() < want; ++head)
      for (int d = 0; d < 4 && region.size() < want; ++d) {
        int next = g.Neighbour(region[head], d);
        if (next < 0 || !allowed[static_cast<size_t>(next)] || in[static_cast<size_t>(next)]) continue;
        in[static_cast<size_t>(next)] = 1;
        region.push_back(next);
      }
    if (region.size() < want / 2 || region.size() < 3) continue;
    // Wilson's walks inside the region, rooted at the door.
    Mask joined(static_cast<size_t>(g.Cells), 0);
    joined[static_cast<size_t>(door)] = 1;
    leads.push_back({from, {door}, view});
    std::vector<int8_t> way(static_cast<size_t>(g.Cells), -1);
    for (size_t k = region.size(); k > 1; --k) {
      size_t pick = static_cast<size_t>(lrand48() % static_cast<long>(k));
      std::swap(region[pick], region[k - 1]);
    }
    for (int start : region) {
      if (joined[static_cast<size_t>(start)]) continue;
      int cell = start;
      while (!joined[static_cast<size_t>(cell)]) {
        int d, next;
        do {
          d = static_cast<int>(lrand48() % 4);
          next = g.Neighbour(cell, d);
        } while (next < 0 || !in[static_cast<size_t>(next)]);
        way[static_cast<size_t>(cell)] = static_cast<int8_t>(d);
        cell = next;
      }
      std::vector<int> walk;
      for (cell = start; !joined[static_cast<size_t>(cell)]; cell = g.Neighbour(cell, way[static_cast<size_t>(cell)])) walk.push_back(cell);
      for (int c : walk) joined[static_cast<size_t>(c)] = 1;
      std::reverse(walk.begin(), walk.end());
      leads.push_back({cell, walk, view});
    }
    for (int c : region) l.Used[static_cast<size_t>(c)] = 1;
    return leads;
  }
  return leads;
}

// Extra escapes of an escape-only stage: dead ends far from the entrance and
// from every exit already placed, along the corridors.
bool Place_Extra_Escapes(const Grid& g, Edit_Grid& tool, Layout& l, size_t count, std::string& error) {
  for (size_t n = 0; n < count; ++n) {
    std::vector<int> sources{l.Entrance};
    for (const Exit_Place& e : l.Exits) sources.push_back(e.Cell);
    std::vector<int> dist(static_cast<size_t>(g.Cells), -1), queue;
    for (int s : sources) {
      dist[static_cast<size_t>(s)] = 0;
      queue.push_back(s);
    }
    for (size_t head = 0; head < queue.size(); ++head) {
      int cell = queue[head];
      Block_Info* b = tool.Get_Block_Info(cell);
      for (int d = 0; d < 4; ++d) {
        int next = g.Neighbour(cell, d);
        if (next < 0 || b->Line[d]->On || dist[static_cast<size_t>(next)] >= 0) continue;
        dist[static_cast<size_t>(next)] = dist[static_cast<size_t>(cell)] + 1;
        queue.push_back(next);
      }
    }
    Mask dead_end(static_cast<size_t>(g.Cells), 0);
    for (int i = 0; i < g.Cells; ++i) {
      Block_Info* b = tool.Get_Block_Info(i);
      int walls = 0;
      for (int d = 0; d < 4; ++d) walls += b->Line[d] && b->Line[d]->On == 1;
      dead_end[static_cast<size_t>(i)] = !g.Excluded[static_cast<size_t>(i)] && walls == 3 && !l.Used[static_cast<size_t>(i)] &&
                                         g.In_View(i, l.Entrance_View);
    }
    int cell = Pick_Far(g, dist, dead_end, false);
    if (cell < 0) {
      error = "no dead end is left for another escape";
      return false;
    }
    Exit_Place e;
    e.Cell = cell;
    e.View = l.Entrance_View;
    l.Exits.push_back(e);
    l.Used[static_cast<size_t>(cell)] = 1;
  }
  return true;
}

std::string Check_Plan(const Stage_Plan& p) {
  if (p.Cols < 2 || p.Rows < 2 || p.Cols * p.Rows > kMaxMazeBlocks)
    return Text("grid %dx%d: at least 2 cells a side and at most %d cells", p.Cols, p.Rows, kMaxMazeBlocks);
  const std::string& x = p.Exits;
  size_t first_e = x.find('E');
  if (x.empty() || first_e == std::string::npos || x.find_first_not_of("MWE") != std::string::npos ||
      x.find_first_not_of('E', first_e) != std::string::npos)
    return Text("exits '%s': M and W letters, then E", x.c_str());
  if (x.size() > static_cast<size_t>(kMaxMazeObjects - 1)) return Text("exits '%s': at most 9", x.c_str());
  bool moves = first_e > 0;
  if (moves && x.size() - first_e > 1) return Text("exits '%s': one escape after moves and warps", x.c_str());
  if (p.Rotation != 0 && moves) return Text("exits '%s': a turned stage has escape exits only", x.c_str());
  return {};
}

bool Fail(Stage_Build& out, const std::string& error) {
  out.Error = error;
  return false;
}

// The stage's two files, made from the grid under `header`, as the game's reader takes them.
bool Read_Back(const Edit_Grid& grid, const Map_Info& header, Stage_File& file, Stage_Build& out) {
  out.Header = header;
  grid.Stage_Bytes(header, out.Maze, out.Color);
  if (Read_Stage_Bytes(out.Maze, out.Color, "planned stage", file)) return true;
  return Fail(out, "the stage's files do not read back through the game's reader");
}
}  // namespace

bool Parse_Stage_Plan(const std::string& text, std::vector<Stage_Plan>& plans, std::string& error) {
  std::istringstream in(text);
  std::string line;
  std::set<int> seen;
  plans.clear();
  for (int number = 1; std::getline(in, line); ++number) {
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    Stage_Plan p;
    p.Line = number;
    long v = 0;
    if (!To_Int(word, v) || v < 1) {
      error = Text("plan line %d: '%s' is not a stage number", number, word.c_str());
      return false;
    }
    p.Stage = static_cast<int>(v);
    if (!seen.insert(p.Stage).second) {
      error = Text("plan line %d: stage %d again", number, p.Stage);
      return false;
    }
    while (words >> word) {
      size_t eq = word.find('=');
      std::string key = word.substr(0, eq), value = eq == std::string::npos ? "" : word.substr(eq + 1);
      bool ok = eq != std::string::npos && !value.empty();
      if (!ok) {
      } else if (key == "grid") {
        std::vector<std::string> cr = Split(value, 'x');
        long c = 0, r = 0;
        ok = cr.size() == 2 && To_Int(cr[0], c) && To_Int(cr[1], r);
        p.Cols = static_cast<int>(c);
        p.Rows = static_cast<int>(r);
      } else if (key == "cell") {
        ok = value == "fit" || (To_Int(value, v) && v >= 8);
        p.Cell = value == "fit" ? 0 : static_cast<int>(v);
      } else if (key == "rot") {
        ok = value == "0" || value == "1";
        p.Rotation = value == "1";
      } else if (key == "shape") {
        p.Shape = value;
      } else if (key == "exits") {
        p.Exits = value;
      } else if (key == "seed") {
        ok = To_Int(value, p.Seed);
      } else if (key == "leads") {
        ok = To_Int(value, v) && v >= 0 && v <= kMaxLeads;
        p.Leads = static_cast<int>(v);
      } else if (key == "pockets") {
        ok = To_Int(value, v) && v >= 0 && v <= kMaxLeads;
        p.Pockets = static_cast<int>(v);
      } else if (key == "pocket") {
        ok = To_Int(value, v) && v >= 5 && v <= 90;
        p.Pocket_Share = static_cast<int>(v);
      } else if (key == "forks") {
        ok = To_Int(value, v) && v >= 0 && v <= kMaxLeads;
        p.Forks = static_cast<int>(v);
      } else if (key == "time") {
        ok = value == "auto" || (To_Int(value, v) && v > 0);
        p.Time = value == "auto" ? 0 : static_cast<int>(v);
      } else if (key == "paint") {
        ok = value == "shape" || value == "none";
        p.Paint = value == "shape";
      } else {
        ok = false;
      }
      if (!ok) {
        error = Text("plan line %d: bad field '%s'", number, word.c_str());
        return false;
      }
    }
    std::string fault = Check_Plan(p);
    if (!fault.empty()) {
      error = Text("plan line %d (stage %d): %s", number, p.Stage, fault.c_str());
      return false;
    }
    plans.push_back(p);
  }
  return true;
}

int Target_Time(const Stage_Check& check, const Stage_Measure& measure) {
  return std::max(Measured_Target_Time(measure), static_cast<int>(std::ceil(check.Clear_Time)));
}

bool Build_Planned_Stage(Edit_Grid& tool, const Stage_Plan& plan, Stage_Build& out) {
  out = Stage_Build();
  std::string fault = Check_Plan(plan);
  if (!fault.empty()) return Fail(out, fault);
  srand48(plan.Seed);
  Auto_Random::Seed(static_cast<uint64_t>(plan.Seed));

  Grid g;
  g.C = plan.Cols;
  g.R = plan.Rows;
  g.Cells = g.C * g.R;
  int cell = plan.Cell;
  if (cell == 0)
    cell = plan.Rotation ? kTurnedFit / std::max(g.C, g.R) : std::min(kFitWidth / g.C, kFitHeight / g.R);
  Map_Info& h = g.Header;
  h.Width = g.C * cell;
  h.Height = g.R * cell;
  h.Rotation = plan.Rotation;
  h.Reserved = 0;
  h.Cols = g.C;
  h.Rows = g.R;
  h.Time = 0;
  out.Cell = cell;
  if (plan.Rotation && (h.Width > kTurnedFit || h.Height > kTurnedFit))
    return Fail(out, Text("a turned maze of %d x %d units does not fit the screen turned", h.Width, h.Height));
  g.Excluded.assign(static_cast<size_t>(g.Cells), 0);
  std::string error;
  if (!Apply_Shape(plan.Shape, g, error)) return Fail(out, error);
  Make_Tour(g);
  out.Views = static_cast<int>(g.Tour.size());
  if (plan.Exits.find('M') != std::string::npos && g.Tour.size() < 2)
    return Fail(out, Text("move exits in a maze that fits one view (%d x %d units)", h.Width, h.Height));

  std::string main_exits = plan.Exits.substr(0, plan.Exits.find('E') + 1);
  Layout layout;
  bool laid = false;
  for (int attempt = 0; attempt < kLayoutAttempts && !laid; ++attempt) laid = Try_Layout(g, main_exits, layout);
  if (!laid) return Fail(out, Text("no layout of exits '%s' found in %d attempts", plan.Exits.c_str(), kLayoutAttempts));

  // The editor session: a clear grid of the settings, no paint, every object slot empty.
  tool.Reset();
  for (Object_Info& o : tool.Objects) o.Reset();
  tool.Build(h);
  for (int i = 0; i < kEditBlockCapacity; ++i)
    if (Block_Info* b = tool.Get_Block_Info(i)) b->Set_Fill(0);
  for (int i = 0; i < g.Cells; ++i)
    if (g.Excluded[static_cast<size_t>(i)]) tool.Mark_Excluded(i);
  for (const std::vector<int>& road : layout.Roads) {
    tool.Draw_Road(road);
    for (int c : road) tool.Mark_Joined(c);
  }
  std::vector<Lead> leads;
  for (int n = 0; n < plan.Pockets; ++n)
    for (Lead& lead : Lay_Pocket(g, layout, plan.Pocket_Share / 100.0f)) leads.push_back(std::move(lead));
  for (Lead& lead : Lay_Leads(g, layout, plan.Leads, plan.Forks)) leads.push_back(std::move(lead));
  for (const Lead& lead : leads) {
    tool.Draw_Road(lead.Road);
    for (int d = 0; d < 4; ++d)
      if (g.Neighbour(lead.From, d) == lead.Road[0]) tool.Get_Block_Info(lead.From)->Line_Change(d, 0);
    for (int c : lead.Road) tool.Mark_Joined(c);
  }
  if (tool.Run_Auto() == Edit_Grid::kAutoRefused) return Fail(out, "the generator refused the grid");
  if (!Place_Extra_Escapes(g, tool, layout, plan.Exits.size() - main_exits.size(), error)) return Fail(out, error);

  tool.Place_Entrance(layout.Entrance, layout.Entrance_View);
  for (size_t k = 0; k < layout.Exits.size(); ++k) {
    const Exit_Place& e = layout.Exits[k];
    int type = e.Kind == 'M' ? OBJECT_MOVE : e.Kind == 'W' ? OBJECT_WARP : OBJECT_ESCAPE;
    tool.Place_Exit(static_cast<int>(k) + 1, e.Cell, type, e.View, e.Warp_Block);
  }
  if (plan.Paint)
    for (int i = 0; i < g.Cells; ++i)
      if (g.Excluded[static_cast<size_t>(i)]) tool.Get_Block_Info(i)->Set_Fill(1);

  // The files, read back as the game does; the quickest clear timed; the files again with the time.
  Stage_File file;
  if (!Read_Back(tool, h, file, out)) return false;
  Stage_Check check = Check_Stage(file);
  if (!check.Ok()) return Fail(out, "the stage does not play: " + check.Fault);
  Stage_Measure measure = Measure_Stage(file);
  if (!measure.Ok()) return Fail(out, "the stage cannot be measured: " + measure.Fault);
  out.Time = plan.Time > 0 ? plan.Time : Target_Time(check, measure);
  h.Time = out.Time;
  if (!Read_Back(tool, h, file, out)) return false;
  out.Check = Check_Stage(file);
  if (!out.Check.Ok()) return Fail(out, "the stage does not play: " + out.Check.Fault);
  out.Measure = Measure_Stage(file);
  if (file.Header.Time != out.Time) return Fail(out, "the target time did not reach the file");
  return true;
}
