// The generator's steps on a grid of `cols` columns: the neighbour of a cell
// in direction d (0 up, 1 down, 2 left, 3 right) by adding to its number.
// Whether the step stays in the grid is the step table's business.
#pragma once

#include <cstddef>

struct Auto_Steps_Of {
  std::ptrdiff_t delta[4];
  explicit Auto_Steps_Of(int cols) : delta{-cols, cols, -1, 1} {}
  int operator()(int cell, int d) const { return static_cast<int>(cell + delta[d]); }
  std::ptrdiff_t operator()(std::ptrdiff_t cell, int d) const { return cell + delta[d]; }
};
