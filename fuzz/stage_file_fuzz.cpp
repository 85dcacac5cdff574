// The stage reader on both files, then the stage's construction from whatever
// the reader accepted (the model, the cell, wall, exit and fill sprites, the
// camera), and the hint search from a cell the colour file's last bytes pick.
// One engine and one scene serve every input; each input builds its stage in
// a layer of its own that goes with it.
#include <memory>

#include "engine/director.h"
#include "engine/node.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/stage_input.h"
#include "maze/stage.h"
#include "maze/stage_file.h"
#include "maze/stage_host.h"

namespace {

class Fuzz_Host : public engine::Layer, public Stage_Host {
 public:
  Stage stage;
};

// The running scene every input's layer is added to.
engine::Node& Fuzz_Scene() {
  static engine::Node* scene = [] {
    engine::Director& director = Fuzz_Engine().director();
    auto made = engine::Scene::create();
    engine::Node* kept = made.get();
    director.runWithScene(std::move(made));
    Fuzz_Engine().step(1);
    return kept;
  }();
  return *scene;
}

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

  engine::Node& scene = Fuzz_Scene();
  Fuzz_Host* host = scene.addChild(std::make_unique<Fuzz_Host>());
  host->stage.Init_Stage(host, host);
  *G.Info.Get_MAP_INFO() = file.Header;
  host->stage.Set_Model(file.Blocks, file.Objects);
  host->stage.Build_Maze(file.Colors);
  if (cells > 0 && !in.color.empty()) {
    const int start = in.color.back() % cells;
    host->stage.Search_Way(start);
  }
  host->removeFromParent();
  // A removed layer, and its nodes' stopped actions, go at the end of the next
  // frame; without one they would pile up input after input.
  Fuzz_Engine().step(1);
  return 0;
}
