/*
 * Turns start-up options into the first screen: the openers check what they can at once, then the
 * editor and daily ones leave a closure in Launch_Steps().First_Screen that builds the scene when
 * it is called. They share that one slot, so a later assignment replaces an earlier one. A stage
 * code to be played goes through files in a folder and Open_Stage_At_Start instead.
 */
#include "editor/install_editor.h"

#include "app/launch.h"
#include "editor/game_tool.h"
#include "editor/model/daily_stage.h"
#include "editor/model/stage_code.h"
#include "engine/atomic_file.h"
#include "engine/files.h"
#include "engine/log.h"
#include "maze/daily_play.h"
#include "maze/install_stage.h"
#include "maze/scene_stage.h"
#include "progress/game_info.h"

bool Open_Editor_At_Start(int stage) {
  // 0 passes although the message starts at 1: it stands for no stage asked for, and the closure
  // then skips Set_Stage.
  if (stage < 0 || stage > kStageCount) {
    engine::log("===>> --editor --stage %d : there are stages 1 to %d only", stage, kStageCount);
    return false;
  }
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

void Install_Daily_Maze() {
  // On failure only `error` is filled and `out` stays as it came. `made` is local, so its byte
  // vectors can be moved out.
  Set_Daily_Stage_Maker([](const Civil_Date& date, Daily_Play_Stage& out, std::string& error) {
    Daily_Stage made;
    if (!Make_Daily_Stage(date, made)) {
      error = made.Error;
      return false;
    }
    out.Date = date;
    out.Maze = std::move(made.Maze);
    out.Color = std::move(made.Color);
    out.Cols = made.Plan.Cols;
    out.Rows = made.Plan.Rows;
    out.Target_Time = made.Target_Time;
    return true;
  });
}

bool Open_Daily_At_Start(const Civil_Date& date) {
  Launch_Steps().First_Screen = [date]() -> std::unique_ptr<engine::Scene> {
    // Settled when the closure runs, so a start-up that crosses midnight opens the new day's maze.
    const Civil_Date day = Is_Valid_Date(date) ? date : Today();
    Daily_Play_Stage stage;
    std::string error;
    if (!Make_Daily_Play_Stage(day, stage, error)) {
      engine::log("===>> --daily %s : %s", Format_Date(day).c_str(), error.c_str());
      return nullptr;
    }
    engine::log("===>> HelloWorld -> Scene_Stage, daily maze %s", Format_Date(day).c_str());
    // createScene takes no argument, so the stage is handed over before it.
    Start_Daily_Play(stage);
    return Scene_Stage::createScene();
  };
  return true;
}

bool Open_Stage_Code_At_Start(const std::string& code, const std::string& folder, bool editor, std::string& fault) {
  Stage_Code_Result r = Stage_Code_Decode(code);
  if (!r.Ok()) {
    fault = r.Fault;
    engine::log("===>> --stage-code : %s", fault.c_str());
    return false;
  }
  const int stage = r.Stage;
  if (editor) {
    // Keeps the code's text, not the decoded bytes; for the editor, the decode above serves as the
    // check and gives the stage number.
    Launch_Steps().First_Screen = [stage, code]() -> std::unique_ptr<engine::Scene> {
      engine::log("===>> HelloWorld -> Game_Tool, stage code of stage %d", stage);
      auto scene = engine::Scene::create();
      auto tool = Game_Tool::createScreen();
      if (!tool) return nullptr;
      tool->Set_Stage(stage);
      tool->Open_Code(code);
      scene->addChild(std::move(tool));
      return scene;
    };
    return true;
  }
  std::string error;
  // The first failure skips the rest. `error` is still empty when the folder cannot be made, so
  // the fault then ends with the folder's name.
  if (!engine::FileUtils::createDirectories(folder, 0755) ||
      !engine::writeFileAtomically(folder + "/" + Maze_File_Name(stage), r.Maze.data(), r.Maze.size(), &error, 0644) ||
      !engine::writeFileAtomically(folder + "/" + Maze_Color_File_Name(stage), r.Color.data(), r.Color.size(), &error,
                                   0644)) {
    fault = "cannot write the code's stage into " + folder + (error.empty() ? "" : ": " + error);
    return false;
  }
  // Reached only with both files written, so a failed write leaves the stage folder setting alone.
  Set_Stage_Dir(folder);
  engine::log("===>> --stage-code : stage %d from the code, in %s", stage, folder.c_str());
  return Open_Stage_At_Start(stage);
}
