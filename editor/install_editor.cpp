/*
 * Sets the start-up's first screen to a factory that creates the editor tool, loads the requested
 * stage and wraps the tool in a scene.
 */
#include "editor/install_editor.h"

#include "app/launch.h"
#include "editor/game_tool.h"
#include "engine/log.h"
#include "progress/game_info.h"

bool Open_Editor_At_Start(int stage) {
  if (stage < 0 || stage > kStageCount) {
    engine::log("===>> --editor --stage %d : there are stages 1 to %d only", stage, kStageCount);
    return false;
  }
  // The stage is captured by value, since the factory can run after this function returns.
  Launch_Steps().First_Screen = [stage]() -> std::unique_ptr<engine::Scene> {
    engine::log("===>> HelloWorld -> Game_Tool, stage %d", stage);
    auto scene = engine::Scene::create();
    auto tool = Game_Tool::createScreen();
    if (!tool) return nullptr;
    if (stage > 0) tool->Set_Stage(stage);
    scene->addChild(std::move(tool));
    return scene;
  };
  return true;
}
