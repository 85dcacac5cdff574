// The screens players look at, rendered offscreen at 720 x 1280 on SDL's
// software renderer: a frame of stage 400 in play, a frame of the tower with
// every door open, the tower's first scroll over all 100 floors and the
// opening frames of the tower and of stage 400. The worst single frame is
// reported beside the mean, since one long frame is a visible stutter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/globals.h"
#include "app/launch.h"
#include "engine/director.h"
#include "engine/log.h"
#include "host/host_bridge.h"
#include "host/recording_host.h"
#include "maze/install_stage.h"
#include "maze/scene_stage.h"
#include "maze/stage.h"
#include "menus/install_menus.h"
#include "menus/scene_main.h"
#include "tests/support/headless.h"

namespace {

constexpr int kLastStage = 400;

class Game_Screens {
 public:
  Game_Screens() {
    engine::setLogQuiet(true);
    G.Reset();
    g_Tic_Time_Old = 0;
    g_Slide_Tic_Time_Old = 0;
    Host_Install(std::make_unique<Recording_Host>());
    engine::Director& d = director();
    d.getFileUtils().setResourceRoot(MAZE_BENCH_RESOURCES);
    d.getFileUtils().setSearchPaths({"IMG"});
    d.getSpriteFrameCache().addSpriteFramesWithFile("IMG_00.plist");
    Calculation_Resolution(&d);
    G.Info = Game_Info();
    G.Init_Define();
    G.Info.Set_Stage(kLastStage);
    Factories() = Scene_Factories();
    Install_Menu_Screens();
    Install_Stage_Screens();
  }
  ~Game_Screens() {
    Factories() = Scene_Factories();
    Host_Install(nullptr);
    G.Reset();
  }

  engine::Director& director() { return headless_.director(); }

  // One frame of 1/60 s, drawn; its wall time in milliseconds.
  double Frame() {
    auto start = std::chrono::steady_clock::now();
    headless_.clock().advanceMicros(16667);
    director().mainLoop(1.0f / 60, true);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  void Step(int frames) { headless_.step(frames); }

  void Show(std::unique_ptr<engine::Scene> scene) {
    if (director().getRunningScene())
      director().replaceScene(std::move(scene));
    else
      director().runWithScene(std::move(scene));
  }
  Scene_Main* Show_Tower() {
    Show(Scene_Main::createScene());
    Step(1);
    engine::Scene* scene = director().getRunningScene();
    for (engine::Node* c : scene ? scene->getChildren() : std::vector<engine::Node*>())
      if (auto* tower = dynamic_cast<Scene_Main*>(c)) return tower;
    return nullptr;
  }
  // Opens stage `number` as the tower does; with `untilPlay` runs undrawn frames until the character waits in play.
  Scene_Stage* Open_Stage(int number, bool untilPlay) {
    G.Info.Set_Stage_Select(number);
    Show(Make_Scene(Factories().Stage));
    if (!untilPlay) return G.Current_Stage_Scene;
    Step(1);
    for (int i = 0; i < 60 * 30; ++i) {
      Scene_Stage* s = G.Current_Stage_Scene;
      if (s && s->Get_Stage().Get_State() == STAGE_PLAY &&
          s->Get_Stage().Get_Character().Get_State() == CHARACTER_WAIT)
        return s;
      Step(1);
    }
    return G.Current_Stage_Scene;
  }

 private:
  Headless_Engine headless_{720, 1280};
};

void Report_Frames(benchmark::State& state, double worst, double total, long frames) {
  state.counters["worst_ms"] = worst;
  state.counters["mean_ms"] = frames > 0 ? total / frames : 0;
}

void BM_Stage400_Frame(benchmark::State& state) {
  Game_Screens game;
  if (!game.Open_Stage(kLastStage, true)) {
    state.SkipWithError("stage 400 did not open");
    return;
  }
  game.Frame();
  double worst = 0, total = 0;
  for (auto _ : state) {
    double ms = game.Frame();
    worst = std::max(worst, ms);
    total += ms;
  }
  Report_Frames(state, worst, total, state.iterations());
}
BENCHMARK(BM_Stage400_Frame)->Unit(benchmark::kMillisecond);

void BM_Tower_Frame(benchmark::State& state) {
  Game_Screens game;
  if (!game.Show_Tower()) {
    state.SkipWithError("the tower did not open");
    return;
  }
  game.Step(30);
  game.Frame();
  double worst = 0, total = 0;
  for (auto _ : state) {
    double ms = game.Frame();
    worst = std::max(worst, ms);
    total += ms;
  }
  Report_Frames(state, worst, total, state.iterations());
}
BENCHMARK(BM_Tower_Frame)->Unit(benchmark::kMillisecond);

// A new tower each time, scrolled over all 100 floors at a finger's pace, every frame drawn.
void BM_Tower_First_Scroll(benchmark::State& state) {
  constexpr float kStep = 40;
  const int frames = static_cast<int>(Scene_Main::kFloorCount * Scene_Main::kFloorHeight / kStep);
  double worst = 0, total = 0;
  long counted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Game_Screens>();
    Scene_Main* tower = game->Show_Tower();
    game->Step(30);
    game->Frame();
    state.ResumeTiming();
    if (!tower) {
      state.SkipWithError("the tower did not open");
      return;
    }
    for (int i = 0; i < frames; ++i) {
      tower->Scroll_By(kStep);
      double ms = game->Frame();
      worst = std::max(worst, ms);
      total += ms;
      ++counted;
    }
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  Report_Frames(state, worst, total, counted);
}
BENCHMARK(BM_Tower_First_Scroll)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first frames of a screen, drawn, from a fresh start: the tower, or stage 400 from the tower.
void BM_Opening_Frames(benchmark::State& state) {
  const bool stage = state.range(0) != 0;
  constexpr int kFrames = 60;
  double worst = 0, total = 0;
  long counted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Game_Screens>();
    if (stage) {
      game->Show_Tower();
      game->Step(30);
      game->Open_Stage(kLastStage, false);
    } else {
      game->Show(Scene_Main::createScene());
    }
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) {
      double ms = game->Frame();
      worst = std::max(worst, ms);
      total += ms;
      ++counted;
    }
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  Report_Frames(state, worst, total, counted);
}
BENCHMARK(BM_Opening_Frames)->ArgName("stage")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
