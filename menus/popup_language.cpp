/*
 * Slides a panel of language slots in over the option screen and applies the one the player picks.
 * Set_Visible builds the nodes on first opening and runs both slides; Closing marks the way out,
 * when the panel is still visible but Takes_Input already refuses. Select_Index carries the
 * pressed slot from Touch_Down to Touch_Up and is -1 when there is none. Taps and keyboard presses
 * both end in Choose.
 */
#include "menus/popup_language.h"

#include <algorithm>
#include <cmath>

#include "app/globals.h"
#include "app/picture_button.h"
#include "engine/actions.h"
#include "engine/clipping_node.h"
#include "engine/draw_node.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "menus/scene_option.h"

namespace {
constexpr int kDimZ = 100;
constexpr int kPanelZ = 101;
constexpr float kSlideSeconds = 0.2f;
constexpr float kPressSeconds = 0.15f;
constexpr float kPressScale = 1.05f;
constexpr float kRowStep = 90;
constexpr engine::Vec2 kListOffset{10, 15};
constexpr engine::Vec2 kNameAt{20, 39};
constexpr engine::Vec2 kCheckAt{260, 39};
}  // namespace

// Only forgets the nodes, which the owner keeps; the next opening builds new ones.
void Popup_Language::Init_Popup_Language(Scene_Option* owner) {
  Owner = owner;
  Dim = nullptr;
  Panel = nullptr;
  Title = nullptr;
  Close_Menu = nullptr;
  List = nullptr;
  Select_Index = -1;
  Closing = false;
  for (Info_Language_Slot& slot : Slots) slot = Info_Language_Slot();
}

void Popup_Language::Build() {
  // Without an owner Panel stays null, and Set_Visible then gives up.
  if (!Owner) return;
  auto dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), G.Screen_Width, G.Screen_Height);
  Dim = Owner->addChild(std::move(dim), kDimZ);
  auto panel = engine::Sprite::createWithSpriteFrameName("popup_big.png");
  panel->setPosition(G.Screen_Center_X, G.Screen_Center_Y);
  Panel = Owner->addChild(std::move(panel), kPanelZ);
  const float pw = Panel->getContentSize().width, ph = Panel->getContentSize().height;

  auto stencil = engine::DrawNode::create();
  stencil->drawSolidRect({0, 0}, {pw, ph}, engine::Color4B(255, 255, 255, 255));
  auto clip = engine::ClippingNode::create(std::move(stencil));
  clip->setInverted(false);
  clip->setAnchorPoint({0, 0});
  clip->setPosition(kListOffset);
  List = clip->addChild(engine::Layer::create());
  Panel->addChild(std::move(clip));
  // The list never moves: the scroller only tells a tap from a drag.
  Slider.Init_ZK_SLID(List, 1, 0);

  auto title = engine::Label::createWithSystemFont(G.Text.Get_Text(109), "Arial", 32);
  title->setTextColor(engine::Color4B(0, 0, 0, 255));
  title->setAnchorPoint({0, 0.5f});
  title->setPosition(pw * 0.08f, ph * 0.9f);
  Title = Panel->addChild(std::move(title));

  for (int i = 0; i < kLanguageCount; ++i) {
    // Slots fill row by row: slot 5 goes to column 1, row 2, which is 180 below the first row, and
    // is named by text 14.
    const int column = i % 2, row = i / 2;
    auto button = engine::Sprite::createWithSpriteFrameName("btn_language.png");
    button->setPosition(column == 0 ? pw * 0.24f : pw * 0.735f, ph * 0.73f - kRowStep * row);
    auto name = engine::Label::createWithSystemFont(G.Text.Get_Text(kFirstLanguageNameText + i), "Arial", 26);
    name->setTextColor(engine::Color4B(255, 255, 255, 255));
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(kNameAt);
    Slots[i].Name = button->addChild(std::move(name));
    auto check = engine::Sprite::createWithSpriteFrameName("img_check_out.png");
    check->setAnchorPoint({0.5f, 0.5f});
    check->setPosition(kCheckAt);
    Slots[i].Check = button->addChild(std::move(check));
    Slots[i].Button = List->addChild(std::move(button));
  }
  Show_Checks(G.Option.Get_Language());

  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  auto close = Make_Picture_Button("btn_blue.png", "icon_x.png", [this](engine::Node* s) { Callback_Close(s); });
  close->setPosition(pw * 0.87f, ph * 0.9f);
  menu->addItem(std::move(close));
  Close_Menu = Panel->addChild(std::move(menu), 1);

  auto focus = engine::EventListenerFocus::create();
  focus->onCollect = [this](std::vector<engine::FocusTarget>& out) { Collect_Focus(out); };
  Panel->addEventListener(std::move(focus));
}

void Popup_Language::Collect_Focus(std::vector<engine::FocusTarget>& out) {
  if (!Takes_Input()) return;
  for (int i = 0; i < kLanguageCount; ++i) {
    if (!Slots[i].Button) continue;
    // The box is in List's coordinates, while focus boxes are given in world ones. Two opposite
    // corners are converted, and the minimum and absolute difference keep the size positive
    // whichever way round they land.
    engine::Rect r = Slots[i].Button->getBoundingBox();
    engine::Vec2 a = List->convertToWorldSpace(r.origin);
    engine::Vec2 b = List->convertToWorldSpace({r.getMaxX(), r.getMaxY()});
    engine::FocusTarget t;
    t.box = engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    t.id = &Slots[i];
    t.priority = i == G.Option.Get_Language() ? 1 : 0;
    t.press = [this, i] {
      // Choose is silent, so the key press plays the sound here; a touch has played it in
      // Touch_Down.
      G.Sound_Play("SOUND_BUTTON.wav");
      Choose(i);
    };
    out.push_back(std::move(t));
  }
}

void Popup_Language::Show_Checks(int language) {
  for (int i = 0; i < kLanguageCount; ++i)
    if (Slots[i].Check) Slots[i].Check->setSpriteFrame(std::string(i == language ? "img_check_in.png" : "img_check_out.png"));
}

void Popup_Language::Set_Visible(bool visible) {
  if (visible && !Panel) Build();
  if (!Panel) return;
  // A second close while the panel slides out changes nothing.
  if (!visible && (Closing || !Panel->isVisible())) return;
  Closing = !visible;
  // Touch_Up is ignored from here on, so a slot still held down must be let go now or it would
  // stay enlarged.
  if (Closing) Release_Pressed_Slot();
  Close_Menu->setVisible(visible);
  const float pw = Panel->getContentSize().width;
  const engine::Vec2 outside(G.Screen_Width + 1.5f * pw, G.Screen_Center_Y);
  // Reopening during the slide out must cancel the pending Callback_Move_Out, which would
  // otherwise hide the panel again.
  Panel->stopAllActions();
  if (visible) {
    Owner->Set_Run(false);
    Dim->setVisible(true);
    Panel->setVisible(true);
    Panel->setPosition(outside);
    Panel->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, {G.Screen_Center_X, G.Screen_Center_Y}),
                                              engine::CallFunc::create([this] { Callback_Move_In(Panel); })));
  } else {
    // The option screen gets its input back as the slide begins, while the cover stays until
    // Callback_Move_Out.
    Owner->Set_Run(true);
    Panel->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, outside),
                                              engine::CallFunc::create([this] { Callback_Move_Out(Panel); })));
  }
}

bool Popup_Language::Get_Visible() const { return Panel && Panel->isVisible(); }

bool Popup_Language::Takes_Input() const { return Get_Visible() && !Closing; }

void Popup_Language::Release_Pressed_Slot() {
  if (Select_Index >= 0 && Slots[Select_Index].Button)
    Slots[Select_Index].Button->runAction(engine::ScaleTo::create(kPressSeconds, 1.0f));
  Select_Index = -1;
}

// Nothing is left to do on arrival: Takes_Input is already true while the panel slides in.
void Popup_Language::Callback_Move_In(engine::Node*) {}

// Get_Visible turns false only here, at the end of the slide.
void Popup_Language::Callback_Move_Out(engine::Node*) {
  Closing = false;
  Panel->setVisible(false);
  Dim->setVisible(false);
}

void Popup_Language::Callback_Close(engine::Node*) {
  if (!Takes_Input()) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  Set_Visible(false);
}

void Popup_Language::Process(float dt) {
  if (Panel) Slider.Process(dt);
}

// Returns -1 for a point between the slots. The point is moved into List's space because the
// buttons' boxes are measured there.
int Popup_Language::Slot_At(const engine::Vec2& world) const {
  const engine::Vec2 p = List->convertToNodeSpace(world);
  for (int i = 0; i < kLanguageCount; ++i)
    if (Slots[i].Button && Slots[i].Button->getBoundingBox().containsPoint(p)) return i;
  return -1;
}

// While the panel slides out it takes no touch: a tap then could change the language of a
// list the player has already closed.
void Popup_Language::Touch_Down(const engine::Vec2& p) {
  if (!Takes_Input()) return;
  // A touch that starts off the slots leaves -1 here, so its release chooses nothing.
  Select_Index = -1;
  Slider.Touch_Down(p);
  const int i = Slot_At(p);
  if (i < 0) return;
  Select_Index = i;
  Slots[i].Button->runAction(engine::ScaleTo::create(kPressSeconds, kPressScale));
  G.Sound_Play("SOUND_BUTTON.wav");
}

void Popup_Language::Touch_Move(const engine::Vec2& p) {
  if (!Takes_Input()) return;
  Slider.Touch_Move(p);
}

void Popup_Language::Touch_Up(const engine::Vec2& p) {
  if (!Takes_Input()) return;
  // Asked before the early return, so that the scroller sees the end of each touch it saw begin.
  const bool tap = Slider.Touch_Up(p);
  if (Select_Index < 0) return;
  engine::Sprite* pressed = Slots[Select_Index].Button;
  // A drag, or a release off the pressed slot, is no choice.
  if (tap && pressed->getBoundingBox().containsPoint(List->convertToNodeSpace(p))) Choose(Select_Index);
  pressed->runAction(engine::ScaleTo::create(kPressSeconds, 1.0f));
  Select_Index = -1;
}

// The order matters: Set_Country comes before the title and the owner are refreshed, because both
// read the text table. The title, text 109 when built, becomes the name of the chosen language;
// language 3 shows text 12.
void Popup_Language::Choose(int language) {
  G.Option.Set_Language(language);
  G.Option.Save();
  G.Text.Set_Country(static_cast<uint8_t>(language));
  Title->setString(G.Text.Get_Text(kFirstLanguageNameText + language));
  Owner->Refresh_Language();
  Show_Checks(language);
}
