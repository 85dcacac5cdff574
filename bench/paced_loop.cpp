// The peer of the game's start-up and idle figures: a plain SDL loop, nothing
// but SDL linked, that opens a window of the game's size on the renderer
// SDL_RENDER_DRIVER names, and draws n blended sprites of a 32 x 32 picture
// each frame, paced to 60 frames a second as the game paces itself.
//
//   paced_loop [--sprites N] [--frames N] [--seconds S] [--size WxH]
//
// Prints "main at <s>" and "first frame at <s>" (seconds of the clock of the day, as bash's EPOCHREALTIME
// gives them, so that a script can take the time from before the program was started) and, at the end,
// the frames drawn.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

double Now_Of_Day() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  const double main_at = Now_Of_Day();
  int sprites = 300, frames = -1, width = 720, height = 1280;
  double seconds = -1;
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (!std::strcmp(argv[i], "--sprites") && more) sprites = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--frames") && more) frames = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--seconds") && more) seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--size") && more) std::sscanf(argv[++i], "%dx%d", &width, &height);
    else {
      std::fprintf(stderr, "usage: paced_loop [--sprites N] [--frames N] [--seconds S] [--size WxH]\n");
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "paced_loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("paced_loop", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "paced_loop: %s\n", SDL_GetError());
    return 1;
  }
  // A disc, opaque inside and clear around, as SDL's own test picture.
  std::vector<Uint32> pixels(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float dx = x - 15.5f, dy = y - 15.5f;
      pixels[y * 32 + x] = dx * dx + dy * dy < 116.6f ? 0xFF000000u | (x * 8u << 16) | (y * 8u << 8) | 200u : 0;
    }
  SDL_Texture* sprite = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
  SDL_UpdateTexture(sprite, nullptr, pixels.data(), 32 * 4);
  SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
  std::vector<SDL_FRect> at(static_cast<size_t>(sprites > 0 ? sprites : 0));
  for (size_t i = 0; i < at.size(); ++i)
    at[i] = SDL_FRect{static_cast<float>((i * 37) % width), static_cast<float>((i * 91) % height), 32, 32};
  const auto interval = std::chrono::microseconds(16667);
  const auto start = std::chrono::steady_clock::now();
  long drawn = 0;
  bool running = true;
  while (running) {
    const auto frame_start = std::chrono::steady_clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) running = false;
    const float phase = static_cast<float>(drawn % 120) / 60.0f, step = phase < 1 ? phase : 2 - phase;
    SDL_SetRenderDrawColor(renderer, 160, 160, 160, 255);
    SDL_RenderClear(renderer);
    for (const SDL_FRect& r : at) {
      const SDL_FRect moved{r.x + 40 * step, r.y + 30 * step, r.w, r.h};
      SDL_RenderCopyF(renderer, sprite, nullptr, &moved);
    }
    SDL_RenderPresent(renderer);
    if (++drawn == 1) std::printf("main at %.6f\nfirst frame at %.6f\n", main_at, Now_Of_Day());
    if (frames >= 0 && drawn >= frames) break;
    if (seconds >= 0 && std::chrono::steady_clock::now() - start >= std::chrono::duration<double>(seconds)) break;
    std::this_thread::sleep_until(frame_start + interval);
  }
  std::printf("%ld frames\n", drawn);
  std::fflush(stdout);
  SDL_DestroyTexture(sprite);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
