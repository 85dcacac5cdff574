// The play controller of one stage. This part holds the stage's model: its
// cells and objects, read from the stage files and owned here.
#pragma once

#include <vector>

#include "maze/maze_model.h"

class Stage {
 public:
  Stage();
  virtual ~Stage();

  // Replaces the model (the stage reader and tests fill it).
  void Set_Model(std::vector<Maze_Block> blocks, std::vector<Maze_Object> objects);

  // The cell record, or null when the index is outside the grid (negative included).
  Maze_Block* Get_MAZE_BLOCK(int index);
  int Get_MAZE_BLOCK_Total() const { return static_cast<int>(Blocks_.size()); }
  Maze_Object* Get_MAZE_OBJECT(int index);
  int Get_MAZE_OBJECT_Total() const { return static_cast<int>(Objects_.size()); }
  // The first exit (Type above 1) standing on this cell, or null.
  Maze_Object* Find_MAZE_OBJECT(int block);

 protected:
  std::vector<Maze_Block> Blocks_;
  std::vector<Maze_Object> Objects_;
};
