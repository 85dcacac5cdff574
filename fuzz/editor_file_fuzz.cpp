// The editor's load and save: whatever it loads, it saves, and loading that
// save and saving again gives the same bytes.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/stage_input.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Set_Up_Storage() {
  const std::string& dir = Fuzz_Data_Dir();
  std::snprintf(G.Storage_Directory, sizeof G.Storage_Directory, "%s", dir.c_str());
  ::mkdir((dir + "/Maze").c_str(), 0755);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_Engine();
  G.Reset();
  G.Screen_Width = 720;
  G.Screen_Height = 1280;
  G.Screen_Center_X = 360;
  G.Screen_Center_Y = 640;
  Set_Up_Storage();
  // The input is split into a maze part and a colour part, written under the names stage 1 is read
  // from. The Maze folder has to exist by now, since opening a file for writing does not create
  // its folder.
  Stage_Input in = Split_Stage_Input(data, size);
  Fuzz_Write_Data_File("Maze/Maze_01.txt", in.maze.data(), in.maze.size());
  Fuzz_Write_Data_File("Maze/Maze_01_Color.txt", in.color.data(), in.color.size());

  auto tool = Game_Tool::create();
  tool->Set_Stage(1);
  // Input the editor refuses ends the run here; the checks below hold only for stages that load.
  if (tool->Load() != 1) return 0;
  tool->Save();
  const std::string maze = Fuzz_Data_Dir() + "/Maze/Maze_01.txt";
  const std::string color = Fuzz_Data_Dir() + "/Maze/Maze_01_Color.txt";
  // The first save is the baseline, not the input: the editor may accept text that it would itself
  // write differently.
  std::string first = Read(maze), first_color = Read(color);

  // A second tool reads the files afresh, so the comparison rests on what was saved and not on
  // what the first tool still holds.
  auto again = Game_Tool::create();
  again->Set_Stage(1);
  if (again->Load() != 1) Fuzz_Fail("the editor cannot load its own save");
  again->Save();
  if (Read(maze) != first) Fuzz_Fail("saving a loaded save changed the maze file");
  if (Read(color) != first_color) Fuzz_Fail("saving a loaded save changed the colour file");
  return 0;
}
