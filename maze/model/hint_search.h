// The hint: a search from a cell through the corridors to an exit, the way
// it finds as a list of cells with the arrow each shows, and the kept trail
// that follows the character while the player walks that way.
//
//   Hint_Search hint;
//   if (hint.Search(grid, start)) hint.Make_Route(grid);   hint.Get_Route() is the way
//   Hint_Trail trail;  trail.Begin(hint.Get_Route(), start, grid.Get_Block_Total());
#pragma once

#include <cstdint>
#include <vector>

#include "maze/model/maze_grid.h"
#include "maze/model/way_info.h"

constexpr int kRoadListTotal = 1024;  // cells one hint can show

// One cell of the way a hint shows, and the direction of its arrow.
struct Hint_Step {
  int Block = -1;
  int Arrow = 0;
};

class Hint_Search {
 public:
  Hint_Search();
  ~Hint_Search();
  Hint_Search(const Hint_Search&) = delete;
  Hint_Search& operator=(const Hint_Search&) = delete;

  // Grows the tree below Get_Root() from cell `start` and marks the nodes
  // that lead to an exit. True when one does. The last route stays until
  // Make_Route or Clear_Route.
  bool Search(Maze_Grid& grid, int start);
  // Down the marked nodes to an exit, one corridor segment each, into the route.
  void Make_Route(Maze_Grid& grid);
  // Walks one corridor segment of the way from `block` in `direction` into the route.
  void Make_Way(Maze_Grid& grid, int block, int direction);
  void Clear_Route();
  // Forgets the tree and the route.
  void Reset();

  Way_Info& Get_Root() { return Root; }
  Way_Info_Pool* Get_Pool() { return &Pool; }
  const std::vector<Hint_Step>& Get_Route() const { return Route; }
  // Corridor segments in the route.
  int Get_Segments() const { return Segments; }

 private:
  void Grow();
  void Mark();

  Way_Info_Pool Pool;  // before Root: it outlives the tree
  Way_Info Root;
  std::vector<uint8_t> Visited;
  std::vector<Hint_Step> Route;
  int Segments = 0;
};

// The way of the last hint, kept on show while the player walks it: walked
// cells are marked, and the trail ends when a run leaves it or its last cell
// is walked.
class Hint_Trail {
 public:
  // Shows `route`, taken in cell `start`, over a grid of `cells` cells (nothing for an empty route).
  void Begin(const std::vector<Hint_Step>& route, int start, int cells);
  void Clear();
  bool Shown() const { return Shown_; }
  // The place of `block` on the trail, -1 for the cell the hint was taken in, -2 off it.
  int Place_Of(int block) const;
  bool Holds(int block) const { return Place_Of(block) >= 0; }
  bool Walked(int block) const;
  // A run starts from `block` towards cell `to` (-1 off the grid): true when
  // it leaves the trail's way, which then ends.
  bool Leaves(int block, int to);

  // What walking onto a cell did to the trail.
  struct Walk_Result {
    bool Marked = false;  // the cell was on the trail and is now marked walked
    bool Ended = false;   // it was the last one: the trail has ended
  };
  Walk_Result Walk(int block);

 private:
  bool Shown_ = false;
  std::vector<int> Route;             // the trail's cells in order
  std::vector<int16_t> Place;         // by cell: place on the trail, -1 start, -2 off it
  std::vector<uint8_t> Walked_Cells;  // by cell
};
