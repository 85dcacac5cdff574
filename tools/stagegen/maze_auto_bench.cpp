// The editor's generator (Maze_Auto to completion) on an empty 32 x 32 grid
// with one joined seed cell, beside the random spanning tree of the same grid
// graph from Boost.Graph (also Wilson's algorithm).
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/random_spanning_tree.hpp>
#include <boost/random/mersenne_twister.hpp>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/globals.h"
#include "editor/model/auto_random.h"
#include "editor/game_tool.h"
#include "engine/log.h"

namespace {

constexpr int kSide = 32;

void Fresh_Grid(Game_Tool& tool) {
  tool.Reset_Map();
  tool.Create_Maze();
  tool.Draw_Road({0});
  tool.Mark_Joined(0);
}

// The generator to completion on a side x side grid of 40-unit cells, a fresh
// grid before each (untimed); answers the branch count of the last run.
int Time_Maze_Auto(benchmark::State& state, int side) {
  engine::setLogQuiet(true);
  G.Screen_Width = 720;
  G.Screen_Height = 1280;
  Map_Info* h = G.Info.Get_MAP_INFO();
  h->Cols = h->Rows = side;
  h->Width = h->Height = side * 40;
  std::unique_ptr<Game_Tool> tool = Game_Tool::create();
  Auto_Random::Seed(1);
  for (auto _ : state) {
    state.PauseTiming();
    Fresh_Grid(*tool);
    state.ResumeTiming();
    tool->Callback_Auto(nullptr);
    benchmark::DoNotOptimize(tool->Get_Auto_Branches());
  }
  return tool->Get_Auto_Branches();
}

// Boost.Graph's random spanning tree of the side x side grid graph, rooted at cell 0.
void Time_Random_Spanning_Tree(benchmark::State& state, int side) {
  using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
  Graph g(static_cast<size_t>(side * side));
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      int v = c + r * side;
      if (c + 1 < side) boost::add_edge(v, v + 1, g);
      if (r + 1 < side) boost::add_edge(v, v + side, g);
    }
  std::vector<Graph::vertex_descriptor> parent(boost::num_vertices(g));
  std::vector<boost::default_color_type> colour(boost::num_vertices(g));
  boost::mt19937 rng(1);
  for (auto _ : state) {
    boost::random_spanning_tree(
        g, rng, boost::root_vertex(0).predecessor_map(parent.data()).color_map(colour.data()));
    benchmark::DoNotOptimize(parent.data());
  }
}

void BM_Maze_Auto_32x32(benchmark::State& state) { state.counters["branches"] = Time_Maze_Auto(state, kSide); }
BENCHMARK(BM_Maze_Auto_32x32)->Unit(benchmark::kMicrosecond);

void BM_Boost_Random_Spanning_Tree_32x32(benchmark::State& state) { Time_Random_Spanning_Tree(state, kSide); }
BENCHMARK(BM_Boost_Random_Spanning_Tree_32x32)->Unit(benchmark::kMicrosecond);

// Growth with the grid: 8 x 8 to 32 x 32 (the most cells the editor's settings accept) for the generator,
// on to 64 x 64 for Boost.Graph.
void BM_Maze_Auto_Grid(benchmark::State& state) { Time_Maze_Auto(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_Maze_Auto_Grid)->ArgName("side")->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_Boost_Random_Spanning_Tree_Grid(benchmark::State& state) {
  Time_Random_Spanning_Tree(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_Boost_Random_Spanning_Tree_Grid)
    ->ArgName("side")->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
