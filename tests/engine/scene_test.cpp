// Scene life cycle: the order of callbacks, replace vs push, transitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/transition.h"
#include "tests/support/headless.h"

namespace {

// Shared log of the probes' callbacks in call order. It sits at namespace scope, so scenes
// destroyed along with the fixture can still write to it; SetUp empties it before each fixture
// test.
std::vector<std::string> g_calls;

// Each override records its line before it calls the base class, so whatever the base sets off is
// logged after the callback that caused it.
class Probe_Scene : public engine::Scene {
 public:
  explicit Probe_Scene(std::string name, bool* destroyed = nullptr) : name_(std::move(name)), destroyed_(destroyed) {}
  // The flag is written only when a pointer was given, and the variable behind it has to outlive
  // the scene.
  ~Probe_Scene() override {
    g_calls.push_back(name_ + ".destroyed");
    if (destroyed_) *destroyed_ = true;
  }
  void onEnter() override { g_calls.push_back(name_ + ".enter"); Scene::onEnter(); }
  void onEnterTransitionDidFinish() override { g_calls.push_back(name_ + ".entered"); Scene::onEnterTransitionDidFinish(); }
  void onExitTransitionDidStart() override { g_calls.push_back(name_ + ".exitStart"); Scene::onExitTransitionDidStart(); }
  void onExit() override { g_calls.push_back(name_ + ".exit"); Scene::onExit(); }
  void cleanup() override { g_calls.push_back(name_ + ".cleanup"); Scene::cleanup(); }

 private:
  std::string name_;
  bool* destroyed_;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  // Declared before the engine: the director destroys its scenes, which may still write it.
  bool destroyed_ = false;
  Headless_Engine engine_{0, 0};
  // Bound to the engine's director, so it has to be declared after engine_.
  engine::Director& d = engine_.director();
};

TEST_F(SceneTest, ReplaceWithoutTransitionLeavesThenDestroysTheOldScene) {
  d.runWithScene(std::make_unique<Probe_Scene>("a"));
  engine_.step();
  // Drops the calls from a's own start, so the expected list holds only what the replacement
  // causes.
  g_calls.clear();
  d.replaceScene(std::make_unique<Probe_Scene>("b"));
  engine_.step();
  // The old scene is left and cleaned up before the new one enters, but its object is destroyed
  // last, after b.entered.
  std::vector<std::string> expected = {"a.exitStart", "a.exit", "a.cleanup", "b.enter", "b.entered", "a.destroyed"};
  EXPECT_EQ(g_calls, expected);
  EXPECT_EQ(d.getSceneCount(), 1u);
}

TEST_F(SceneTest, PushKeepsTheSceneBelowAliveButNotRunning) {
  d.runWithScene(std::make_unique<Probe_Scene>("a", &destroyed_));
  engine_.step();
  // A non-owning pointer that is used again after the push and the pop. It stays valid only
  // because the scene stack keeps a alive, which the destroyed_ check confirms.
  engine::Scene* a = d.getRunningScene();
  d.pushScene(std::make_unique<Probe_Scene>("b"));
  engine_.step(3);
  EXPECT_FALSE(destroyed_);
  EXPECT_FALSE(a->isRunning());
  EXPECT_EQ(d.getSceneCount(), 2u);
  d.popScene();
  engine_.step();
  EXPECT_EQ(d.getRunningScene(), a);
  EXPECT_TRUE(a->isRunning());
}

TEST_F(SceneTest, TransitionCallbackOrderAndDuration) {
  d.runWithScene(std::make_unique<Probe_Scene>("a"));
  engine_.step();
  g_calls.clear();
  d.replaceScene(engine::TransitionFade::create(0.3f, std::make_unique<Probe_Scene>("b")));
  engine_.step();  // the transition starts
  // At the start the two scenes overlap: a has been told that its exit begins but has not exited,
  // and b has entered without its entered call.
  std::vector<std::string> started = {"a.exitStart", "b.enter"};
  EXPECT_EQ(g_calls, started);
  // 0.3 s is 18 frames; the new scene is on screen in the 18th.
  engine_.step(17);
  // With 17 of the 18 frames gone the log still holds just the two starting calls; the next step
  // brings the other four.
  EXPECT_EQ(g_calls.size(), 2u);
  engine_.step(1);
  // Unlike a plain replacement, b.enter comes before a.exit, because both scenes take part while
  // the transition runs.
  std::vector<std::string> finished = {"a.exitStart", "b.enter", "a.exit", "a.cleanup", "b.entered", "a.destroyed"};
  EXPECT_EQ(g_calls, finished);
  EXPECT_EQ(d.getSceneCount(), 1u);
  // The running scene must be b itself, no longer the transition that wrapped it.
  EXPECT_NE(dynamic_cast<Probe_Scene*>(d.getRunningScene()), nullptr);
}

// The kind picks the factory in the test body: 0 fade, 1 flip, 2 slide. A new kind needs its own
// branch there, since t otherwise stays null.
struct Transition_Case {
  const char* name;
  float duration;
  int kind;
};

class TransitionDurationTest : public ::testing::TestWithParam<Transition_Case> {};

TEST_P(TransitionDurationTest, InputIsIgnoredUntilTheTransitionEnds) {
  Headless_Engine engine(0, 0);
  engine::Director& d = engine.director();
  d.runWithScene(engine::Scene::create());
  engine.step();
  auto in = std::make_unique<engine::Scene>();
  std::unique_ptr<engine::Scene> t;
  const Transition_Case& c = GetParam();
  if (c.kind == 0) t = engine::TransitionFade::create(c.duration, std::move(in));
  if (c.kind == 1) t = engine::TransitionFlipX::create(c.duration, std::move(in));
  if (c.kind == 2) t = engine::TransitionSlideInR::create(c.duration, std::move(in));
  d.replaceScene(std::move(t));
  engine.step();  // the transition starts at the end of this frame
  // Whole frames at 60 per second: 0.3 gives 18 and 0.2 gives 12. Adding a half keeps a product
  // just under a whole number from being cut down by the cast.
  int frames = static_cast<int>(c.duration * 60 + 0.5f);
  engine.step(frames - 1);
  EXPECT_FALSE(d.getEventDispatcher().isEnabled()) << c.name;
  engine.step(1);
  EXPECT_TRUE(d.getEventDispatcher().isEnabled()) << c.name;
  EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(d.getRunningScene()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TransitionDurationTest,
                         ::testing::Values(Transition_Case{"fade", 0.3f, 0}, Transition_Case{"flip", 0.3f, 1},
                                           Transition_Case{"slide", 0.2f, 2}),
                         [](const ::testing::TestParamInfo<Transition_Case>& i) { return std::string(i.param.name); });

TEST_F(SceneTest, RemovedNodeLivesUntilTheEndOfTheFrame) {
  d.runWithScene(engine::Scene::create());
  engine_.step();
  auto* node = d.getRunningScene()->addChild(engine::Node::create());
  bool ran_after_removal = false;
  // The callback captures the test's locals by reference, so it must run while they are in scope;
  // the single step below does that.
  node->schedule([&](float) {
    node->removeFromParent();
    // Still a valid object here: destruction waits for the frame's end.
    ran_after_removal = !node->isRunning();
  }, "remove");
  engine_.step();
  // The flag also proves that the callback ran, as it starts out false.
  EXPECT_TRUE(ran_after_removal);
  EXPECT_EQ(d.getRunningScene()->getChildrenCount(), 0u);
}

}  // namespace
