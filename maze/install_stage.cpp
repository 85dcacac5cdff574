/*
 * Fills the hooks through which other modules open the stage, restart and ad scenes and pause a
 * running stage, and can replace the first screen with a chosen stage. The hooks only store
 * functions; a scene is created when one of them is called.
 */
#include "maze/install_stage.h"

#include "app/globals.h"
#include "app/launch.h"
#include "app/scene_restart.h"
#include "app/stage_pause_hook.h"
#include "engine/log.h"
#include "maze/scene_stage.h"
#include "online/scene_admob.h"

void Install_Stage_Screens() {
  Scene_Factories& f = Factories();
  f.Stage = [] { return Scene_Stage::createScene(); };
  f.Restart = [] { return Scene_Restart::createScene(); };
  f.Ad = [] { return Scene_ADMob::createScene(); };
  Set_Show_Stage_Pause([](Scene_Stage* scene) {
    if (scene) scene->Get_Popup_Pause()->Set_Visible(true);
  });
  Set_Pause_Stage_In_Play([](Scene_Stage* scene) {
    if (scene) scene->Pause_In_Play();
  });
}

bool Open_Stage_At_Start(int stage) {
  if (stage < 1 || stage > kStageCount) {
    engine::log("===>> --stage %d : there are stages 1 to %d only", stage, kStageCount);
    return false;
  }
  // The number is captured by value because the function runs after Open_Stage_At_Start has
  // returned.
  Launch_Steps().First_Screen = [stage]() -> std::unique_ptr<engine::Scene> {
    engine::log("===>> HelloWorld -> Scene_Stage %d", stage);
    // Clearing the try would unlock every stage up to it in the player's record.
    G.Info.Keep_File_Untouched();
    // The stage is selected before its scene is created.
    G.Info.Set_Stage_Select(stage);
    return Scene_Stage::createScene();
  };
  return true;
}
