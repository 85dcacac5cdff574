// The bars that cover a screen outside the design area: together they cover
// exactly what lies outside it, and none reaches into it.
#include "app/letterbox_masks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/case_names.h"

namespace {

// Checks the bars by area on screens of several shapes. Box turns each bar into a rectangle and
// Overlap measures what two rectangles share. Bars that stay on the screen, off the design area
// and off each other, and whose areas add up to the rest of the screen, must cover exactly that
// rest.
struct Screen_Case {
  const char* name;
  float width, height;  // design units
  size_t bars;
};

engine::Rect Box(const Letterbox_Bar& bar) {
  // The anchor is a share of the size: a 120 wide bar at x 960 with anchor 1 starts at 840.
  return engine::Rect(bar.Position.x - bar.Anchor.x * bar.Size.width, bar.Position.y - bar.Anchor.y * bar.Size.height,
                      bar.Size.width, bar.Size.height);
}

float Overlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
  const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
  // Both sides are tested, since two negative ones would multiply to a positive area.
  return w > 0 && h > 0 ? w * h : 0;
}

class LetterboxTest : public ::testing::TestWithParam<Screen_Case> {};

TEST_P(LetterboxTest, TheBarsCoverTheScreenOutsideTheDesignAreaAndNothingInside) {
  const Screen_Case& c = GetParam();
  const std::vector<Letterbox_Bar> bars = Letterbox_Bars({c.width, c.height});
  ASSERT_EQ(bars.size(), c.bars);
  // The design area is centred: on a 960 wide screen it runs from x 120 to 840.
  const engine::Rect design(c.width / 2 - 360, c.height / 2 - 640, 720, 1280);
  const engine::Rect screen(0, 0, c.width, c.height);
  float covered = 0;
  for (size_t i = 0; i < bars.size(); ++i) {
    const engine::Rect box = Box(bars[i]);
    EXPECT_LT(Overlap(box, design), 0.01f) << "bar " << i;
    EXPECT_NEAR(Overlap(box, screen), box.size.width * box.size.height, 0.01f) << "bar " << i << " leaves the screen";
    for (size_t j = 0; j < i; ++j) EXPECT_LT(Overlap(box, Box(bars[j])), 0.01f) << "bars " << j << " and " << i;
    covered += Overlap(box, screen);
  }
  // For 960 by 1280 this is 1228800 - 921600 = 307200.
  EXPECT_NEAR(covered, c.width * c.height - 720.0f * 1280.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LetterboxTest,
                         ::testing::Values(Screen_Case{"the design area itself", 720, 1280, 0},
                                           Screen_Case{"a wide tablet", 960, 1280, 2},
                                           Screen_Case{"a desktop window on its side", 2276, 1280, 2},
                                           Screen_Case{"a tall phone", 720, 1560, 2}),
                         [](const ::testing::TestParamInfo<Screen_Case>& info) { return Case_Name(info.param.name); });

}  // namespace
