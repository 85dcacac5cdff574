// The stage reader on both files, then the stage controller fed whatever the
// reader accepted: built, its opening run, and swiped in the directions the
// colour file's last bytes give.
#include <memory>

#include "fuzz/fuzz_support.h"
#include "fuzz/stage_input.h"
#include "engine/log.h"
#include "maze/stage_file.h"
#include "progress/record_check.h"
#include "tests/maze/play_fixture.h"

namespace {
constexpr size_t kMaxSwipes = 8;
constexpr float kFrameSeconds = 0.25f;  // long frames keep one input quick
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_Prepare();
  Stage_Input in = Split_Stage_Input(data, size);
  Stage_File file;
  if (!Parse_Maze_File(in.maze.data(), in.maze.size(), "fuzz", file)) return 0;
  const int cells = file.Header.Cols * file.Header.Rows;
  if (static_cast<int>(file.Blocks.size()) != cells) Fuzz_Fail("accepted a maze whose cells disagree with its header");
  Parse_Color_File(in.color.data(), in.color.size(), "fuzz", cells, file.Colors);
  for (int c : file.Colors)
    if (c < 0 || c >= cells) Fuzz_Fail("colour index outside the grid");
  Apply_Walls(file.Header, file.Lines, file.Blocks);

  auto harness = std::make_unique<play_test::Play_Harness>();
  harness->Load(file);
  harness->Skip_Opening(kFrameSeconds);
  for (size_t k = 0; k < kMaxSwipes && k < in.color.size(); ++k) {
    harness->Swipe(in.color[in.color.size() - 1 - k] & 3);
    harness->Settle(kFrameSeconds, 20);
  }
  std::string fault = Record_Invariant_Fault(G.Info);
  harness.reset();
  engine::setLogQuiet(true);  // the harness speaks again when it goes
  if (!fault.empty()) Fuzz_Fail(fault);
  return 0;
}
