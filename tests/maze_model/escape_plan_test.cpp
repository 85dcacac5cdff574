// The autoplay's plan on the grid alone: the quickest way to an escape exit,
// through move and warp exits, kept to the view the character walks in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maze/model/escape_plan.h"
#include "tests/support/stage_art.h"
#include "tests/maze_model/walk_harness.h"
#include "tests/support/case_names.h"

namespace {

using play_test::Draw_Maze;
using play_test::Place;
using walk_test::Corridor;
using walk_test::kFrame;
using walk_test::Walk_Harness;

// A ring of eight cells round a walled-in centre (cell 4).
const std::vector<std::string> kRing = {
    "#######",
    "#.....#",
    "#.###.#",
    "#.#.#.#",
    "#.###.#",
    "#.....#",
    "#######",
};

// Two corridors of three cells, walled apart.
const std::vector<std::string> kTwoPockets = {
    "#############",
    "#.....#.....#",
    "#############",
};

struct Exit_At {
  int type, cell;
  engine::Vec2 camera;
  int warp_block;
};

struct Plan_Case {
  const char* name;
  std::vector<std::string> art;
  int entrance;
  std::vector<Exit_At> exits;
  int first;  // the plan's first swipe, -1 for none
};

const Plan_Case kPlans[] = {
    {"the short way round the ring to the right", kRing, 0, {{OBJECT_ESCAPE, 5, {}, 0}}, DIR_RIGHT},
    {"the short way round the ring downwards", kRing, 0, {{OBJECT_ESCAPE, 7, {}, 0}}, DIR_DOWN},
    // Straight right, the run would pass the view's edge at cell 14; the move
    // exit at the corridor's other end brings a view that holds the escape.
    {"away from the escape to the move exit whose view holds it", Corridor(20), 5,
     {{OBJECT_MOVE, 0, {480, 0}, 0}, {OBJECT_ESCAPE, 19, {480, 0}, 0}}, DIR_LEFT},
    {"no way when no view holds the escape", Corridor(20), 5,
     {{OBJECT_MOVE, 0, {0, 0}, 0}, {OBJECT_ESCAPE, 19, {0, 0}, 0}}, -1},
    {"into the other pocket by the warp", kTwoPockets, 0,
     {{OBJECT_WARP, 2, {}, 3}, {OBJECT_ESCAPE, 5, {}, 0}}, DIR_RIGHT},
    {"a warp to no cell leads nowhere", kTwoPockets, 0, {{OBJECT_WARP, 2, {}, 57}, {OBJECT_ESCAPE, 5, {}, 0}}, -1},
    {"no escape at all", kRing, 0, {{OBJECT_MOVE, 8, {}, 0}}, -1},
};

class EscapePlanTest : public ::testing::TestWithParam<Plan_Case> {};

TEST_P(EscapePlanTest, ThePlanTakesTheQuickestWayThatKeepsToTheView) {
  const Plan_Case& c = GetParam();
  Stage_File f = Draw_Maze(c.art, static_cast<int>(c.exits.size()) + 1);
  Place(f, 0, OBJECT_ENTRANCE, c.entrance);
  for (size_t i = 0; i < c.exits.size(); ++i) {
    const Exit_At& e = c.exits[i];
    Place(f, static_cast<int>(i) + 1, e.type, e.cell, e.camera, e.warp_block);
  }
  Walk_Harness h(f);
  EXPECT_EQ(Plan_Escape_Swipe(h.grid, h.walk), c.first);
}

INSTANTIATE_TEST_SUITE_P(Plans, EscapePlanTest, ::testing::ValuesIn(kPlans),
                         [](const ::testing::TestParamInfo<Plan_Case>& info) { return Case_Name(info.param.name); });

// Played out swipe by swipe, the plan leads the walk to the escape, and after
// the move exit it plans in the view that exit brought.
TEST(EscapePlanTest, FollowedSwipeBySwipeItReachesTheEscape) {
  Stage_File f = Draw_Maze(Corridor(20), 3);
  Place(f, 0, OBJECT_ENTRANCE, 5);
  Place(f, 1, OBJECT_MOVE, 0, {480, 0});
  Place(f, 2, OBJECT_ESCAPE, 19, {480, 0});
  Walk_Harness h(f);
  std::vector<int> swipes;
  for (int i = 0; i < 5 && h.walk.Get_State() != CHARACTER_ESCAPE; ++i) {
    const int d = Plan_Escape_Swipe(h.grid, h.walk);
    ASSERT_GE(d, 0) << "no plan from cell " << h.walk.Get_Block_Index();
    swipes.push_back(d);
    h.Swipe(d);
    ASSERT_GT(h.Run(kFrame), 0);
    if (h.walk.Get_State() == CHARACTER_MOVE_EXIT) {
      h.walk.Get_MAZE_OBJECT()->Type = OBJECT_NONE;  // used up, as the stage does
      h.walk.Set_State(CHARACTER_READY);
      h.Step(kFrame);
    }
  }
  EXPECT_EQ(h.walk.Get_State(), CHARACTER_ESCAPE);
  EXPECT_EQ(swipes, (std::vector<int>{DIR_LEFT, DIR_RIGHT}));
  EXPECT_EQ(h.walk.Get_Block_Index(), 19);
}

}  // namespace
