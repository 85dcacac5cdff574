#include "menus/scene_option.h"

#include "app/globals.h"
#include "app/launch.h"
#include "app/screen_factory.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace {
constexpr engine::Color3B kBackground(38, 31, 37);
// The back button's centre, from the top-left corner of the screen.
constexpr float kBackInset = 95;
}  // namespace

std::unique_ptr<engine::Scene> Scene_Option::createScene() { return Create_Screen_Scene<Scene_Option>(); }

std::unique_ptr<Scene_Option> Scene_Option::create() { return Create_Screen<Scene_Option>(); }

bool Scene_Option::init() {
  schedule([this](float dt) { updateTime_Process(dt); }, "updateTime_Process");
  addChild(engine::LayerColor::create(engine::Color4B(kBackground, 255), G.Screen_Width, G.Screen_Height));
  auto back = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("btn_blue.png"),
                                             engine::Sprite::createWithSpriteFrameName("btn_blue.png"),
                                             engine::Sprite::createWithSpriteFrameName("btn_blue.png"),
                                             [this](engine::Node* s) { Callback_Back(s); });
  auto icon = engine::Sprite::createWithSpriteFrameName("icon_back.png");
  icon->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
  back->addChild(std::move(icon), 1);
  back->setPosition(kBackInset, G.Screen_Height - kBackInset);
  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  menu->addItem(std::move(back));
  addChild(std::move(menu));
  return true;
}

void Scene_Option::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  if (Input_Enabled) return;
  Input_Enabled = true;
  auto touch = engine::EventListenerTouchOneByOne::create();
  touch->onTouchBegan = [](engine::Touch*) { return true; };
  addEventListener(std::move(touch));
  auto keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::KeyCode k) { Key_Released(k); };
  addEventListener(std::move(keys));
}

void Scene_Option::updateTime_Process(float) { Get_Time_Delta(); }

void Scene_Option::Key_Released(engine::KeyCode key) {
  if (key == engine::KeyCode::BACK) Callback_Back(nullptr);
}

void Scene_Option::Callback_Back(engine::Node*) {
  if (Leaving) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  std::unique_ptr<engine::Scene> tower = Make_Scene(Factories().Tower);
  if (!tower) {
    engine::log("===>> Scene_Option: no tower scene is installed");
    return;
  }
  Leaving = true;
  engine::Director::getInstance()->replaceScene(std::move(tower));
}
