// The game's screens set up for measuring, without the start-up screens: a
// director with a simulated clock over the renderer given (offscreen or a
// window's), the built sprite sheet and texts, every stage reached, and the
// tower and stage screens installed. Shared by the benchmark programs.
#pragma once

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/launch.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sdl/sdl_services.h"
#include "host/host_bridge.h"
#include "host/recording_host.h"
#include "maze/install_stage.h"
#include "maze/popup_result.h"
#include "maze/scene_stage.h"
#include "maze/stage.h"
#include "menus/install_menus.h"
#include "menus/popup_alarm.h"
#include "menus/scene_main.h"
#include "menus/scene_option.h"

class Game_Screens {
 public:
  static constexpr int kLastStage = 400;

  explicit Game_Screens(std::unique_ptr<engine::Renderer> renderer) {
    engine::setLogQuiet(true);
    engine::DirectorServices services;
    engine::installSdlServices(services);
    auto clock = std::make_unique<engine::SimulatedClock>();
    clock_ = clock.get();
    services.clock = std::move(clock);
    services.audio = std::make_unique<engine::RecordingAudio>();
    services.renderer = std::move(renderer);
    director_ = std::make_unique<engine::Director>(std::move(services));
    engine::Director& d = *director_;
    if (engine::Renderer* r = d.getRenderer())
      d.setFrameSize(static_cast<float>(r->pixelWidth()), static_cast<float>(r->pixelHeight()));
    d.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::SHOW_ALL);
    char pattern[] = "/tmp/maze-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    dataDir_ = made ? made : "/tmp";
    d.getFileUtils().setWritablePath(dataDir_);
    G.Reset();
    g_Tic_Time_Old = 0;
    g_Slide_Tic_Time_Old = 0;
    Host_Install(std::make_unique<Recording_Host>());
    d.getFileUtils().setResourceRoot(MAZE_BENCH_RESOURCES);
    d.getFileUtils().setSearchPaths({"IMG"});
    d.getSpriteFrameCache().addSpriteFramesWithFile("IMG_00.plist");
    Calculation_Resolution(&d);
    G.Info = Game_Info();
    G.Init_Define();
    G.Info.Set_Stage(kLastStage);
    Factories() = Scene_Factories();
    Install_Menu_Screens();
    Install_Stage_Screens();
  }
  ~Game_Screens() {
    Factories() = Scene_Factories();
    director_.reset();
    Host_Install(nullptr);
    G.Reset();
    std::error_code ec;
    if (dataDir_ != "/tmp") std::filesystem::remove_all(dataDir_, ec);
  }

  engine::Director& director() { return *director_; }

  // One frame of 1/60 s, drawn; its wall time in milliseconds.
  double Frame() {
    auto start = std::chrono::steady_clock::now();
    clock_->advanceMicros(16667);
    director_->mainLoop(1.0f / 60, true);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  // Frames run but not drawn.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock_->advanceMicros(16667);
      director_->mainLoop(1.0f / 60, false);
    }
  }

  void Show(std::unique_ptr<engine::Scene> scene) {
    if (director_->getRunningScene())
      director_->replaceScene(std::move(scene));
    else
      director_->runWithScene(std::move(scene));
  }
  Scene_Main* Show_Tower() {
    Show(Scene_Main::createScene());
    Step(1);
    engine::Scene* scene = director_->getRunningScene();
    for (engine::Node* c : scene ? scene->getChildren() : std::vector<engine::Node*>())
      if (auto* tower = dynamic_cast<Scene_Main*>(c)) return tower;
    return nullptr;
  }
  // Opens stage `number` as the tower does; with `untilPlay` runs undrawn frames until the character waits in play.
  Scene_Stage* Open_Stage(int number, bool untilPlay) {
    G.Info.Set_Stage_Select(number);
    Show(Make_Scene(Factories().Stage));
    if (!untilPlay) return G.Current_Stage_Scene;
    Step(1);
    for (int i = 0; i < 60 * 30; ++i) {
      if (In_Play()) return G.Current_Stage_Scene;
      Step(1);
    }
    return G.Current_Stage_Scene;
  }

  // Stage `number` in play with its result popup shown, dimmed and settled, as at the end of a stage.
  Scene_Stage* Show_Result(int number) { return Show_Popup(number, Popup::Result); }

  enum class Popup { Result, Pause, Shop };
  // Shows one of a stage's popups as the stage does: the result at the end, the pause panel, the jewel shop.
  static void Show_Popup_On(Scene_Stage& stage, Popup popup) {
    switch (popup) {
      case Popup::Result: stage.Get_Popup_Result()->Set_Visible(true); break;
      case Popup::Pause: stage.Get_Popup_Pause()->Set_Visible(true); break;
      case Popup::Shop: stage.Get_Popup_Shop()->Set_Visible(true); break;
    }
  }
  // Stage `number` in play with `popup` shown and settled.
  Scene_Stage* Show_Popup(int number, Popup popup) {
    Scene_Stage* stage = Open_Stage(number, true);
    if (!stage) return nullptr;
    Show_Popup_On(*stage, popup);
    Step(120);
    return stage;
  }
  // The option screen with its message box of `type` up and settled (the alarms' shared dim below it).
  Scene_Option* Show_Alarm(int type) {
    auto option = Scene_Option::create();
    Scene_Option* raw = option.get();
    auto scene = engine::Scene::create();
    scene->addChild(std::move(option));
    Show(std::move(scene));
    Step(1);
    raw->Get_Popup_Alarm().Set_Type(type, -1);
    raw->Get_Popup_Alarm().Set_Visible(true);
    Step(120);
    return raw;
  }
  // Whether the stage opened last has its character waiting in play.
  static bool In_Play() {
    Scene_Stage* s = G.Current_Stage_Scene;
    return s && s->Get_Stage().Get_State() == STAGE_PLAY && s->Get_Stage().Get_Character().Get_State() == CHARACTER_WAIT;
  }

  // SDL's own sprite test, as our scene: n sprites of a 32 x 32 picture, opaque inside a disc (about 36% of
  // its pixels, as SDL's test picture), moving and not turning.
  void Show_Sprites(int n) {
    constexpr float kRadius = 10.8f;
    engine::Image img(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        bool inside = (x - 15.5f) * (x - 15.5f) + (y - 15.5f) * (y - 15.5f) < kRadius * kRadius;
        img.setPixel(x, y,
                     engine::Color4B(static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), 200, inside ? 255 : 0));
      }
    auto texture = std::make_shared<engine::Texture2D>(std::move(img));
    auto scene = engine::Scene::create();
    for (int i = 0; i < n; ++i) {
      auto s = engine::Sprite::createWithTexture(texture);
      s->setPosition(static_cast<float>((i * 37) % 720), static_cast<float>((i * 91) % 1280));
      auto* raw = scene->addChild(std::move(s));
      raw->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::MoveBy::create(1.0f, {40, 30}), engine::MoveBy::create(1.0f, {-40, -30}))));
    }
    Show(std::move(scene));
    Step(1);
  }

 private:
  engine::SimulatedClock* clock_ = nullptr;
  std::unique_ptr<engine::Director> director_;
  std::string dataDir_;
};
