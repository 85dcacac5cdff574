// The automatic maze generator: trees over every free cell, excluded cells
// walled off, single-cell branches, and the grids it refuses.
#include <set>

#include "editor/model/auto_random.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Walls and States turn the grid into strings, one character for each line or cell in index order,
// so that two whole grids can be compared with a single check.
class Maze_Auto_Test : public Editor_Test {
 protected:
  std::string Walls() {
    std::string bits;
    for (int i = 0; i < tool_->Get_Line_Total(); ++i) bits += tool_->Get_Line_Info(i)->On ? '1' : '0';
    return bits;
  }
  // The state is written as one digit, which holds while the state values stay between 0 and 9.
  std::string States() {
    std::string s;
    for (int i = 0; i < tool_->Get_Block_Total(); ++i) s += static_cast<char>('0' + tool_->Get_Block_Info(i)->State);
    return s;
  }
};

// A grid to fill and what is set up in it before the run. Neighbouring entries of a seed road are
// neighbouring cells: in the 7 wide grid, 34 is directly below 27.
struct Grid_Case {
  const char* name;
  int cols, rows;
  std::vector<int> excluded;
  std::vector<std::vector<int>> seeds;  // each an escape road, marked joined
};

TEST_F(Maze_Auto_Test, EveryFreeCellEndsInATreeHangingOffItsSeed) {
  // The cells are c + r * 12, so the rows are 52 to 55, 64 to 67, 76 to 79 and 88 to 91. That
  // takes 16 of the 144 cells and leaves 128 to be covered.
  std::vector<int> ring;  // a 4 x 4 block of excluded cells in a 12 x 12 grid
  for (int r = 4; r < 8; ++r)
    for (int c = 4; c < 8; ++c) ring.push_back(c + r * 12);
  const Grid_Case cases[] = {
      {"32 x 32, one seed cell", 32, 32, {}, {{0}}},
      {"12 x 12 around a hole", 12, 12, ring, {{143}}},
      {"7 x 5, two seed roads", 7, 5, {}, {{0, 1, 2}, {34, 27}}},
      {"1 x 10 corridor", 1, 10, {}, {{4}}},
      {"9 x 9 with a road through it", 9, 9, {10, 11, 19}, {{0, 9, 18, 27, 28, 29}}},
  };
  // Seeded once for all the cases, so each one goes on from the draws of the one before. Adding or
  // moving a case changes the mazes of those after it.
  Auto_Random::Seed(5);
  for (const Grid_Case& c : cases) {
    Set_Grid(c.cols, c.rows, 20 * c.cols, 20 * c.rows);
    for (int cell : c.excluded) tool_->Mark_Excluded(cell);
    for (const std::vector<int>& road : c.seeds) {
      // Drawing gives the road its walls and passages; marking its cells joined is what lets
      // branches end on them. Both are done so that the seed is already a tree.
      tool_->Draw_Road(road);
      for (int cell : road) tool_->Mark_Joined(cell);
    }
    tool_->Callback_Auto(nullptr);
    // A refused run or one without branches stops the test here, before the checks on the finished
    // maze.
    ASSERT_GT(tool_->Get_Auto_Branches(), 0) << c.name;

    std::set<int> excluded(c.excluded.begin(), c.excluded.end());
    std::set<int> covered;
    for (const std::vector<int>& road : c.seeds) {
      // A connected region is a tree when it has one passage fewer than cells: the 128 cells round
      // the hole need 127. One more passage would be a loop.
      Region r = Region_Of(road[0]);
      EXPECT_TRUE(r.Tree()) << c.name << ": " << r.Cells.size() << " cells, " << r.Passages << " passages";
      for (int cell : r.Cells) {
        EXPECT_EQ(excluded.count(cell), 0u) << c.name << ": excluded cell " << cell << " joined";
        // The insertion fails if an earlier seed's region already held the cell, which is how two
        // seed roads that grew together would show.
        EXPECT_TRUE(covered.insert(cell).second) << c.name << ": cell " << cell << " in two trees";
      }
    }
    // Together with the check for doubles this shows that no cell was missed: round the hole, 128
    // covered and 16 excluded make 144.
    EXPECT_EQ(covered.size() + excluded.size(), static_cast<size_t>(c.cols * c.rows)) << c.name;
    for (int i = 0; i < c.cols * c.rows; ++i)
      EXPECT_EQ(tool_->Get_Block_Info(i)->State, excluded.count(i) ? BLOCK_EXCLUDED : BLOCK_JOINED) << c.name << " " << i;
    // Every wall between an excluded cell and a carved one stands.
    for (int cell : c.excluded)
      for (int d = 0; d < 4; ++d) {
        // There is no neighbour past the border, and walls between two excluded cells are not
        // checked. Only the sides facing a carved cell have to stand.
        Block_Info* n = tool_->Get_Direction_Block(tool_->Get_Block_Info(cell), d);
        if (n && !excluded.count(n->s_Block_Index)) {
          EXPECT_TRUE(Wall(cell, d)) << c.name << ": " << cell << " wall " << d;
        }
      }
  }
}

// Whatever the designer joined, the run ends in trees inside closed outer
// walls, one for each group of joined cells: the joined cells' own sides on
// the border are closed and passages among them that close a loop are walled.
TEST_F(Maze_Auto_Test, TheResultIsATreeForEachJoinedGroupInsideClosedOuterWalls) {
  // Joined cells that touch make one group and so one tree: the eight cells of row 0 need one
  // entry in groups, while 0 and 99 lie apart and need one each.
  struct Case {
    const char* name;
    int cols, rows;
    std::vector<int> joined;
    std::vector<int> groups;  // one joined cell of each group
  } cases[] = {
      {"32 x 32 joined at cell 0", 32, 32, {0}, {0}},
      {"32 x 32 joined at an inner cell", 32, 32, {527}, {527}},
      {"8 x 8 with row 0 joined", 8, 8, {0, 1, 2, 3, 4, 5, 6, 7}, {0}},
      {"a 3 x 3 block joined in an open grid", 9, 9, {30, 31, 32, 39, 40, 41, 48, 49, 50}, {40}},
      {"two joined cells far apart", 10, 10, {0, 99}, {0, 99}},
      {"one column joined at the bottom", 1, 12, {11}, {11}},
  };
  for (const Case& c : cases)
    for (bool at_once : {true, false}) {
      // Seeded again for each way of running, so both start from the same draws on a newly set
      // grid.
      Auto_Random::Seed(11);
      Set_Grid(c.cols, c.rows, 20 * c.cols, 20 * c.rows);
      for (int cell : c.joined) tool_->Mark_Joined(cell);
      if (at_once) {
        tool_->Callback_Auto(nullptr);
      } else {
        // Maze_Auto returns 1 for each branch it carves, and anything else ends the loop. A
        // refusal would end it too, but the grid would then fail the tree and coverage checks
        // below.
        while (tool_->Maze_Auto() == 1) {
        }
      }
      const std::string name = std::string(c.name) + (at_once ? ", 자동" : ", branch by branch");
      size_t covered = 0;
      for (int group : c.groups) {
        Region r = Region_Of(group);
        EXPECT_TRUE(r.Tree()) << name << ": " << r.Cells.size() << " cells, " << r.Passages << " passages"
                              << (r.Leaks ? ", open to the outside" : "");
        // The sizes are added up, not collected in a set, so groups that merged are noticed: if 0
        // and 99 shared one tree of 100 cells, the sum would be 200.
        covered += r.Cells.size();
      }
      EXPECT_EQ(covered, static_cast<size_t>(c.cols * c.rows)) << name;
      int open_outer = 0;
      // A side with no neighbour lies on the outer border, so a missing wall there is an opening.
      // Cell 0 of a larger grid has two such sides, and the cells of a single column have at least
      // two each.
      for (int i = 0; i < c.cols * c.rows; ++i)
        for (int d = 0; d < 4; ++d)
          if (!tool_->Get_Direction_Block(tool_->Get_Block_Info(i), d) && !Wall(i, d)) ++open_outer;
      EXPECT_EQ(open_outer, 0) << name;
    }
}

TEST_F(Maze_Auto_Test, ASingleCellBranchClosesItsSidesAndOpensIntoTheMaze) {
  // Cell 0 joined, cell 1 free, cell 2 excluded: the only walk is 1 -> 0.
  Set_Grid(3, 1, 60, 20);
  tool_->Draw_Road({0});
  tool_->Mark_Joined(0);
  tool_->Mark_Excluded(2);
  EXPECT_EQ(tool_->Maze_Auto(), 1);
  EXPECT_FALSE(Wall(1, DIR_LEFT));
  EXPECT_TRUE(Wall(1, DIR_UP));
  EXPECT_TRUE(Wall(1, DIR_DOWN));
  EXPECT_TRUE(Wall(1, DIR_RIGHT));
  EXPECT_EQ(tool_->Get_Block_Info(1)->State, BLOCK_JOINED);
  EXPECT_EQ(tool_->Get_Block_Info(2)->State, BLOCK_EXCLUDED);
  // Only joined and excluded cells are left, so the next call reports the end with 0 instead of
  // another branch.
  EXPECT_EQ(tool_->Maze_Auto(), 0);
}

// A full grid is a finished one, not a refused one: the count is 0 rather than kAutoRefused, and
// the finishing line is still logged.
TEST_F(Maze_Auto_Test, WithNoFreeCellTheFirstCallFinishesAndNoBranchIsLogged) {
  Set_Grid(2, 2, 40, 40);
  for (int i = 0; i < 4; ++i) tool_->Mark_Joined(i);
  LogCapture log;
  tool_->Callback_Auto(nullptr);
  EXPECT_EQ(tool_->Get_Auto_Branches(), 0);
  EXPECT_TRUE(log.has({"Maze_Auto Finish!!"}));
  EXPECT_TRUE(log.has({"Callback_Auto", "만든 길 0개"})) << log.all();
}

// Cell 12 is column 2, row 2 of the 5 x 5 grid, and 7, 17, 11 and 13 are the cells above, below,
// left and right of it. One such cell is enough to refuse the whole grid, although the others
// could be filled.
TEST_F(Maze_Auto_Test, GridsThatCannotBeGeneratedAreRefusedUntouched) {
  struct Case {
    const char* name;
    int cols, rows;
    std::vector<int> excluded, joined;
    const char* logged;
  } cases[] = {
      {"no cell", 0, 0, {}, {}, "has no cell"},
      {"nothing joined", 4, 4, {}, {}, "can reach no joined cell"},
      // Cell 12 is boxed in by excluded cells; the rest reach cell 0.
      {"a walled-in free cell", 5, 5, {7, 11, 13, 17}, {0}, "free cell 12 can reach no joined cell"},
  };
  for (const Case& c : cases) {
    // The lower limit of 1 keeps the 0 x 0 case at a size of 20 x 20 units, so only its lack of
    // cells is tested.
    Set_Grid(c.cols, c.rows, 20 * std::max(c.cols, 1), 20 * std::max(c.rows, 1));
    for (int cell : c.excluded) tool_->Mark_Excluded(cell);
    for (int cell : c.joined) tool_->Mark_Joined(cell);
    // Taken after the marks are set, so any difference later comes from the run itself.
    std::string walls = Walls(), states = States();
    LogCapture log;
    tool_->Callback_Auto(nullptr);
    EXPECT_EQ(tool_->Get_Auto_Branches(), Game_Tool::kAutoRefused) << c.name;
    EXPECT_TRUE(log.has({c.logged})) << c.name << "\n" << log.all();
    EXPECT_EQ(Walls(), walls) << c.name;
    EXPECT_EQ(States(), states) << c.name;
  }
}

TEST_F(Maze_Auto_Test, AStageLoadedButNotBuiltIsRefusedUntilTheGridIsBuilt) {
  Set_Grid(6, 6, 120, 120);
  tool_->Mark_Joined(0);
  ASSERT_TRUE(tool_->Save_As(1));
  Set_Grid(4, 4, 80, 80);
  ASSERT_EQ(tool_->Load(), 1);  // 36 cells read; the built grid is still 4 x 4
  LogCapture log;
  tool_->Callback_Auto(nullptr);
  // Both ways in have to refuse, the run to the end and the single branch, since either could
  // otherwise work on 16 cells with a header for 36.
  EXPECT_EQ(tool_->Get_Auto_Branches(), Game_Tool::kAutoRefused);
  EXPECT_EQ(tool_->Maze_Auto(), Game_Tool::kAutoRefused);
  EXPECT_TRUE(log.has({"is not built"})) << log.all();
  // Building makes the grid match the loaded header. The joined cell is then drawn and marked
  // again, as the run needs one in the new grid; the 36 cells at the end show that the 6 x 6 grid
  // was used.
  tool_->Create_Maze();
  tool_->Draw_Road({0});
  tool_->Mark_Joined(0);
  tool_->Callback_Auto(nullptr);
  EXPECT_GT(tool_->Get_Auto_Branches(), 0);
  EXPECT_TRUE(Region_Of(0).Tree());
  EXPECT_EQ(Region_Of(0).Cells.size(), 36u);
}

TEST_F(Maze_Auto_Test, OneCallFromAFreeCellThatCannotEndRefusesInsteadOfWalking) {
  // The only free cell, 4, is the centre of a 3 x 3 grid walled in by excluded cells.
  Set_Grid(3, 3, 60, 60);
  // Cells 1, 3, 5 and 7 are the four neighbours of cell 4. The joined corners touch it only
  // diagonally, and a walk goes through sides, so it could never end.
  for (int cell : {1, 3, 5, 7}) tool_->Mark_Excluded(cell);
  for (int cell : {0, 2, 6, 8}) tool_->Mark_Joined(cell);
  LogCapture log;
  EXPECT_EQ(tool_->Maze_Auto(), Game_Tool::kAutoRefused);
  EXPECT_TRUE(log.has({"Maze_Auto", "free cell 4"})) << log.all();
  EXPECT_EQ(tool_->Get_Block_Info(4)->State, BLOCK_FREE);
}

TEST_F(Maze_Auto_Test, TheSameSeedGrowsTheSameMaze) {
  // The grid is set anew in each call, so nothing from the previous maze remains and the seed is
  // the only thing that differs.
  auto grow = [&](uint64_t seed) {
    Auto_Random::Seed(seed);
    Set_Grid(16, 16, 640, 640);
    tool_->Draw_Road({0});
    tool_->Mark_Joined(0);
    tool_->Callback_Auto(nullptr);
    return Walls();
  };
  std::string first = grow(1234);
  EXPECT_EQ(grow(1234), first);
  // Two seeds could in principle give the same maze; this holds for the two fixed values used
  // here, so a change in how draws are made is checked against them.
  EXPECT_NE(grow(4321), first);
}

}  // namespace

namespace {

TEST_F(Maze_Auto_Test, ARandomCellIsTheFirstOfItsStateFromARandomStartWrappingRound) {
  // Cells 2 and 5 of 8 are joined; the start is the draw modulo 8.
  Set_Grid(8, 1, 160, 20);
  tool_->Mark_Joined(2);
  tool_->Mark_Joined(5);
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // The seed is set, one draw is taken to learn the start, and the same seed is set again so
    // that Get_Random_Block makes that same draw.
    Auto_Random::Seed(seed);
    int start = Auto_Random::Below(8);
    Auto_Random::Seed(seed);
    Block_Info* b = tool_->Get_Random_Block(BLOCK_JOINED);
    ASSERT_NE(b, nullptr);
    // Starts 0 to 2 find cell 2 and starts 3 to 5 find cell 5. Starts 6 and 7 find nothing up to
    // the end, wrap round to 0 and reach cell 2.
    EXPECT_EQ(b->s_Block_Index, start <= 2 || start > 5 ? 2 : 5) << "start " << start;
  }
  // A full round without a cell of the wanted state gives null, so a caller has to check for it.
  EXPECT_EQ(tool_->Get_Random_Block(BLOCK_EXCLUDED), nullptr);
}

TEST_F(Maze_Auto_Test, AfterABranchOnlyItsCellsHoldADirection) {
  Set_Grid(6, 6, 120, 120);
  tool_->Draw_Road({0});
  tool_->Mark_Joined(0);
  Auto_Random::Seed(8);
  ASSERT_EQ(tool_->Maze_Auto(), 1);
  int with_direction = 0;
  for (int i = 0; i < 36; ++i) {
    Block_Info* b = tool_->Get_Block_Info(i);
    // Cells that the branch did not end up using hold kNoAutoDirection, which is not a side and
    // must not be passed to Wall.
    if (b->Auto_Direction == kNoAutoDirection) continue;
    ++with_direction;
    EXPECT_EQ(b->State, BLOCK_JOINED) << i;
    EXPECT_FALSE(Wall(i, b->Auto_Direction)) << "cell " << i << " is walled the way its branch left";
  }
  // Without this the loop would also pass if no cell had been given a direction at all.
  EXPECT_GT(with_direction, 0);
  tool_->Reset_Auto_Direction();
  for (int i = 0; i < 36; ++i) EXPECT_EQ(tool_->Get_Block_Info(i)->Auto_Direction, kNoAutoDirection);
}

}  // namespace

namespace {

// "자동" settles the walls in one pass at the end; one Maze_Auto after another
// carves them branch by branch. From the same draws both must leave the same grid.
TEST_F(Maze_Auto_Test, TheRunToTheEndLeavesWhatOneBranchAfterAnotherLeaves) {
  // In the one row case the excluded cells 5 and 6 cut the row in two, so each part needs a seed
  // of its own: 1 to 4 can reach only 0, and 7 to 22 only 23. With one seed the run would be
  // refused.
  struct Case {
    const char* name;
    int cols, rows;
    std::vector<int> excluded;
    std::vector<std::vector<int>> roads;
    int drawn_every;  // every so many lines turned on before the run; 0 none
  } cases[] = {
      {"32 x 32 from a corner", 32, 32, {}, {{0}}, 0},
      {"9 x 7 around a hole, with a road", 9, 7, {21, 22, 30, 31}, {{0, 1, 2, 11}}, 0},
      {"one column", 1, 24, {}, {{12}}, 0},
      {"one row", 24, 1, {5, 6}, {{0}, {23}}, 0},
      {"12 x 12 with walls drawn first", 12, 12, {40, 41, 52}, {{143, 142}}, 5},
  };
  auto grow = [&](const Case& c, bool at_once, uint64_t seed) {
    Set_Grid(c.cols, c.rows, 20 * c.cols, 20 * c.rows);
    for (int cell : c.excluded) tool_->Mark_Excluded(cell);
    for (const std::vector<int>& road : c.roads) {
      tool_->Draw_Road(road);
      for (int cell : road) tool_->Mark_Joined(cell);
    }
    // Walls a designer drew stay where a branch passes them by.
    for (int line = 2; c.drawn_every > 0 && line < tool_->Get_Line_Total(); line += c.drawn_every)
      tool_->Get_Line_Info(line)->Set_On(1);
    // Seeded only after the grid, the marks and the drawn walls are in place, so the run's own
    // draws start from the same point both times.
    Auto_Random::Seed(seed);
    // Here true carves with one Maze_Auto after another and false runs Callback_Auto to the end.
    // The comparison below takes one of each.
    if (at_once) {
      int made;
      while ((made = tool_->Maze_Auto()) == 1) {
      }
      // The loop also stops on a refusal, so the last value has to be 0 to show that the grid was
      // finished.
      EXPECT_EQ(made, 0) << c.name;
    } else {
      tool_->Callback_Auto(nullptr);
      EXPECT_GT(tool_->Get_Auto_Branches(), 0) << c.name;
    }
    // The opacity of each line is compared as well, because two grids can agree on which walls are
    // on and still differ in how they are shown.
    std::string opacities;
    for (int i = 0; i < tool_->Get_Line_Total(); ++i) opacities += std::to_string(tool_->Get_Line_Info(i)->Opacity) + ",";
    return Walls() + "|" + States() + "|" + opacities;
  };
  for (const Case& c : cases)
    for (uint64_t seed : {3u, 99u}) EXPECT_EQ(grow(c, false, seed), grow(c, true, seed)) << c.name << ", seed " << seed;
}

TEST_F(Maze_Auto_Test, ARandomStartIsUniformOverTheGrid) {
  // Every cell of a small grid comes up, about as often as the others.
  Auto_Random::Seed(17);
  for (int n : {1, 3, 10, 1024}) {
    std::vector<int> seen(static_cast<size_t>(n), 0);
    // With 200 draws for each value, each should come up about 200 times. The spread for large n
    // is about 14, so the limits of 100 and 300 are far outside chance; for n = 1 the count is
    // exactly 200.
    const int draws = 200 * n;
    for (int k = 0; k < draws; ++k) {
      int v = Auto_Random::Below(n);
      // These two stop the test at once, because the value is used as an index on the next line.
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
      ++seen[static_cast<size_t>(v)];
    }
    for (int v = 0; v < n; ++v) {
      EXPECT_GT(seen[static_cast<size_t>(v)], 100) << "value " << v << " of " << n;
      EXPECT_LT(seen[static_cast<size_t>(v)], 300) << "value " << v << " of " << n;
    }
  }
}

}  // namespace
