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

#include "maze/model/maze_cells.h"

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

// The reader of a stage's two files: both from file paths (the editor's
// storage folder, tools), walls applied. False when the maze file is missing
// or broken; a missing colour file only means no fills.
bool Read_Stage_File_Paths(const std::string& maze_path, const std::string& color_path, Stage_File& out);

// The same from the two files' bytes held in memory (a stage made on the device); `name` names it in logs.
bool Read_Stage_Bytes(const std::vector<uint8_t>& maze, const std::vector<uint8_t>& color, const std::string& name,
                      Stage_File& out);

// The same from bytes already read: a maze file that was not found or is
// empty is refused (its name in the log line); a colour file not found only
// means no fills.
bool Build_Stage_File(const std::vector<uint8_t>& maze, bool maze_found, const std::string& maze_name,
                      const std::vector<uint8_t>& color, bool color_found, const std::string& color_name,
                      Stage_File& out);
