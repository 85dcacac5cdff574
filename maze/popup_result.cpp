#include "maze/popup_result.h"

#include <cstdio>

#include "app/globals.h"
#include "app/launch.h"
#include "app/leave_for_tower.h"
#include "app/picture_button.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "host/host_bridge.h"
#include "maze/daily_play.h"
#include "maze/scene_stage.h"
#include "maze/stage_retry.h"

namespace {
constexpr float kStarSpacing = 115;  // design units between two result stars
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kSlotTint{70, 58, 66};   // an unwon star: the star's shape, dimmed
constexpr engine::Color3B kTargetColor{160, 112, 30};  // the stars' gold, darkened to read on the board
constexpr float kTimeGap = 95;                     // design units from the board's middle to each time
constexpr float kThreeStarRow = 0.3f, kTwoStarRow = 0.18f;  // shares of the board's height
constexpr float kBestRow = 0.43f;
constexpr float kSmallStarScale = 0.28f;
constexpr float kSmallStarStep = 27;  // design units between two small stars
constexpr int kBestText = 81;     // "Best"
constexpr int kNewBestText = 82;  // "New best!"

}  // namespace

// Without a scene Popup_Layer stays null, and Set_Visible then returns before it touches another
// node.
void Popup_Result::Init_Popup_Result(Scene_Stage* scene) {
  Scene = scene;
  auto layer = engine::Layer::create();
  layer->setVisible(false);
  Popup_Layer = scene ? scene->addChild(std::move(layer), 99999) : nullptr;
  if (Popup_Layer)
    BG_Layer = Popup_Layer->addChild(
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), G.Screen_Width, G.Screen_Height), 0);
  Review.Init_Popup_Review(scene, this);
}

bool Popup_Result::Get_Visible() const { return Popup_Layer && Popup_Layer->isVisible(); }

void Popup_Result::Set_Run(bool run) {
  if (Button_Menu) Button_Menu->setEnabled(run);
}

engine::MenuItemSprite* Popup_Result::Get_Button(int index) const {
  return index >= 0 && index < 3 ? Buttons[index] : nullptr;
}

engine::Sprite* Popup_Result::Get_Star(int index) const { return index >= 0 && index < 3 ? Star_SPR[index] : nullptr; }

void Popup_Result::Set_Visible(bool visible) {
  if (!Popup_Layer) return;
  Popup_Layer->setVisible(visible);
  if (!visible) return;
  if (Scene) Scene->Set_Run(false);
  if (!Board) Build_Board();
  // The board drops in from above the screen each time it is shown.
  Board->stopAllActions();
  Board->setPosition(G.Screen_Center_X, G.Screen_Height + Board->getContentSize().height * 1.5f);
  // The controller shows the popup before it moves the selection on.
  Played_Stage = G.Info.Get_Stage_Select();
  // After the last stage, and after the daily maze, there is no next stage: only again and the tower.
  if (Played_Stage + 1 > kStageCount || Get_Daily_Play()) Buttons[2]->setVisible(false);
  Button_Menu->setVisible(false);
  Button_Menu->setEnabled(true);
  BG_Layer->stopAllActions();
  BG_Layer->setOpacity(0);
  BG_Layer->runAction(engine::Sequence::create(
      engine::FadeTo::create(0.2f, 200), engine::DelayTime::create(0.1f),
      engine::CallFuncN::create([this](engine::Node* n) { Callback_BG_Color(n); })));
  for (engine::Sprite* star : Star_SPR) star->setVisible(false);
  for (engine::Sprite* slot : Slot_SPR) slot->setVisible(false);
}

// Relies on Set_Visible having checked Popup_Layer. Sizes and positions are settled before the
// buttons move into the menu, because the local pointers are empty afterwards.
void Popup_Result::Build_Board() {
  auto board = engine::Sprite::createWithSpriteFrameName("popup_small.png");
  board->setPosition(G.Screen_Center_X, G.Screen_Height + board->getContentSize().height * 1.5f);
  Board = Popup_Layer->addChild(std::move(board));
  const float bw = Board->getContentSize().width, bh = Board->getContentSize().height;

  auto exit = Make_Picture_Button("btn_big_blue.png", "icon_home.png", [this](engine::Node* n) { Callback_Exit(n); });
  auto restart =
      Make_Picture_Button("btn_big_blue.png", "icon_restart.png", [this](engine::Node* n) { Callback_Restart(n); });
  auto go_on = Make_Picture_Button("btn_big_red.png", "icon_start.png", [this](engine::Node* n) { Callback_Continue(n); });
  const float w = go_on->getContentSize().width, d = go_on->getContentSize().height * 0.67f;
  // The buttons hang below the board.
  exit->setPosition(w * 0.5f, -d);
  // For a button 100 wide the centres lie at 50 for exit and 175 for restart; continue is measured
  // from the board's right edge instead.
  restart->setPosition(w * 0.5f * 3.5f, -d);
  go_on->setPosition(bw - w * 0.5f, -d);
  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  // The indices follow Get_Button's order, not the order in which the menu receives the buttons.
  Buttons[1] = menu->addItem(std::move(restart));
  Buttons[0] = menu->addItem(std::move(exit));
  go_on->setFocusPriority(1);  // the keyboard's first choice: on to the next stage
  Buttons[2] = menu->addItem(std::move(go_on), 0, kContinueTag);
  Button_Menu = Board->addChild(std::move(menu), 0);

  for (int i = 0; i < 3; ++i) {
    auto star = engine::Sprite::createWithSpriteFrameName("img_star_big.png");
    // The three offsets from the board's middle are -115, 0 and 115.
    star->setPosition(static_cast<float>(i) * kStarSpacing + bw * 0.5f - kStarSpacing, bh * 0.6f);
    // One step above the slot's 99, so that a won star covers its dimmed twin.
    Star_SPR[i] = Board->addChild(std::move(star), 100);
    auto slot = engine::Sprite::createWithSpriteFrameName("img_star_big.png");
    slot->setPosition(Star_SPR[i]->getPosition());
    slot->setColor(kSlotTint);
    slot->setVisible(false);
    Slot_SPR[i] = Board->addChild(std::move(slot), 99);
  }
}

// Comes 0.3 s after the show, when the cover's fade and short wait are over. The drop takes 0.2 s
// and the texts follow 0.1 s later, 0.6 s after the show in all.
void Popup_Result::Callback_BG_Color(engine::Node*) {
  if (!Board) return;
  Board->runAction(engine::Sequence::create(
      engine::MoveTo::create(0.2f, {G.Screen_Center_X, G.Screen_Height * 0.55f}), engine::DelayTime::create(0.1f),
      engine::CallFuncN::create([this](engine::Node* n) { Callback_Sound_Diaplay(n); })));
  G.Sound_Play("SOUND_POPUP.wav");
}

// The pointer comes by reference so that the first call fills the member itself. Later calls
// change the text alone: size, colour and position keep their first values.
engine::Label* Popup_Result::Board_Label(engine::Label*& label, const char* text, float size,
                                         const engine::Color3B& color, const engine::Vec2& position) {
  if (!label) {
    auto made = engine::Label::createWithSystemFont(text, "Arial", size, engine::Size(), engine::TextHAlignment::CENTER);
    made->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
    made->setPosition(position);
    label = Board->addChild(std::move(made), 0);
  } else {
    label->setString(text);
  }
  return label;
}

void Popup_Result::Callback_Sound_Diaplay(engine::Node*) {
  if (!Board) return;
  const float w = Board->getContentSize().width, h = Board->getContentSize().height;
  if (const Daily_Play_Stage* daily = Get_Daily_Play())
    std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%s %s", G.Text.Get_Text(70), Format_Date(daily->Date).c_str());
  else
    std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%s %d", G.Text.Get_Text(28), Played_Stage);
  Board_Label(Stage_Line, G.Text_Buffer, 42, kWhite, {w * 0.5f, h * 1.1f});
  Board_Label(Heading, G.Text.Get_Text(59), 42, kStageBackColor, {w * 0.5f, h * 0.85f});

  const int stars = G.Info.Get_Star_Count();
  for (engine::Sprite* slot : Slot_SPR) slot->setVisible(true);
  for (int i = 0; i < stars && i < 3; ++i) {
    engine::Sprite* star = Star_SPR[i];
    star->stopAllActions();
    star->setVisible(true);
    star->setOpacity(0);
    star->setScale(2);
    std::vector<std::unique_ptr<engine::FiniteTimeAction>> parts;
    parts.push_back(engine::DelayTime::create(static_cast<float>(i) * 0.3f));
    parts.push_back(engine::FadeTo::create(0.1f, 255));
    parts.push_back(engine::ScaleTo::create(0.2f, 1));
    parts.push_back(engine::CallFuncN::create([this](engine::Node* n) { Callback_Star_Sound(n); }));
    parts.push_back(engine::ScaleTo::create(0.1f, 1.1f));
    parts.push_back(engine::ScaleTo::create(0.1f, 0.9f));
    parts.push_back(engine::ScaleTo::create(0.1f, 1));
    if (i == stars - 1 || i == 2)
      parts.push_back(engine::CallFuncN::create([this](engine::Node* n) { Callback_Time(n); }));
    star->runAction(engine::Sequence::create(std::move(parts)));
  }
  // Every clear earns a star; should none be recorded the buttons still come.
  if (stars < 1) Callback_Time(nullptr);

  // Two columns: on the left the time of this clear under its caption; on the
  // right the times that win three and two stars, each after as many small stars.
  Board_Label(Time_Caption, G.Text.Get_Text(29), 38, kStageBackColor, {w * 0.5f - kTimeGap, h * kThreeStarRow});
  std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%02d:%02d", Time / 60, Time % 60);
  Board_Label(Time_Label, G.Text_Buffer, 38, kStageBackColor, {w * 0.5f - kTimeGap, h * kTwoStarRow});
  const int target = Target > 0 ? Target : 0;
  std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%02d:%02d", target / 60, target % 60);
  Board_Label(Target_Label, G.Text_Buffer, 32, kTargetColor, {w * 0.5f + kTimeGap + 30, h * kThreeStarRow});
  // The last whole second that still wins two (t <= 1.5 T).
  const int two = static_cast<int>(static_cast<float>(target) * 1.5f);
  std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%02d:%02d", two / 60, two % 60);
  Board_Label(Two_Star_Label, G.Text_Buffer, 32, kTargetColor, {w * 0.5f + kTimeGap + 30, h * kTwoStarRow});
  for (int i = 0; i < 5; ++i) {
    if (Small_Stars[i]) continue;
    const bool three = i < 3;
    const int k = three ? i : i - 3;  // counted from the time leftwards
    auto star = engine::Sprite::createWithSpriteFrameName("img_star_big.png");
    star->setScale(kSmallStarScale);
    star->setPosition(w * 0.5f + kTimeGap - 32 - kSmallStarStep * static_cast<float>(k),
                      h * (three ? kThreeStarRow : kTwoStarRow));
    Small_Stars[i] = Board->addChild(std::move(star), 1);
  }
  // Between the stars and the time: the player's best of this stage.
  if (Best_Time >= 0) {
    if (New_Best)
      std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%s", G.Text.Get_Text(kNewBestText));
    else
      std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%s %02d:%02d", G.Text.Get_Text(kBestText), Best_Time / 60,
                    Best_Time % 60);
    Board_Label(Best_Label, G.Text_Buffer, 28, New_Best ? kTargetColor : kStageBackColor, {w * 0.5f, h * kBestRow});
    Best_Label->setVisible(true);
  } else if (Best_Label) {
    Best_Label->setVisible(false);
  }
}

void Popup_Result::Callback_Star_Sound(engine::Node*) { G.Sound_Play("SOUND_RESULT_STAR.wav"); }

void Popup_Result::Callback_Time(engine::Node*) {
  if (Button_Menu) Button_Menu->setVisible(true);
}

// The stage's Back key calls this directly, past the menu, so disabled buttons alone would not
// stop a second exit.
void Popup_Result::Callback_Exit(engine::Node*) {
  if (Leaving) return;
  G.Sound_Play("SOUND_STAGE_SELECT.wav");
  Set_Run(false);
  Leaving = true;
  Leave_Stage_For_Tower();
}

void Popup_Result::Callback_Restart(engine::Node*) {
  if (Leaving) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  Set_Run(false);
  // The controller had already moved the selection on.
  G.Info.Set_Stage_Select(Played_Stage);
  Mark_Stage_Retry();
  Set_Visible(false);
  if (Scene) Scene->Set_Run(true);
  Leaving = true;
  Full_Ad();
}

void Popup_Result::Callback_Continue(engine::Node*) {
  if (Leaving) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  // Where there is no store to rate the game in (a browser), nothing is asked.
  if (Played_Stage > 14 && G.Info.Get_Review() == 0 && Host_Offers(Host_Service::Store_Review)) {
    // Asked once for the record, whatever the answer; continue then goes on normally.
    Set_Run(false);
    Review.Set_Visible(true);
    G.Info.Set_Review(1);
    G.Info.Save();
    return;
  }
  Set_Run(false);
  Set_Visible(false);
  // Stage 400 too is played through continue; only after it is there none.
  if (Played_Stage < kStageCount) {
    Leaving = true;
    Full_Ad();
    return;
  }
  Leave_For_Tower(Leaving, "Popup_Result");
}

void Popup_Result::Full_Ad() {
  // The count stops at 0: an ad is due from there on, and no count can wrap.
  if (G.Ad_Countdown > 0) --G.Ad_Countdown;
  if (G.Ad_Countdown > 0 || G.No_Ad) {
    Leave_Stage_For_Restart();
    return;
  }
  G.Ad_Countdown = G.Client_Setting.Ad_Show_Play_Count;
  Leave_Stage_For_Ad(1);
}
