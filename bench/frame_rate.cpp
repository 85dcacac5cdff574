// Frames a second of one screen, unpaced, as SDL's own sprite test counts
// them, so that the two can be run side by side: the tower with every door
// open, stage 1 or 400 in play, the result, pause or shop popup over stage 1,
// the option screen's message box (alarm), or n moving sprites. Offscreen by default; with
// --window in a real window, on the renderer SDL_RENDER_DRIVER names, where a
// frame that changed in a small part is drawn again only there (so too
// offscreen while a popup is up); --whole draws every frame whole, over the
// kept picture of a popup's backdrop at most.
//
//   frame_rate --screen tower|stage1|stage400|popup|pause|shop|alarm|sprites [--sprites N] [--seconds S]
//              [--window [--whole]] [--percentiles]
//
// Prints "<fps> frames per second", "<ms> ms a frame", "<ms> ms the 99th percentile", "<ms> ms the worst
// frame", the quads a frame draws
// and their mean size (and, in a window, how many frames were drawn in part).
// --percentiles (a popup's screen) times every frame of a longer story
// instead: stage 1's opening frames from the moment it is shown until its
// character waits in play, then the popup's appearance and the popup up for
// S seconds; it prints the median, 99th percentile and worst frame of them
// all, the popup's first frame, the worst of its first 60 and of the
// opening, and how many frames took more than 16.7 ms.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/counting_renderer.h"
#include "bench/game_screens.h"
#include "engine/sdl/desktop_window.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: frame_rate --screen tower|stage1|stage400|popup|pause|shop|alarm|sprites [--sprites N] [--seconds S] "
               "[--window [--whole]] [--percentiles]\n");
  return 2;
}

bool Is_Popup(const std::string& screen) { return screen == "popup" || screen == "pause" || screen == "shop"; }

Game_Screens::Popup Popup_Of(const std::string& screen) {
  if (screen == "pause") return Game_Screens::Popup::Pause;
  if (screen == "shop") return Game_Screens::Popup::Shop;
  return Game_Screens::Popup::Result;
}

// The frame below which the share `q` (0..1) of the times lies (nearest rank).
double Percentile(std::vector<double> times, double q) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  const size_t rank = static_cast<size_t>(q * static_cast<double>(times.size()) + 0.999999);
  return times[std::min(times.size(), std::max<size_t>(rank, 1)) - 1];
}

double Worst(const std::vector<double>& times, size_t from, size_t to) {
  double worst = 0;
  for (size_t i = from; i < std::min(to, times.size()); ++i) worst = std::max(worst, times[i]);
  return worst;
}

// Stage 1 opened and drawn until in play, then `popup` shown over it for `seconds`: every frame timed.
int Popup_Percentiles(Game_Screens& game, Game_Screens::Popup popup, double seconds) {
  constexpr double kFrameBudget = 16.7;
  constexpr int kPopupOpening = 60;
  // The splash's frame, as at start-up: the sprite sheet made a texture, then fontconfig started while the
  // splash is up, as the program does after its first frame.
  auto splash = engine::Scene::create();
  splash->addChild(engine::Sprite::createWithSpriteFrameName("img_unit.png"));
  game.Show(std::move(splash));
  game.Frame();
  game.director().getFonts().prepare();
  std::vector<double> times;
  times.reserve(20000);
  if (!game.Open_Stage(1, false)) return 1;
  for (int i = 0; i < 60 * 30 && !Game_Screens::In_Play(); ++i) times.push_back(game.Frame());
  const size_t opening = times.size();
  Scene_Stage* stage = G.Current_Stage_Scene;
  if (!stage || !Game_Screens::In_Play()) {
    std::fprintf(stderr, "frame_rate: stage 1 did not come into play\n");
    return 1;
  }
  Game_Screens::Show_Popup_On(*stage, popup);
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds)
    times.push_back(game.Frame());
  long over = 0;
  for (double t : times) over += t > kFrameBudget;
  std::printf("%zu frames: %zu opening the stage, %zu with the popup\n", times.size(), opening, times.size() - opening);
  std::printf("%.4f ms median frame\n%.4f ms 99th percentile\n%.4f ms worst frame\n", Percentile(times, 0.5),
              Percentile(times, 0.99), Worst(times, 0, times.size()));
  std::printf("%.4f ms the popup's first frame\n%.4f ms worst of the popup's first %d\n",
              Worst(times, opening, opening + 1), Worst(times, opening, opening + kPopupOpening), kPopupOpening);
  std::printf("%.4f ms worst opening frame\n%ld frames over %.1f ms\n", Worst(times, 0, opening), over, kFrameBudget);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string screen = "tower";
  int sprites = 300;
  double seconds = 5;
  bool window = false;
  bool whole = false;
  bool percentiles = false;
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (!std::strcmp(argv[i], "--screen") && more) screen = argv[++i];
    else if (!std::strcmp(argv[i], "--sprites") && more) sprites = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--seconds") && more) seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--window")) window = true;
    else if (!std::strcmp(argv[i], "--whole")) whole = true;
    else if (!std::strcmp(argv[i], "--percentiles")) percentiles = true;
    else return Usage();
  }
  if ((screen != "tower" && screen != "stage1" && screen != "stage400" && !Is_Popup(screen) && screen != "alarm" &&
       screen != "sprites") ||
      sprites <= 0 || seconds <= 0 || (percentiles && !Is_Popup(screen)))
    return Usage();

  std::unique_ptr<engine::DesktopWindow> win;
  std::unique_ptr<engine::Renderer> renderer;
  if (window) {
    engine::WindowOptions wo;
    wo.title = "frame_rate";
    wo.vsync = false;
    win = engine::DesktopWindow::open(wo);
    if (!win) {
      std::fprintf(stderr, "frame_rate: no window\n");
      return 1;
    }
    renderer = win->shareRenderer();
  } else {
    renderer = engine::createOffscreenRenderer(720, 1280);
  }
  auto* drawing = dynamic_cast<engine::SdlRenderer*>(renderer.get());
  auto counting = std::make_unique<Counting_Renderer>(std::move(renderer));
  Counting_Renderer* counted = counting.get();
  Game_Screens game(std::move(counting));
  if (percentiles) return Popup_Percentiles(game, Popup_Of(screen), seconds);
  if (screen == "tower") {
    if (!game.Show_Tower()) return 1;
    game.Step(30);
  } else if (screen == "stage400") {
    if (!game.Open_Stage(Game_Screens::kLastStage, true)) return 1;
  } else if (screen == "stage1") {
    if (!game.Open_Stage(1, true)) return 1;
  } else if (screen == "alarm") {
    if (!game.Show_Alarm(kAlarmOffline)) return 1;
  } else if (Is_Popup(screen)) {
    if (!game.Show_Popup(1, Popup_Of(screen))) return 1;
  } else {
    game.Show_Sprites(sprites);
  }
  engine::EventSink ignore;
  auto* shown = win ? dynamic_cast<engine::SdlRenderer*>(win->renderer()) : nullptr;
  if (shown) drawing = shown;
  const long inPartBefore = drawing ? drawing->framesRedrawnInPart() : 0, keptBefore = drawing ? drawing->framesKept() : 0;
  const long overBackdropBefore = drawing ? drawing->framesOverKeptBackdrop() : 0;
  game.Frame();
  long frames = 0;
  std::vector<double> each;
  each.reserve(static_cast<size_t>(seconds * 2000));
  const auto start = std::chrono::steady_clock::now();
  double elapsed = 0;
  while (elapsed < seconds) {
    if (win && !win->pumpEvents(ignore)) break;
    if (drawing && whole) drawing->invalidateFrame();
    each.push_back(game.Frame());
    ++frames;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::printf("%.2f frames per second\n%.4f ms a frame\n", frames / elapsed, 1000 * elapsed / frames);
  if (!each.empty()) {
    std::sort(each.begin(), each.end());
    std::printf("%.4f ms the 99th percentile\n%.4f ms the worst frame\n",
                each[std::min(each.size() - 1, each.size() * 99 / 100)], each.back());
  }
  if (drawing && (shown || drawing->framesRedrawnInPart() > inPartBefore || drawing->framesKept() > keptBefore))
    std::printf("%ld of %ld frames drawn again in part, %ld not drawn again\n", drawing->framesRedrawnInPart() - inPartBefore,
                frames, drawing->framesKept() - keptBefore);
  if (drawing && drawing->framesOverKeptBackdrop() > overBackdropBefore)
    std::printf("%ld of %ld frames drawn over the picture kept of their dimmed backdrop\n",
                drawing->framesOverKeptBackdrop() - overBackdropBefore, frames);
  // What a frame draws, as quads of one size, for a peer to draw the same: one more frame, counted.
  counted->Count(true);
  if (drawing) drawing->invalidateFrame();
  game.Frame();
  counted->Count(false);
  const double quads = counted->Triangles() / 2.0;
  if (quads > 0)
    std::printf("%.0f quads a frame over its clear, %.0f pixels each\n", quads, counted->Pixels() / quads);
  return 0;
}
