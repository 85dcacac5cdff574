// Writes stage files in the format the game reads (see stage_file.h), for the
// editor, the stage tools and tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "maze/model/stage_file.h"

// A stage of the header's size with no walls, no excluded cells, no fills and
// `objects` unplaced objects (Block -1), ready to be drawn on.
Stage_File Make_Stage_File(const Map_Info& header, int objects = kMaxMazeObjects);
// Sets or clears wall `dir` of a cell; the neighbour sharing the line sees it too.
void Set_Wall(Stage_File& file, int cell, int dir, bool on);

// The bytes of the maze file: N = Blocks.size() flags (Block_Flag != 0), L =
// Lines.size() line bits, K = Objects.size() records; the header as held.
std::vector<uint8_t> Encode_Maze_File(const Stage_File& file);
// The bytes of the colour file, indices in the order given (the editor passes
// them ascending).
std::vector<uint8_t> Encode_Color_File(const std::vector<int>& cells);

// Writes both files, each replacing the old one only once it is complete.
bool Write_Stage_Files(const std::string& maze_path, const std::string& color_path, const Stage_File& file);
