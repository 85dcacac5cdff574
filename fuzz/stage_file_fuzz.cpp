// The stage reader on both files, then what the stage's construction makes
// of whatever the reader accepted, on the maze model alone: the grid and its
// walk map, the hint search from a cell the colour file's last bytes pick,
// the way it shows and the kept trail walked along it. No engine, no scene
// and no sprite: an input costs what the reader and the rules cost.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "fuzz/stage_input.h"
#include "maze/model/hint_search.h"
#include "maze/model/maze_grid.h"
#include "maze/model/stage_file.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "stage_file fuzz: %s\n", what.c_str());
  std::abort();
}

// One search tree for every input: its nodes are kept between inputs as they are between hints.
Hint_Search& Search() {
  static Hint_Search search;
  return search;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::setLogQuiet(true), true);
  (void)quiet;
  Stage_Input in = Split_Stage_Input(data, size);
  Stage_File file;
  if (!Parse_Maze_File(in.maze.data(), in.maze.size(), "fuzz", file)) return 0;
  const int cells = file.Header.Cols * file.Header.Rows;
  if (static_cast<int>(file.Blocks.size()) != cells) Fail("accepted a maze whose cells disagree with its header");
  Parse_Color_File(in.color.data(), in.color.size(), "fuzz", cells, file.Colors);
  for (int c : file.Colors)
    if (c < 0 || c >= cells) Fail("colour index outside the grid");
  Apply_Walls(file.Header, file.Lines, file.Blocks);

  Maze_Grid grid;
  grid.Set_Model(file.Header, std::move(file.Blocks), std::move(file.Objects));
  if (!grid.Get_Walk_Map()) Fail("an accepted maze has no walk map");
  if (cells <= 0 || in.color.empty()) return 0;
  const int start = in.color.back() % cells;
  Hint_Search& hint = Search();
  if (!hint.Search(grid, start)) return 0;
  hint.Make_Route(grid);
  const std::vector<Hint_Step>& route = hint.Get_Route();
  if (route.empty() || static_cast<int>(route.size()) > kRoadListTotal) Fail("a way found shows no cell or too many");
  for (const Hint_Step& step : route)
    if (!grid.Get_Block(step.Block) || step.Arrow < 0 || step.Arrow > 3) Fail("the way leaves the grid");
  Hint_Trail trail;
  trail.Begin(route, start, cells);
  for (size_t i = 0; i < route.size() && trail.Shown(); ++i)
    if (trail.Leaves(i ? route[i - 1].Block : start, route[i].Block) || !trail.Walk(route[i].Block).Marked) break;
  return 0;
}
