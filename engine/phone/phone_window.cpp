// Phone window back end. On a phone SDL's activity owns the surface: the
// window is fullscreen at the display's size, and its fingers, back key and
// lifecycle come as SDL events (the lifecycle ones while the activity pauses
// too, since SDL's event pump waits for the resume there).
#include "engine/phone/phone_window.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/log.h"
#include "engine/sdl/sdl_window_renderer.h"

namespace engine {

struct PhoneWindow::State {
  SDL_Window* window = nullptr;
  std::shared_ptr<SdlRenderer> renderer;
  std::map<SDL_FingerID, int> fingers;  // SDL's finger to the game's touch id
  bool quit = false;

  State() = default;
  ~State() {
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  Size size() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
  }
  void dispatch(const SDL_Event& event, EventSink& sink);
  void dispatchFinger(const SDL_TouchFingerEvent& finger, EventSink& sink);
};

std::unique_ptr<PhoneWindow> PhoneWindow::open(const PhoneWindowOptions& options) {
  // Fingers only: the mouse events SDL would make from them would touch twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log("===>> Window: cannot start SDL video: %s", SDL_GetError());
    return nullptr;
  }
  auto state = std::make_unique<State>();
  int width = options.width, height = options.height;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (width <= 0 || height <= 0) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
      log("===>> Window: no display mode: %s", SDL_GetError());
      return nullptr;
    }
    width = mode.w;
    height = mode.h;
    flags |= SDL_WINDOW_FULLSCREEN;
  }
  requestWindowPixelFormat();
  state->window = SDL_CreateWindow("Maze Tower", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                   flags);
  if (!state->window) {
    log("===>> Window: cannot open a %d x %d window: %s", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* sdlRenderer = createWindowRenderer(state->window, options.vsync);
  if (!sdlRenderer) return nullptr;
  state->renderer = SdlRenderer::forWindow(state->window, sdlRenderer);
  const Size size = state->size();
  log("===>> Window: %d x %d pixels", static_cast<int>(size.width), static_cast<int>(size.height));
  return std::unique_ptr<PhoneWindow>(new PhoneWindow(std::move(state)));
}

PhoneWindow::PhoneWindow(std::unique_ptr<State> state) : state_(std::move(state)) {}

PhoneWindow::~PhoneWindow() = default;

std::unique_ptr<Renderer> PhoneWindow::shareRenderer() { return shareWindowRenderer(state_->renderer); }

Size PhoneWindow::pixelSize() const { return state_->size(); }

bool PhoneWindow::pumpEvents(EventSink& sink) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) state_->dispatch(event, sink);
  return !state_->quit;
}

void PhoneWindow::State::dispatch(const SDL_Event& event, EventSink& sink) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      dispatchFinger(event.tfinger, sink);
      break;
    case SDL_KEYUP:
      // The back key acts once it is let go, as a phone's own screens do.
      if (event.key.keysym.sym == SDLK_AC_BACK || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        sink.keyPressed(KeyCode::BACK);
        sink.keyReleased(KeyCode::BACK);
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      sink.enteredBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (renderer) renderer->invalidateFrame();
      sink.enteredForeground();
      break;
    case SDL_APP_LOWMEMORY:
      sink.lowMemory();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED && renderer) renderer->invalidateFrame();
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (renderer) renderer->invalidateFrame();
        const Size now = size();
        sink.resized(static_cast<int>(now.width), static_cast<int>(now.height));
      }
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      quit = true;
      sink.quitRequested();
      break;
    default:
      break;
  }
}

// SDL gives a finger's place as a share of the window (0 to 1); the game wants pixels.
void PhoneWindow::State::dispatchFinger(const SDL_TouchFingerEvent& finger, EventSink& sink) {
  if (!std::isfinite(finger.x) || !std::isfinite(finger.y)) {
    log("===>> Window: a finger at a place that is not a number; dropped");
    return;
  }
  const Size now = size();
  const Vec2 at(std::fmin(std::fmax(finger.x, 0.0f), 1.0f) * now.width,
                std::fmin(std::fmax(finger.y, 0.0f), 1.0f) * now.height);
  auto known = fingers.find(finger.fingerId);
  if (finger.type == SDL_FINGERDOWN) {
    if (known != fingers.end()) sink.touchEnded(known->second, at);  // its up was lost
    int id = 0;
    auto taken = [&](int candidate) {
      return std::any_of(fingers.begin(), fingers.end(), [&](const std::pair<const SDL_FingerID, int>& f) {
        return f.second == candidate && f.first != finger.fingerId;
      });
    };
    while (taken(id)) ++id;
    fingers[finger.fingerId] = id;
    sink.touchBegan(id, at);
    return;
  }
  if (known == fingers.end()) return;  // a finger that went down before the game ran
  if (finger.type == SDL_FINGERMOTION) {
    sink.touchMoved(known->second, at);
  } else {
    sink.touchEnded(known->second, at);
    fingers.erase(known);
  }
}

}  // namespace engine
