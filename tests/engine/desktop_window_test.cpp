/*
 * Drives a real window on SDL's dummy video driver with made-up SDL events and compares what comes
 * out the other side. Events go into SDL's own queue, one pumpEvents call turns them into sink
 * calls, and the sink keeps those as text lines, so that order and count are checked along with
 * content. The drawing tests use the window's renderer instead and read pixels back after
 * endFrame. Pad tests set the state of a virtual joystick and pump, rather than pushing events.
 * The queue is shared by the whole process, so the fixture drains it before a test begins.
 */
#include "engine/sdl/desktop_window.h"
#include "engine/sdl/desktop_gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "drawing_test_helpers.h"
#include "engine/sdl/sdl_backend.h"

namespace {

using drawing_test::colourNear;
using engine::DesktopWindow;
using engine::KeyCode;
using engine::Vec2;

// Writes each call as a line, so that a whole sequence compares at once.
class RecordingSink : public engine::EventSink {
 public:
  void touchBegan(int id, Vec2 p) override { add("began " + std::to_string(id) + " " + at(p)); }
  void touchMoved(int id, Vec2 p) override { add("moved " + std::to_string(id) + " " + at(p)); }
  void touchEnded(int id, Vec2 p) override { add("ended " + std::to_string(id) + " " + at(p)); }
  // The cast drops the fraction, so a turn of 0.5 would be written as "wheel 0"; the tests here
  // turn by whole steps.
  void mouseWheel(float dy) override { add("wheel " + std::to_string(static_cast<int>(dy))); }
  void keyPressed(KeyCode key) override { add("pressed " + std::to_string(static_cast<int>(key))); }
  void keyReleased(KeyCode key) override { add("released " + std::to_string(static_cast<int>(key))); }
  void resized(int w, int h) override { add("resized " + std::to_string(w) + " " + std::to_string(h)); }
  void enteredBackground() override { add("background"); }
  void enteredForeground() override { add("foreground"); }
  void focusLost() override { add("focus lost"); }
  void quitRequested() override { add("quit"); }
  std::vector<std::string> calls;

 private:
  // Positions are cut to whole pixels to keep the expected lines short and free of float
  // formatting.
  static std::string at(Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
  void add(const std::string& s) { calls.push_back(s); }
};

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The held-button state stays zero here, so a move is reported as a drag on the strength of the
// press pumped before it, not of this event.
SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL carries the turn both as a whole number and as a float. Both are filled in, so the result
// does not depend on which one is read.
SDL_Event wheel(float y, Uint32 direction) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.preciseY = y;
  e.wheel.direction = direction;
  return e;
}

// Just the keycode is set; the scancode stays zero. A repeat is the same key-down event with its
// repeat flag raised, as SDL sends while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The event's size fields and window id stay zero, so a test that expects a size gets it from the
// window itself.
SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Runs on SDL's dummy video driver, so that no display is needed.
class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its video driver when video starts, so this must come before the window is opened.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::WindowOptions options;
    options.title = "test";
    options.width = 200;
    options.height = 300;
    options.icon = engine::Image(16, 16, {255, 0, 0, 255});
    window_ = DesktopWindow::open(options);
    ASSERT_NE(window_, nullptr);
    // Opening a window can queue events of its own. They go to a throwaway sink here, or they
    // would turn up at the head of the first test's calls.
    RecordingSink startup;
    window_->pumpEvents(startup);
  }

  // Queues the events in order, pumps once and returns what the sink heard. An empty list still
  // pumps, which is how the pad tests collect their input. When given, more receives the result of
  // pumpEvents, which is false once a quit was pumped.
  std::vector<std::string> pump(const std::vector<SDL_Event>& events, bool* more = nullptr) {
    // Each event is copied because SDL_PushEvent takes a pointer to a non-const event; SDL copies
    // it again into its queue, so the loop variable may go.
    for (SDL_Event e : events) SDL_PushEvent(&e);
    RecordingSink sink;
    bool running = window_->pumpEvents(sink);
    if (more) *more = running;
    return sink.calls;
  }

  std::unique_ptr<DesktopWindow> window_;
};

using Calls = std::vector<std::string>;

// Gives a key the same number the sink writes, so expected lines need no literal key codes.
std::string code(KeyCode key) { return std::to_string(static_cast<int>(key)); }

TEST_F(DesktopWindowTest, OpensAtTheAskedPixelSizeWithARenderer) {
  EXPECT_EQ(window_->pixelSize(), engine::Size(200, 300));
  ASSERT_NE(window_->renderer(), nullptr);
  EXPECT_EQ(window_->renderer()->pixelWidth(), 200);
  EXPECT_EQ(window_->renderer()->pixelHeight(), 300);
}

TEST_F(DesktopWindowTest, ATooTallWindowShrinksToTheDisplayKeepingItsShape) {
  window_.reset();
  // Display bounds can be asked for only while SDL's video is running, so the test holds video
  // itself once the fixture's window is gone.
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  engine::WindowOptions options;
  // Asks for a 1:2 shape twice as tall as the display. With 768 usable rows that is 768 by 1536,
  // which has to come down to 384 by 768 or less; the tolerance below leaves room for rounding to
  // whole pixels.
  options.width = usable.h;
  options.height = usable.h * 2;
  auto tall = DesktopWindow::open(options);
  ASSERT_NE(tall, nullptr);
  engine::Size size = tall->pixelSize();
  EXPECT_LE(size.height, usable.h);
  EXPECT_NEAR(size.width / size.height, 0.5f, 0.01f);
}

TEST_F(DesktopWindowTest, TheLastFrameCanBeReadAfterItWasPresented) {
  engine::Renderer* r = window_->renderer();
  r->beginFrame({0, 0, 0, 255});
  // The long edge runs along x + y = 400 and cuts the 200 by 300 window. Pixel (10, 10) sums to 20
  // and is inside; (190, 290) sums to 480 and keeps the clear colour.
  const engine::Vertex v[3] = {
      {0, 0, {0, 200, 0, 255}, 0, 0}, {400, 0, {0, 200, 0, 255}, 0, 0}, {0, 400, {0, 200, 0, 255}, 0, 0}};
  r->drawTriangles(nullptr, v, 3, nullptr, 0, engine::BlendFunc::alphaNonPremultiplied(), false);
  r->endFrame();
  engine::Image frame;
  ASSERT_TRUE(r->readPixels(frame));
  EXPECT_EQ(frame.width(), 200);
  EXPECT_EQ(frame.height(), 300);
  EXPECT_TRUE(colourNear(frame.pixel(10, 10), {0, 200, 0, 255}));
  EXPECT_TRUE(colourNear(frame.pixel(190, 290), {0, 0, 0, 255}));
}

// The window's renderer queues draws, unlike the offscreen one, so a change of
// sampling must not reach draws queued before it.
TEST_F(DesktopWindowTest, NearestAndLinearDrawsOfOneTextureInOneFrameKeepTheirOwnSampling) {
  engine::Renderer* r = window_->renderer();
  // Two texels, black then white, stretched over 64 pixels: a hard edge falls at x 32, while
  // linear sampling would blend to grey between the texel centres at 16 and 48.
  engine::Image checker(2, 1, {0, 0, 0, 255});
  checker.setPixel(1, 0, {255, 255, 255, 255});
  auto texture = r->createTexture(checker);
  r->beginFrame({0, 0, 255, 255});
  const engine::Color4B white{255, 255, 255, 255};
  const int indices[6] = {0, 1, 2, 2, 1, 3};
  for (int row = 0; row < 2; ++row) {
    float y0 = row * 20.0f, y1 = y0 + 20;
    const engine::Vertex v[4] = {
        {0, y0, white, 0, 0}, {64, y0, white, 1, 0}, {0, y1, white, 0, 1}, {64, y1, white, 1, 1}};
    // The upper row passes true and the lower false. Pixels are read at y 10, in the upper row, so
    // the lower row's later sampling would show there as grey if it reached back.
    r->drawTriangles(texture.get(), v, 4, indices, 6, engine::BlendFunc::disable(), row == 0);
  }
  r->endFrame();
  engine::Image frame;
  ASSERT_TRUE(r->readPixels(frame));
  for (int x = 0; x < 64; ++x) {
    EXPECT_TRUE(colourNear(frame.pixel(x, 10), x < 32 ? engine::Color4B{0, 0, 0, 255} : white)) << "x " << x;
  }
}

TEST_F(DesktopWindowTest, ASharedRendererOutlivesTheWindowSafely) {
  // The shared renderer is owned by the test, but what it draws on belongs to the window. After
  // the reset it reports width 0, creates no textures and fails readPixels, while beginFrame and
  // endFrame must still be callable.
  std::unique_ptr<engine::Renderer> shared = window_->shareRenderer();
  EXPECT_EQ(shared->pixelWidth(), 200);
  auto texture = shared->createTexture(engine::Image(2, 2));
  ASSERT_NE(texture, nullptr);
  window_.reset();
  EXPECT_EQ(shared->pixelWidth(), 0);
  EXPECT_EQ(shared->createTexture(engine::Image(2, 2)), nullptr);
  shared->beginFrame({0, 0, 0, 255});
  shared->endFrame();
  engine::Image frame;
  EXPECT_FALSE(shared->readPixels(frame));
  // The texture was made while the window lived and is released after it, so its destructor must
  // also cope with the window being gone.
  texture.reset();
}

TEST_F(DesktopWindowTest, TheLeftMouseButtonIsTouchZero) {
  // Four inputs must leave no line: the move before the press, the right button, the move after
  // the release, and the second release with no press before it.
  EXPECT_EQ(pump({mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), mouseMotion(15, 25),
                  mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1),
                  mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40), mouseMotion(50, 50),
                  mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 60)}),
            (Calls{"began 0 10,20", "moved 0 15,25", "ended 0 30,40"}));
}

TEST_F(DesktopWindowTest, TheWheelScrollsUpWhenTurnedAway) {
  // A flipped wheel reports its turn with the sign reversed, so 3 arrives as -3.
  EXPECT_EQ(pump({wheel(2, SDL_MOUSEWHEEL_NORMAL), wheel(-1, SDL_MOUSEWHEEL_NORMAL), wheel(3, SDL_MOUSEWHEEL_FLIPPED)}),
            (Calls{"wheel 2", "wheel -1", "wheel -3"}));
}

// What each key does on a screen is held in tests/desktop/window_keys_test.cpp, through this window.
TEST_F(DesktopWindowTest, AHeldKeyIsPressedOnce) {
  // The middle event is SDL's auto-repeat and must add no second press.
  EXPECT_EQ(pump({key(SDL_KEYDOWN, SDLK_UP), key(SDL_KEYDOWN, SDLK_UP, true), key(SDL_KEYUP, SDLK_UP)}),
            (Calls{"pressed " + code(KeyCode::UP_ARROW), "released " + code(KeyCode::UP_ARROW)}));
}

TEST_F(DesktopWindowTest, MinimisingAndRestoringSendTheAppToTheBackgroundAndBack) {
  // Only changes of state count: a restore with nothing minimised, a second minimise and a second
  // restore each add no line.
  EXPECT_EQ(pump({windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                  windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED),
                  windowEvent(SDL_WINDOWEVENT_RESTORED)}),
            (Calls{"background", "foreground"}));
}

TEST_F(DesktopWindowTest, AResizeReportsTheNewPixelSize) {
  EXPECT_EQ(pump({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)}), (Calls{"resized 200 300"}));
}

TEST_F(DesktopWindowTest, QuittingEndsThePump) {
  // The helper overwrites this with the pump's result, first true after an ordinary key and then
  // false after the quit.
  bool running = true;
  EXPECT_EQ(pump({key(SDL_KEYUP, SDLK_p)}, &running), (Calls{"released " + code(KeyCode::P)}));
  EXPECT_TRUE(running);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(pump({quit}, &running), (Calls{"quit"}));
  EXPECT_FALSE(running);
}

TEST_F(DesktopWindowTest, FullscreenToggles) {
  EXPECT_FALSE(window_->isFullscreen());
  window_->toggleFullscreen();
  EXPECT_TRUE(window_->isFullscreen());
  window_->toggleFullscreen();
  EXPECT_FALSE(window_->isFullscreen());
}

TEST_F(DesktopWindowTest, LosingTheKeyboardIsReported) {
  EXPECT_EQ(pump({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}), (Calls{"focus lost"}));
}

// A virtual controller stands in for a pad plugged in while the game runs.
class GamepadTest : public DesktopWindowTest {
 protected:
  void SetUp() override {
    // The dummy driver's window never has the keyboard, and SDL keeps pad events from
    // an unfocused window unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    DesktopWindowTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone. Without this check the
    // lines below would go on with a null window.
    if (HasFatalFailure()) return;
    // The pad has as many axes and buttons as SDL's controller enums, so an enum value serves
    // directly as the raw index in the helpers below.
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    // This pump lets the window notice the new device; until then it has no pad to count.
    pump({});
    ASSERT_EQ(window_->gamepadCount(), 1);
  }
  // Runs even when SetUp failed, so both members are checked first. The window is still alive
  // here, since fixture members are destroyed later, and the joystick is closed before its device
  // is detached.
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
  }
  Calls button(SDL_GameControllerButton b, bool down) {
    // This sets the virtual pad's state and queues nothing. SDL turns the change into an event
    // when the pump next updates the joysticks.
    SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    return pump({});
  }
  Calls axis(SDL_GameControllerAxis a, int value) {
    // SDL axes are 16-bit, so value has to lie between -32768 and 32767 or the cast changes it.
    SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value));
    return pump({});
  }
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

struct Button_Case {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  SDL_GameControllerButton button;
  KeyCode key;
};

// GamepadTest is already a gtest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class GamepadButtonTest : public GamepadTest, public ::testing::WithParamInterface<Button_Case> {};

TEST_P(GamepadButtonTest, AButtonIsTheKeyTheGameKnows) {
  EXPECT_EQ(button(GetParam().button, true), (Calls{"pressed " + code(GetParam().key)}));
  EXPECT_EQ(button(GetParam().button, false), (Calls{"released " + code(GetParam().key)}));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GamepadButtonTest,
    ::testing::Values(Button_Case{"DpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UP_ARROW},
                      Button_Case{"DpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DOWN_ARROW},
                      Button_Case{"DpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LEFT_ARROW},
                      Button_Case{"DpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RIGHT_ARROW},
                      Button_Case{"AIsEnter", SDL_CONTROLLER_BUTTON_A, KeyCode::ENTER},
                      Button_Case{"BIsBack", SDL_CONTROLLER_BUTTON_B, KeyCode::BACK},
                      Button_Case{"StartIsPause", SDL_CONTROLLER_BUTTON_START, KeyCode::P}),
    [](const ::testing::TestParamInfo<Button_Case>& info) { return std::string(info.param.name); });

TEST_F(GamepadTest, TheLeftStickPushesAnArrowOnceAndLetsGoBelowTheDeadBand) {
  const std::string right = code(KeyCode::RIGHT_ARROW), up = code(KeyCode::UP_ARROW);
  // One step short of the push threshold must stay silent.
  EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, engine::Gamepads::kPushAt - 1), Calls{});
  EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), (Calls{"pressed " + right}));
  // Wobbling between the two thresholds neither lets go nor pushes again.
  EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, engine::Gamepads::kReleaseAt + 500), Calls{});
  EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), Calls{});
  EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 0), (Calls{"released " + right}));
  // Up is negative on SDL's y axis.
  EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTY, -30000), (Calls{"pressed " + up}));
  // A swing from one end to the other in a single pump must let go of the old arrow before
  // pressing the new one, or both would be held at once.
  EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTY, 30000),
            (Calls{"released " + up, "pressed " + code(KeyCode::DOWN_ARROW)}));
}

TEST_F(GamepadTest, AnUnpluggedPadIsForgotten) {
  SDL_JoystickClose(joystick_);
  // Clearing the pointer and the index keeps TearDown from closing and detaching the same pad
  // twice.
  joystick_ = nullptr;
  SDL_JoystickDetachVirtual(index_);
  index_ = -1;
  pump({});
  EXPECT_EQ(window_->gamepadCount(), 0);
}

}  // namespace

namespace {

// Colour is the only thing that varies, so two calls with the same colour record identical frames.
void drawTriangle(engine::Renderer& r, engine::Color4B colour) {
  r.beginFrame({0, 0, 0, 255});
  const engine::Vertex v[3] = {{0, 0, colour, 0, 0}, {400, 0, colour, 0, 0}, {0, 400, colour, 0, 0}};
  r.drawTriangles(nullptr, v, 3, nullptr, 0, engine::BlendFunc::alphaNonPremultiplied(), false);
  r.endFrame();
}

// A window that already shows the frame is not drawn again: nothing on screen changed.
TEST_F(DesktopWindowTest, AFrameLikeTheOneShownIsNotDrawnAgainUntilTheWindowIsUncovered) {
  // The count of kept frames is read through the SDL renderer's own type, hence the cast.
  auto* r = dynamic_cast<engine::SdlRenderer*>(window_->renderer());
  ASSERT_NE(r, nullptr);
  drawTriangle(*r, {0, 200, 0, 255});
  // Counts are compared with this starting value: the repeated green frame adds one, and the red
  // frame adds none because its colour differs.
  const long kept = r->framesKept();
  drawTriangle(*r, {0, 200, 0, 255});
  EXPECT_EQ(r->framesKept(), kept + 1);
  engine::Image frame;
  ASSERT_TRUE(r->readPixels(frame));
  EXPECT_TRUE(colourNear(frame.pixel(10, 10), {0, 200, 0, 255}));

  drawTriangle(*r, {200, 0, 0, 255});
  EXPECT_EQ(r->framesKept(), kept + 1);
  ASSERT_TRUE(r->readPixels(frame));
  EXPECT_TRUE(colourNear(frame.pixel(10, 10), {200, 0, 0, 255}));

  // The same red frame would otherwise be kept. After the exposed event has been pumped it must be
  // drawn, so the count stays at kept + 1.
  pump({windowEvent(SDL_WINDOWEVENT_EXPOSED)});
  drawTriangle(*r, {200, 0, 0, 255});
  EXPECT_EQ(r->framesKept(), kept + 1) << "an uncovered window is drawn again";
}

}  // namespace
