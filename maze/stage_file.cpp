/*
 * Finds the maze and colour files of a stage, has them parsed, and installs the result as the
 * model of a Stage. Load_Stage_Model asks Read_Stage_Files, which tries the directory kept by
 * Set_Stage_Dir first and then the game's resources. That directory is shared by all callers, so
 * it must be set before a stage is loaded.
 */
#include "maze/stage_file.h"

#include <cstdio>
#include <fstream>

#include "app/globals.h"
#include "engine/director.h"
#include "engine/log.h"
#include "maze/stage.h"

namespace {
// `found` tells a missing file from an empty one, as both give an empty vector.
std::vector<uint8_t> Read_Resource(const std::string& name, bool& found) {
  engine::Director* d = engine::Director::getInstance();
  found = false;
  if (!d) return {};
  std::string path = d->getFileUtils().fullPathForFilename(name);
  if (path.empty()) return {};
  found = true;
  return d->getFileUtils().getDataFromFile(path);
}
}  // namespace

// Stage 7 gives "/Maze/Maze_07.txt" under the storage path.
std::string Editor_Maze_File_Path(int stage) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "/%s/Maze_%02d.txt", "Maze", stage);
  return g_Get_Storage_Path(buffer);
}

std::string Editor_Maze_Color_File_Path(int stage) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "/%s/Maze_%02d_Color.txt", "Maze", stage);
  return g_Get_Storage_Path(buffer);
}


namespace {
std::string& Stage_Dir() {
  static std::string dir;
  return dir;
}
}  // namespace

// An empty string turns the directory off. Trailing slashes are cut, but a lone "/" stays.
void Set_Stage_Dir(const std::string& dir) {
  Stage_Dir() = dir;
  while (Stage_Dir().size() > 1 && Stage_Dir().back() == '/') Stage_Dir().pop_back();
  if (!dir.empty()) engine::log("===>> Stage files are read from %s first", Stage_Dir().c_str());
}

const std::string& Get_Stage_Dir() { return Stage_Dir(); }

bool Read_Stage_Files(int stage, Stage_File& out) {
  if (!Stage_Dir().empty()) {
    std::string maze_path = Stage_Dir() + "/" + Maze_File_Name(stage);
    std::ifstream probe(maze_path, std::ios::binary);
    if (probe) {
      probe.close();
      engine::log("===>> Load : 파일 : %s", maze_path.c_str());
      // Once the maze file is found here, the colours come from this directory too, never from the
      // resources.
      return Read_Stage_File_Paths(maze_path, Stage_Dir() + "/" + Maze_Color_File_Name(stage), out);
    }
  }
  std::string maze_name = Maze_File_Name(stage);
  bool maze_found = false, color_found = false;
  std::vector<uint8_t> maze = Read_Resource(maze_name, maze_found);
  engine::log("===>> Load : 파일 : %s", g_Get_Storage_Path(maze_name.c_str()).c_str());
  std::string color_name = Maze_Color_File_Name(stage);
  std::vector<uint8_t> color;
  if (maze_found) color = Read_Resource(color_name, color_found);
  return Build_Stage_File(maze, maze_found, maze_name, color, color_found, color_name, out);
}


bool Load_Stage_Model(int stage, Stage& target, Stage_File& file) {
  file = Stage_File();
  if (!Read_Stage_Files(stage, file)) {
    // Leaves no cells of an earlier stage behind; the header in G.Info stays as it was.
    target.Set_Model({}, {});
    return false;
  }
  *G.Info.Get_MAP_INFO() = file.Header;
  // Needs the new header in G.Info first. Colors stays in `file` for Build_Maze.
  target.Set_Model(std::move(file.Blocks), std::move(file.Objects));
  file.Blocks.clear();
  file.Objects.clear();
  return true;
}
