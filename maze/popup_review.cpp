/*
 * Lays a question with two buttons over the result popup and hands control back once it is
 * answered. The result popup switches its own buttons off and calls Set_Visible(true), which
 * builds the nodes on first use; both buttons here, and the stage's Back key, close through
 * Set_Visible(false). Init_Popup_Review has to come before the first show, as Build needs the
 * scene.
 */
#include "maze/popup_review.h"

#include "app/globals.h"
#include "app/picture_button.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "host/host_bridge.h"
#include "maze/popup_result.h"
#include "maze/scene_stage.h"

namespace {
std::unique_ptr<engine::Label> Black_Label(const char* text, float size) {
  auto label = engine::Label::createWithSystemFont(text, "Arial", size, engine::Size(), engine::TextHAlignment::CENTER);
  label->setTextColor(engine::Color4B(0, 0, 0, 255));
  label->setAnchorPoint({0.5f, 0.5f});
  return label;
}
}  // namespace

void Popup_Review::Init_Popup_Review(Scene_Stage* scene, Popup_Result* result) {
  Scene = scene;
  Result = result;
}

bool Popup_Review::Get_Visible() const { return Board && Board->isVisible(); }

// Build makes nothing without a scene, so the nodes are tested for null even after it has run.
void Popup_Review::Set_Visible(bool visible) {
  if (visible) {
    if (!BG_Layer) Build();
    if (Board) Board->setVisible(true);
    if (BG_Layer) BG_Layer->setVisible(true);
    return;
  }
  if (Board) Board->setVisible(false);
  if (BG_Layer) BG_Layer->setVisible(false);
  // Popup_Result::Callback_Continue switched its buttons off before opening this panel; without
  // this call they would stay off.
  if (Result) Result->Set_Run(true);
}

void Popup_Review::Build() {
  if (!Scene) return;
  // 100009 lies above the result popup's 99999, which stays visible underneath.
  BG_Layer = Scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), G.Screen_Width, G.Screen_Height),
                             100009);
  auto board = engine::Sprite::createWithSpriteFrameName("popup_small.png");
  // The height at which the result board comes to rest, taken at once without a drop.
  board->setPosition(G.Screen_Center_X, G.Screen_Height * 0.55f);
  Board = BG_Layer->addChild(std::move(board));
  const float bw = Board->getContentSize().width, bh = Board->getContentSize().height;

  auto title = Black_Label(G.Text.Get_Text(38), 48);
  title->setPosition(bw * 0.5f, bh * 0.78f);
  Title_Label = Board->addChild(std::move(title));
  auto body = Black_Label(G.Text.Get_Text(39), 36);
  body->setPosition(bw * 0.5f, bh * 0.4f);
  Body_Label = Board->addChild(std::move(body));

  auto close = Make_Picture_Button("btn_big_blue.png", "icon_x.png", [this](engine::Node* n) { Callback_Close(n); });
  const float d = close->getContentSize().height * 0.67f;
  close->setPosition(bw * 0.25f, -d);
  auto review = Make_Picture_Button("btn_big_blue.png", "icon_o.png", [this](engine::Node* n) { Callback_Review(n); });
  review->setPosition(bw * 0.75f, -d);
  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  menu->addItem(std::move(close));
  menu->addItem(std::move(review));
  Button_Menu = Board->addChild(std::move(menu));
}

void Popup_Review::Callback_Close(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  Set_Visible(false);
}

void Popup_Review::Callback_Review(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  // Closing first means the result's buttons are on again before the two calls below.
  // Callback_Continue marks the question as asked, so nothing is recorded here.
  Set_Visible(false);
  Review_View();
  Toast(G.Text.Get_Text(98));
}
