// What every platform's window input does with a window's events: a touch in
// frame pixels reaches a screen in design units, Escape is the back key, and
// the application hears of the background once however often the window says so.
#include "engine/window_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"
#include "tests/support/headless.h"

namespace {

// Plays a window's events into engine::WindowInput on a headless engine and compares what comes
// out at its far ends. The fixture puts a scene on the director and records touch locations and
// released keys in vectors, while this delegate records lifecycle calls as words in their order.
// The tests send their events through input_ and then read those records, or the director for the
// frame size and input_ itself for the background state.
class Lifecycle : public engine::ApplicationDelegate {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { calls.push_back("background"); }
  void applicationWillEnterForeground() override { calls.push_back("foreground"); }
  void applicationDidLoseFocus() override { calls.push_back("focus lost"); }
  std::vector<std::string> calls;
};

class WindowInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.director().runWithScene(engine::Scene::create());
    engine_.step();
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](engine::Touch* t) {
      touched_.push_back(t->getLocation());
      return true;
    };
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode k) { keys_.push_back(k); };
    engine::Node* screen = engine_.director().getRunningScene();
    screen->addEventListener(std::move(touches));
    screen->addEventListener(std::move(keys));
  }
  Headless_Engine engine_{360, 640};
  Lifecycle app_;
  // Members are built in the order they are declared, so engine_ and app_ have to stay above
  // input_, whose constructor takes both.
  engine::WindowInput input_{engine_.director(), app_};
  std::vector<engine::Vec2> touched_;
  std::vector<engine::KeyCode> keys_;
};

TEST_F(WindowInputTest, ATouchInFramePixelsReachesTheScreenInDesignUnitsYUp) {
  // A 360 x 640 frame shows the 720 x 1280 design area at half size.
  input_.touchBegan(0, {90, 160});
  input_.touchEnded(0, {90, 160});
  ASSERT_EQ(touched_.size(), 1u);
  // x: 90 of 360 pixels is a quarter, and a quarter of 720 is 180. y: 160 of 640 pixels down from
  // the top is 320 design units, and 1280 - 320 = 960 up from the bottom.
  EXPECT_FLOAT_EQ(touched_[0].x, 180);
  EXPECT_FLOAT_EQ(touched_[0].y, 960);
}

TEST_F(WindowInputTest, EscapeAndBackspaceAreTheBackKey) {
  for (engine::KeyCode key : {engine::KeyCode::ESCAPE, engine::KeyCode::BACKSPACE, engine::KeyCode::P}) {
    input_.keyPressed(key);
    input_.keyReleased(key);
  }
  // Keys are recorded on release only, so each press and release leaves one entry; P shows that
  // other keys pass unchanged.
  EXPECT_EQ(keys_, (std::vector<engine::KeyCode>{engine::KeyCode::BACK, engine::KeyCode::BACK, engine::KeyCode::P}));
}

TEST_F(WindowInputTest, TheApplicationHearsOfTheBackgroundOnceEachWay) {
  // A foreground with no background before it is not passed on, so the list starts with
  // "background".
  input_.enteredForeground();
  input_.enteredBackground();
  input_.enteredBackground();
  EXPECT_TRUE(input_.inBackground());
  input_.enteredForeground();
  input_.enteredForeground();
  input_.focusLost();
  EXPECT_FALSE(input_.inBackground());
  EXPECT_EQ(app_.calls, (std::vector<std::string>{"background", "foreground", "focus lost"}));
}

TEST_F(WindowInputTest, ANewSizeIsTheDirectorsFrame) {
  input_.resized(1080, 1920);
  EXPECT_EQ(engine_.director().getFrameSize(), engine::Size(1080, 1920));
}

}  // namespace
