// The editor's reading of a stage's two files into its grid: the maze file
// is read aside whole and checked (truncated, counts beyond the capacities or
// unlike the header's grid) before it replaces anything; the colour file then
// paints what it lists inside the grid and skips the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/model/edit_grid.h"

// Everything of a maze file, read aside before it replaces the grid's records.
struct Edit_Maze_File {
  Map_Info Header;
  int32_t Cells = 0;
  std::vector<uint8_t> Flags;
  int32_t Lines = 0;
  std::vector<uint8_t> Line_Bits;
  int32_t Objects = 0;
  std::vector<uint8_t> Records;  // 17 bytes an object
};

// The most bytes a maze file the editor can hold takes; reading more gains nothing.
constexpr size_t kEditMazeFileMost = 28 + 4 + kEditBlockCapacity / 8 + 1 + 4 + kEditLineCapacity / 8 + 1 + 4 + 17 * kEditObjects;

// Reads a maze file's bytes; false with the fault in words (the file is then no use).
bool Read_Edit_Maze_File(const uint8_t* data, size_t size, Edit_Maze_File& out, std::string& fault);

// The file's header, cells, walls and objects into the grid (not yet built:
// Build follows, once the header is in force).
void Take_Edit_Maze_File(const Edit_Maze_File& file, Edit_Grid& grid);

// Paints the cells a colour file lists, after clearing every paint; `name`
// names the file in the log lines about what is skipped.
void Take_Edit_Color_File(const uint8_t* data, size_t size, const std::string& name, Edit_Grid& grid);
