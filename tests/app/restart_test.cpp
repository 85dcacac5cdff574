// The restart scene: black, and on the frame after it is on screen it
// replaces itself, once and without a transition, with a new stage scene.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/launch.h"
#include "app/scene_restart.h"
#include "engine/director.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/transition.h"
#include "tests/support/headless.h"

namespace {

// Installs a stage factory that counts its calls and makes a scene whose first layer is named
// "stage", which is how Running() recognises it.
class RestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogQuiet(true);
    G.Reset();
    Calculation_Resolution(&headless.director());
    // The factories are shared by the whole program, so they are emptied before and after each
    // test.
    Factories() = Scene_Factories();
    Factories().Stage = [this] {
      ++stages;
      auto scene = engine::Scene::create();
      auto layer = engine::Layer::create();
      layer->setName("stage");
      scene->addChild(std::move(layer));
      return scene;
    };
  }
  void TearDown() override {
    Factories() = Scene_Factories();
    engine::setLogQuiet(false);
  }
  // Names what is on screen by the scene's first child, or "transition" for a scene change still
  // under way.
  std::string Running() {
    engine::Scene* s = headless.director().getRunningScene();
    // Without this test, front() would be called on an empty list.
    if (!s || s->getChildren().empty()) return "none";
    if (dynamic_cast<engine::TransitionScene*>(s)) return "transition";
    if (dynamic_cast<Scene_Restart*>(s->getChildren().front())) return "restart";
    return s->getChildren().front()->getName();
  }

  Headless_Engine headless{0, 0};
  int stages = 0;
};

TEST_F(RestartTest, TheFrameAfterItIsOnScreenItBecomesANewStageSceneOnce) {
  auto scene = Scene_Restart::createScene();
  // The scene holds the restart layer, and that layer's first child is the black one.
  auto* black = dynamic_cast<engine::LayerColor*>(scene->getChildren().front()->getChildren().front());
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(black->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(black->getOpacity(), 255);
  EXPECT_FLOAT_EQ(black->getContentSize().width, G.Screen_Width);
  headless.director().runWithScene(std::move(scene));
  headless.step();
  EXPECT_EQ(Running(), "restart");
  // The stage must not be built while the black screen is having its first frame.
  EXPECT_EQ(stages, 0);
  headless.step();
  EXPECT_EQ(Running(), "stage");
  // Ten further frames would reveal a restart that goes on replacing scenes.
  headless.step(10);
  EXPECT_EQ(stages, 1);
}

TEST_F(RestartTest, WithoutAStageScreenItStaysBlack) {
  Factories().Stage = nullptr;
  headless.director().runWithScene(Scene_Restart::createScene());
  // Several frames, so that the usual moment of the change has passed.
  headless.step(5);
  EXPECT_EQ(Running(), "restart");
}

TEST_F(RestartTest, TouchesAndKeysDoNothing) {
  headless.director().runWithScene(Scene_Restart::createScene());
  headless.step();
  headless.tap({360, 640});
  headless.key(engine::KeyCode::BACK);
  EXPECT_FALSE(headless.director().isEnded());
  headless.step();
  // The change comes with the frame, just as it does without input: the tap and the key neither
  // end the game nor lead to a second stage.
  EXPECT_EQ(stages, 1);
}

}  // namespace
