// Frames a second of one screen, unpaced, as SDL's own sprite test counts
// them, so that the two can be run side by side: the tower with every door
// open, stage 1 or 400 in play, the result popup over stage 1, or n moving
// sprites. Offscreen by default; with
// --window in a real window, on the renderer SDL_RENDER_DRIVER names, where a
// frame that changed in a small part is drawn again only there; --whole draws
// every window frame whole.
//
//   frame_rate --screen tower|stage1|stage400|popup|sprites [--sprites N] [--seconds S] [--window [--whole]]
//
// Prints "<fps> frames per second", "<ms> ms a frame", the quads a frame draws
// and their mean size (and, in a window, how many frames were drawn in part).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bench/counting_renderer.h"
#include "bench/game_screens.h"
#include "engine/sdl/desktop_window.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: frame_rate --screen tower|stage1|stage400|popup|sprites [--sprites N] [--seconds S] [--window [--whole]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string screen = "tower";
  int sprites = 300;
  double seconds = 5;
  bool window = false;
  bool whole = false;
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (!std::strcmp(argv[i], "--screen") && more) screen = argv[++i];
    else if (!std::strcmp(argv[i], "--sprites") && more) sprites = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--seconds") && more) seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--window")) window = true;
    else if (!std::strcmp(argv[i], "--whole")) whole = true;
    else return Usage();
  }
  if ((screen != "tower" && screen != "stage1" && screen != "stage400" && screen != "popup" && screen != "sprites") || sprites <= 0 || seconds <= 0 ||
      (whole && !window))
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
  if (screen == "tower") {
    if (!game.Show_Tower()) return 1;
    game.Step(30);
  } else if (screen == "stage400") {
    if (!game.Open_Stage(Game_Screens::kLastStage, true)) return 1;
  } else if (screen == "stage1") {
    if (!game.Open_Stage(1, true)) return 1;
  } else if (screen == "popup") {
    if (!game.Show_Result(1)) return 1;
  } else {
    game.Show_Sprites(sprites);
  }
  engine::EventSink ignore;
  auto* shown = win ? dynamic_cast<engine::SdlRenderer*>(win->renderer()) : nullptr;
  const long inPartBefore = shown ? shown->framesRedrawnInPart() : 0, keptBefore = shown ? shown->framesKept() : 0;
  if (shown) drawing = shown;
  const long overBackdropBefore = drawing ? drawing->framesOverKeptBackdrop() : 0;
  game.Frame();
  long frames = 0;
  const auto start = std::chrono::steady_clock::now();
  double elapsed = 0;
  while (elapsed < seconds) {
    if (win && !win->pumpEvents(ignore)) break;
    if (shown && whole) shown->invalidateFrame();
    game.Frame();
    ++frames;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::printf("%.2f frames per second\n%.4f ms a frame\n", frames / elapsed, 1000 * elapsed / frames);
  if (shown)
    std::printf("%ld of %ld frames drawn again in part, %ld not drawn again\n", shown->framesRedrawnInPart() - inPartBefore,
                frames, shown->framesKept() - keptBefore);
  if (drawing && drawing->framesOverKeptBackdrop() > overBackdropBefore)
    std::printf("%ld of %ld frames drawn over the picture kept of their dimmed backdrop\n",
                drawing->framesOverKeptBackdrop() - overBackdropBefore, frames);
  // What a frame draws, as quads of one size, for a peer to draw the same: one more frame, counted.
  counted->Count(true);
  if (shown) shown->invalidateFrame();
  game.Frame();
  counted->Count(false);
  const double quads = counted->Triangles() / 2.0;
  if (quads > 0)
    std::printf("%.0f quads a frame over its clear, %.0f pixels each\n", quads, counted->Pixels() / quads);
  return 0;
}
