// The screens players look at, rendered offscreen at 720 x 1280 on SDL's
// software renderer: a frame of stage 400 in play, a frame of the tower with
// every door open, the tower's first scroll over all 100 floors, the opening
// frames of the tower and of stage 400, the result popup, opening and
// settled, and a switch of language on the option screen. The worst single frame is reported beside the mean, since one long
// frame is a visible stutter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <chrono>
#include <cmath>
#include <memory>

#include "bench/game_screens.h"
#include "engine/sdl/sdl_renderer.h"
#include "menus/popup_language.h"
#include "menus/scene_option.h"

// Every allocation of the program is counted, so that a frame's own can be reported. The compiler sees
// malloc and free pair up across these replacements only once they are inlined, and would warn.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> g_allocations{0};
}
void* operator new(size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int kLastStage = Game_Screens::kLastStage;

std::unique_ptr<Game_Screens> Make_Game() {
  return std::make_unique<Game_Screens>(engine::createOffscreenRenderer(720, 1280));
}

// The start-up before the first screen: the game makes the sprite sheet's texture and starts fontconfig
// after the splash's first frame; here a frame with a sprite of the sheet, and the fonts prepared.
void Draw_Start_Up(Game_Screens& game) {
  auto scene = engine::Scene::create();
  scene->addChild(engine::Sprite::createWithSpriteFrameName("img_unit.png"));
  game.Show(std::move(scene));
  game.Frame();
  game.director().getFonts().prepare();
}

void Report_Frames(benchmark::State& state, double worst, double total, long frames) {
  state.counters["worst_ms"] = worst;
  state.counters["mean_ms"] = frames > 0 ? total / frames : 0;
}

void BM_Stage400_Frame(benchmark::State& state) {
  auto owned = Make_Game();
  Game_Screens& game = *owned;
  if (!game.Open_Stage(kLastStage, true)) {
    state.SkipWithError("stage 400 did not open");
    return;
  }
  game.Frame();
  double worst = 0, total = 0;
  const long allocations = g_allocations;
  for (auto _ : state) {
    double ms = game.Frame();
    worst = std::max(worst, ms);
    total += ms;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(g_allocations - allocations) / state.iterations();
  Report_Frames(state, worst, total, state.iterations());
}
BENCHMARK(BM_Stage400_Frame)->Unit(benchmark::kMillisecond);

void BM_Tower_Frame(benchmark::State& state) {
  auto owned = Make_Game();
  Game_Screens& game = *owned;
  if (!game.Show_Tower()) {
    state.SkipWithError("the tower did not open");
    return;
  }
  game.Step(30);
  game.Frame();
  double worst = 0, total = 0;
  const long allocations = g_allocations;
  for (auto _ : state) {
    double ms = game.Frame();
    worst = std::max(worst, ms);
    total += ms;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(g_allocations - allocations) / state.iterations();
  Report_Frames(state, worst, total, state.iterations());
}
BENCHMARK(BM_Tower_Frame)->Unit(benchmark::kMillisecond);

// A new tower each time, opened on the bottom floor and scrolled up over all 100 floors at a finger's pace,
// every frame drawn. A scroll that stops short (at an end of the tower) is reported as an error: it would
// measure a tower standing still.
void BM_Tower_First_Scroll(benchmark::State& state) {
  constexpr float kStep = 40;
  const int frames = static_cast<int>(Scene_Main::kFloorCount * Scene_Main::kFloorHeight / kStep);
  double worst = 0, total = 0, moved = 0;
  long counted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = Make_Game();
    Draw_Start_Up(*game);
    Scene_Main* tower = game->Show_Tower();
    if (!tower || !tower->Get_Slider().Get_Layer()) {
      state.SkipWithError("the tower did not open");
      return;
    }
    engine::Node* layer = tower->Get_Slider().Get_Layer();
    // Which way is up the tower: a probe step from the bottom floor, then back to it.
    tower->Set_Floor(0);
    const float bottom = layer->getPositionY();
    tower->Scroll_By(kStep);
    const float step = layer->getPositionY() != bottom ? kStep : -kStep;
    tower->Set_Floor(0);
    game->Step(30);
    game->Frame();
    state.ResumeTiming();
    for (int i = 0; i < frames; ++i) {
      tower->Scroll_By(step);
      double ms = game->Frame();
      worst = std::max(worst, ms);
      total += ms;
      ++counted;
    }
    state.PauseTiming();
    moved = std::fabs(layer->getPositionY() - bottom);
    game.reset();
    state.ResumeTiming();
  }
  if (moved < 0.9 * (Scene_Main::kFloorCount - 10) * Scene_Main::kFloorHeight) {
    state.SkipWithError("the tower did not scroll over its floors");
    return;
  }
  state.counters["scrolled_units"] = moved;
  Report_Frames(state, worst, total, counted);
}
BENCHMARK(BM_Tower_First_Scroll)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first frames of a screen, drawn, after the start-up: the tower, or stage 400 from the drawn tower.
void BM_Opening_Frames(benchmark::State& state) {
  const bool stage = state.range(0) != 0;
  constexpr int kFrames = 60;
  double worst = 0, total = 0;
  long counted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = Make_Game();
    Draw_Start_Up(*game);
    if (stage) {
      game->Show_Tower();
      game->Step(30);
      game->Frame();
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

// The result popup over stage 1: its first frames from the moment it is shown (the dim fading in, the board
// dropping in, its labels made), then the settled popup a frame at a time.
void BM_Result_Popup_Opening(benchmark::State& state) {
  constexpr int kFrames = 60;
  double worst = 0, total = 0;
  long counted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = Make_Game();
    Draw_Start_Up(*game);
    Scene_Stage* stage = game->Open_Stage(1, true);
    if (!stage) {
      state.SkipWithError("stage 1 did not open");
      return;
    }
    game->Frame();
    state.ResumeTiming();
    stage->Get_Popup_Result()->Set_Visible(true);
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
BENCHMARK(BM_Result_Popup_Opening)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Result_Popup_Frame(benchmark::State& state) {
  auto owned = Make_Game();
  Game_Screens& game = *owned;
  if (!game.Show_Result(1)) {
    state.SkipWithError("stage 1 did not open");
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
BENCHMARK(BM_Result_Popup_Frame)->Unit(benchmark::kMillisecond);

// A switch of language as a player makes it: a tap on a slot of the option screen's language list (the
// choice saved, the texts reloaded, the screen's labels made again in the new language's faces), and the
// frame that shows it; every other language in turn, from a game just started in language 0, so that each
// language's faces are opened for the first time. worst_ms and mean_ms are of the tap and its frame.
void BM_Language_Switch(benchmark::State& state) {
  double worst = 0, total = 0;
  long counted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = Make_Game();
    Draw_Start_Up(*game);
    game->Show(Make_Scene(Factories().Option));
    game->Step(60);
    Scene_Option* option = nullptr;
    if (engine::Scene* scene = game->director().getRunningScene())
      for (engine::Node* c : scene->getChildren())
        if (auto* o = dynamic_cast<Scene_Option*>(c)) option = o;
    if (!option) {
      state.SkipWithError("the option screen did not open");
      return;
    }
    Popup_Language& list = option->Get_Popup_Language();
    option->Callback_Language(nullptr);
    game->Step(60);
    game->Frame();
    state.ResumeTiming();
    for (int language = 1; language < kLanguageCount; ++language) {
      engine::Sprite* slot = list.Get_Slot(language).Button;
      if (!slot || !slot->getParent()) {
        state.SkipWithError("the language list has no such slot");
        return;
      }
      const engine::Rect box = slot->getBoundingBox();
      const engine::Vec2 at = slot->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
      const auto start = std::chrono::steady_clock::now();
      list.Touch_Down(at);
      list.Touch_Up(at);
      game->Frame();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (G.Option.Get_Language() != language) {
        state.SkipWithError("a tap on a slot did not switch the language");
        return;
      }
      worst = std::max(worst, ms);
      total += ms;
      ++counted;
      state.PauseTiming();
      game->Step(30);  // the pressed slot springs back
      state.ResumeTiming();
    }
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  Report_Frames(state, worst, total, counted);
}
BENCHMARK(BM_Language_Switch)->Unit(benchmark::kMillisecond)->Iterations(3);

// Making the sprite sheet a texture, once at start-up.
void BM_Sheet_Texture(benchmark::State& state) {
  auto game = Make_Game();
  auto frame = game->director().getSpriteFrameCache().getSpriteFrameByName("img_unit.png");
  if (!frame) {
    state.SkipWithError("no sprite sheet");
    return;
  }
  for (auto _ : state) {
    auto renderer = engine::createOffscreenRenderer(8, 8);
    benchmark::DoNotOptimize(frame->texture->backend(*renderer));
  }
}
BENCHMARK(BM_Sheet_Texture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
