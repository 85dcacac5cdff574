/*
 * Starts the game on the splash scene, handles its moves to and from the background, and holds the
 * hook tables that other modules fill.
 */
#include "app/launch.h"

#include "app/globals.h"
#include "app/hello_world.h"
#include "app/stage_pause_hook.h"

// Built on first use, so static initialisers in other files can fill it in whatever order they
// run.
Start_Up_Steps& Launch_Steps() {
  static Start_Up_Steps steps;
  return steps;
}

Scene_Factories& Factories() {
  static Scene_Factories factories;
  return factories;
}

std::unique_ptr<engine::Scene> Make_Scene(const std::function<std::unique_ptr<engine::Scene>()>& factory) {
  return factory ? factory() : nullptr;
}

bool AppDelegate::applicationDidFinishLaunching() {
  engine::Director* d = engine::Director::getInstance();
  d->setAnimationInterval(1.0 / 60);
  // Must precede the first scene, since screens lay themselves out from the metrics in G.
  Calculation_Resolution(d);
  d->runWithScene(HelloWorld::createScene());
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director* d = engine::Director::getInstance();
  d->stopAnimation();
  // A stage takes this early return, so Music_Was_Playing is recorded only outside one.
  if (G.Current_Stage_Scene) {
    Show_Stage_Pause(G.Current_Stage_Scene);
    return;
  }
  G.Music_Was_Playing = d->getAudio().isBackgroundMusicPlaying();
}

void AppDelegate::applicationDidLoseFocus() {
  if (G.Current_Stage_Scene) Pause_Stage_In_Play(G.Current_Stage_Scene);
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director* d = engine::Director::getInstance();
  d->startAnimation();
  // Makes the next Get_Time_Delta return 0 instead of the whole time spent away.
  G.Time_Reset = true;
  if (!G.Current_Stage_Scene && G.Music_Was_Playing) {
    G.Music_Was_Playing = false;
    d->getAudio().resumeBackgroundMusic();
  }
}
