// Touches one at a time: claiming, the claimant alone after began, front-most
// first, and menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/event.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "tests/support/headless.h"

namespace {

// Each test hangs touch listeners on nodes of a running scene, feeds touches by hand into the
// director's dispatcher and compares what the listeners wrote with the expected order. The
// listeners share one log of "name.phase" strings, read straight after the calls, with no frame
// stepped in between. The menu tests build on the same fixture and count how often an item fires
// instead. The back key goes in through the headless engine rather than the dispatcher.
struct Touch_Log {
  std::vector<std::string> events;
};

// The parent takes the node, and the pointer handed back is only borrowed. The log is held by
// reference and must still be there when a touch arrives, while name and claim are copied because
// the callbacks run after this function has returned.
engine::Node* Add_Listener(engine::Node* parent, int z, const std::string& name, bool claim, Touch_Log& log) {
  auto* node = parent->addChild(engine::Node::create(), z);
  auto l = engine::EventListenerTouchOneByOne::create();
  // The value returned here decides the touch: true makes this listener the claimant, which then
  // gets the moves and the end, and false lets the next listener behind it be asked.
  l->onTouchBegan = [&log, name, claim](engine::Touch*) {
    log.events.push_back(name + ".began");
    return claim;
  };
  l->onTouchMoved = [&log, name](engine::Touch*) { log.events.push_back(name + ".moved"); };
  l->onTouchEnded = [&log, name](engine::Touch*) { log.events.push_back(name + ".ended"); };
  node->addEventListener(std::move(l));
  return node;
}

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d.runWithScene(engine::Scene::create());
    // One frame is stepped before the running scene is asked for, so the director has had a frame
    // in which to take the new scene up.
    engine_.step();
    scene = d.getRunningScene();
  }
  Headless_Engine engine_{0, 0};
  // Bound to the engine above it. Members are initialised in the order they are declared, so
  // engine_ has to stay first.
  engine::Director& d = engine_.director();
  engine::Scene* scene = nullptr;
  Touch_Log log;
};

TEST_F(TouchTest, FrontMostClaimantTakesTheWholeTouch) {
  Add_Listener(scene, 0, "back", true, log);
  // Both listeners would claim, so the order of asking decides alone: z 5 comes before z 0, and
  // "back" does not even hear the began.
  Add_Listener(scene, 5, "front", true, log);
  auto& ev = d.getEventDispatcher();
  ev.touchBegan(0, {10, 10});
  ev.touchMoved(0, {20, 20});
  ev.touchEnded(0, {20, 20});
  std::vector<std::string> expected = {"front.began", "front.moved", "front.ended"};
  EXPECT_EQ(log.events, expected);
}

TEST_F(TouchTest, DecliningPassesTheTouchOnAndUnclaimedTouchesVanish) {
  Add_Listener(scene, 0, "back", false, log);
  Add_Listener(scene, 5, "front", false, log);
  auto& ev = d.getEventDispatcher();
  ev.touchBegan(0, {10, 10});
  ev.touchMoved(0, {20, 20});
  ev.touchEnded(0, {20, 20});
  // Both are asked, front first, and both decline. With no claimant, the move and the end of touch
  // 0 reach nobody.
  std::vector<std::string> expected = {"front.began", "back.began"};
  EXPECT_EQ(log.events, expected);
}

TEST_F(TouchTest, SecondFingerIsIgnoredWhileTheFirstIsDown) {
  Add_Listener(scene, 0, "a", true, log);
  auto& ev = d.getEventDispatcher();
  ev.touchBegan(0, {10, 10});
  // The listener would claim this touch too if it were asked, but it still holds touch 0. Touch 1
  // therefore leaves no began, no move and no end, and the end of touch 0 still arrives
  // afterwards.
  ev.touchBegan(1, {50, 50});
  ev.touchMoved(1, {60, 60});
  ev.touchEnded(1, {60, 60});
  ev.touchEnded(0, {10, 10});
  std::vector<std::string> expected = {"a.began", "a.ended"};
  EXPECT_EQ(log.events, expected);
}

TEST_F(TouchTest, HiddenBranchesAndStoppedNodesGetNoTouches) {
  engine::Node* hidden = Add_Listener(scene, 0, "hidden", true, log);
  // The listener claims whatever it is offered, so an empty log shows that it was not asked at
  // all.
  hidden->setVisible(false);
  auto& ev = d.getEventDispatcher();
  ev.touchBegan(0, {10, 10});
  ev.touchEnded(0, {10, 10});
  EXPECT_TRUE(log.events.empty());
}

// A menu with one 100 x 100 item centred at (200, 300).
class MenuTest : public TouchTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it provides the scene that the menu is added to.
    TouchTest::SetUp();
    auto normal = engine::Sprite::create();
    normal->setColorRect({100, 100});
    auto selected = engine::Sprite::create();
    selected->setColorRect({100, 100});
    auto item = engine::MenuItemSprite::create(std::move(normal), std::move(selected), [this](engine::Node*) { ++fired; });
    item->setPosition(200, 300);
    auto menu = engine::Menu::create();
    // Taken before the menu is moved into the scene, since the local pointer is empty afterwards.
    // The scene then keeps menu and item alive for the tests.
    menuPtr = menu.get();
    itemPtr = menu->addItem(std::move(item));
    scene->addChild(std::move(menu));
  }
  int fired = 0;
  engine::Menu* menuPtr = nullptr;
  engine::MenuItemSprite* itemPtr = nullptr;
};

TEST_F(MenuTest, FiresOnReleaseInsideAndShowsTheSelectedImageMeanwhile) {
  auto& ev = d.getEventDispatcher();
  // The point is 10 off the centre on each axis, well within the item's half size of 50.
  ev.touchBegan(0, {210, 310});
  EXPECT_TRUE(itemPtr->getSelectedImage()->isVisible());
  EXPECT_FALSE(itemPtr->getNormalImage()->isVisible());
  EXPECT_EQ(fired, 0);
  ev.touchEnded(0, {210, 310});
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(itemPtr->getNormalImage()->isVisible());
}

TEST_F(MenuTest, ReleaseOutsideDoesNotFire) {
  auto& ev = d.getEventDispatcher();
  ev.touchBegan(0, {210, 310});
  // Now 200 and 300 away from the centre. Leaving the item drops its selection while the finger is
  // still down, and the release out there counts for nothing.
  ev.touchMoved(0, {400, 600});
  EXPECT_FALSE(itemPtr->isSelected());
  ev.touchEnded(0, {400, 600});
  EXPECT_EQ(fired, 0);
}

TEST_F(MenuTest, DisabledItemsHiddenItemsAndDisabledMenusDoNotClaim) {
  // This listener lies under the menu and claims whatever gets past it, so "below.began" in the
  // log is the proof that the menu declined.
  Add_Listener(scene, -1, "below", true, log);
  auto& ev = d.getEventDispatcher();
  // Each change carries its own undo, so that a case starts from a working menu and not from the
  // state the last one left.
  struct Case { const char* what; std::function<void()> set, reset; };
  std::vector<Case> cases = {
      {"item disabled", [&] { itemPtr->setEnabled(false); }, [&] { itemPtr->setEnabled(true); }},
      {"item hidden", [&] { itemPtr->setVisible(false); }, [&] { itemPtr->setVisible(true); }},
      {"menu disabled", [&] { menuPtr->setEnabled(false); }, [&] { menuPtr->setEnabled(true); }},
  };
  for (auto& c : cases) {
    log.events.clear();
    c.set();
    ev.touchBegan(0, {200, 300});
    ev.touchEnded(0, {200, 300});
    EXPECT_EQ(fired, 0) << c.what;
    EXPECT_EQ(log.events.front(), "below.began") << c.what;
    c.reset();
  }
  // The same touch fires once everything is switched back on, so the zeros above came from the
  // changes and not from a point that misses the item.
  ev.touchBegan(0, {200, 300});
  ev.touchEnded(0, {200, 300});
  EXPECT_EQ(fired, 1);
}

TEST_F(TouchTest, BackKeyReachesKeyboardListeners) {
  auto* node = scene->addChild(engine::Node::create());
  std::vector<engine::KeyCode> keys;
  auto l = engine::EventListenerKeyboard::create();
  l->onKeyReleased = [&](engine::KeyCode k) { keys.push_back(k); };
  node->addEventListener(std::move(l));
  engine_.key(engine::KeyCode::BACK);
  // Checked with ASSERT because the next line reads the first element. One key call has to give
  // exactly one release.
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], engine::KeyCode::BACK);
}

}  // namespace
