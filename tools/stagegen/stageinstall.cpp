// Copies a stage the designer saved in the editor into the game's stages,
// once it passes the checks every shipped stage passes: it reads as the game
// reads it (limits of play), keeps a tree of corridors round every start,
// reaches an escape, has a target time at or above the quickest clear (so the
// autoplay earns three stars), and paints exactly its excluded cells.
//
//   stageinstall N [--from DIR] [--to DIR]
//
// DIR defaults: the editor's folder "Maze" under the desktop game's saves
// ($XDG_DATA_HOME/maze-tower/Maze), and assets/stages of the source tree.
// Exits 0 once both files are copied, 1 when the stage is refused (nothing
// is copied), 2 on a bad command line.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/model/stage_check.h"
#include "engine/atomic_file.h"
#include "engine/files.h"
#include "engine/log.h"
#include "maze/stage_file.h"

namespace {

constexpr unsigned kStageFileMode = 0644;

int Usage() {
  std::fprintf(stderr, "usage: stageinstall N [--from DIR] [--to DIR]   (N from 1 to 400)\n");
  return 2;
}

bool Read_File(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  bytes = all.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  char* end = nullptr;
  long stage = std::strtol(argv[1], &end, 10);
  if (*end != 0 || stage < 1 || stage > 400) return Usage();
  std::string from = engine::FileUtils::defaultWritablePath("maze-tower") + "Maze";
  std::string to = std::string(MAZE_SOURCE_DIR) + "/assets/stages";
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--from" && i + 1 < argc)
      from = argv[++i];
    else if (a == "--to" && i + 1 < argc)
      to = argv[++i];
    else
      return Usage();
  }
  engine::setLogQuiet(true);
  const int n = static_cast<int>(stage);
  const std::string maze_name = Maze_File_Name(n), color_name = Maze_Color_File_Name(n);
  const std::string maze_path = from + "/" + maze_name, color_path = from + "/" + color_name;

  Stage_File file;
  std::string maze, color;
  if (!Read_File(maze_path, maze)) {
    std::fprintf(stderr, "stageinstall: stage %d: there is no %s\n", n, maze_path.c_str());
    return 1;
  }
  if (!Read_File(color_path, color)) {
    std::fprintf(stderr, "stageinstall: stage %d: there is no %s (the editor saves both)\n", n, color_path.c_str());
    return 1;
  }
  if (!Read_Stage_File_Paths(maze_path, color_path, file)) {
    // Once more aloud, for the reader's line that says why.
    engine::setLogQuiet(false);
    Read_Stage_File_Paths(maze_path, color_path, file);
    std::fprintf(stderr, "stageinstall: stage %d: %s is not a stage the game can play (see the line above)\n", n,
                 maze_path.c_str());
    return 1;
  }
  Stage_Check check;
  std::string fault = Pack_Fault(file, &check);
  if (!fault.empty()) {
    std::fprintf(stderr, "stageinstall: stage %d refused: %s; nothing copied\n", n, fault.c_str());
    return 1;
  }
  for (const auto& [name, bytes] : {std::make_pair(maze_name, &maze), std::make_pair(color_name, &color)}) {
    std::string error;
    // The game's resources are read by everyone who builds or packs them.
    if (!engine::writeFileAtomically(to + "/" + name, bytes->data(), bytes->size(), &error, kStageFileMode)) {
      std::fprintf(stderr, "stageinstall: cannot write %s/%s: %s\n", to.c_str(), name.c_str(), error.c_str());
      return 1;
    }
  }
  const Map_Info& h = file.Header;
  std::printf("stage %d: %dx%d, quickest clear %.1f s in %d runs, target %d s: copied %s and %s into %s\n", n, h.Cols,
              h.Rows, check.Clear_Time, check.Runs, h.Time, maze_name.c_str(), color_name.c_str(), to.c_str());
  return 0;
}
