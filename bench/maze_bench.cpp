// Play on a 32 x 32 maze: building the stage from its files, one hint, one
// frame of play; and, for comparison, a breadth-first search of the same maze
// with Boost.Graph.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/breadth_first_search.hpp>

#include <memory>
#include <random>
#include <vector>

#include "app/globals.h"
#include "engine/director.h"
#include "engine/log.h"
#include "maze/stage.h"
#include "maze/stage_file.h"
#include "maze/model/stage_file_writer.h"
#include "tests/support/headless.h"

namespace {

constexpr int kSide = 32;
constexpr int kStageNumber = 1;

// A perfect maze (every cell reachable by one way) carved by a depth-first
// walk from a fixed seed, with the entrance at the top left and the escape at
// the bottom right.
Stage_File Make_Bench_Stage(int kSide = ::kSide) {
  Map_Info h;
  h.Cols = h.Rows = kSide;
  h.Width = h.Height = 700;
  Stage_File f = Make_Stage_File(h, kMaxMazeObjects);
  for (Maze_Line& l : f.Lines) l.Line = 1;
  std::mt19937 random(12345);
  std::vector<uint8_t> seen(kSide * kSide, 0);
  std::vector<int> stack = {0};
  seen[0] = 1;
  const int dc[4] = {0, 0, -1, 1}, dr[4] = {-1, 1, 0, 0};
  while (!stack.empty()) {
    int cell = stack.back(), c = cell % kSide, r = cell / kSide;
    int options[4], n = 0;
    for (int d = 0; d < 4; ++d) {
      int nc = c + dc[d], nr = r + dr[d];
      if (nc >= 0 && nc < kSide && nr >= 0 && nr < kSide && !seen[nc + nr * kSide]) options[n++] = d;
    }
    if (n == 0) {
      stack.pop_back();
      continue;
    }
    int d = options[random() % n];
    int next = c + dc[d] + (r + dr[d]) * kSide;
    f.Lines[static_cast<size_t>(Wall_Line_Number(h, r, c, d))].Line = 0;
    seen[next] = 1;
    stack.push_back(next);
  }
  Apply_Walls(h, f.Lines, f.Blocks);
  f.Objects[0].Block = 0;
  f.Objects[1].Type = OBJECT_ESCAPE;
  f.Objects[1].Block = kSide * kSide - 1;
  return f;
}

// The engine, a running scene and a layer standing in for the stage scene.
struct Bench_Screen {
  Bench_Screen() {
    engine::setLogQuiet(true);
    G.Reset();
    Calculation_Resolution(&engine.director());
    auto scene = engine::Scene::create();
    layer = scene->addChild(engine::Layer::create());
    engine.director().runWithScene(std::move(scene));
    engine.step();
    Stage_File f = Make_Bench_Stage();
    Write_Stage_Files(files.file(Maze_File_Name(kStageNumber)), files.file(Maze_Color_File_Name(kStageNumber)), f);
    engine.director().getFileUtils().setResourceRoot(files.path());
    G.Info.Set_Stage_Select(kStageNumber);
  }
  Headless_Engine engine{0, 0};
  Temp_Dir files;
  engine::Layer* layer = nullptr;
};

void BM_Create_Maze(benchmark::State& state) {
  Bench_Screen screen;
  for (auto _ : state) {
    state.PauseTiming();
    auto stage = std::make_unique<Stage>();
    stage->Init_Stage(screen.layer, nullptr);
    state.ResumeTiming();
    stage->Create_Maze();
    state.PauseTiming();
    screen.layer->removeAllChildren();
    stage.reset();
    screen.engine.step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Create_Maze)->Unit(benchmark::kMicrosecond);

// One hint from the entrance to the far corner, search and drawing.
void BM_Hint(benchmark::State& state) {
  Bench_Screen screen;
  Stage stage;
  stage.Init_Stage(screen.layer, nullptr);
  stage.Create_Maze();
  const engine::Vec2 start = stage.Get_Block_Center(0);
  int cells = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(stage.Find_Way(start.x, start.y));
    cells = stage.Get_Road_Total();
    state.PauseTiming();
    // Let the route come on and go off again before the next hint.
    for (int i = 0; i < 10 && stage.Get_State() != STAGE_PLAY; ++i) screen.engine.director().mainLoop(10.0f, false);
    state.ResumeTiming();
  }
  state.counters["route_cells"] = cells;
}
BENCHMARK(BM_Hint)->Unit(benchmark::kMicrosecond);

// The hint's search alone: the tree from the entrance, marked towards the exit.
void BM_Hint_Search(benchmark::State& state) {
  G.Reset();
  Stage_File f = Make_Bench_Stage();
  *G.Info.Get_MAP_INFO() = f.Header;
  Stage stage;
  stage.Set_Model(f.Blocks, f.Objects);
  for (auto _ : state) benchmark::DoNotOptimize(stage.Search_Way(0));
}
BENCHMARK(BM_Hint_Search)->Unit(benchmark::kMicrosecond);

// The peer: breadth-first search over the same cells with predecessors recorded.
void BM_Boost_BFS(benchmark::State& state) {
  G.Reset();
  Stage_File f = Make_Bench_Stage();
  using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
  Graph graph(kSide * kSide);
  for (int cell = 0; cell < kSide * kSide; ++cell) {
    const Maze_Block& b = f.Blocks[static_cast<size_t>(cell)];
    if (cell % kSide + 1 < kSide && b.Line[DIR_RIGHT].Line == 0) boost::add_edge(cell, cell + 1, graph);
    if (cell / kSide + 1 < kSide && b.Line[DIR_DOWN].Line == 0) boost::add_edge(cell, cell + kSide, graph);
  }
  std::vector<Graph::vertex_descriptor> parent(kSide * kSide);
  for (auto _ : state) {
    boost::breadth_first_search(
        graph, boost::vertex(0, graph),
        boost::visitor(boost::make_bfs_visitor(boost::record_predecessors(parent.data(), boost::on_tree_edge()))));
    benchmark::DoNotOptimize(parent.data());
  }
}
BENCHMARK(BM_Boost_BFS)->Unit(benchmark::kMicrosecond);

// Growth with the grid, 8 x 8 to 32 x 32 (the most cells a stage holds), beside the same search in Boost.Graph,
// which runs on to 64 x 64.
void BM_Hint_Search_Grid(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  G.Reset();
  Stage_File f = Make_Bench_Stage(side);
  *G.Info.Get_MAP_INFO() = f.Header;
  Stage stage;
  stage.Set_Model(f.Blocks, f.Objects);
  for (auto _ : state) benchmark::DoNotOptimize(stage.Search_Way(0));
  state.SetComplexityN(side * side);
}
BENCHMARK(BM_Hint_Search_Grid)->ArgName("side")->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_Boost_BFS_Grid(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  G.Reset();
  Stage_File f = Make_Bench_Stage(side);
  using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
  Graph graph(static_cast<size_t>(side * side));
  for (int cell = 0; cell < side * side; ++cell) {
    const Maze_Block& b = f.Blocks[static_cast<size_t>(cell)];
    if (cell % side + 1 < side && b.Line[DIR_RIGHT].Line == 0) boost::add_edge(cell, cell + 1, graph);
    if (cell / side + 1 < side && b.Line[DIR_DOWN].Line == 0) boost::add_edge(cell, cell + side, graph);
  }
  std::vector<Graph::vertex_descriptor> parent(static_cast<size_t>(side * side));
  for (auto _ : state) {
    boost::breadth_first_search(
        graph, boost::vertex(0, graph),
        boost::visitor(boost::make_bfs_visitor(boost::record_predecessors(parent.data(), boost::on_tree_edge()))));
    benchmark::DoNotOptimize(parent.data());
  }
  state.SetComplexityN(side * side);
}
BENCHMARK(BM_Boost_BFS_Grid)->ArgName("side")->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

// A frame of play: the engine's frame (actions, scheduler) with the
// controller's step and the character walking; a new swipe whenever it halts.
void BM_Play_Frame(benchmark::State& state) {
  Bench_Screen screen;
  Stage stage;
  stage.Init_Stage(screen.layer, nullptr);
  stage.Create_Maze();
  screen.layer->schedule([&stage](float dt) { stage.Process(dt); }, "updateTime_Process");
  for (int i = 0; i < 600 && stage.Get_State() != STAGE_PLAY; ++i) screen.engine.step();
  Maze_Character& hero = stage.Get_Character();
  int turn = 0;
  for (auto _ : state) {
    if (hero.Get_State() == CHARACTER_WAIT) {
      for (int k = 0; k < 4 && hero.Get_State() == CHARACTER_WAIT; ++k) hero.Path_Move((turn + k) % 4);
      ++turn;
    }
    screen.engine.step();
  }
}
BENCHMARK(BM_Play_Frame);

}  // namespace

BENCHMARK_MAIN();
