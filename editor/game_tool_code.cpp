// Sharing a stage as a code: "코드" copies the stage's code to the clipboard
// (and keeps it in "Maze/Maze_NN_Code.txt"), or opens the code on the
// clipboard in the editor as unsaved changes, refused with the reason when
// it is damaged or fails the pack's checks.
#include <unistd.h>

#include <cstdio>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "editor/model/stage_code.h"
#include "engine/atomic_file.h"
#include "engine/clipboard.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/message_box.h"

namespace {
void Show_Box(const std::string& text) {
  engine::log("===>> Game_Tool : %s", text.c_str());
  if (engine::Director* d = engine::Director::getInstance()) d->getMessageBox().show(text, Editor_Text(TEXT_CODE));
}

// A long code in lines a message box can show.
std::string In_Lines(const std::string& code) {
  std::string out;
  for (size_t i = 0; i < code.size(); i += 48) out += code.substr(i, 48) + "\n";
  return out;
}
}  // namespace

std::string Game_Tool::Stage_Code() const {
  std::vector<uint8_t> maze, color;
  Stage_Bytes(maze, color);
  return Stage_Code_Encode(Stage_Number, maze, color);
}

bool Game_Tool::Export_Code() {
  std::string fault;
  if (!Check_Now(fault)) {
    char text[600];
    std::snprintf(text, sizeof text, Editor_Text(TEXT_CHECK_FAIL), fault.c_str());
    Show_Box(text);
    return false;
  }
  if (Stage_Number < 1 || Stage_Number > kStages) {
    Show_Box(Editor_Text(TEXT_CHOOSE_SAVE));
    return false;
  }
  const std::string code = Stage_Code();
  engine::setClipboardText(code);
  char name[64];
  std::snprintf(name, sizeof name, "/Maze/Maze_%02d_Code.txt", Stage_Number);
  const std::string line = code + "\n";
  std::string error;
  engine::FileUtils::createDirectories(g_Get_Storage_Path("/Maze"), 0755);
  if (!engine::writeFileAtomically(g_Get_Storage_Path(name), line.data(), line.size(), &error, 0644))
    engine::log("===>> Game_Tool : cannot keep the code in %s: %s", name, error.c_str());
  engine::log("===>> Stage code %d: %s", Stage_Number, code.c_str());
  char head[300];
  std::snprintf(head, sizeof head, Editor_Text(TEXT_CODE_MADE), name + 1);
  Show_Box(std::string(head) + "\n" + In_Lines(code));
  return true;
}

bool Game_Tool::Open_Code(const std::string& code) {
  Stage_Code_Result r = Stage_Code_Decode(code);
  if (!r.Ok()) {
    char text[600];
    std::snprintf(text, sizeof text, Editor_Text(TEXT_CODE_REFUSED), r.Fault.c_str());
    Show_Box(text);
    return false;
  }
  Ask_Unsaved([this, r] {
    // The code's files go through the editor's own reader, from a scratch pair in the storage folder.
    const std::string maze_path = g_Get_Storage_Path("/Maze/.code_maze.tmp");
    const std::string color_path = g_Get_Storage_Path("/Maze/.code_color.tmp");
    engine::FileUtils::createDirectories(g_Get_Storage_Path("/Maze"), 0755);
    const bool written = engine::writeFileAtomically(maze_path, r.Maze.data(), r.Maze.size()) &&
                         engine::writeFileAtomically(color_path, r.Color.data(), r.Color.size());
    Stage_Number = r.Stage;
    Reset_Map();
    Clear_Fills();
    const bool loaded = written && Load_From(maze_path, color_path);
    ::unlink(maze_path.c_str());
    ::unlink(color_path.c_str());
    if (loaded) Refresh(true);
    Create_Maze();
    Set_View_Scale(1);
    Clear_History();
    Clear_Fault_Cells();
    // Opened, not saved: the Maze folder gets it only with "저장".
    Saved_Maze.clear();
    Saved_Color.clear();
    Show_Stage_Label();
    Show_Measure();
    char text[300];
    std::snprintf(text, sizeof text, Editor_Text(TEXT_CODE_OPENED), r.Stage);
    Show_Box(text);
  });
  return true;
}

void Game_Tool::Callback_Code(engine::Node*) {
  Ask.Ask(Editor_Text(TEXT_CODE_ASK), {{Editor_Text(TEXT_CODE_EXPORT), [this] { Export_Code(); }},
                                       {Editor_Text(TEXT_CODE_PASTE), [this] { Open_Code(engine::getClipboardText()); }},
                                       {Editor_Text(TEXT_CANCEL), nullptr}});
}
