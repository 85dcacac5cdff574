// The corridor rules and the corridor walk of the hint search.
#include <gtest/gtest.h>

#include "maze/model/corridor.h"
#include "tests/maze/play_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/log_capture.h"

namespace {

using play_test::Cell;
using play_test::kZigzag;
using play_test::Draw_Maze;
using play_test::Place;

// A cell's walls as "TBLR" ('1' wall, '0' open), the direction of travel, and
// what the two rules answer there: whether to decide and which way.
struct Corridor_Case {
  const char* walls;
  int direction;
  bool decide;
  int one_way;
};

constexpr int X = kWayCrossing;
constexpr int D = kWayDeadEnd;

const Corridor_Case kCorridorCases[] = {
    // Travel up: ahead is the top wall, the sides are left then right.
    {"0011", DIR_UP, false, X},   // straight on
    {"0001", DIR_UP, true, X},    // ahead and the left side open: a crossing
    {"1010", DIR_UP, true, DIR_RIGHT},
    {"1001", DIR_UP, true, DIR_LEFT},
    {"1011", DIR_UP, true, D},
    {"1000", DIR_UP, true, X},    // a T: both sides open
    // Travel down: the bottom wall is ahead; what lies behind does not count.
    {"1111", DIR_DOWN, true, D},
    {"0110", DIR_DOWN, true, DIR_RIGHT},
    {"1011", DIR_DOWN, false, X},
    // Travel left and right: the sides are top then bottom.
    {"1110", DIR_LEFT, true, D},
    {"0111", DIR_LEFT, true, DIR_UP},
    {"1100", DIR_LEFT, false, X},
    {"1001", DIR_RIGHT, true, DIR_DOWN},
    {"0101", DIR_RIGHT, true, DIR_UP},
    {"1100", DIR_RIGHT, false, X},
    {"0000", DIR_RIGHT, true, X},
};

class CorridorTest : public ::testing::TestWithParam<Corridor_Case> {
 protected:
  void SetUp() override {
    G.Reset();
    Map_Info h;
    h.Cols = 2;
    h.Rows = 1;
    *G.Info.Get_MAP_INFO() = h;
    std::vector<Maze_Block> blocks(2);
    for (int i = 0; i < 4; ++i) blocks[1].Line[i].Line = GetParam().walls[i] == '1' ? 1 : 0;
    stage_.Set_Model(blocks, std::vector<Maze_Object>(2));
  }
  Stage stage_;
};

TEST_P(CorridorTest, RulesDecideWhereARunStopsOrBends) {
  const Corridor_Case& c = GetParam();
  Way_Info way(&stage_.Get_Grid());
  Maze_Block* cell = stage_.Get_MAZE_BLOCK(1);
  Maze_Block* stop = way.Path_Stop_CHK(c.direction, 1, 0);
  EXPECT_EQ(stop, c.decide ? cell : nullptr) << c.walls << " dir " << c.direction;
  if (c.decide) {
    EXPECT_EQ(way.Path_Find_One_Way(cell, c.direction), c.one_way) << c.walls << " dir " << c.direction;
  }

  // The character's copy answers the same and makes the cell its current one.
  Maze_Character hero;
  hero.Init_Maze_Character(nullptr, &stage_);
  EXPECT_EQ(hero.Path_Stop_CHK(c.direction, 1, 0), stop);
  EXPECT_EQ(hero.Get_Block_Index(), 1);
  if (c.decide) {
    EXPECT_EQ(hero.Path_Find_One_Way(cell, c.direction), c.one_way);
  }
}

std::string Corridor_Case_Name(const ::testing::TestParamInfo<Corridor_Case>& info) {
  static const char* const kDirection[] = {"up", "down", "left", "right"};
  const int d = info.param.direction;
  return Case_Name(std::string("walls ") + info.param.walls + " going " + (d >= 0 && d < 4 ? kDirection[d] : "nowhere"));
}

INSTANTIATE_TEST_SUITE_P(Table, CorridorTest, ::testing::ValuesIn(kCorridorCases), Corridor_Case_Name);

// The walks ask both rules at once through a table; it must answer as the
// two rules do, for every cell and direction.
TEST(CorridorRules, TheWalksLookupAgreesWithTheTwoRules) {
  G.Reset();
  Map_Info h;
  h.Cols = 1;
  h.Rows = 1;
  *G.Info.Get_MAP_INFO() = h;
  for (int walls = 0; walls < 16; ++walls) {
    std::vector<Maze_Block> blocks(1);
    for (int i = 0; i < 4; ++i) blocks[0].Line[i].Line = (walls >> i) & 1;
    Stage stage;
    stage.Set_Model(blocks, {});
    Maze_Block* cell = stage.Get_MAZE_BLOCK(0);
    for (int d = 0; d < 4; ++d) {
      int expected = Corridor_Stop_Check(stage.Get_Grid(), d, 0, 0) ? Corridor_One_Way(cell, d) : d;
      EXPECT_EQ(Corridor_Next(*cell, d), expected) << "walls " << walls << " dir " << d;
      EXPECT_EQ(Corridor_Next_Walls(stage.Get_Walk_Map()[0], d), expected) << "walls " << walls << " dir " << d;
    }
  }
}

TEST(CorridorRules, NoDirectionOrNoCellMeansGoOn) {
  G.Reset();
  Map_Info h;
  h.Cols = 2;
  h.Rows = 1;
  *G.Info.Get_MAP_INFO() = h;
  Stage stage;
  stage.Set_Model(std::vector<Maze_Block>(2), {});
  Way_Info way(&stage.Get_Grid());
  EXPECT_EQ(way.Path_Stop_CHK(4, 0, 0), nullptr);
  EXPECT_EQ(way.Path_Stop_CHK(-1, 0, 0), nullptr);
  EXPECT_EQ(way.Path_Stop_CHK(DIR_UP, 2, 0), nullptr);
  EXPECT_EQ(way.Path_Find_One_Way(nullptr, DIR_UP), kWayDeadEnd);
}

class FindRoadTest : public ::testing::Test {
 protected:
  void Install(const Stage_File& f) {
    G.Reset();
    *G.Info.Get_MAP_INFO() = f.Header;
    stage_.Set_Model(f.Blocks, f.Objects);
  }
  Stage stage_;
};

TEST_F(FindRoadTest, FollowsEveryBendToTheDeadEnd) {
  Stage_File f = Draw_Maze(kZigzag);
  Install(f);
  Way_Info way(&stage_.Get_Grid());
  Find_Road_Info r = way.Find_Road(DIR_RIGHT, 0, 0);
  EXPECT_EQ(r.Type, WAY_DEAD_END);
  EXPECT_EQ(r.Block_Index, Cell(f, 3, 0));
  EXPECT_EQ(r.Direction, DIR_UP);
  EXPECT_EQ(r.Distance, 11);  // every cell but the start
}

TEST_F(FindRoadTest, EndsOnAnExitEvenInAStraightPiece) {
  Stage_File f = Draw_Maze(kZigzag);
  Place(f, 1, OBJECT_MOVE, Cell(f, 1, 2));
  Place(f, 2, OBJECT_NONE, Cell(f, 2, 2));  // a used exit is walked over
  Install(f);
  Find_Road_Info r = Way_Info(&stage_.Get_Grid()).Find_Road(DIR_RIGHT, 0, 0);
  EXPECT_EQ(r.Type, WAY_EXIT);
  EXPECT_EQ(r.Block_Index, Cell(f, 1, 2));
  EXPECT_EQ(r.Direction, DIR_RIGHT);  // since the bend at cell (0, 2)
  EXPECT_EQ(r.Distance, 7);
}

TEST_F(FindRoadTest, StopsAtACrossing) {
  Stage_File f = Draw_Maze({
      "#######",
      "#.....#",
      "###.###",
      "#.#.#.#",
      "#######",
  });
  Install(f);
  Find_Road_Info r = Way_Info(&stage_.Get_Grid()).Find_Road(DIR_RIGHT, 0, 0);
  EXPECT_EQ(r.Type, WAY_CROSSING);
  EXPECT_EQ(r.Block_Index, 1);
  EXPECT_EQ(r.Direction, DIR_RIGHT);
  EXPECT_EQ(r.Distance, 1);
}

TEST_F(FindRoadTest, CirclingWalksEndAsDeadEnds) {
  // A ring with no crossing, and a corridor whose outer wall is open (the
  // walk is held at the edge): neither may walk for ever.
  Stage_File ring = Draw_Maze({
      "#####",
      "#...#",
      "#.#.#",
      "#...#",
      "#####",
  });
  Install(ring);
  LogCapture log;
  Find_Road_Info r = Way_Info(&stage_.Get_Grid()).Find_Road(DIR_RIGHT, 0, 0);
  EXPECT_EQ(r.Type, WAY_DEAD_END);
  EXPECT_TRUE(log.contains("circles"));

  Stage_File open_top = Draw_Maze({
      "#.#",
      "#.#",
      "#.#",
      "#.#",
      "###",
  });
  Install(open_top);
  r = Way_Info(&stage_.Get_Grid()).Find_Road(DIR_UP, 0, 1);
  EXPECT_EQ(r.Type, WAY_DEAD_END);
  EXPECT_EQ(r.Block_Index, 0);
}

TEST(WayInfoTest, NodesKeepTheirCellAndOwnTheirChildren) {
  Map_Info h;
  h.Cols = 5;
  h.Rows = 4;
  Maze_Grid grid;
  grid.Set_Model(h, std::vector<Maze_Block>(20), {});
  Way_Info root(&grid);
  EXPECT_EQ(root.Get_Type(), -1);
  EXPECT_FALSE(root.Get_Road());
  EXPECT_EQ(root.Get_Parents(), nullptr);
  root.Set_Block_Index(13);
  EXPECT_EQ(root.Get_Block_Row(), 3);  // the column
  EXPECT_EQ(root.Get_Block_Col(), 2);  // the row
  Way_Info* a = root.Add_Way_Info(DIR_LEFT);
  EXPECT_EQ(root.Add_Way_Info(DIR_LEFT), a);  // already there
  EXPECT_EQ(root.Add_Way_Info(7), nullptr);
  a->Add_Way_Info(DIR_UP)->Add_Way_Info(DIR_UP);
  root.Del_Way_Info(DIR_LEFT);
  EXPECT_EQ(root.Get_Way_Info(DIR_LEFT), nullptr);
  root.Add_Way_Info(DIR_DOWN)->Set_Parents(&root);
  root.Reset();
  for (int d = 0; d < 4; ++d) EXPECT_EQ(root.Get_Way_Info(d), nullptr);
  EXPECT_EQ(root.Get_Block_Index(), 13);  // other fields stay
}

}  // namespace
