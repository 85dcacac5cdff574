// The two files of a stage: the maze file (header, cell flags, wall lines,
// objects) and the colour file (the cells drawn as solid squares). Both hold
// raw little-endian bytes despite their ".txt" names.
//
// Maze file: Map_Info (28) | N (4) | B(N) cell flag bytes | L (4) | B(L) line
// bytes | K (4) | K objects of 17 bytes (type 1, block 4, camera x 4, camera y 4,
// warp block 4). B(n) = max(1, ceil(n / 8)); bit i is in byte i / 8 under
// 0x80 >> (i % 8). Colour file: lead byte 0 | M (4) | M cell indices (2 each).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "maze/maze_model.h"

class Stage;

// Everything read from a stage's two files.
struct Stage_File {
  Map_Info Header;
  std::vector<Maze_Block> Blocks;    // Block_Flag from the file; walls once applied
  std::vector<Maze_Line> Lines;      // wall lines in line-number order
  std::vector<Maze_Object> Objects;
  std::vector<int> Colors;           // cells to fill; only indices inside the grid
};

// "Maze_%02d.txt" and "Maze_%02d_Color.txt": stage 7 gives Maze_07.txt, 123 Maze_123.txt.
std::string Maze_File_Name(int stage);
std::string Maze_Color_File_Name(int stage);
// The editor's copies in the folder "Maze" of the storage directory.
std::string Editor_Maze_File_Path(int stage);
std::string Editor_Maze_Color_File_Path(int stage);

// Bytes of a bit array of n bits (at least one, even for none).
int Bit_Array_Bytes(int bits);
// Line count of a grid: vertical lines row by row, then horizontal lines column by column.
int Maze_Line_Total(const Map_Info& header);
// The line holding wall `dir` (0 up, 1 down, 2 left, 3 right) of cell (row, column).
int Wall_Line_Number(const Map_Info& header, int row, int column, int dir);

// Parses a maze file. On any fault (truncated data, counts that disagree with
// Cols x Rows, a header that play cannot use: more than 1024 cells, cells that
// are not square, fewer than 2 or more than 10 objects) it logs one line naming
// `name` and the fault, leaves `out` untouched and returns false. Never reads
// past `size`.
bool Parse_Maze_File(const uint8_t* data, size_t size, const std::string& name, Stage_File& out);
// Parses a colour file into `out` (replaced): indices at or beyond `cell_count`
// and repeats are skipped with a log line; a truncated list keeps its whole entries.
void Parse_Color_File(const uint8_t* data, size_t size, const std::string& name, int cell_count,
                      std::vector<int>& out);
// Gives every cell its four walls from the line bits.
void Apply_Walls(const Map_Info& header, const std::vector<Maze_Line>& lines, std::vector<Maze_Block>& blocks);

// A folder whose stage files the game reads before its own (a designer's
// --stage-dir, usually the editor's "Maze" folder); "" for none. A stage whose
// maze file is there is read wholly from there, its colour file included.
void Set_Stage_Dir(const std::string& dir);
const std::string& Get_Stage_Dir();

// The game's reader: both files of `stage` from the stage folder when one is
// set and holds the stage, else from the resources (through the search path), walls applied. False when the maze file is missing or broken; a
// missing colour file only means no fills.
bool Read_Stage_Files(int stage, Stage_File& out);
// The same from two file paths (the editor's storage folder, tools).
bool Read_Stage_File_Paths(const std::string& maze_path, const std::string& color_path, Stage_File& out);

// The same from the two files' bytes held in memory (a stage made on the device); `name` names it in logs.
bool Read_Stage_Bytes(const std::vector<uint8_t>& maze, const std::vector<uint8_t>& color, const std::string& name,
                      Stage_File& out);

// Reads `stage` and installs it: the header into G.Info's Map_Info and the cells
// and objects into `target`; `file` keeps the line bits and the colour list for
// the construction. On failure nothing is built: the model of `target` is
// emptied and the header of G.Info is left as it was.
bool Load_Stage_Model(int stage, Stage& target, Stage_File& file);
