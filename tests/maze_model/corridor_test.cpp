// The corridor rules and the corridor walk of the hint search, on the grid alone.
#include <gtest/gtest.h>

#include "maze/model/corridor.h"
#include "maze/model/way_info.h"
#include "tests/support/stage_art.h"

namespace {

using play_test::Cell;
using play_test::Draw_Maze;
using play_test::kZigzag;
using play_test::Place;

Maze_Grid Grid_Of(const Stage_File& f) {
  Maze_Grid grid;
  grid.Set_Model(f.Header, f.Blocks, f.Objects);
  return grid;
}

// The walks ask both rules at once through the grid's tables; they must
// answer as the two rules do, for every cell and direction.
TEST(GridCorridorRules, TheWalkTablesAgreeWithTheTwoRules) {
  Map_Info h;
  h.Cols = 1;
  h.Rows = 1;
  for (int walls = 0; walls < 16; ++walls) {
    std::vector<Maze_Block> blocks(1);
    for (int i = 0; i < 4; ++i) blocks[0].Line[i].Line = (walls >> i) & 1;
    Maze_Grid grid;
    grid.Set_Model(h, blocks, {});
    Maze_Block* cell = grid.Get_Block(0);
    for (int d = 0; d < 4; ++d) {
      const int expected = Corridor_Stop_Check(grid, d, 0, 0) ? Corridor_One_Way(cell, d) : d;
      EXPECT_EQ(Corridor_Next(*cell, d), expected) << "walls " << walls << " dir " << d;
      const uint16_t code = grid.Get_Walk_Map()[0];
      EXPECT_EQ(Corridor_Next_Walls(code, d), expected) << "walls " << walls << " dir " << d;
      // A 1 x 1 grid has an edge on every side: no step leaves the cell.
      EXPECT_EQ(grid.Get_Walk_Steps()[d * 256 + (code & 0xFF)] >> 8, 0);
    }
  }
}

TEST(GridCorridorRules, TheWalkMapMarksEdgesAndObjects) {
  Stage_File f = Draw_Maze(kZigzag, 2);
  Place(f, 1, OBJECT_ESCAPE, Cell(f, 3, 0));
  Maze_Grid grid = Grid_Of(f);
  const uint16_t* walk = grid.Get_Walk_Map();
  ASSERT_NE(walk, nullptr);
  EXPECT_TRUE(walk[0] & (Maze_Grid::kWalkEdge << DIR_UP));
  EXPECT_TRUE(walk[0] & (Maze_Grid::kWalkEdge << DIR_LEFT));
  EXPECT_FALSE(walk[0] & (Maze_Grid::kWalkEdge << DIR_RIGHT));
  EXPECT_TRUE(walk[Cell(f, 3, 2)] & (Maze_Grid::kWalkEdge << DIR_DOWN));
  EXPECT_TRUE(walk[Cell(f, 3, 0)] & Maze_Grid::kWalkObject);
  EXPECT_EQ(grid.Exit_On_Block(Cell(f, 3, 0)), grid.Get_Object(1));
  grid.Get_Object(1)->Type = OBJECT_NONE;  // used up
  EXPECT_EQ(grid.Exit_On_Block(Cell(f, 3, 0)), nullptr);
  EXPECT_EQ(grid.Neighbour(0, DIR_UP), -1);
  EXPECT_EQ(grid.Neighbour(0, DIR_RIGHT), 1);
  EXPECT_EQ(grid.Neighbour(Cell(f, 3, 0), DIR_RIGHT), -1);
  EXPECT_EQ(grid.Neighbour(0, 4), -1);
  // Cells that do not fill the header's grid give no walk map.
  Map_Info wider = f.Header;
  wider.Cols += 1;
  grid.Set_Header(wider);
  EXPECT_EQ(grid.Get_Walk_Map(), nullptr);
}

struct Road_Case {
  const char* name;
  std::vector<std::string> art;
  int exit_cell;  // -1: none
  int direction, column, row;
  int type, end, end_direction, distance;
};

class GridFindRoadTest : public ::testing::TestWithParam<Road_Case> {};

TEST_P(GridFindRoadTest, TheWalkEndsWhereTheCorridorDoes) {
  const Road_Case& c = GetParam();
  Stage_File f = Draw_Maze(c.art, 2);
  if (c.exit_cell >= 0) Place(f, 1, OBJECT_MOVE, c.exit_cell);
  Maze_Grid grid = Grid_Of(f);
  const Find_Road_Info r = Way_Info(&grid).Find_Road(c.direction, c.column, c.row);
  EXPECT_EQ(r.Type, c.type);
  EXPECT_EQ(r.Block_Index, c.end);
  EXPECT_EQ(r.Direction, c.end_direction);
  EXPECT_EQ(r.Distance, c.distance);
}

const std::vector<std::string> kCross = {
    "#######",
    "#.....#",
    "###.###",
    "#.#.#.#",
    "#######",
};
const std::vector<std::string> kRing = {
    "#####",
    "#...#",
    "#.#.#",
    "#...#",
    "#####",
};

const Road_Case kRoadCases[] = {
    {"every_bend_to_the_dead_end", kZigzag, -1, DIR_RIGHT, 0, 0, WAY_DEAD_END, 3, DIR_UP, 11},
    {"an_exit_in_a_straight_piece", kZigzag, 9, DIR_RIGHT, 0, 0, WAY_EXIT, 9, DIR_RIGHT, 7},
    {"a_crossing", kCross, -1, DIR_RIGHT, 0, 0, WAY_CROSSING, 1, DIR_RIGHT, 1},
    // Four cells: the walk is cut after every (cell, direction) pair once and one step more.
    {"a_ring_ends_as_a_dead_end", kRing, -1, DIR_RIGHT, 0, 0, WAY_DEAD_END, 1, DIR_RIGHT, 4 * 4 + 1},
    {"no_direction", kZigzag, -1, 5, 0, 0, WAY_DEAD_END, 0, 5, 0},
    {"off_the_grid", kZigzag, -1, DIR_UP, 4, 0, WAY_DEAD_END, 4, DIR_UP, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, GridFindRoadTest, ::testing::ValuesIn(kRoadCases),
                         [](const ::testing::TestParamInfo<Road_Case>& info) { return info.param.name; });

}  // namespace
