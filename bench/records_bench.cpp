// Speed of the records and files: reading a 32 x 32 stage into its model, and
// saving the progress record (temporary file, sync, rename).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/globals.h"
#include "maze/stage.h"
#include "maze/stage_file.h"
#include "maze/model/stage_file_writer.h"
#include "engine/log.h"
#include "tests/support/headless.h"

namespace {

constexpr int kSide = 32;
constexpr int kStage = 321;

// A 32 x 32 perfect maze (every wall standing except those a depth-first walk
// knocks down), ten objects and a hundred filled cells, as a shipped stage has.
Stage_File Make_Bench_Stage() {
  Map_Info h;
  h.Width = 704;
  h.Height = 704;
  h.Cols = kSide;
  h.Rows = kSide;
  Stage_File f = Make_Stage_File(h);
  for (Maze_Line& l : f.Lines) l.Line = 1;
  std::mt19937 rng(7);
  std::vector<bool> seen(kSide * kSide, false);
  std::vector<int> path = {0};
  seen[0] = true;
  const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
  while (!path.empty()) {
    int cell = path.back(), r = cell / kSide, c = cell % kSide;
    std::vector<int> open;
    for (int d = 0; d < 4; ++d) {
      int nr = r + dr[d], nc = c + dc[d];
      if (nr >= 0 && nr < kSide && nc >= 0 && nc < kSide && !seen[nr * kSide + nc]) open.push_back(d);
    }
    if (open.empty()) {
      path.pop_back();
      continue;
    }
    int d = open[rng() % open.size()];
    int next = (r + dr[d]) * kSide + c + dc[d];
    f.Lines[static_cast<size_t>(Wall_Line_Number(h, r, c, d))].Line = 0;
    seen[next] = true;
    path.push_back(next);
  }
  for (int i = 0; i < 10; ++i) {
    f.Objects[i].Type = i == 0 ? 1 : 2;
    f.Objects[i].Block = i * 97;
  }
  for (int i = 0; i < 100; ++i) f.Colors.push_back(i * 10);
  return f;
}

void BM_Read_Stage_32x32(benchmark::State& state) {
  engine::setLogQuiet(true);
  Headless_Engine engine(0, 0);
  Temp_Dir resources;
  engine.director().getFileUtils().setResourceRoot(resources.path());
  Write_Stage_Files(resources.file(Maze_File_Name(kStage)), resources.file(Maze_Color_File_Name(kStage)),
                    Make_Bench_Stage());
  Stage stage;
  Stage_File file;
  for (auto _ : state) {
    bool ok = Load_Stage_Model(kStage, stage, file);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(stage.Get_MAZE_BLOCK(1023));
  }
  if (stage.Get_MAZE_BLOCK_Total() != kSide * kSide) state.SkipWithError("the stage did not load");
  engine::setLogQuiet(false);
}
BENCHMARK(BM_Read_Stage_32x32)->Unit(benchmark::kMicrosecond);

// The parse and wall step alone, from bytes already in memory.
void BM_Parse_Stage_32x32(benchmark::State& state) {
  engine::setLogQuiet(true);
  std::vector<uint8_t> bytes = Encode_Maze_File(Make_Bench_Stage());
  for (auto _ : state) {
    Stage_File f;
    bool ok = Parse_Maze_File(bytes.data(), bytes.size(), "Maze_321.txt", f);
    Apply_Walls(f.Header, f.Lines, f.Blocks);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(f.Blocks.data());
  }
  engine::setLogQuiet(false);
}
BENCHMARK(BM_Parse_Stage_32x32)->Unit(benchmark::kMicrosecond);

// Game.txt through the atomic writer, fsync included, on the folder's own disk
// (RECORDS_BENCH_DIR, else a temporary folder under /tmp).
void BM_Save_Game_Txt(benchmark::State& state) {
  engine::setLogQuiet(true);
  Headless_Engine engine(0, 0);
  Temp_Dir fallback;
  const char* dir = std::getenv("RECORDS_BENCH_DIR");
  engine.director().getFileUtils().setWritablePath(dir ? dir : fallback.path());
  G.Info.Set_Stage(200);
  G.Info.Set_Jewel(17);
  int stars = 0;
  for (auto _ : state) {
    G.Info.Set_Stage_Star(static_cast<uint16_t>(1 + stars % 399), static_cast<uint8_t>(stars % 4));
    ++stars;
    G.Info.Save();
  }
  G.Reset();
  engine::setLogQuiet(false);
}
BENCHMARK(BM_Save_Game_Txt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
