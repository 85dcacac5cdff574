// One swipe's run on the grid the stage checks and the measure share: straight
// on, round a bend, stopping at crossings, dead ends and exits, and refusing
// runs that meet a wall, an open outer wall, the view edge or a ring corridor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measure/stage_grid.h"
#include "tests/support/stage_art.h"

namespace {

// 0 1 2 3 / 4 5 6 7 / 8 9 10 11: 0 runs right to the crossing 1 (down to the
// dead end 5, right to 2); 2 bends down into 6, which bends right to 7 and up
// into the dead end 3. 4 is walled round; 8 to 11 is a corridor of its own.
const std::vector<std::string> kGrid = {
    "#########",
    "#. . .#.#",
    "### # # #",
    "#.#.#. .#",
    "#########",
    "#. . . .#",
    "#########",
};

struct Run_Case {
  const char* name;
  int start, direction;
  int kind;          // Grid_Run::Kind
  int cell, steps;   // where it ends and how far it walks (when it ends)
  std::vector<int> path;
};

class StageGridTest : public ::testing::TestWithParam<Run_Case> {};

TEST_P(StageGridTest, ARunGoesWhereTheCorridorsTakeIt) {
  const Run_Case& c = GetParam();
  Stage_File f = Draw_Stage(kGrid);
  Place_Object(f, 0, OBJECT_ENTRANCE, 0);
  Place_Object(f, 1, OBJECT_ESCAPE, 11);
  const Stage_Grid grid(f);
  std::vector<int> path{99};
  const Grid_Run r = grid.Run(c.start, c.direction, {0, 0}, 0, &path);
  EXPECT_EQ(r.Kind, c.kind);
  if (c.kind == Grid_Run::NONE) return;
  EXPECT_EQ(r.Cell, c.cell);
  EXPECT_EQ(r.Steps, c.steps);
  EXPECT_EQ(path, c.path);
  EXPECT_EQ(r.Object, c.kind == Grid_Run::EXIT ? 1 : -1);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StageGridTest,
    ::testing::Values(Run_Case{"IntoAWall", 0, DIR_UP, Grid_Run::NONE, -1, 0, {}},
                      Run_Case{"ToTheFirstCrossing", 0, DIR_RIGHT, Grid_Run::HALT, 1, 1, {1}},
                      Run_Case{"RoundTwoBendsIntoADeadEnd", 1, DIR_RIGHT, Grid_Run::HALT, 3, 4, {2, 6, 7, 3}},
                      Run_Case{"DownIntoADeadEnd", 1, DIR_DOWN, Grid_Run::HALT, 5, 1, {5}},
                      Run_Case{"AlongACorridorOntoTheExit", 8, DIR_RIGHT, Grid_Run::EXIT, 11, 3, {9, 10, 11}},
                      Run_Case{"OutOfAWalledCell", 4, DIR_RIGHT, Grid_Run::NONE, -1, 0, {}}),
    [](const ::testing::TestParamInfo<Run_Case>& i) { return std::string(i.param.name); });

TEST(Stage_Grid_Test, ASpentExitIsWalkedPastAndTheEntranceIsNoExit) {
  Stage_File f = Draw_Stage(Corridor_Art(4));
  Place_Object(f, 0, OBJECT_ENTRANCE, 3);
  Place_Object(f, 1, OBJECT_ESCAPE, 2);
  const Stage_Grid grid(f);
  EXPECT_EQ(grid.Exit_At(2, 0), 1);
  EXPECT_EQ(grid.Exit_At(2, 1u << 1), -1);
  EXPECT_EQ(grid.Exit_At(3, 0), -1);
  EXPECT_EQ(grid.Run(0, DIR_RIGHT, {0, 0}, 0).Kind, Grid_Run::EXIT);
  const Grid_Run past = grid.Run(0, DIR_RIGHT, {0, 0}, 1u << 1);
  EXPECT_EQ(past.Kind, Grid_Run::HALT);
  EXPECT_EQ(past.Cell, 3);
}

TEST(Stage_Grid_Test, RunsThatCannotBePlayedAreRefused) {
  // An open outer wall at the right end of the corridor.
  Stage_File open_end = Draw_Stage({"#######", "#. . . ", "#######"});
  EXPECT_EQ(Stage_Grid(open_end).Run(0, DIR_RIGHT, {0, 0}, 0).Kind, Grid_Run::NONE);
  // A ring of corridors with no stop on it: 0 1 / 2 3, every cell a bend.
  Stage_File ring = Draw_Stage({"#####", "#. .#", "# # #", "#. .#", "#####"});
  EXPECT_EQ(Stage_Grid(ring).Run(0, DIR_RIGHT, {0, 0}, 0).Kind, Grid_Run::NONE);
  // Twenty cells of 60 units: the view at (0, 0) holds cells 4 to 15 whole.
  Stage_File wide = Draw_Stage(Corridor_Art(20));
  EXPECT_EQ(Stage_Grid(wide).Run(10, DIR_RIGHT, {0, 0}, 0).Kind, Grid_Run::NONE);
  const Grid_Run moved = Stage_Grid(wide).Run(10, DIR_RIGHT, {240, 0}, 0);
  EXPECT_EQ(moved.Kind, Grid_Run::HALT);
  EXPECT_EQ(moved.Cell, 19);
}

}  // namespace
