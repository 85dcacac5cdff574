#include "maze/scene_stage.h"

#include <cstdio>

#include "app/globals.h"
#include "app/launch.h"
#include "app/leave_for_tower.h"
#include "app/letterbox_masks.h"
#include "app/picture_button.h"
#include "app/screen_factory.h"
#include "engine/actions.h"
#include "engine/camera.h"
#include "engine/design_size.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/transition.h"
#include "host/host_bridge.h"
#include "maze/daily_play.h"
#include "maze/stage_file.h"
#include "online/model/online_setting.h"
#include "progress/best_time.h"

namespace {
constexpr float kSlideSeconds = 0.2f;
using engine::kDesignHeight;
using engine::kDesignWidth;
constexpr float kButtonInset = 40;  // design units from the side of the design area
constexpr float kButtonLift = 30;   // design units above the bar's lower edge
constexpr int kTourCueText = 80;     // "Tap to play"
constexpr float kTourCueLift = 60;   // design units above the design area's lower edge
constexpr float kEdgeCueInset = 22;  // design units from the play view's edge to an edge arrow's centre
constexpr float kEdgeCueNudge = 8;   // design units an edge arrow moves out and back

std::unique_ptr<engine::Label> Stage_Number_Label(const char* text) {
  auto label = engine::Label::createWithSystemFont(text, "Arial", 36, engine::Size(), engine::TextHAlignment::CENTER);
  label->setTextColor(engine::Color4B(kStageLabelColor.r, kStageLabelColor.g, kStageLabelColor.b, 255));
  label->setAnchorPoint({0.5f, 0.5f});
  return label;
}

// Without a director the new scene is simply destroyed when this returns.
void Replace_Running_Scene(std::unique_ptr<engine::Scene> scene) {
  if (engine::Director* d = engine::Director::getInstance()) d->replaceScene(std::move(scene));
}
}  // namespace

// ---------------------------------------------------------------------------
// Ways out

void Leave_Stage_For_Tower() {
  Stop_Daily_Play();
  if (!G.No_Ad) {
    Leave_Stage_For_Ad(0);
    return;
  }
  // A stage that is gone (or was never registered) has no guard of its own.
  bool unguarded = false;
  Scene_Stage* stage = G.Current_Stage_Scene;
  Leave_For_Tower(stage ? stage->Leaving_For_Tower : unguarded, "Scene_Stage", Tower_Entry::Flip);
}

// No stage number is passed: Popup_Result::Callback_Restart puts the selection back in the record
// before it comes here.
void Leave_Stage_For_Restart() {
  std::unique_ptr<engine::Scene> restart = Make_Scene(Factories().Restart);
  if (!restart) {
    engine::log("===>> Scene_Stage : no restart screen is installed; staying");
    return;
  }
  Replace_Running_Scene(std::move(restart));
}

void Leave_Stage_For_Ad(int next_stage) {
  // A close report from an earlier ad must not end this one.
  G.Interstitial_Closed = 0;
  // Stored before the ad screen is made, so that the value is in place while that screen is being
  // built.
  G.Ad_Next_Stage = next_stage;
  std::unique_ptr<engine::Scene> ad = Make_Scene(Factories().Ad);
  if (!ad) {
    engine::log("===>> Scene_Stage : no ad screen is installed; staying");
    return;
  }
  Replace_Running_Scene(engine::TransitionSlideInR::create(kSlideSeconds, std::move(ad)));
}

// The table order is up, down, left, right. A turned maze shifts each direction by 45 degrees
// counter-clockwise, so up becomes (-1, 1), about (-0.71, 0.71) once normalized. The mask keeps
// the index within 0 to 3: 5 reads entry 1.
engine::Vec2 Swipe_Vector(int maze_direction, bool turned) {
  static const engine::Vec2 upright[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  static const engine::Vec2 turned45[4] = {{-1, 1}, {1, -1}, {-1, -1}, {1, 1}};
  return (turned ? turned45 : upright)[maze_direction & 3].normalized();
}

// ---------------------------------------------------------------------------
// Building

std::unique_ptr<engine::Scene> Scene_Stage::createScene() { return Create_Screen_Scene<Scene_Stage>(); }

std::unique_ptr<Scene_Stage> Scene_Stage::create() { return Create_Screen<Scene_Stage>(); }

// Covers a scene that was created, and so registered by init, but never entered or left. The
// comparison keeps it from clearing the entry of a newer scene.
Scene_Stage::~Scene_Stage() {
  if (G.Current_Stage_Scene == this) G.Current_Stage_Scene = nullptr;
}

bool Scene_Stage::init() {
  G.Current_Stage_Scene = this;
  schedule([this](float dt) { updateTime_Process(dt); }, "updateTime_Process");

  Background = addChild(engine::LayerColor::create(
      engine::Color4B(kStageBackColor.r, kStageBackColor.g, kStageBackColor.b, 255), G.Screen_Width, G.Screen_Height));

  // Draws only the background (once the maze is built); it never moves.
  auto camera = engine::Camera::createOrthographic(G.Screen_Width, G.Screen_Height, 1, 1000);
  camera->setCameraFlag(kBackgroundCameraFlag);
  camera->setPosition3D({0, 0, 1000});
  camera->lookAt({0, 0, 0}, {0, 1, 0});
  addChild(std::move(camera));

  stage.Init_Stage(this, this);
  Build_Top_Bar();
  Build_Masks();
  Build_Tour_Cue();
  Build_Edge_Cues();
  Notes.Build(this, 998);

  Shop.Init_Popup_Shop({this, [this](bool run) { Set_Run(run); }, [this](int jewels) { Set_Item_Count(jewels); }});
  Pause.Init_Popup_Pause(this);
  Result.Init_Popup_Result(this);
  Set_Run(false);
  return true;
}

void Scene_Stage::Build_Top_Bar() {
  auto bar = engine::Sprite::create();
  bar->setColor(kStageBackColor);
  bar->setColorRect({G.Screen_Width, kStageBarHeight});
  bar->setAnchorPoint({0.5f, 0});
  bar->setPosition(G.Screen_Center_X, G.Screen_Center_Y + kDesignHeight * 0.5f - kStageBarHeight);
  Top_Bar = addChild(std::move(bar), 999);

  auto pause = Make_Picture_Button("btn_big_blue.png", "icon_pause.png", [this](engine::Node* n) { Callback_Pause(n); });
  auto hint = Make_Picture_Button("btn_big_blue.png", "icon_hint.png", [this](engine::Node* n) { Callback_Item(n); });
  const float w = pause->getContentSize().width, h = pause->getContentSize().height;

  auto badge = engine::Sprite::createWithSpriteFrameName("img_bg_count.png");
  badge->setPosition(hint->getContentSize().width * 0.9f, hint->getContentSize().height * 0.9f);
  std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%d", G.Info.Get_Jewel());
  auto count = engine::Label::createWithSystemFont(G.Text_Buffer, "Arial", 32, engine::Size(),
                                                   engine::TextHAlignment::CENTER);
  count->setTextColor(engine::Color4B(255, 255, 255, 255));
  count->setPosition(badge->getContentSize().width * 0.5f, badge->getContentSize().height * 0.5f);
  Jewel_Label = badge->addChild(std::move(count));
  hint->addChild(std::move(badge));

  // Placed from the design area's sides, so that a wider screen keeps them where the design has them.
  const float left = (G.Screen_Width - kDesignWidth) * 0.5f;
  pause->setPosition(left + w * 0.5f + kButtonInset, h * 0.5f + kButtonLift);
  hint->setPosition(left + kDesignWidth - hint->getContentSize().width * 0.5f - kButtonInset, h * 0.5f + kButtonLift);

  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  Pause_Button = menu->addItem(std::move(pause));
  Hint_Button = menu->addItem(std::move(hint));
  // In play the arrow keys run the character; they move no focus over these two.
  menu->setFocusable(false);
  HUD_Menu = Top_Bar->addChild(std::move(menu), 0);

  if (const Daily_Play_Stage* daily = Get_Daily_Play())
    std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%s\n%s", Format_Date(daily->Date).c_str(), G.Text.Get_Text(70));
  else
    std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%s %d", G.Text.Get_Text(28), G.Info.Get_Stage_Select());
  const engine::Vec2 at(G.Screen_Width * 0.5f, h * 0.5f + kButtonLift);
  auto label = Stage_Number_Label(G.Text_Buffer);
  label->setPosition(at);
  Stage_Label = Top_Bar->addChild(std::move(label), 999);
  // The same text drawn additively over it, pulsing.
  auto glow = Stage_Number_Label(G.Text_Buffer);
  glow->setPosition(at);
  glow->setBlendFunc({engine::BlendFactor::One, engine::BlendFactor::One});
  glow->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::TintTo::create(1, 0, 0, 0), engine::TintTo::create(3, 255, 255, 255))));
  Top_Bar->addChild(std::move(glow));
}

// Drawn by the screen's camera over the maze, below the top bar; shown only
// while the tour runs (a tap or a key ends it).
void Scene_Stage::Build_Tour_Cue() {
  auto cue = engine::Label::createWithSystemFont(G.Text.Get_Text(kTourCueText), "Arial", 30, engine::Size(),
                                                 engine::TextHAlignment::CENTER);
  cue->setTextColor(engine::Color4B(kStageLabelColor.r, kStageLabelColor.g, kStageLabelColor.b, 255));
  cue->enableOutline(engine::Color4B(kStageBackColor.r, kStageBackColor.g, kStageBackColor.b, 255), 3);
  cue->setPosition(G.Screen_Center_X, G.Screen_Center_Y - kDesignHeight * 0.5f + kTourCueLift);
  cue->setVisible(false);
  cue->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeTo::create(0.7f, 110), engine::FadeTo::create(0.7f, 255))));
  Tour_Cue = addChild(std::move(cue), 998);
}

// One arrow in the middle of each edge of the play view, pointing out of it
// and nudging outwards, drawn by the screen's camera below the top bar.
void Scene_Stage::Build_Edge_Cues() {
  const float cx = G.Screen_Center_X, cy = G.Screen_Center_Y;
  const float inset = kEdgeCueInset;
  const engine::Vec2 at[4] = {{cx, cy + kDesignHeight * 0.5f - kStageBarHeight - inset},
                              {cx, cy - kDesignHeight * 0.5f + inset},
                              {cx - kDesignWidth * 0.5f + inset, cy - kStageBarHeight * 0.5f},
                              {cx + kDesignWidth * 0.5f - inset, cy - kStageBarHeight * 0.5f}};
  const engine::Vec2 out[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  const float angle[4] = {0, 180, 270, 90};  // the picture points up
  for (int d = 0; d < 4; ++d) {
    auto arrow = engine::Sprite::createWithSpriteFrameName("img_arrpw.png");
    arrow->setRotation(angle[d]);
    arrow->setPosition(at[d]);
    arrow->setColor(kStageLabelColor);
    arrow->setOpacity(170);
    arrow->setVisible(false);
    const engine::Vec2 far = at[d] + out[d] * kEdgeCueNudge;
    // With reduced motion the arrow stands still.
    if (!G.Option.Get_Reduced_Motion())
      arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::MoveTo::create(0.6f, far), engine::MoveTo::create(0.6f, at[d]), engine::DelayTime::create(0.6f))));
    Edge_Cue[d] = addChild(std::move(arrow), 998);
  }
}

// In play (and while a hint is drawn) the cues follow the view; during the
// opening, the glides and the result they are out of the way.
void Scene_Stage::Update_Edge_Cues() {
  const int state = stage.Get_State();
  const int edges = state == STAGE_PLAY || state == STAGE_HINT ? stage.Edges_Past_View() : 0;
  for (int d = 0; d < 4; ++d)
    if (Edge_Cue[d]) Edge_Cue[d]->setVisible((edges >> d & 1) != 0);
}

// The maze may reach beyond the design area; on a wider or taller screen the
// parts outside it are covered.
void Scene_Stage::Build_Masks() {
  for (engine::Sprite* mask : Add_Letterbox_Masks(*this, kStageBackColor, 999))
    if (Mask_Count < 4) Masks[Mask_Count++] = mask;
}

// Indices follow the order of adding, so they depend on the screen: if it is only taller than the
// design, index 0 is the upper mask, otherwise the left one.
engine::Sprite* Scene_Stage::Get_Mask(int index) const {
  return index >= 0 && index < Mask_Count ? Masks[index] : nullptr;
}

// ---------------------------------------------------------------------------
// Life cycle

void Scene_Stage::onEnterTransitionDidFinish() {
  // Listeners may be added before the maze exists because Run is still false and touches are
  // turned down. If loading fails, Run stays false while the scene leaves.
  Enable_Input();
  if (!stage.Create_Maze()) {
    engine::Layer::onEnterTransitionDidFinish();
    Leave_Unreadable_Stage();
    return;
  }
  // From here the background belongs to its own camera alone and stays put however the maze is
  // viewed.
  if (Background) Background->setCameraMask(kBackgroundCameraFlag, true);
  engine::Layer::onEnterTransitionDidFinish();
  Set_Run(true);
}

void Scene_Stage::onExit() {
  engine::Layer::onExit();
  // A newer stage scene may already be the current one.
  if (G.Current_Stage_Scene == this) G.Current_Stage_Scene = nullptr;
}

void Scene_Stage::Leave_Unreadable_Stage() {
  Load_Failed = true;
  const int number = G.Info.Get_Stage_Select();
  engine::log("===>> Scene_Stage : stage %d could not be read; back to the tower, nothing saved", number);
  char message[128];
  std::snprintf(message, sizeof message, "Stage %d could not be read.", number);
  if (engine::Director* d = engine::Director::getInstance()) d->getMessageBox().show(message, "Maze Tower");
  // Goes to the tower directly and not through Leave_Stage_For_Tower, so no ad follows a stage
  // that could not be played.
  Leave_For_Tower(Leaving_For_Tower, "Scene_Stage", Tower_Entry::Flip);
}

// A finger on the maze is the stage's only while it runs; a popup's buttons take the rest.
void Scene_Stage::Enable_Input() {
  Screen_Touches touches;
  touches.takes = [this] { return Run; };
  touches.down = [this](engine::Vec2 p) { stage.Touch_Down(p); };
  touches.move = [this](engine::Vec2 p) {
    if (Run) stage.Touch_Move(p);
  };
  touches.up = [this](engine::Vec2 p) {
    if (Run) stage.Touch_Up(p);
  };
  Add_Screen_Input(*this, Input_Enabled,
                   Screen_Keys{[this](engine::KeyCode k) { Key_Pressed(k); }, [this](engine::KeyCode k) { Key_Released(k); }},
                   std::move(touches));
}

// The popups use this to stop and resume input. The frame step does not look at Run; the
// controller learns of a pause through Stage_Paused.
void Scene_Stage::Set_Run(bool run) {
  Run = run;
  if (HUD_Menu) HUD_Menu->setEnabled(run);
}

// Changes only the number on the badge; the caller keeps the record in step.
void Scene_Stage::Set_Item_Count(int count) {
  std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%d", count);
  if (Jewel_Label) Jewel_Label->setString(G.Text_Buffer);
}

void Scene_Stage::updateTime_Process(float frame_dt) {
  const float dt = Get_Time_Delta();
  stage.Process(dt, frame_dt);
  if (Tour_Cue) Tour_Cue->setVisible(stage.Get_State() == STAGE_PREVIEW);
  Update_Edge_Cues();
  Notes.Update(stage);
  Shop.Process(dt);
}

// ---------------------------------------------------------------------------
// Input

void Scene_Stage::Direction_Key(int direction) {
  if (!Run || direction < 0 || direction > 3) return;
  const bool turned = G.Info.Get_MAP_INFO()->Rotation != 0;
  const engine::Vec2 from(G.Screen_Center_X, G.Screen_Center_Y);
  const engine::Vec2 to = from + Swipe_Vector(direction, turned) * kKeySwipeLength;
  stage.Touch_Down(from);
  stage.Touch_Move(to);
  stage.Touch_Up(to);
}

// Directions as soon as the key goes down, as a swipe acts while the finger moves.
void Scene_Stage::Key_Pressed(engine::KeyCode key) {
  // During the preview a key press only skips it and does not also move the character. BACK is
  // left out because it acts on release.
  if (Run && stage.Get_State() == STAGE_PREVIEW && key != engine::KeyCode::BACK) {
    stage.Skip_Preview();
    return;
  }
  switch (key) {
    case engine::KeyCode::UP_ARROW:
    case engine::KeyCode::W: Direction_Key(DIR_UP); break;
    case engine::KeyCode::DOWN_ARROW:
    case engine::KeyCode::S: Direction_Key(DIR_DOWN); break;
    case engine::KeyCode::LEFT_ARROW:
    case engine::KeyCode::A: Direction_Key(DIR_LEFT); break;
    case engine::KeyCode::RIGHT_ARROW:
    case engine::KeyCode::D: Direction_Key(DIR_RIGHT); break;
    default: break;
  }
}

// Buttons act on release, as a tap on them does; the hint and pause keys only
// while their buttons would take a tap.
void Scene_Stage::Key_Released(engine::KeyCode key) {
  switch (key) {
    // Not tied to Run, since this key also has to close popups, while play is stopped.
    case engine::KeyCode::BACK: Back_Key(); break;
    case engine::KeyCode::H:
      if (Run) Callback_Item(Hint_Button);
      break;
    case engine::KeyCode::P:
      if (Run) Callback_Pause(Pause_Button);
      break;
    default: break;
  }
}

// The first branch that fits wins, so one press closes one thing. The review is tested before the
// result because the result is still visible beneath it. During the preview with no popup open,
// only the sound is heard. Leaving from the result works even before its buttons have appeared.
void Scene_Stage::Back_Key() {
  G.Sound_Play("SOUND_BUTTON.wav");
  if (Shop.Get_Visible()) {
    Shop.Set_Visible(false);
  } else if (!Pause.Get_Visible() && stage.Get_State() == STAGE_PLAY) {
    Pause.Set_Visible(true);
  } else if (Pause.Get_Visible()) {
    Pause.Set_Visible(false);
  } else if (Result.Get_Review().Get_Visible()) {
    // The open popup closes first.
    Result.Get_Review().Set_Visible(false);
  } else if (Result.Get_Visible()) {
    Result.Callback_Exit(nullptr);
  }
}

void Scene_Stage::Callback_Pause(engine::Node*) {
  // The button is already enabled during the preview, as Run is on by then, so the state has to be
  // tested too.
  if (stage.Get_State() != STAGE_PLAY) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  Pause.Set_Visible(true);
}

// Opens the pause without a button sound and does nothing if it is already open, so it can be
// called repeatedly.
void Scene_Stage::Pause_In_Play() {
  if (stage.Get_State() != STAGE_PLAY || Pause.Get_Visible()) return;
  Pause.Set_Visible(true);
}

void Scene_Stage::Callback_Item(engine::Node*) {
  if (stage.Get_State() != STAGE_PLAY) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  const int jewels = G.Info.Get_Jewel();
  if (jewels < 1) {
    Shop.Set_Visible(true);
    return;
  }
  Set_Item_Count(G.Info.Add_Jewel(-1));
  if (!stage.Item_Use()) {
    // No way to an exit from here: nothing is shown, so nothing is spent.
    engine::log("===>> Scene_Stage : the hint found no way; the jewel is kept");
    Set_Item_Count(G.Info.Add_Jewel(1));
    return;
  }
  G.Info.Save();
}

// ---------------------------------------------------------------------------
// The controller's questions

bool Scene_Stage::Stage_Paused() const { return Pause.Get_Visible(); }

void Scene_Stage::Stage_Result(Stage& s, int seconds) {
  const int target = s.Get_Target_Time();
  const int stars = Stage_Stars(seconds, target);
  G.Info.Set_Star_Count(static_cast<uint8_t>(stars));
  engine::log("===>> Stage::Result() 시간 : %d =>> %d", seconds, target);
  if (const Daily_Play_Stage* daily = Get_Daily_Play()) {
    // The daily maze keeps its own record; the tower's stages, achievements and board are not its business.
    Daily_Record record;
    Record_Daily_Play_Clear(*daily, seconds, record);
    Set_Item_Count(G.Info.Get_Jewel());
    Result.Set_Time(seconds);
    Result.Set_Target(target);
    Result.Set_Visible(true);
    return;
  }
  const int played = G.Info.Get_Stage_Select();
  if (G.Info.Get_Stage_Star(static_cast<uint16_t>(played)) < stars) {
    G.Info.Set_Stage_Star(static_cast<uint16_t>(played), static_cast<uint8_t>(stars));
    engine::log("===>> Stage::Result() [%d] 최고 별수 : %d", played, stars);
  } else {
    engine::log("===>> Stage::Result() [%d] 별수 : %d", played, stars);
  }
  // Every qualifying achievement again at every clear; repeats are harmless to the host.
  for (int k = 1; k <= kAchievementCount; ++k)
    if (played > kAchievementThreshold[k - 1]) Achievement_Send_ID(Get_Achievement_Id(k).c_str());
  // The highest stage reached, before this clear unlocks the next one.
  std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%d", G.Info.Get_Stage());
  ReaderBoard_Send_Stage(G.Text_Buffer);

  // The best time has a file of its own; a damaged one is not trusted, and a clear writes it whole again.
  // A designer's quick try of a stage, which leaves the player's records alone, leaves it too.
  Best_Times times;
  Load_Best_Times(times);
  const Best_Time_Clear best = Record_Best_Time(times, played, seconds);
  if (best.Best != best.Previous && !G.Info.Get_File_Untouched()) Save_Best_Times(times);
  Result.Set_Best(best.Previous, best.Best, best.New_Best);

  Result.Set_Time(seconds);
  Result.Set_Target(target);
  Result.Set_Visible(true);
}

// Stage_Result changes the record only in memory; it is written when the controller calls this.
void Scene_Stage::Stage_Save() { G.Info.Save(); }
