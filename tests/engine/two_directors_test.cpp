// Two directors at once: a node destroyed while a second director is current
// leaves nothing behind in the first, which goes on running safely.
#include <gtest/gtest.h>

#include <memory>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/event.h"
#include "tests/support/headless.h"

namespace {

// Two headless engines live side by side in each test, and creating the second makes its director
// the current one. The tests then check that actions, timers, listeners and lookups stay with the
// director they belong to, whichever is current. Inner blocks end the second engine early so that
// the first can be watched running on alone.
TEST(TwoDirectorsTest, ANodeGoneUnderASecondDirectorLeavesNoActionOrTimerInTheFirst) {
  Headless_Engine first(0, 0);
  auto node = engine::Node::create();
  const engine::Node* gone = node.get();
  node->runAction(engine::RepeatForever::create(engine::MoveBy::create(1, {10, 0})));
  node->schedule([](float) {}, "tick");
  int touched = 0;
  auto touch = engine::EventListenerTouchOneByOne::create();
  // Counts and claims in one expression: after the increment the count is above zero, so the
  // answer is true.
  touch->onTouchBegan = [&touched](engine::Touch*) { return ++touched > 0; };
  node->addEventListener(std::move(touch));
  // The action has to be in the first director's manager to begin with, or finding none there
  // later would prove nothing.
  ASSERT_EQ(first.director().getActionManager().getNumberOfRunningActionsInTarget(gone), 1u);

  {
    Headless_Engine second(0, 0);
    ASSERT_EQ(engine::Director::getInstance(), &second.director());
    // The node goes while the second director is current, yet what it registered sits in the
    // first. Clean-up that asked only the current director would miss it.
    node.reset();
    second.step();
  }

  // Only the addresses are compared; the node itself is gone.
  EXPECT_EQ(first.director().getActionManager().getNumberOfRunningActionsInTarget(gone), 0u);
  EXPECT_FALSE(first.director().getScheduler().isScheduled(gone, "tick"));
  // Frames and a touch make the first director walk its actions, timers and listeners, where
  // anything left over would act on the destroyed node.
  first.step(3);
  first.director().getEventDispatcher().touchBegan(0, {10, 10});
  first.director().getEventDispatcher().touchEnded(0, {10, 10});
  EXPECT_EQ(touched, 0);
}

TEST(TwoDirectorsTest, EveryLiveDirectorIsVisitedOnceAndAGoneOneNoMore) {
  Headless_Engine first(0, 0);
  int visits = 0;
  {
    Headless_Engine second(0, 0);
    engine::Director::forEachLive([&visits](engine::Director&) { ++visits; });
    EXPECT_EQ(visits, 2);
  }
  // Set back so that the second round counts on its own. The address then shows that the one
  // director left is the first and not merely that one is left.
  visits = 0;
  engine::Director* seen = nullptr;
  engine::Director::forEachLive([&](engine::Director& d) {
    ++visits;
    seen = &d;
  });
  EXPECT_EQ(visits, 1);
  EXPECT_EQ(seen, &first.director());
}

TEST(TwoDirectorsTest, ANodeInAScenesTreeReachesTheDirectorRunningThatScene) {
  Headless_Engine first(0, 0);
  auto scene = engine::Scene::create();
  // Borrowed before the scene is moved into the director, which keeps the tree, and so this node,
  // alive.
  engine::Node* node = scene->addChild(engine::Node::create());
  first.director().runWithScene(std::move(scene));
  first.step();

  Headless_Engine second(0, 0);
  ASSERT_EQ(engine::Director::getInstance(), &second.director());
  EXPECT_EQ(node->owningDirector(), &first.director());
  // Called while the second director is current. The node's place in the first director's scene
  // decides, so the action lands in the first manager and the second stays at 0.
  node->runAction(engine::MoveBy::create(1, {60, 0}));
  int ticks = 0;
  node->schedule([&ticks](float) { ++ticks; }, "tick");
  EXPECT_EQ(first.director().getActionManager().getNumberOfRunningActionsInTarget(node), 1u);
  EXPECT_EQ(second.director().getActionManager().getNumberOfRunningActionsInTarget(node), 0u);
  first.step(30);
  // Only some movement is asked for, so the check does not hang on how long a step is.
  EXPECT_GT(node->getPositionX(), 0);
  EXPECT_GT(ticks, 0);

  // A node not yet in any scene belongs to the current director.
  auto loose = engine::Node::create();
  EXPECT_EQ(loose->owningDirector(), &second.director());
}

}  // namespace
