/*
 * Keeps the model of the stage in play and turns it into two lookup tables: a word per cell, and a
 * step for each pairing of direction and low byte. Set_Model stores header, cells and objects
 * first and builds the tables last, since they are derived from all three. Changing the grid's
 * shape later rebuilds them too.
 */
#include "maze/model/maze_grid.h"

#include "maze/model/corridor.h"

void Maze_Grid::Set_Model(const Map_Info& header, std::vector<Maze_Block> blocks, std::vector<Maze_Object> objects) {
  Header = header;
  Blocks = std::move(blocks);
  Objects = std::move(objects);
  Refresh_Walk_Map();
}

void Maze_Grid::Set_Header(const Map_Info& header) {
  const bool reshaped = header.Cols != Header.Cols || header.Rows != Header.Rows;
  Header = header;
  // A 4 x 6 grid turned into 6 x 4 keeps its cell count, but its edge bits and the step of one row
  // change.
  if (reshaped || Walk_Map.size() != Blocks.size()) Refresh_Walk_Map();
}

int Maze_Grid::Index_Of(const Maze_Block* cell) const {
  if (!cell || Blocks.empty() || cell < Blocks.data() || cell >= Blocks.data() + Blocks.size()) return -1;
  return static_cast<int>(cell - Blocks.data());
}

Maze_Object* Maze_Grid::Find_Object(int block) {
  for (Maze_Object& o : Objects)
    if (o.Type > 1 && o.Block == block) return &o;
  return nullptr;
}

void Maze_Grid::Refresh_Walk_Map() {
  const Map_Info& m = Header;
  Walk_Map.resize(Blocks.size());
  const bool grid = m.Cols > 0 && m.Rows > 0 && static_cast<size_t>(m.Cols) * static_cast<size_t>(m.Rows) == Blocks.size();
  Walk_Grid = grid;
  for (size_t i = 0; i < Blocks.size(); ++i) {
    const Maze_Line* l = Blocks[i].Line;
    int code = (l[0].Line == 1) | (l[1].Line == 1) << 1 | (l[2].Line == 1) << 2 | (l[3].Line == 1) << 3;
    if (grid) {
      const int column = static_cast<int>(i) % m.Cols, row = static_cast<int>(i) / m.Cols;
      code |= (row == 0) * (kWalkEdge << DIR_UP) | (row == m.Rows - 1) * (kWalkEdge << DIR_DOWN) |
              (column == 0) * (kWalkEdge << DIR_LEFT) | (column == m.Cols - 1) * (kWalkEdge << DIR_RIGHT);
    }
    Walk_Map[i] = static_cast<uint16_t>(code);
  }
  // Set whatever the object's type, so an exit used up in play needs no rebuild; Find_Object tests
  // the type.
  for (const Maze_Object& o : Objects)
    if (o.Block >= 0 && o.Block < Get_Block_Total()) Walk_Map[static_cast<size_t>(o.Block)] |= kWalkObject;

  Walk_Steps.assign(4 * 256, 0);
  const int delta[4] = {-m.Cols, m.Cols, -1, 1};
  for (int d = 0; d < 4; ++d) {
    for (int byte = 0; byte < 256; ++byte) {
      const int next = Corridor_Next_Walls(byte, d);
      const int step = next >= 0 && !(byte & (kWalkEdge << next)) ? delta[next] : 0;
      // Shifted as unsigned so that a negative step keeps its bits: step -1 with way 2 is stored
      // as -254, whose low byte is 2.
      Walk_Steps[static_cast<size_t>(d * 256 + byte)] = static_cast<int32_t>(static_cast<uint32_t>(step) << 8 | (next & 0xFF));
    }
  }
}
