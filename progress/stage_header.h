// The stage header: the same 28 bytes open every stage file. The progress record keeps the
// header of the stage being played; the maze's model reads and writes it with the cells.
#pragma once

#include <cstdint>

struct Map_Info {
  int32_t Width = 700;     // design units
  int32_t Height = 700;    // design units
  int32_t Rotation = 0;    // 0 upright; anything else turns the view by 45 degrees
  int32_t Reserved = 0;    // carried through files unchanged
  int32_t Cols = 12;
  int32_t Rows = 12;
  int32_t Time = 60;       // target time in seconds
};
static_assert(sizeof(Map_Info) == 28, "Map_Info is the 28-byte file header");
