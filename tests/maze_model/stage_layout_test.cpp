// The stage's layout on the model: the wall strips the screen draws and the
// opening's reveal of them in batches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maze/model/stage_layout.h"
#include "tests/support/stage_art.h"
#include "tests/support/case_names.h"

namespace {

using play_test::Draw_Maze;
using play_test::kCellUnits;

constexpr float kLeft = 100, kTop = 900;

std::vector<Wall_Strip> Strips_Of(const std::vector<std::string>& art) {
  const Stage_File f = Draw_Maze(art, 2);
  Maze_Grid grid;
  grid.Set_Model(f.Header, f.Blocks, f.Objects);
  return Maze_Wall_Strips(grid, kLeft, kTop);
}

struct Strip_Case {
  const char* name;
  std::vector<std::string> art;
  size_t strips;
};

const Strip_Case kStripCases[] = {
    {"an open room of two cells is four strips", {"#####", "#...#", "#####"}, 4},
    {"a wall between the two cells is a fifth", {"#####", "#.#.#", "#####"}, 5},
    {"a gap in the top wall splits it", {"#.###", "#...#", "#####"}, 4},
    {"a two by two room with a wall down the middle", {"#####", "#.#.#", "#.#.#", "#.#.#", "#####"}, 5},
    {"a wall down the middle broken in the middle row is two",
     {"#####", "#.#.#", "#...#", "#...#", "#...#", "#.#.#", "#####"}, 6},
};

class WallStripTest : public ::testing::TestWithParam<Strip_Case> {};

TEST_P(WallStripTest, EachRunOfWallIsOneStrip) {
  EXPECT_EQ(Strips_Of(GetParam().art).size(), GetParam().strips);
}

INSTANTIATE_TEST_SUITE_P(Strips, WallStripTest, ::testing::ValuesIn(kStripCases),
                         [](const ::testing::TestParamInfo<Strip_Case>& info) { return Case_Name(info.param.name); });

// A strip covers its cells' side and half a thickness past either end.
TEST(Wall_Strip, TheLeftWallCoversTheColumnAndHalfAThicknessMore) {
  const std::vector<Wall_Strip> strips = Strips_Of({"#####", "#...#", "#...#", "#...#", "#####"});
  ASSERT_FALSE(strips.empty());
  const engine::Rect box = strips[0].Box();  // the left wall of column 0, both rows
  const float half = kWallThickness / 2;
  EXPECT_FLOAT_EQ(box.getMinX(), kLeft - half);
  EXPECT_FLOAT_EQ(box.getMaxX(), kLeft + half);
  EXPECT_FLOAT_EQ(box.getMaxY(), kTop + half);
  EXPECT_FLOAT_EQ(box.getMinY(), kTop - 2 * kCellUnits - half);
  // The top wall runs the whole row.
  const engine::Rect top = strips[2].Box();
  EXPECT_FLOAT_EQ(top.getMinX(), kLeft - half);
  EXPECT_FLOAT_EQ(top.getMaxX(), kLeft + 2 * kCellUnits + half);
}

// Eight by eight cells whose inner walls stand one cell long, in a
// chequer: many strips, so that a batch holds more than one.
std::vector<std::string> Chequer() {
  const int n = 8;
  std::vector<std::string> art(2 * n + 1, std::string(2 * n + 1, '.'));
  for (int i = 0; i <= 2 * n; ++i) art[0][i] = art[2 * n][i] = art[i][0] = art[i][2 * n] = '#';
  for (int r = 0; r < n; ++r)
    for (int c = 0; c + 1 < n; ++c) {
      if ((r + c) % 2 == 0) art[2 * r + 1][2 * c + 2] = '#';  // between (r, c) and (r, c + 1)
      if ((r + c) % 2 == 1 && r + 1 < n) art[2 * r + 2][2 * c + 1] = '#';  // below (r, c)
    }
  return art;
}

TEST(Wall_Reveal, BatchesHoldATwentiethOfTheStripsAndOnlyThoseInView) {
  const std::vector<Wall_Strip> strips = Strips_Of(Chequer());
  const int count = static_cast<int>(strips.size());
  ASSERT_GT(count, 20);
  std::vector<int> order;
  for (int i = count - 1; i >= 0; --i) order.push_back(i);
  const int per_batch = count / 20 + 1;

  const Wall_Reveal all = Plan_Wall_Reveal(strips, order, engine::Rect(0, 0, 2000, 2000));
  EXPECT_EQ(all.Batches, 1 + count / per_batch);
  EXPECT_FLOAT_EQ(all.Seconds, all.Batches * kRevealStep);
  // In the order given: the first strips taken are in the first batch.
  EXPECT_EQ(all.Batch[static_cast<size_t>(count - 1)], 1);
  EXPECT_EQ(all.Batch[0], (count - 1) / per_batch + 1);

  // A view left of the maze, beside its first row, holds only the strip of
  // its left edge, which touches it; no other strip has a batch.
  const Wall_Reveal edge =
      Plan_Wall_Reveal(strips, order, engine::Rect(0, kTop - 30, kLeft - kWallThickness / 2, 10));
  int shown = 0;
  for (int b : edge.Batch) shown += b > 0;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(edge.Batches, 1);
  EXPECT_FLOAT_EQ(edge.Seconds, kRevealStep);

  const Wall_Reveal none = Plan_Wall_Reveal(strips, order, engine::Rect(-500, 0, 100, 100));
  for (int b : none.Batch) EXPECT_EQ(b, 0);
  EXPECT_FLOAT_EQ(none.Seconds, kRevealStep);
}

// Which strips fall in which batch follows the order; how long the reveal takes does not.
TEST(Wall_Reveal, TheLengthIsTheSameInEveryOrder) {
  const std::vector<Wall_Strip> strips = Strips_Of(Chequer());
  std::vector<int> forward, backward;
  for (int i = 0; i < static_cast<int>(strips.size()); ++i) forward.push_back(i);
  backward.assign(forward.rbegin(), forward.rend());
  const engine::Rect view(0, 0, kLeft + 3 * kCellUnits, 2000);
  const Wall_Reveal a = Plan_Wall_Reveal(strips, forward, view), b = Plan_Wall_Reveal(strips, backward, view);
  EXPECT_FLOAT_EQ(a.Seconds, b.Seconds);
  EXPECT_NE(a.Batch, b.Batch);
}

}  // namespace
