// The phone's window over SDL's dummy video driver: SDL's finger, key and
// lifecycle events, pushed as SDL's Android activity sends them, become the
// calls the game's phone run acts on, in window pixels.
#include "engine/phone/phone_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/log_capture.h"

namespace {

class Recorder : public engine::EventSink {
 public:
  void touchBegan(int id, engine::Vec2 p) override { Add("began", id, p); }
  void touchMoved(int id, engine::Vec2 p) override { Add("moved", id, p); }
  void touchEnded(int id, engine::Vec2 p) override { Add("ended", id, p); }
  void keyPressed(engine::KeyCode key) override { calls.push_back(key == engine::KeyCode::BACK ? "back down" : "key down"); }
  void keyReleased(engine::KeyCode key) override { calls.push_back(key == engine::KeyCode::BACK ? "back up" : "key up"); }
  void enteredBackground() override { calls.push_back("background"); }
  void enteredForeground() override { calls.push_back("foreground"); }
  void lowMemory() override { calls.push_back("low memory"); }
  void quitRequested() override { calls.push_back("quit"); }
  std::vector<std::string> calls;

 private:
  void Add(const char* what, int id, engine::Vec2 p) {
    calls.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(std::lround(p.x)) + "," +
                    std::to_string(std::lround(p.y)));
  }
};

void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  SDL_PushEvent(&event);
}

void Push(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

void Key(Uint32 type, SDL_Keycode key) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&event);
}

class PhoneWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    engine::PhoneWindowOptions options;
    options.width = 1080;
    options.height = 2340;
    options.vsync = false;
    window_ = engine::PhoneWindow::open(options);
    ASSERT_NE(window_, nullptr);
    Recorder drain;
    window_->pumpEvents(drain);  // what opening the window queued
  }

  std::vector<std::string> Pump() {
    Recorder recorder;
    window_->pumpEvents(recorder);
    return recorder.calls;
  }

  std::unique_ptr<engine::PhoneWindow> window_;
};

TEST_F(PhoneWindowTest, HasTheSizeItWasOpenedWith) {
  EXPECT_EQ(window_->pixelSize().width, 1080);
  EXPECT_EQ(window_->pixelSize().height, 2340);
}

TEST_F(PhoneWindowTest, FingersAreWindowPixelsWithATouchIdFromDownToUp) {
  LogCapture log;
  Finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 502, 0.1f, 0.9f);      // a second finger gets the next id
  Finger(SDL_FINGERMOTION, 501, 0.6f, 0.3f);
  Finger(SDL_FINGERUP, 501, 0.6f, 0.3f);
  Finger(SDL_FINGERDOWN, 503, 1.5f, -0.2f);     // the first id is free again; outside places are the edge
  Finger(SDL_FINGERUP, 777, 0.5f, 0.5f);        // a finger that went down before: nothing
  Finger(SDL_FINGERMOTION, 777, 0.5f, 0.5f);
  Finger(SDL_FINGERDOWN, 502, 0.2f, 0.8f);      // its up was lost: it ends, then begins again
  Finger(SDL_FINGERDOWN, 504, NAN, 0.5f);       // no place: dropped with a log line
  const std::vector<std::string> expected = {
      "began 0 540,585",  "began 1 108,2106",  "moved 0 648,702",  "ended 0 648,702", "began 0 1080,0",
      "ended 1 216,1872", "began 1 216,1872",
  };
  EXPECT_EQ(Pump(), expected);
  EXPECT_TRUE(log.contains("not a number")) << log.all();
}

TEST_F(PhoneWindowTest, TheBackKeyActsWhenLetGoAndTheLifecycleComesThrough) {
  Key(SDL_KEYDOWN, SDLK_AC_BACK);
  Key(SDL_KEYUP, SDLK_AC_BACK);
  Key(SDL_KEYUP, SDLK_a);
  Push(SDL_APP_WILLENTERBACKGROUND);
  Push(SDL_APP_DIDENTERBACKGROUND);
  Push(SDL_APP_WILLENTERFOREGROUND);
  Push(SDL_APP_DIDENTERFOREGROUND);
  Push(SDL_APP_LOWMEMORY);
  Push(SDL_QUIT);
  const std::vector<std::string> expected = {"back down", "back up", "background", "foreground", "low memory", "quit"};
  EXPECT_EQ(Pump(), expected);
  Recorder after;
  EXPECT_FALSE(window_->pumpEvents(after));
}

}  // namespace
