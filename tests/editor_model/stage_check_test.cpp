// The stage checker: the limits of play, the tree around every start, the
// order of the exits, and the search of runs under the game's rules (bends,
// stops, exits, the view edge, move and warp exits).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/stage_check.h"
#include "tests/support/stage_art.h"

namespace {

// 0 1 2 / 3 4 5: the top row is a corridor with a crossing at 1; 3 and 5 hang off 0 and 2.
const std::vector<std::string> kTee = {
    "#######",
    "#.....#",
    "#.###.#",
    "#.#.#.#",
    "#######",
};

TEST(Stage_Check_Test, AStraightCorridorIsOneRun) {
  Stage_File f = Draw_Stage(Corridor_Art(3));
  Place_Object(f, 0, OBJECT_ENTRANCE, 0);
  Place_Object(f, 1, OBJECT_ESCAPE, 2);
  Stage_Check c = Check_Stage(f);
  ASSERT_TRUE(c.Ok()) << c.Fault;
  EXPECT_EQ(c.Runs, 1);
  EXPECT_EQ(c.Steps, 2);
  EXPECT_FLOAT_EQ(c.Clear_Time, kSwipeSeconds + 2 / kCellsPerSecond);
  EXPECT_EQ(c.Reachable_Cells, 3);
}

TEST(Stage_Check_Test, RunsFollowBendsAndStopAtCrossings) {
  // From 3 up to 0, bend right, stop at the crossing 1 (it opens down), then on to 2 and down to 5.
  std::vector<std::string> art = {
      "#######",
      "#.....#",
      "#.#.#.#",
      "#.#.#.#",
      "#######",
  };
  Stage_File f = Draw_Stage(art);
  Place_Object(f, 0, OBJECT_ENTRANCE, 3);
  Place_Object(f, 1, OBJECT_ESCAPE, 5);
  Stage_Check c = Check_Stage(f);
  ASSERT_TRUE(c.Ok()) << c.Fault;
  EXPECT_EQ(c.Route, (std::vector<int>{1, 5}));
  EXPECT_EQ(c.Steps, 2 + 2);
}

TEST(Stage_Check_Test, FaultsThatMakeAStageUnplayable) {
  struct Case {
    const char* name;
    std::vector<std::string> art;
    std::vector<std::vector<int>> objects;  // slot, type, cell, warp
    int rotation;
    const char* fault;
  } cases[] = {
      {"a loop", {"#####", "#...#", "#...#", "#...#", "#####"}, {{0, 1, 0}, {1, 2, 3}}, 0, "loop"},
      {"an open outer wall", {"#####", "#... ", "#####"}, {{0, 1, 0}, {1, 2, 1}}, 0, "open outer wall"},
      {"no exit", Corridor_Art(3), {{0, 1, 0}}, 0, "no exit"},
      {"entrance off the grid", Corridor_Art(3), {{0, 1, 7}, {1, 2, 2}}, 0, "entrance stands on cell 7"},
      {"exit on the entrance", Corridor_Art(3), {{0, 1, 1}, {1, 2, 1}}, 0, "on the entrance"},
      {"turned stage with a move", Corridor_Art(3), {{0, 1, 0}, {1, 3, 1}, {2, 2, 2}}, 1, "turned stage"},
      {"no escape after the last move", Corridor_Art(3), {{0, 1, 0}, {1, 3, 1}, {3, 2, 2}}, 0, "after the last move"},
      {"warp onto an exit", Corridor_Art(4), {{0, 1, 0}, {1, 4, 1, 3}, {2, 2, 3}}, 0, "leads onto an exit"},
      {"escape out of reach", kTee, {{0, 1, 3}, {1, 2, 4}}, 0, "no escape exit can be reached"},
  };
  for (const Case& c : cases) {
    Stage_File f = Draw_Stage(c.art);
    f.Header.Rotation = c.rotation;
    for (const std::vector<int>& o : c.objects) Place_Object(f, o[0], o[1], o[2], {}, o.size() > 3 ? o[3] : 0);
    Stage_Check r = Check_Stage(f);
    EXPECT_FALSE(r.Ok()) << c.name;
    EXPECT_NE(r.Fault.find(c.fault), std::string::npos) << c.name << ": " << r.Fault;
  }
}

TEST(Stage_Check_Test, TheQuickestClearIsTheQuickestOfAllWays) {
  // Three columns, ten rows. From the entrance 0 two runs end on escapes:
  // down the left column, nine cells to the escape on 27, and right along the
  // top row, two cells to the escape on 2. Down is tried first.
  std::vector<std::string> art{"#######"};
  for (int r = 0; r < 10; ++r) {
    art.push_back(r == 0 ? "#.....#" : "#.#.#.#");
    art.push_back(r < 9 ? "# #####" : "#######");
  }
  Stage_File f = Draw_Stage(art);
  Place_Object(f, 0, OBJECT_ENTRANCE, 0);
  Place_Object(f, 1, OBJECT_ESCAPE, 27);
  Place_Object(f, 2, OBJECT_ESCAPE, 2);
  Stage_Check c = Check_Stage(f);
  ASSERT_TRUE(c.Ok()) << c.Fault;
  EXPECT_EQ(c.Route, (std::vector<int>{2}));
  EXPECT_FLOAT_EQ(c.Clear_Time, kSwipeSeconds + 2 / kCellsPerSecond);
  EXPECT_EQ(c.Steps, 2);
}

TEST(Stage_Check_Test, HeaderLimitsOfPlay) {
  Stage_File f = Draw_Stage(Corridor_Art(3));
  Place_Object(f, 0, OBJECT_ENTRANCE, 0);
  Place_Object(f, 1, OBJECT_ESCAPE, 2);
  f.Header.Height = 90;  // cells of 60 x 90
  EXPECT_NE(Check_Stage(f).Fault.find("not square"), std::string::npos);
  f.Header.Height = 60;
  f.Objects.resize(1);
  EXPECT_NE(Check_Stage(f).Fault.find("objects"), std::string::npos);
}

// 20 cells of 60 units across: x from -240 to 960. The view at (0, 0) holds
// cells 4 to 15 whole; the view at (240, 0) cells 8 to 19.
TEST(Stage_Check_Test, TheViewEdgeKeepsTheCharacterInItsView) {
  Stage_File f = Draw_Stage(Corridor_Art(20));
  Place_Object(f, 0, OBJECT_ENTRANCE, 4);
  Place_Object(f, 1, OBJECT_ESCAPE, 19);
  EXPECT_FALSE(Check_Stage(f).Solved);
  EXPECT_TRUE(Cell_In_View(f.Header, 15, {0, 0}));
  EXPECT_FALSE(Cell_In_View(f.Header, 16, {0, 0}));
  EXPECT_FALSE(Cell_In_View(f.Header, 3, {0, 0}));

  // A move exit on the way glides the view on; the clock runs during the glide.
  Place_Object(f, 1, OBJECT_MOVE, 10, {240, 0});
  Place_Object(f, 2, OBJECT_ESCAPE, 19);
  Stage_Check c = Check_Stage(f);
  ASSERT_TRUE(c.Ok()) << c.Fault;
  EXPECT_EQ(c.Moves, 1);
  EXPECT_EQ(c.Route, (std::vector<int>{10, 19}));
  EXPECT_FLOAT_EQ(c.Clear_Time, 2 * kSwipeSeconds + 15 / kCellsPerSecond + kViewMoveSeconds);
}

TEST(Stage_Check_Test, AMoveExitOnTheWayCannotBePassed) {
  // The move exit sits between the entrance and the escape but sends the view
  // away from the escape: the character stops on it and the escape is out of view.
  Stage_File f = Draw_Stage(Corridor_Art(20));
  Place_Object(f, 0, OBJECT_ENTRANCE, 8, {240, 0});
  Place_Object(f, 1, OBJECT_MOVE, 12, {-240, 0});
  Place_Object(f, 2, OBJECT_ESCAPE, 15);
  EXPECT_FALSE(Check_Stage(f).Solved);
}

TEST(Stage_Check_Test, AWarpCarriesTheCharacterToAnotherTree) {
  // Two corridors, 0-1-2 and 6-7-8 (row 2), not joined.
  std::vector<std::string> art = {
      "#######",
      "#.....#",
      "#######",
      "#.#.#.#",
      "#######",
      "#.....#",
      "#######",
  };
  Stage_File f = Draw_Stage(art);
  Place_Object(f, 0, OBJECT_ENTRANCE, 0);
  Place_Object(f, 1, OBJECT_WARP, 2, {0, 0}, 6);
  Place_Object(f, 2, OBJECT_ESCAPE, 8);
  Stage_Check c = Check_Stage(f);
  ASSERT_TRUE(c.Ok()) << c.Fault;
  EXPECT_EQ(c.Warps, 1);
  // The clock stands while the character warps: two runs of two cells.
  EXPECT_FLOAT_EQ(c.Clear_Time, 2 * kSwipeSeconds + 4 / kCellsPerSecond);
  EXPECT_EQ(c.Reachable_Cells, 6);

  // A destination outside the warp's view cannot be played on.
  f.Objects[1].Camera_Pos = engine::Vec2(0, 720);
  EXPECT_FALSE(Check_Stage(f).Solved);
}

}  // namespace
