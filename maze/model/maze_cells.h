// The cells of a stage: header, cells, walls and exits, as plain data. The
// sprites that draw them belong to the stage screen, in a table of its own.
//
// Directions everywhere in the maze code: 0 up, 1 down, 2 left, 3 right. A
// cell's wall d is the wall met when leaving the cell in direction d. Cells are
// numbered column + row * Cols, row 0 at the top.
#pragma once

#include <cstdint>

#include "engine/types.h"
#include "progress/stage_header.h"

enum Maze_Direction { DIR_UP = 0, DIR_DOWN = 1, DIR_LEFT = 2, DIR_RIGHT = 3 };

// The reverse of a direction: 0 <-> 1, 2 <-> 3.
inline int Reverse_Direction(int dir) { return dir ^ 1; }

// Exit kinds of Maze_Object::Type.
enum Maze_Object_Type : uint8_t { OBJECT_NONE = 0, OBJECT_ENTRANCE = 1, OBJECT_ESCAPE = 2, OBJECT_MOVE = 3, OBJECT_WARP = 4 };

// One wall: 1 when a wall stands here, 0 when open.
struct Maze_Line {
  uint8_t Line = 0;
};

struct Maze_Block {
  Maze_Line Line[4];  // walls: top, bottom, left, right
  int32_t Spare = 0;
  uint8_t Block_Flag = 0;
};

struct Maze_Object {
  int32_t Index = -1;        // set to its own index once its sprite is built
  uint8_t Type = 0;          // 2 escape, 3 move, 4 warp, 0 none (used up)
  int32_t Block = 0;         // cell it stands on; -1 = not placed
  engine::Vec2 Camera_Pos;   // view origin taken when reached (object 0: the start view)
  int32_t Warp_Block = 0;    // for a warp: the cell the character comes out in
  bool Is_Exit() const { return Type > 1; }
};

// Capacity limits of a playable stage.
constexpr int kMaxMazeBlocks = 1024;
constexpr int kMaxMazeObjects = 10;
constexpr int kMinMazeObjects = 2;
