#include "maze/stage.h"

Stage::Stage() = default;
Stage::~Stage() = default;

void Stage::Set_Model(std::vector<Maze_Block> blocks, std::vector<Maze_Object> objects) {
  Blocks_ = std::move(blocks);
  Objects_ = std::move(objects);
}

Maze_Block* Stage::Get_MAZE_BLOCK(int index) {
  if (index < 0 || index >= Get_MAZE_BLOCK_Total()) return nullptr;
  return &Blocks_[static_cast<size_t>(index)];
}

Maze_Object* Stage::Get_MAZE_OBJECT(int index) {
  if (index < 0 || index >= Get_MAZE_OBJECT_Total()) return nullptr;
  return &Objects_[static_cast<size_t>(index)];
}

Maze_Object* Stage::Find_MAZE_OBJECT(int block) {
  for (Maze_Object& o : Objects_)
    if (o.Type > 1 && o.Block == block) return &o;
  return nullptr;
}
