// The editor's Save and Load: the two stage files in the storage folder
// "Maze", field by field with plain file calls.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "editor/model/edit_file.h"
#include "engine/atomic_file.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "maze/stage_file.h"

namespace {
// The most of a colour file read: far beyond the 1,024 cells a grid paints.
constexpr size_t kColorFileMost = 5 + 2 * 65536;
// Stage files are for others to read too: the game's try of them, stageinstall, a designer's tools.
constexpr unsigned kStageFileMode = 0644;

// The formatted relative name stays in G.Text_Buffer after the call, and Save copies it from there
// for its message box. The next call overwrites it. Stage 7 with the maze format gives
// "/Maze/Maze_07.txt".
std::string Stage_Path(const char* format, int stage) {
  std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, format, "Maze", stage);
  return g_Get_Storage_Path(G.Text_Buffer);
}

// Each row has Cols + 1 vertical lines and each column Rows + 1 horizontal ones: a 3 x 2 grid has
// 4 * 2 + 3 * 3 = 17. The sums are in 64 bits because the header may hold any 32-bit numbers when
// this runs, before the grid is checked.
int64_t Line_Count(const Map_Info& h) {
  return (int64_t{h.Cols} + 1) * h.Rows + int64_t{h.Cols} * (int64_t{h.Rows} + 1);
}

// The folder of the editor's stage files, made when it is missing.
bool Make_Stage_Folder(std::string& fault) {
  std::string folder = g_Get_Storage_Path("/Maze");
  struct stat st;
  // Something other than a folder under this name gets its own message. When stat fails, the usual
  // case being a folder not made yet, control goes on to create it.
  if (::stat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
    fault = folder + " is there but is not a folder";
    return false;
  }
  if (engine::FileUtils::createDirectories(folder, 0755)) return true;
  fault = "cannot make the folder " + folder + ": " + std::strerror(errno);
  return false;
}

// The text is logged before the box is asked for, so the outcome is still recorded when there is
// no director to show it.
void Show_Save_Box(const std::string& text, const char* title) {
  engine::log("===>> %s %s", title, text.c_str());
  if (engine::Director* d = engine::Director::getInstance()) d->getMessageBox().show(text, title);
}
}  // namespace

void Game_Tool::Stage_Bytes(std::vector<uint8_t>& maze, std::vector<uint8_t>& color) const {
  Grid.Stage_Bytes(*G.Info.Get_MAP_INFO(), maze, color);
}

bool Game_Tool::Save() {
  const Map_Info& h = *G.Info.Get_MAP_INFO();
  Save_Fault.clear();
  std::string maze_path = Stage_Path("/%s/Maze_%02d.txt", Stage_Number);
  std::string name = G.Text_Buffer;
  std::string color_path = Stage_Path("/%s/Maze_%02d_Color.txt", Stage_Number);
  std::string color_name = G.Text_Buffer;
  // Stage 0 is no stage: the game, the chooser and stageinstall know 1 to 400.
  if (Stage_Number < 1 || Stage_Number > kStages) {
    char fault[200];
    std::snprintf(fault, sizeof fault, "stage %d is not a stage number (1 to %d): choose one with \"%s\"; nothing saved",
                  Stage_Number, kStages, Editor_Text(TEXT_SAVE_AS));
    Save_Fault = fault;
  }
  // The settings popup may change the header without rebuilding the grid; a
  // file whose counts disagree with its own header would be refused by the game.
  if (Save_Fault.empty() && (int64_t{h.Cols} * h.Rows != Grid.Block_Total || Line_Count(h) != Grid.Line_Total)) {
    char fault[200];
    std::snprintf(fault, sizeof fault, "the header's grid %d x %d is not the built grid of %d cells (apply the settings first); nothing saved",
                  h.Cols, h.Rows, Grid.Block_Total);
    Save_Fault = fault;
  }

  std::vector<uint8_t> maze, color;
  Stage_Bytes(maze, color);
  engine::log("===>> Save : 크기 : %d, %d", h.Width, h.Height);
  engine::log("===>> Save : 좌표 : %d, %d", h.Rotation, h.Reserved);
  engine::log("===>> Save : 칸수 : %d, %d", h.Cols, h.Rows);
  engine::log("===>> Load : 라인 총 수 : %d", Grid.Line_Total);
  m_BLOCK_SET_Total = kSavedObjects;

  // Both files or a reason: the maze file first, so that a failure leaves the
  // old pair (or the new maze file with the old colours, never half a file).
  std::string error;
  if (Save_Fault.empty() && Make_Stage_Folder(Save_Fault)) {
    if (!engine::writeFileAtomically(maze_path, maze.data(), maze.size(), &error, kStageFileMode))
      Save_Fault = "cannot write " + maze_path + ": " + error;
    else if (!engine::writeFileAtomically(color_path, color.data(), color.size(), &error, kStageFileMode))
      Save_Fault = "cannot write " + color_path + ": " + error;
  }

  char text[1200];
  if (!Save_Fault.empty()) {
    std::snprintf(text, sizeof text, "%s file NOT saved!! %s", name.c_str(), Save_Fault.c_str());
    Show_Save_Box(text, "Stage Save Failed!!");
    return false;
  }
  // The box names both files, relative to the storage folder.
  std::snprintf(text, sizeof text, "%s, %s file Saved!!", name.c_str(), color_name.c_str());
  Show_Save_Box(text, "Stage Save!!");
  Saved_Maze = std::move(maze);
  Saved_Color = std::move(color);
  Show_Stage_Label();
  Show_Measure();
  return true;
}

bool Game_Tool::Is_Unsaved() const {
  std::vector<uint8_t> maze, color;
  Stage_Bytes(maze, color);
  return maze != Saved_Maze || color != Saved_Color;
}

void Game_Tool::Mark_Saved() {
  Stage_Bytes(Saved_Maze, Saved_Color);
  Show_Stage_Label();
}

// Returns 1 when a stage was loaded and 0 when none was found or the file was refused. A file in
// the editor's folder wins over the shipped one, and if it is refused the shipped one is not tried
// instead.
int Game_Tool::Load() {
  std::string maze_path = Stage_Path("/%s/Maze_%02d.txt", Stage_Number);
  std::string color_path = Stage_Path("/%s/Maze_%02d_Color.txt", Stage_Number);
  FILE* probe = std::fopen(maze_path.c_str(), "rb");
  if (probe) {
    // The probe only tells whether the file can be opened; Load_From opens it again by path.
    std::fclose(probe);
    return Load_From(maze_path, color_path);
  }
  // A stage not yet in the editor's folder opens from the game's resources;
  // Save then writes it into the folder.
  engine::Director* d = engine::Director::getInstance();
  // Without a director the path is empty, and the return below is taken before d is used again.
  std::string shipped = d ? d->getFileUtils().fullPathForFilename(Maze_File_Name(Stage_Number)) : std::string();
  if (shipped.empty()) return 0;
  engine::log("===>> Load : %s is not in the editor's folder; reading the game's %s", maze_path.c_str(), shipped.c_str());
  return Load_From(shipped, d->getFileUtils().fullPathForFilename(Maze_Color_File_Name(Stage_Number)));
}

int Game_Tool::Load_From(const std::string& maze_path, const std::string& color_path) {
  // One byte past the most a maze file can hold: what follows is never read.
  std::vector<uint8_t> bytes(kEditMazeFileMost + 1);
  const long got = engine::readFileInto(maze_path, bytes.data(), bytes.size());
  if (got < 0) return 0;
  Edit_Maze_File m;
  std::string fault;
  if (!Read_Edit_Maze_File(bytes.data(), static_cast<size_t>(got), m, fault)) {
    engine::log("===>> Load : %s: %s; nothing is loaded", maze_path.c_str(), fault.c_str());
    return 0;
  }
  *G.Info.Get_MAP_INFO() = m.Header;
  Take_Edit_Maze_File(m, Grid);
  m_BLOCK_SET_Total = m.Objects;

  if (color_path.empty()) return 1;
  // Two bytes a listed cell; a list longer than this names cells twice over and is cut.
  bytes.assign(kColorFileMost, 0);
  const long color = engine::readFileInto(color_path, bytes.data(), bytes.size());
  if (color < 0) return 1;
  Take_Edit_Color_File(bytes.data(), static_cast<size_t>(color), color_path, Grid);
  return 1;
}
