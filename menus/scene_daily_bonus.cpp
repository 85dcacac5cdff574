/*
 * Pays the daily jewel while the screen is being built, then shows a pulsing jewel with the amount
 * until the player moves on. init pays before it makes any node, so the reward doesn't depend on
 * the animation. Once the transition has finished, the amount line swells and its sound plays at
 * the peak. Touch, keys and Back all meet in Leave, which Leaving lets through once.
 */
#include "menus/scene_daily_bonus.h"

#include <cstdio>

#include "app/globals.h"
#include "app/launch.h"
#include "app/leave_for_tower.h"
#include "app/screen_factory.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace {
constexpr float kJewelScale = 3;
// The amount line's top lies this far below the glow.
constexpr float kAmountGap = 50;
}  // namespace

std::unique_ptr<engine::Scene> Scene_Daily_Bonus::createScene() { return Create_Screen_Scene<Scene_Daily_Bonus>(); }

std::unique_ptr<Scene_Daily_Bonus> Scene_Daily_Bonus::create() { return Create_Screen<Scene_Daily_Bonus>(); }

void Scene_Daily_Bonus::Pay() {
  // Once per process: a second bonus screen in the same run pays nothing.
  if (G.Daily_Bonus_Given) return;
  // Set before Get_Daily is asked, so the first bonus screen settles the matter for the whole run,
  // even when no bonus is due.
  G.Daily_Bonus_Given = true;
  if (!G.Info.Get_Daily()) return;
  G.Info.Add_Jewel(kJewelsPaid);
  // Saved at once, so the jewel is kept if the game ends on this screen.
  G.Info.Save();
}

bool Scene_Daily_Bonus::init() {
  Leaving = false;
  Pay();

  auto touch = engine::EventListenerTouchOneByOne::create();
  touch->onTouchBegan = [this](engine::Touch*) {
    Leave();
    return true;
  };
  addEventListener(std::move(touch));
  auto keys = engine::EventListenerKeyboard::create();
  keys->onKeyPressed = [this](engine::KeyCode k) { Key_Pressed(k); };
  keys->onKeyReleased = [this](engine::KeyCode k) { Key_Released(k); };
  addEventListener(std::move(keys));

  addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), G.Screen_Width, G.Screen_Height));

  auto title = engine::Label::createWithSystemFont(G.Text.Get_Text(33), "Arial", 42);
  title->setTextColor(engine::Color4B(255, 255, 255, 255));
  title->setAnchorPoint({0.5f, 0});
  title->setPosition(G.Screen_Center_X, 0.7f * G.Screen_Height);
  addChild(std::move(title));

  engine::Vec2 centre(G.Screen_Center_X, 0.5f * G.Screen_Height);
  auto icon = engine::Sprite::createWithSpriteFrameName("icon_hint.png");
  icon->setPosition(centre);
  icon->setScale(kJewelScale);
  Jewel_Icon = addChild(std::move(icon));

  // A second copy of the icon, added onto the first by its blend mode. Tinted black it adds
  // nothing and tinted white it adds its full colour, so the jewel brightens and dims every 1.5
  // seconds.
  auto glow = engine::Sprite::createWithSpriteFrameName("icon_hint.png");
  glow->setPosition(centre);
  glow->setScale(kJewelScale);
  glow->setBlendFunc(engine::BlendFunc{engine::BlendFactor::One, engine::BlendFactor::One});
  glow->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::TintTo::create(0.6f, 0, 0, 0), engine::TintTo::create(0.9f, 255, 255, 255))));
  engine::Sprite* glow_sprite = addChild(std::move(glow));

  std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%s", G.Text.Format_Number(32, kJewelsPaid).c_str());
  auto amount = engine::Label::createWithSystemFont(G.Text_Buffer, "Arial", 32);
  amount->setTextColor(engine::Color4B(255, 255, 255, 255));
  amount->setAnchorPoint({0.5f, 1});
  // The bounding box includes the scale of 3, so the gap starts at the drawn edge of the jewel.
  amount->setPosition(G.Screen_Center_X, glow_sprite->getBoundingBox().getMinY() - kAmountGap);
  Amount_Label = addChild(std::move(amount));
  return true;
}

// Started here rather than in init, so the swell doesn't play out during the transition. It grows
// for 0.2 seconds, sounds, and shrinks for 0.1.
void Scene_Daily_Bonus::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  Amount_Label->runAction(engine::Sequence::create(
      engine::EaseOut::create(engine::ScaleTo::create(0.2f, 1.5f), 3), engine::CallFunc::create([this] {
        Callback_Sound();
      }),
      engine::ScaleTo::create(0.1f, 1.0f)));
}

void Scene_Daily_Bonus::Callback_Sound() { G.Sound_Play("SOUND_RESULT_STAR.wav"); }

// The screen waits for a touch anywhere; from a keyboard or a pad (A is Enter) the keys
// that press or move stand for it, on the way down as a touch acts on touch-down.
void Scene_Daily_Bonus::Key_Pressed(engine::KeyCode key) {
  switch (key) {
    case engine::KeyCode::ENTER:
    case engine::KeyCode::SPACE:
    case engine::KeyCode::UP_ARROW:
    case engine::KeyCode::DOWN_ARROW:
    case engine::KeyCode::LEFT_ARROW:
    case engine::KeyCode::RIGHT_ARROW: Leave(); break;
    default: break;
  }
}

void Scene_Daily_Bonus::Key_Released(engine::KeyCode key) {
  // Back acts on release, as it does on the tower.
  if (key == engine::KeyCode::BACK) Leave();
}

void Scene_Daily_Bonus::Leave() {
  if (Leaving) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  // Leave doesn't set the flag itself but hands it to Leave_For_Tower.
  Leave_For_Tower(Leaving, "Scene_Daily_Bonus");
}
