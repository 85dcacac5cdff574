// Desktop window back end.
//
// Supports: a resizable window (fullscreen on request), an accelerated renderer
// with SDL's software renderer as the fallback, the left mouse button as touch 0,
// the wheel, the keys the game uses, game controllers (as keys), resizing,
// minimising, focus loss and quitting.
// Touch screens reach us as the mouse events SDL makes from them.
#include "engine/sdl/desktop_window.h"

#include <algorithm>

#include "engine/clipboard.h"
#include "engine/sdl/desktop_gamepad.h"
#include "engine/log.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_window_renderer.h"
#include "engine/sdl/x11_calls.h"

namespace engine {
namespace {

struct KeyMapping {
  SDL_Keycode sdl;
  KeyCode key;
};

constexpr KeyMapping kKeys[] = {
    {SDLK_ESCAPE, KeyCode::ESCAPE},
    {SDLK_AC_BACK, KeyCode::BACK},
    {SDLK_BACKSPACE, KeyCode::BACKSPACE},
    {SDLK_RETURN, KeyCode::ENTER},
    {SDLK_KP_ENTER, KeyCode::ENTER},
    {SDLK_SPACE, KeyCode::SPACE},
    {SDLK_UP, KeyCode::UP_ARROW},
    {SDLK_DOWN, KeyCode::DOWN_ARROW},
    {SDLK_LEFT, KeyCode::LEFT_ARROW},
    {SDLK_RIGHT, KeyCode::RIGHT_ARROW},
    {SDLK_w, KeyCode::W},
    {SDLK_a, KeyCode::A},
    {SDLK_s, KeyCode::S},
    {SDLK_d, KeyCode::D},
    {SDLK_h, KeyCode::H},
    {SDLK_p, KeyCode::P},
    {SDLK_PAGEUP, KeyCode::PAGE_UP},
    {SDLK_HOME, KeyCode::HOME},
    {SDLK_END, KeyCode::END},
    {SDLK_PAGEDOWN, KeyCode::PAGE_DOWN},
    {SDLK_F11, KeyCode::F11},
    {SDLK_LCTRL, KeyCode::CTRL},
    {SDLK_RCTRL, KeyCode::CTRL},
    {SDLK_LSHIFT, KeyCode::SHIFT},
    {SDLK_RSHIFT, KeyCode::SHIFT},
    {SDLK_y, KeyCode::Y},
    {SDLK_z, KeyCode::Z},
    {SDLK_0, KeyCode::NUM_0},
    {SDLK_1, KeyCode::NUM_1},
    {SDLK_2, KeyCode::NUM_2},
    {SDLK_3, KeyCode::NUM_3},
    {SDLK_4, KeyCode::NUM_4},
    {SDLK_5, KeyCode::NUM_5},
    {SDLK_6, KeyCode::NUM_6},
    {SDLK_7, KeyCode::NUM_7},
    {SDLK_8, KeyCode::NUM_8},
    {SDLK_9, KeyCode::NUM_9},
};

// The desktop's clipboard for the engine's, once video is up.
void Install_Clipboard() {
  setClipboardHandlers(
      [] {
        char* text = SDL_GetClipboardText();
        std::string s = text ? text : "";
        SDL_free(text);
        return s;
      },
      [](const std::string& s) { SDL_SetClipboardText(s.c_str()); });
}

// A key that is not in the table still reaches the sink, as OTHER, on press and on release.
KeyCode keyCodeFor(SDL_Keycode sdl) {
  for (const KeyMapping& m : kKeys) {
    if (m.sdl == sdl) return m.key;
  }
  return KeyCode::OTHER;
}

// A portrait window taller than the screen would be unusable; keep its shape.
void fitToDisplay(int& width, int& height) {
  SDL_Rect usable;
  // If the bounds of display 0 cannot be read, the requested size stands.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  if (width <= usable.w && height <= usable.h) return;
  // The smaller ratio makes both sides fit: 1000 x 2000 on a usable 1600 x 1000 gives min(1.6,
  // 0.5) = 0.5, so 500 x 1000.
  float scale = std::min(static_cast<float>(usable.w) / width, static_cast<float>(usable.h) / height);
  width = std::max(1, static_cast<int>(width * scale));
  height = std::max(1, static_cast<int>(height * scale));
}

// A remembered place counts only while most of a title bar's worth of the window
// still lands on some display (a monitor may have gone since).
bool onSomeDisplay(int x, int y, int width, int height) {
  constexpr int kVisible = 64;  // window units that must be on a display
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(i, &b) != 0) continue;
    // The overlap of two spans, negative when they are apart. A window at x 1900, 500 wide, on a
    // display spanning 0 to 1920 gives 1920 - 1900 = 20, which is too little.
    int w = std::min(x + width, b.x + b.w) - std::max(x, b.x);
    int h = std::min(y + height, b.y + b.h) - std::max(y, b.y);
    // Each display is judged alone; overlaps with two neighbouring displays are not added up.
    if (w >= kVisible && h >= kVisible / 2) return true;
  }
  return false;
}

// `windowed` takes the window's place and size out of full screen.
SDL_Window* createWindow(const WindowOptions& options, WindowPlacement& windowed) {
  int width = std::max(1, options.width), height = std::max(1, options.height);
  fitToDisplay(width, height);
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (options.hasPosition && onSomeDisplay(options.x, options.y, width, height)) {
    x = options.x;
    y = options.y;
  }
  windowed = WindowPlacement{x, y, width, height, false};
  SDL_Rect display;
  if (x == SDL_WINDOWPOS_CENTERED && SDL_GetDisplayBounds(0, &display) == 0) {
    windowed.x = display.x + (display.w - width) / 2;
    windowed.y = display.y + (display.h - height) / 2;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The drawing context the game asks for: 8 bits a channel, 24-bit depth, 8-bit stencil.
  requestWindowPixelFormat();
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
  if (!window) {
    log("===>> Window: cannot open a %d x %d window: %s", width, height, SDL_GetError());
    return nullptr;
  }
  // A centred window's place is known once it is open.
  if (!options.fullscreen) SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
  return window;
}

void setIcon(SDL_Window* window, const Image& icon) {
  if (icon.empty()) return;
  SDL_Surface* surface = surfaceViewOfImage(icon);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  // SDL keeps its own copy of the icon, so the surface can be freed at once.
  SDL_FreeSurface(surface);
}

}  // namespace

struct DesktopWindow::State {
  SDL_Window* window = nullptr;
  std::shared_ptr<SdlRenderer> renderer;
  std::unique_ptr<Gamepads> pads;
  WindowPlacement windowed;  // the place and size before full screen
  // True between touchBegan and touchEnded, so the sink gets them in pairs.
  bool touching = false;
  bool minimised = false;
  bool quit = false;

  // Made once SDL video is up, so that it is always shut down again.
  State() = default;
  ~State() {
    pads.reset();
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
    setClipboardHandlers(nullptr, nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  Vec2 toPixels(int x, int y) const;
  void dispatch(const SDL_Event& event, EventSink& sink);
  void dispatchMouseButton(const SDL_MouseButtonEvent& button, EventSink& sink);
  void dispatchWindowEvent(const SDL_WindowEvent& event, EventSink& sink);
};

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowOptions& options) {
  // A minimised fullscreen window on focus loss only gets in the way on a desktop.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log("===>> Window: cannot start SDL video: %s", SDL_GetError());
    return nullptr;
  }
  auto state = std::make_unique<State>();
  state->window = createWindow(options, state->windowed);
  if (!state->window) return nullptr;
  setIcon(state->window, options.icon);
  SDL_Renderer* sdlRenderer = createWindowRenderer(state->window, options.vsync);
  if (!sdlRenderer) return nullptr;
  state->renderer = SdlRenderer::forWindow(state->window, sdlRenderer);
  state->pads = std::make_unique<Gamepads>();
  Install_Clipboard();
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(state)));
}

DesktopWindow::DesktopWindow(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here because destroying state_ needs the complete State type, which only this file has.
DesktopWindow::~DesktopWindow() = default;

// The State keeps ownership, so the pointer is good only while the window lives. Code that may
// outlive the window takes shareRenderer() instead.
Renderer* DesktopWindow::renderer() { return state_->renderer.get(); }

std::unique_ptr<Renderer> DesktopWindow::shareRenderer() { return shareWindowRenderer(state_->renderer); }

void DesktopWindow::toggleFullscreen() {
  const bool full = isFullscreen();
  if (!full) state_->windowed = placement();
  Uint32 mode = full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(state_->window, mode) != 0)
    log("===>> Window: cannot switch fullscreen: %s", SDL_GetError());
}

bool DesktopWindow::grabShown(Image& out) const {
  void* display = nullptr;
  unsigned long window = 0;
  return xWindowOf(state_->window, display, window) && xWindowPixels(display, window, out);
}

void DesktopWindow::resize(int width, int height) {
  if (isFullscreen() && SDL_SetWindowFullscreen(state_->window, 0) != 0)
    log("===>> Window: cannot leave fullscreen: %s", SDL_GetError());
  SDL_SetWindowSize(state_->window, std::max(1, width), std::max(1, height));
}

// SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so both kinds of fullscreen are recognised.
bool DesktopWindow::isFullscreen() const { return (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_FULLSCREEN) != 0; }

Size DesktopWindow::pixelSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(state_->window, &w, &h);
  return Size(static_cast<float>(w), static_cast<float>(h));
}

WindowPlacement DesktopWindow::placement() const {
  WindowPlacement p;
  if (isFullscreen()) {
    p = state_->windowed;
    p.fullscreen = true;
    return p;
  }
  SDL_GetWindowPosition(state_->window, &p.x, &p.y);
  SDL_GetWindowSize(state_->window, &p.width, &p.height);
  return p;
}

int DesktopWindow::gamepadCount() const { return state_->pads ? state_->pads->connected() : 0; }

bool DesktopWindow::pumpEvents(EventSink& sink) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) state_->dispatch(event, sink);
  // Nothing clears quit, so after a quit event each later call returns false too. Events queued
  // behind the quit are still delivered first.
  return !state_->quit;
}

// Mouse positions come in window units, which differ from pixels on high-density screens.
Vec2 DesktopWindow::State::toPixels(int x, int y) const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  // A window 800 units and 1600 pixels wide gives 2, so x = 100 becomes 200. A zero size falls
  // back to 1 to avoid dividing by zero.
  float sx = ww > 0 ? static_cast<float>(pw) / ww : 1.0f;
  float sy = wh > 0 ? static_cast<float>(ph) / wh : 1.0f;
  return Vec2(x * sx, y * sy);
}

void DesktopWindow::State::dispatch(const SDL_Event& event, EventSink& sink) {
  // Controllers get each event first, and what they claim goes no further.
  if (pads && pads->dispatch(event, sink)) return;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      dispatchMouseButton(event.button, sink);
      break;
    case SDL_MOUSEMOTION:
      if (touching)
        sink.touchMoved(0, toPixels(event.motion.x, event.motion.y));
      else
        sink.pointerMoved();
      break;
    case SDL_MOUSEWHEEL: {
      float dy = event.wheel.preciseY;
      // With flipped (natural) scrolling SDL reports the opposite sign; negating it gives the sink
      // one direction for both settings.
      sink.mouseWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -dy : dy);
      break;
    }
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, so holding a key down counts as one press.
      if (!event.key.repeat) sink.keyPressed(keyCodeFor(event.key.keysym.sym));
      break;
    case SDL_KEYUP:
      sink.keyReleased(keyCodeFor(event.key.keysym.sym));
      break;
    case SDL_WINDOWEVENT:
      dispatchWindowEvent(event.window, sink);
      break;
    case SDL_QUIT:
      quit = true;
      sink.quitRequested();
      break;
    default:
      break;
  }
}

// Only the left button touches; a release without a press (one that began
// outside the window) is dropped.
void DesktopWindow::State::dispatchMouseButton(const SDL_MouseButtonEvent& button, EventSink& sink) {
  if (button.button != SDL_BUTTON_LEFT) return;
  Vec2 at = toPixels(button.x, button.y);
  // A second press while already touching is ignored, as is a release without a press.
  if (button.type == SDL_MOUSEBUTTONDOWN && !touching) {
    touching = true;
    sink.touchBegan(0, at);
  } else if (button.type == SDL_MOUSEBUTTONUP && touching) {
    touching = false;
    sink.touchEnded(0, at);
  }
}

void DesktopWindow::State::dispatchWindowEvent(const SDL_WindowEvent& event, EventSink& sink) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      if (renderer) renderer->invalidateFrame();
      break;
    // SDL sends this for size changes made by the user and by the program alike. The event carries
    // window units, so the pixel size is asked for separately.
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      if (renderer) renderer->invalidateFrame();
      int w = 0, h = 0;
      SDL_GetWindowSizeInPixels(window, &w, &h);
      sink.resized(w, h);
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST:
      sink.focusLost();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // The flag lets through one enteredBackground per minimise, even if SDL repeats the event.
      if (!minimised) sink.enteredBackground();
      minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      // Any of these three can end a minimise, and whichever comes first clears the flag, so the
      // others stay silent. A window shown for the first time was not minimised and sends nothing.
      if (minimised) sink.enteredForeground();
      minimised = false;
      break;
    default:
      break;
  }
}

}  // namespace engine
