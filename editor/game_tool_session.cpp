// The designer's session: nothing unsaved is thrown away without a question.
// Leaving the editor and opening another stage ask first while there are
// unsaved changes ("저장", "저장 안 함", "취소"); "다른 번호로" saves under
// another stage number, asking before it replaces a stage the "Maze" folder
// holds; a stage with no number yet is saved through that chooser.
#include <sys/stat.h>

#include <cstdio>

#include "app/globals.h"
#include "app/launch.h"
#include "editor/game_tool.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/message_box.h"

bool Game_Tool::Folder_Holds(int stage) {
  char name[64];
  std::snprintf(name, sizeof name, "/Maze/Maze_%02d.txt", stage);
  struct stat st;
  return ::stat(g_Get_Storage_Path(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void Game_Tool::Ask_Unsaved(std::function<void()> then) {
  if (!Is_Unsaved()) {
    then();
    return;
  }
  Ask.Ask(Editor_Text(TEXT_ASK_UNSAVED), {{Editor_Text(TEXT_SAVE), [this, then] {
                                             if (Save()) then();
                                           }},
                                          {Editor_Text(TEXT_DISCARD), then},
                                          {Editor_Text(TEXT_CANCEL), nullptr}});
}

void Game_Tool::Open_Stage(int stage) {
  Ask_Unsaved([this, stage] { Set_Stage(stage); });
}

bool Game_Tool::Save_As(int stage) {
  if (stage < 1 || stage > kStages) return false;
  auto save = [this, stage] {
    const int before = Stage_Number;
    Stage_Number = stage;
    // A save that fails keeps the stage under the number it had.
    const bool saved = Save();
    if (!saved) Stage_Number = before;
    Show_Stage_Label();
    return saved;
  };
  if (stage != Stage_Number && Folder_Holds(stage)) {
    char text[300];
    std::snprintf(text, sizeof text, Editor_Text(TEXT_OVERWRITE), stage);
    Ask.Ask(text, {{Editor_Text(TEXT_OVERWRITE_YES), [save] { save(); }}, {Editor_Text(TEXT_CANCEL), nullptr}});
    return false;
  }
  return save();
}

// "저장" checks the stage first: one that fails the pack's checks is saved
// only when the designer says so (work in progress must be savable).
void Game_Tool::Callback_Save(engine::Node*) {
  if (Stage_Number < 1 || Stage_Number > kStages) {
    Stage_Select.Open_For_Save();
    return;
  }
  std::string fault;
  if (Check_Now(fault)) {
    Save();
    return;
  }
  char text[600];
  std::snprintf(text, sizeof text, Editor_Text(TEXT_SAVE_ANYWAY), fault.c_str());
  Ask.Ask(text, {{Editor_Text(TEXT_SAVE), [this] { Save(); }}, {Editor_Text(TEXT_CANCEL), nullptr}});
}

void Game_Tool::Callback_Save_As(engine::Node*) { Stage_Select.Open_For_Save(); }

void Game_Tool::Leave() {
  Exit_Count = -1;
  std::unique_ptr<engine::Scene> tower = Make_Scene(Factories().Tower);
  if (!tower) {
    engine::log("===>> Game_Tool : no tower screen is installed; staying");
    Exit_Count = 0;
    return;
  }
  engine::log("===>> Game_Tool -> Scene_Main");
  if (engine::Director* d = engine::Director::getInstance()) d->replaceScene(std::move(tower));
}
