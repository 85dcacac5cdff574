// The view the character walks in, on a 720 x 1280 design area centred at
// (360, 640), for the view of a move exit whose origin lies 480 units right.
#include <gtest/gtest.h>

#include "maze/model/maze_cells.h"
#include "maze/model/walk_view.h"
#include "tests/support/case_names.h"

namespace {

struct Edge_Case {
  const char* name;
  engine::Vec2 at;
  int direction;
  bool past;
};

class WalkViewTest : public ::testing::TestWithParam<Edge_Case> {};

TEST_P(WalkViewTest, ARunTurnsBackOnlyPastTheEdgeAhead) {
  const Edge_Case& c = GetParam();
  const Walk_View view = Walk_View_At({360, 640}, {480, 0});
  EXPECT_EQ(Past_Walk_View(view, c.at, c.direction), c.past) << c.at.x << ", " << c.at.y;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, WalkViewTest,
    ::testing::Values(Edge_Case{"right at the moved right edge", {1200, 500}, DIR_RIGHT, false},
                      Edge_Case{"right past the moved right edge", {1200.5f, 500}, DIR_RIGHT, true},
                      Edge_Case{"left at the moved left edge", {480, 500}, DIR_LEFT, false},
                      Edge_Case{"left past the moved left edge", {479.5f, 500}, DIR_LEFT, true},
                      // The top 280 units lie under the stage bar.
                      Edge_Case{"up below the bar", {700, 1000}, DIR_UP, false},
                      Edge_Case{"up under the bar", {700, 1000.5f}, DIR_UP, true},
                      Edge_Case{"down at the bottom", {700, 0}, DIR_DOWN, false},
                      Edge_Case{"down past the bottom", {700, -0.5f}, DIR_DOWN, true},
                      // Only the edge ahead counts: a run left far right of the view is still inside it.
                      Edge_Case{"left from beyond the right edge", {1500, 500}, DIR_LEFT, false},
                      Edge_Case{"up from below the bottom", {700, -50}, DIR_UP, false},
                      Edge_Case{"no direction", {700, 500}, -1, true}),
    [](const ::testing::TestParamInfo<Edge_Case>& info) { return Case_Name(info.param.name); });

TEST(WalkViewTest, TheViewFollowsTheScreenCentre) {
  // A wider frame shows more around the design area; the view keeps to the design area.
  const Walk_View wide = Walk_View_At({800, 640}, {0, 0});
  EXPECT_FLOAT_EQ(wide.Left, 440);
  EXPECT_FLOAT_EQ(wide.Right, 1160);
  EXPECT_FLOAT_EQ(wide.Bottom, 0);
  EXPECT_FLOAT_EQ(wide.Top, 1000);
}

}  // namespace
