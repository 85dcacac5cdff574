/*
 * Lays a card for the daily maze over the tower and starts that maze on request. The first
 * Set_Visible(true) builds the nodes, and each showing runs Fill again, which makes today's stage
 * and reads the record. Showing also switches the tower's input off through Set_Run, and closing
 * switches it back on. Callback_Play starts the stage that the last Fill left in Today_Stage, so
 * the player gets the maze whose size the card shows.
 */
#include "menus/popup_daily.h"

#include <cstdio>
#include <string>

#include "app/globals.h"
#include "app/launch.h"
#include "app/picture_button.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/transition.h"
#include "menus/scene_main.h"
#include "progress/daily_record.h"

namespace {
constexpr int kDailyZ = 1000000;
constexpr engine::Color4B kInkColor{38, 31, 37, 255};

// A negative value means no time yet. 125 gives "02:05"; minutes don't roll over into hours, so
// 3700 gives "61:40".
std::string Clock_Text(int seconds) {
  if (seconds < 0) return "--:--";
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}
}  // namespace

// Only forgets the nodes, which the tower owns. Call it before the first Set_Visible: without a
// tower Build makes nothing and the popup stays hidden.
void Popup_Daily::Init_Popup_Daily(Scene_Main* tower) {
  Tower = tower;
  Dim = nullptr;
  Panel = nullptr;
  Title = Info = nullptr;
  Buttons = nullptr;
  Play = Close = nullptr;
  Ready = Leaving = false;
}

void Popup_Daily::Build() {
  if (!Tower) return;
  auto dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), G.Screen_Width, G.Screen_Height);
  dim->setVisible(false);
  Dim = Tower->addChild(std::move(dim), kDailyZ);
  auto panel = engine::Sprite::createWithSpriteFrameName("popup_small.png");
  panel->setPosition(G.Screen_Center_X, G.Screen_Center_Y);
  panel->setVisible(false);
  Panel = Tower->addChild(std::move(panel), kDailyZ);
  const float pw = Panel->getContentSize().width, ph = Panel->getContentSize().height;

  auto title = engine::Label::createWithSystemFont(G.Text.Get_Text(70), "Arial", 42, engine::Size(),
                                                   engine::TextHAlignment::CENTER);
  title->setTextColor(kInkColor);
  title->setPosition(pw * 0.5f, ph * 0.84f);
  Title = Panel->addChild(std::move(title));
  auto info = engine::Label::createWithSystemFont("", "Arial", 30, engine::Size(), engine::TextHAlignment::CENTER);
  info->setTextColor(kInkColor);
  info->setAnchorPoint({0.5f, 1.0f});
  info->setPosition(pw * 0.5f, ph * 0.7f);
  Info = Panel->addChild(std::move(info));

  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  auto close = Make_Picture_Button("btn_big_blue.png", "icon_x.png", [this](engine::Node* s) { Callback_Close(s); });
  auto play = Make_Picture_Button("btn_big_red.png", "icon_start.png", [this](engine::Node* s) { Callback_Play(s); });
  // Negative, so the buttons hang under the card: a button 100 high has its centre 67 below the
  // lower edge.
  const float below = -0.67f * play->getContentSize().height;
  close->setPosition(pw * 0.25f, below);
  play->setPosition(pw * 0.75f, below);
  play->setFocusPriority(1);  // the keyboard's first choice
  Close = menu->addItem(std::move(close));
  Play = menu->addItem(std::move(play));
  Buttons = Panel->addChild(std::move(menu), 1);
}

void Popup_Daily::Fill() {
  const Civil_Date today = Today();
  std::string error;
  // When this fails the card still opens, but Ready keeps play disabled and faded.
  Ready = Make_Daily_Play_Stage(today, Today_Stage, error);
  if (!Ready) engine::log("===>> Popup_Daily : the daily maze of %s cannot be made (%s)", Format_Date(today).c_str(),
                          error.c_str());
  Daily_Record record;
  Load_Daily_Record(record);
  char text[kTextSize * 4];
  std::snprintf(text, sizeof text, "%s\n%s : %d x %d\n%s : %s\n%s : %d\n%s : %d", Format_Date(today).c_str(),
                G.Text.Get_Text(71), Today_Stage.Cols, Today_Stage.Rows, G.Text.Get_Text(72),
                Clock_Text(Daily_Best_Time(record, today)).c_str(), G.Text.Get_Text(73),
                Daily_Current_Run(record, today), G.Text.Get_Text(74), record.Longest);
  Info->setString(text);
  Play->setEnabled(Ready);
  Play->setOpacity(Ready ? 255 : 120);
}

void Popup_Daily::Set_Visible(bool visible) {
  if (visible && !Panel) Build();
  if (!Panel) return;
  if (visible) Fill();
  Dim->setVisible(visible);
  Panel->setVisible(visible);
  if (Tower) Tower->Set_Run(!visible);
}

bool Popup_Daily::Get_Visible() const { return Panel && Panel->isVisible(); }

void Popup_Daily::Callback_Play(engine::Node*) {
  if (Leaving || !Ready || !Get_Visible()) return;
  G.Sound_Play("SOUND_STAGE_SELECT.wav");
  // The stage scene reads what it plays while it is built.
  Start_Daily_Play(Today_Stage);
  std::unique_ptr<engine::Scene> next = Make_Scene(Factories().Stage);
  if (!next) {
    // Takes the daily play back, since the player stays on the tower.
    Stop_Daily_Play();
    engine::log("===>> Popup_Daily : no stage scene is installed");
    return;
  }
  // Set only once a stage scene exists, so a failed start leaves both buttons working.
  Leaving = true;
  engine::Director::getInstance()->replaceScene(engine::TransitionFlipX::create(0.3f, std::move(next)));
}

void Popup_Daily::Callback_Close(engine::Node*) {
  // During the flip a close would switch the input of the departing tower back on.
  if (Leaving) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  Set_Visible(false);
}

void Popup_Daily::Key_Back() {
  if (Get_Visible()) Callback_Close(nullptr);
}
