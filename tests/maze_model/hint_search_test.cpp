// The hint search and its kept trail on the grid alone: plain calls, no stage screen.
#include <gtest/gtest.h>

#include "maze/model/hint_search.h"
#include "tests/support/stage_art.h"

namespace {

using play_test::Draw_Maze;
using play_test::kComb;
using play_test::Place;

Maze_Grid Grid_Of(const Stage_File& f) {
  Maze_Grid grid;
  grid.Set_Model(f.Header, f.Blocks, f.Objects);
  return grid;
}

std::vector<int> Cells(const std::vector<Hint_Step>& route) {
  std::vector<int> cells;
  for (const Hint_Step& s : route) cells.push_back(s.Block);
  return cells;
}

std::vector<int> Arrows(const std::vector<Hint_Step>& route) {
  std::vector<int> arrows;
  for (const Hint_Step& s : route) arrows.push_back(s.Arrow);
  return arrows;
}

// The comb with its exit at the foot of the last column.
Stage_File Comb_With_Exit(int exit_cell) {
  Stage_File f = Draw_Maze(kComb, 2);
  Place(f, 0, OBJECT_ENTRANCE, 0);
  Place(f, 1, OBJECT_ESCAPE, exit_cell);
  return f;
}

struct Route_Case {
  const char* name;
  int start;
  int exit;
  std::vector<int> cells;
  std::vector<int> arrows;
  int segments;
};

class HintRouteTest : public ::testing::TestWithParam<Route_Case> {};

// Along the comb's top corridor of crossings, round the last bend and down to
// the exit; each crossing starts a new segment, a bend does not.
TEST_P(HintRouteTest, TheWayRunsFromCrossingToCrossingToTheExit) {
  const Route_Case& c = GetParam();
  Maze_Grid grid = Grid_Of(Comb_With_Exit(c.exit));
  Hint_Search hint;
  ASSERT_TRUE(hint.Search(grid, c.start));
  hint.Make_Route(grid);
  EXPECT_EQ(Cells(hint.Get_Route()), c.cells);
  EXPECT_EQ(Arrows(hint.Get_Route()), c.arrows);
  EXPECT_EQ(hint.Get_Segments(), c.segments);
  EXPECT_TRUE(hint.Get_Root().Get_Road());
}

const Route_Case kRouteCases[] = {
    {"from_the_corner_to_the_far_foot", 0, 14, {1, 2, 3, 4, 9, 14}, {3, 3, 3, 1, 1, 1}, 4},
    {"from_a_foot_up_and_across", 12, 10, {7, 2, 1, 0, 5, 10}, {0, 0, 2, 1, 1, 1}, 3},
    {"down_the_column_below_a_crossing", 2, 12, {7, 12}, {1, 1}, 1},
};

INSTANTIATE_TEST_SUITE_P(Comb, HintRouteTest, ::testing::ValuesIn(kRouteCases),
                         [](const ::testing::TestParamInfo<Route_Case>& info) { return info.param.name; });

TEST(HintSearchTest, AnExitWalledOffIsNoWay) {
  // Cell 5 is the only way to the exit at 6, and a wall shuts it.
  Stage_File f = Draw_Maze({
      "#######",
      "#.....#",
      "#####.#",
      "#...#.#",
      "#######",
  }, 2);
  Place(f, 0, OBJECT_ENTRANCE, 0);
  Place(f, 1, OBJECT_ESCAPE, 3);
  Maze_Grid grid = Grid_Of(f);
  Hint_Search hint;
  EXPECT_FALSE(hint.Search(grid, 0));
  EXPECT_FALSE(hint.Search(grid, -1));
  EXPECT_FALSE(hint.Search(grid, grid.Get_Block_Total()));
  hint.Make_Route(grid);
  EXPECT_TRUE(hint.Get_Route().empty());
}

TEST(HintSearchTest, AUsedExitIsNoLongerAGoal) {
  Maze_Grid grid = Grid_Of(Comb_With_Exit(14));
  grid.Get_Object(1)->Type = OBJECT_NONE;
  Hint_Search hint;
  EXPECT_FALSE(hint.Search(grid, 0));
}

// Rings of crossings: every crossing is opened once, so the search ends, and
// it still finds the exit beyond them.
TEST(HintSearchTest, LoopsEndTheSearchAndTheExitIsStillFound) {
  Stage_File f = Draw_Maze({
      "###########",
      "#.........#",
      "#.#.#.#.#.#",
      "#.........#",
      "#.#.#.#.#.#",
      "#.........#",
      "#########.#",
      "#.........#",
      "###########",
  }, 2);
  Place(f, 0, OBJECT_ENTRANCE, 0);
  Place(f, 1, OBJECT_ESCAPE, 15);
  Maze_Grid grid = Grid_Of(f);
  Hint_Search hint;
  ASSERT_TRUE(hint.Search(grid, 0));
  hint.Make_Route(grid);
  ASSERT_FALSE(hint.Get_Route().empty());
  EXPECT_EQ(hint.Get_Route().back().Block, 15);
  // Every step of the way is to a neighbour through an open wall.
  int from = 0;
  for (const Hint_Step& s : hint.Get_Route()) {
    bool joined = false;
    for (int d = 0; d < 4; ++d)
      joined |= grid.Neighbour(from, d) == s.Block && grid.Get_Block(from)->Line[d].Line == 0;
    EXPECT_TRUE(joined) << from << " -> " << s.Block;
    from = s.Block;
  }
}

TEST(HintSearchTest, ASecondSearchReusesTheNodesOfTheFirst) {
  Maze_Grid grid = Grid_Of(Comb_With_Exit(14));
  Hint_Search hint;
  ASSERT_TRUE(hint.Search(grid, 0));
  hint.Make_Route(grid);
  const std::vector<int> first = Cells(hint.Get_Route());
  ASSERT_TRUE(hint.Search(grid, 0));
  hint.Make_Route(grid);
  EXPECT_EQ(Cells(hint.Get_Route()), first);
}

// ---------------------------------------------------------------------------
// The kept trail

class HintTrailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    trail.Begin({{1, 3}, {2, 3}, {7, 1}}, 0, 15);
  }
  Hint_Trail trail;
};

TEST_F(HintTrailTest, PlacesFollowTheWayAndTheStartIsNoPlace) {
  ASSERT_TRUE(trail.Shown());
  EXPECT_EQ(trail.Place_Of(0), -1);
  EXPECT_EQ(trail.Place_Of(1), 0);
  EXPECT_EQ(trail.Place_Of(7), 2);
  EXPECT_EQ(trail.Place_Of(5), -2);
  EXPECT_EQ(trail.Place_Of(-3), -2);
  EXPECT_EQ(trail.Place_Of(99), -2);
  EXPECT_FALSE(trail.Holds(0));
  EXPECT_TRUE(trail.Holds(2));
}

TEST_F(HintTrailTest, ARunAlongTheWayKeepsItAndAnyOtherEndsIt) {
  EXPECT_FALSE(trail.Leaves(0, 1));  // from the start to the first cell
  EXPECT_FALSE(trail.Leaves(2, 7));  // on from the second
  EXPECT_TRUE(trail.Shown());
  EXPECT_TRUE(trail.Leaves(1, 6));   // off the way
  EXPECT_FALSE(trail.Shown());
  EXPECT_EQ(trail.Place_Of(1), -2);
  EXPECT_FALSE(trail.Leaves(1, 2));  // nothing left to leave
}

TEST_F(HintTrailTest, ARunFromOffTheWayOrOffTheGridEndsIt) {
  EXPECT_TRUE(trail.Leaves(7, -1));  // the last cell has no next one
  trail.Begin({{1, 3}}, 0, 15);
  EXPECT_TRUE(trail.Leaves(9, 1));
}

TEST_F(HintTrailTest, WalkedCellsAreMarkedOnceAndTheLastEndsTheTrail) {
  Hint_Trail::Walk_Result r = trail.Walk(1);
  EXPECT_TRUE(r.Marked);
  EXPECT_FALSE(r.Ended);
  EXPECT_TRUE(trail.Walked(1));
  EXPECT_FALSE(trail.Walked(2));
  EXPECT_FALSE(trail.Walk(1).Marked);  // already walked
  EXPECT_FALSE(trail.Walk(0).Marked);  // the start is no trail cell
  EXPECT_FALSE(trail.Walk(5).Marked);
  r = trail.Walk(7);
  EXPECT_TRUE(r.Marked);
  EXPECT_TRUE(r.Ended);
  EXPECT_FALSE(trail.Shown());
  EXPECT_FALSE(trail.Walked(1));
}

TEST(HintTrailEmptyTest, AnEmptyWayShowsNothing) {
  Hint_Trail trail;
  trail.Begin({}, 0, 4);
  EXPECT_FALSE(trail.Shown());
  EXPECT_FALSE(trail.Walk(0).Marked);
  // A way through cells the grid does not have keeps them off the trail.
  trail.Begin({{9, 0}, {2, 0}}, 7, 4);
  EXPECT_TRUE(trail.Shown());
  EXPECT_EQ(trail.Place_Of(2), 1);
  EXPECT_EQ(trail.Place_Of(9), -2);
}

}  // namespace
