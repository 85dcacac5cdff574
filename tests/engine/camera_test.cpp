// Cameras by pixel probes on the offscreen target: masks, draw order of user
// cameras beneath the default one, moved and turned views.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/director.h"
#include "engine/layer_color.h"
#include "engine/sprite.h"
#include "tests/support/headless.h"

namespace {

// The target is a quarter of the design size: design (x, y) is pixel (x/4, (1280-y)/4).
constexpr int kW = 180, kH = 320;

engine::Color4B Probe(const engine::Image& img, float x, float y) {
  return img.pixel(static_cast<int>(x / 4), static_cast<int>((1280 - y) / 4));
}

engine::Sprite* Add_Square(engine::Node* parent, float x, float y, float size, engine::Color3B color, unsigned short mask) {
  auto s = engine::Sprite::create();
  s->setColorRect({size, size});
  s->setColor(color);
  s->setPosition(x, y);
  auto* raw = parent->addChild(std::move(s));
  raw->setCameraMask(mask);
  return raw;
}

engine::Camera* Add_Camera(engine::Node* parent, unsigned short flag, engine::Vec3 eye, engine::Vec3 up) {
  auto cam = engine::Camera::createOrthographic(720, 1280, 1, 1000);
  cam->setCameraFlag(flag);
  cam->setPosition3D(eye + engine::Vec3(0, 0, 1000));
  cam->lookAt(eye, up);
  return parent->addChild(std::move(cam));
}

const engine::Color3B kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d.runWithScene(engine::Scene::create());
    engine_.step();
    scene = d.getRunningScene();
  }
  Headless_Engine engine_{kW, kH};
  engine::Director& d = engine_.director();
  engine::Scene* scene = nullptr;
};

TEST_F(CameraTest, BackgroundThenMazeThenDefaultCameraInThatVisualOrder) {
  // Built in the stage screen's order: the HUD first, the background camera, then the maze camera.
  Add_Square(scene, 360, 640, 200, kBlue, 1);
  Add_Camera(scene, 4, {0, 0, 0}, {0, 1, 0});
  Add_Square(scene, 360, 640, 1400, kRed, 4);
  Add_Camera(scene, 8, {0, 0, 0}, {0, 1, 0});
  Add_Square(scene, 360, 640, 600, kGreen, 8);
  engine_.step();
  engine::Image img = engine_.render();
  EXPECT_EQ(Probe(img, 40, 40), engine::Color4B(255, 0, 0, 255));     // background only
  EXPECT_EQ(Probe(img, 200, 640), engine::Color4B(0, 255, 0, 255));    // maze over background
  EXPECT_EQ(Probe(img, 360, 640), engine::Color4B(0, 0, 255, 255));    // HUD over both
}

TEST_F(CameraTest, NodesWithoutAMatchingCameraAreNotDrawn) {
  Add_Square(scene, 360, 640, 400, kGreen, 8);
  engine_.step();
  engine::Image img = engine_.render();
  EXPECT_EQ(Probe(img, 360, 640), engine::Color4B(0, 0, 0, 255));
}

TEST_F(CameraTest, MaskOnAParentCanCoverItsChildren) {
  auto* layer = scene->addChild(engine::Node::create());
  Add_Square(layer, 300, 640, 100, kGreen, 1);
  Add_Camera(scene, 8, {0, 0, 0}, {0, 1, 0});
  layer->setCameraMask(8, true);
  // Moving the view 100 units right shows the square 100 units further left.
  auto* cam = dynamic_cast<engine::Camera*>(scene->getChildren().back());
  cam->setPosition3D({100, 0, 1000});
  cam->lookAt({100, 0, 0}, {0, 1, 0});
  engine_.step();
  engine::Image img = engine_.render();
  EXPECT_EQ(Probe(img, 200, 640), engine::Color4B(0, 255, 0, 255));
  EXPECT_EQ(Probe(img, 300 + 30, 640), engine::Color4B(0, 0, 0, 255));
}

TEST_F(CameraTest, TurnedViewRotatesFortyFiveDegreesAboutTheScreenCentre) {
  // A long thin bar through the centre, seen through a camera placed as a turned stage places it.
  auto bar = engine::Sprite::create();
  bar->setColorRect({600, 20});
  bar->setColor(kGreen);
  bar->setPosition(360, 640);
  scene->addChild(std::move(bar))->setCameraMask(8);
  const float c = 0.785398f;
  engine::Vec2 centre(360, 640);
  engine::Vec2 rc(centre.x * std::cos(-c) - centre.y * std::sin(-c), centre.x * std::sin(-c) + centre.y * std::cos(-c));
  engine::Vec2 e = centre - rc;
  Add_Camera(scene, 8, {e.x, e.y, 0}, {0.707f, 0.707f, 0});
  engine_.step();
  engine::Image img = engine_.render();
  EXPECT_EQ(Probe(img, 360, 640), engine::Color4B(0, 255, 0, 255));
  // Turned: the bar's right end (360 + 200, 640) now shows up and to the right of the centre.
  float r = 200 / std::sqrt(2.0f);
  EXPECT_EQ(Probe(img, 360 + r, 640 + r), engine::Color4B(0, 255, 0, 255));
  EXPECT_EQ(Probe(img, 360 + 200, 640), engine::Color4B(0, 0, 0, 255));
}

TEST_F(CameraTest, LetterboxKeepsTheDesignAreaUniformAndBarsEmpty) {
  // A window twice as wide as the design shape: bars left and right.
  d.setFrameSize(kW * 2, kH);
  EXPECT_FLOAT_EQ(d.getDesignScale(), kH / 1280.0f);
  EXPECT_FLOAT_EQ(d.getDesignOffset().x, kW / 2.0f);
  engine::Vec2 p = d.convertToGL({kW / 2.0f, static_cast<float>(kH)});
  EXPECT_NEAR(p.x, 0, 0.01);
  EXPECT_NEAR(p.y, 0, 0.01);
}

}  // namespace
