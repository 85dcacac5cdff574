// The grid of the stage being played: its header, its cells and its objects,
// and the walk map the corridor walks read. Plain data and rules only; the
// stage screen draws it and the hint search and the character walk it.
#pragma once

#include <cstdint>
#include <vector>

#include "maze/model/maze_cells.h"

// The cell next to `cell` in direction d (0 up, 1 down, 2 left, 3 right) on a grid of cols x rows
// cells numbered row by row, or -1 off the grid: the one neighbour rule of the game, the stage
// tools and the editor.
inline int Grid_Neighbour(int cols, int rows, int cell, int d) {
  if (cols <= 0 || cell < 0 || d < 0 || d > 3) return -1;
  const int dc[4] = {0, 0, -1, 1}, dr[4] = {-1, 1, 0, 0};
  const int c = cell % cols + dc[d], r = cell / cols + dr[d];
  if (c < 0 || c >= cols || r < 0 || r >= rows) return -1;
  return c + r * cols;
}

class Maze_Grid {
 public:
  // A word per cell for the corridor walks: bit d when wall d stands,
  // kWalkEdge << d when a step in direction d would leave the grid,
  // kWalkObject when an object stands on the cell.
  static constexpr uint16_t kWalkEdge = 0x10;
  static constexpr uint16_t kWalkObject = 0x100;

  // Replaces the whole model. Objects keep the cells they stand on from here
  // on; only their types change in play.
  void Set_Model(const Map_Info& header, std::vector<Maze_Block> blocks, std::vector<Maze_Object> objects);
  // A new header for the same cells; the walk map is made again when the grid's shape changed.
  void Set_Header(const Map_Info& header);
  const Map_Info& Get_Header() const { return Header; }

  // The cell record, or null when the index is outside the grid (negative included).
  Maze_Block* Get_Block(int index) {
    return index >= 0 && index < Get_Block_Total() ? &Blocks[static_cast<size_t>(index)] : nullptr;
  }
  const Maze_Block* Get_Block(int index) const {
    return index >= 0 && index < Get_Block_Total() ? &Blocks[static_cast<size_t>(index)] : nullptr;
  }
  int Get_Block_Total() const { return static_cast<int>(Blocks.size()); }
  // The index of a cell record of this grid, or -1.
  int Index_Of(const Maze_Block* cell) const;

  Maze_Object* Get_Object(int index) {
    return index >= 0 && index < Get_Object_Total() ? &Objects[static_cast<size_t>(index)] : nullptr;
  }
  const Maze_Object* Get_Object(int index) const {
    return index >= 0 && index < Get_Object_Total() ? &Objects[static_cast<size_t>(index)] : nullptr;
  }
  int Get_Object_Total() const { return static_cast<int>(Objects.size()); }
  // The first exit (Type above 1) standing on this cell, or null.
  Maze_Object* Find_Object(int block);
  // The same answer for the corridor walks, which ask at every step: cells
  // that no object stands on are turned away without a look at the objects.
  Maze_Object* Exit_On_Block(int block) {
    if (block < 0 || block >= static_cast<int>(Walk_Map.size()) || !(Walk_Map[static_cast<size_t>(block)] & kWalkObject))
      return nullptr;
    return Find_Object(block);
  }

  // The walk map, or null when the cells do not fill the header's grid.
  // After editing the walls or the objects' cells in place, call Refresh_Walk_Map.
  const uint16_t* Get_Walk_Map() const { return Walk_Grid ? Walk_Map.data() : nullptr; }
  void Refresh_Walk_Map();
  // With the walk map, what a run does in a cell, by incoming direction d and
  // the low byte of the cell's word: entry [d * 256 + byte] holds the way on
  // (0-3, or kWayCrossing / kWayDeadEnd) in its low byte, and above it the
  // change of cell index for the step that way (0 where the grid ends).
  const int32_t* Get_Walk_Steps() const { return Walk_Steps.data(); }

  // The neighbour of `block` in direction d, or -1 at the grid's edge.
  int Neighbour(int block, int d) const { return Grid_Neighbour(Header.Cols, Header.Rows, block, d); }

 private:
  Map_Info Header;
  std::vector<Maze_Block> Blocks;
  std::vector<Maze_Object> Objects;
  std::vector<uint16_t> Walk_Map;
  std::vector<int32_t> Walk_Steps;
  bool Walk_Grid = false;  // the cells fill the header's grid
};
