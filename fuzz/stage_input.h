// The input of the stage and editor targets: a 4-byte little-endian length,
// that many bytes of the maze file, and the colour file in the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Stage_Input {
  std::vector<uint8_t> maze, color;
};

inline Stage_Input Split_Stage_Input(const uint8_t* data, size_t size) {
  Stage_Input in;
  if (size < 4) return in;
  size_t n = static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8 | static_cast<size_t>(data[2]) << 16 |
             static_cast<size_t>(data[3]) << 24;
  data += 4;
  size -= 4;
  if (n > size) n = size;
  in.maze.assign(data, data + n);
  in.color.assign(data + n, data + size);
  return in;
}
