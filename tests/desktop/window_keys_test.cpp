// A key the player presses in the game's window does on the stage what the
// player expects: SDL's key events go through the window, the input every
// platform shares and the director to the stage screen in play.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "engine/sdl/desktop_window.h"
#include "engine/window_input.h"
#include "tests/support/stage_screen_fixture.h"
#include "tests/support/case_names.h"

namespace {

using namespace screen_test;

// The lifecycle plays no part here.
class Still_App : public engine::ApplicationDelegate {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

enum class Outcome { Runs_Right, Stays, Pauses, Shows_A_Hint };

struct Key_Case {
  const char* name;
  SDL_Keycode key;
  Outcome outcome;
};

void PrintTo(const Key_Case& c, std::ostream* os) { *os << c.name; }

class WindowKeyTest : public ::testing::TestWithParam<Key_Case> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.sheet_loaded) << "the sprite sheet is missing: build the assets target";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::WindowOptions options;
    options.title = "keys";
    options.width = 180;
    options.height = 320;
    window = engine::DesktopWindow::open(options);
    ASSERT_NE(window, nullptr);
    input = std::make_unique<engine::WindowInput>(h.director(), app);
    window->pumpEvents(*input);  // what opening the window queued
    G.Info.Set_Jewel(1);
    // A corridor from the entrance, walled on its left, to the escape at its right end.
    h.Write(1, Corridor());
    h.Open(1);
    ASSERT_TRUE(h.Until_Play());
  }

  // The key pressed and let go, as SDL reports it from the keyboard.
  void Press(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.type = type;
      e.key.keysym.sym = key;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      SDL_PushEvent(&e);
    }
    window->pumpEvents(*input);
    h.Step(2);
  }

  Screen_Harness h;
  Still_App app;
  std::unique_ptr<engine::DesktopWindow> window;
  std::unique_ptr<engine::WindowInput> input;
};

TEST_P(WindowKeyTest, DoesWhatThePlayerExpects) {
  const Key_Case& c = GetParam();
  Press(c.key);
  const Maze_Character& hero = h.stage().Get_Character();
  const bool paused = h.screen()->Get_Popup_Pause()->Get_Visible();
  switch (c.outcome) {
    case Outcome::Runs_Right:
      EXPECT_EQ(hero.Get_State(), CHARACTER_WALK);
      EXPECT_EQ(hero.Get_Direction(), DIR_RIGHT);
      EXPECT_FALSE(paused);
      break;
    case Outcome::Stays:
      EXPECT_EQ(hero.Get_State(), CHARACTER_WAIT);
      EXPECT_FALSE(paused);
      EXPECT_EQ(G.Info.Get_Jewel(), 1);
      break;
    case Outcome::Pauses:
      EXPECT_TRUE(paused);
      EXPECT_EQ(hero.Get_State(), CHARACTER_WAIT);
      break;
    case Outcome::Shows_A_Hint:
      EXPECT_EQ(G.Info.Get_Jewel(), 0) << "the hint costs the jewel";
      EXPECT_FALSE(paused);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeyTest,
    ::testing::Values(Key_Case{"the right arrow runs right", SDLK_RIGHT, Outcome::Runs_Right},
                      Key_Case{"d runs right", SDLK_d, Outcome::Runs_Right},
                      Key_Case{"the left arrow into the wall does nothing", SDLK_LEFT, Outcome::Stays},
                      Key_Case{"w into the wall does nothing", SDLK_w, Outcome::Stays},
                      Key_Case{"escape pauses", SDLK_ESCAPE, Outcome::Pauses},
                      Key_Case{"backspace pauses", SDLK_BACKSPACE, Outcome::Pauses},
                      Key_Case{"a phone's back key pauses", SDLK_AC_BACK, Outcome::Pauses},
                      Key_Case{"p pauses", SDLK_p, Outcome::Pauses},
                      Key_Case{"h buys a hint", SDLK_h, Outcome::Shows_A_Hint},
                      Key_Case{"q does nothing", SDLK_q, Outcome::Stays},
                      Key_Case{"f1 does nothing", SDLK_F1, Outcome::Stays}),
    [](const ::testing::TestParamInfo<Key_Case>& info) { return Case_Name(info.param.name); });

}  // namespace
