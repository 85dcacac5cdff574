/*
 * Builds a question above a row of three buttons and turns a press or the BACK key into one of
 * three outcomes: return to the tower, open the host's page of games, or end the director. BACK
 * and the no button share one handler, where Leaving stops the return from being started twice.
 * Keys are taken only after the entry transition; meanwhile a scheduled step keeps reading the
 * shared clock.
 */
#include "menus/scene_exit.h"

#include "app/globals.h"
#include "app/launch.h"
#include "app/leave_for_tower.h"
#include "app/picture_button.h"
#include "app/screen_factory.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "host/host_bridge.h"

namespace {

constexpr engine::Color3B kBackground(38, 31, 37);
constexpr engine::Color3B kCream(229, 221, 174);
// The no and yes buttons sit this share of the screen's width either side of the centre.
constexpr float kButtonSpread = 0.23f;
}  // namespace

std::unique_ptr<engine::Scene> Scene_Exit::createScene() { return Create_Screen_Scene<Scene_Exit>(); }

std::unique_ptr<Scene_Exit> Scene_Exit::create() { return Create_Screen<Scene_Exit>(); }

bool Scene_Exit::init() {
  Leaving = false;
  schedule([this](float dt) { updateTime_Process(dt); }, "updateTime_Process");
  addChild(engine::LayerColor::create(engine::Color4B(kBackground, 255), G.Screen_Width, G.Screen_Height));

  auto question = engine::Label::createWithSystemFont(G.Text.Get_Text(5), "Arial", 44, engine::Size(),
                                                      engine::TextHAlignment::CENTER);
  question->setTextColor(engine::Color4B(kCream, 255));
  question->setAnchorPoint({0.5f, 0.5f});
  question->setPosition(G.Screen_Center_X, 0.7f * G.Screen_Height);
  // The layer owns the label from here on; Question is only a plain pointer to it, as Menu is to
  // the menu below.
  Question = addChild(std::move(question));

  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  float y = 0.5f * G.Screen_Height;
  auto no = Make_Picture_Button("btn_big_blue.png", "icon_x.png", [this](engine::Node* s) { Callback_No(s); });
  // On a screen 720 wide the offset is 0.23 * 720 = 165.6, so no stands at 194.4 and yes at 525.6,
  // with more games at 360 between them.
  no->setPosition(G.Screen_Center_X - kButtonSpread * G.Screen_Width, y);
  no->setFocusPriority(1);  // a stray Enter keeps the player in the game
  menu->addItem(std::move(no));
  auto more = Make_Picture_Button("btn_big_moregame.png", nullptr, [this](engine::Node* s) { Callback_More_Game(s); });
  more->setPosition(G.Screen_Center_X, y);
  menu->addItem(std::move(more));
  auto yes = Make_Picture_Button("btn_big_blue.png", "icon_o.png", [this](engine::Node* s) { Callback_Yes(s); });
  yes->setPosition(G.Screen_Center_X + kButtonSpread * G.Screen_Width, y);
  menu->addItem(std::move(yes));
  Menu = addChild(std::move(menu));
  return true;
}

void Scene_Exit::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  // Registered here rather than in init, so that BACK cannot ask for another scene change while
  // this screen is still coming in.
  Add_Screen_Input(*this, Input_Enabled, [this](engine::KeyCode k) { Key_Released(k); });
}

void Scene_Exit::updateTime_Process(float) {
  // Keeps the shared time reference current, so the tower's first step after this screen is short.
  Get_Time_Delta();
}

void Scene_Exit::Key_Released(engine::KeyCode key) {
  // The null sender is fine because Callback_No does not use it.
  if (key == engine::KeyCode::BACK) Callback_No(nullptr);
}

void Scene_Exit::Callback_Yes(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  engine::Director::getInstance()->end();
}

void Scene_Exit::Callback_No(engine::Node*) {
  // Tested before the sound, so a repeated press is silent as well as without effect.
  if (Leaving) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  Leave_For_Tower(Leaving, "Scene_Exit");
}

void Scene_Exit::Callback_More_Game(engine::Node*) {
  // Leaving stays untouched: this screen remains up and its other buttons keep working.
  G.Sound_Play("SOUND_BUTTON.wav");
  Call_Google_Home();
}
