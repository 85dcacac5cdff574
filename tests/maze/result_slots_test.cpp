// The result explains its stars: a dimmed slot for every star not won, and the time
// for three stars beside the player's time.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/label.h"
#include "tests/support/stage_screen_fixture.h"
#include "tests/support/case_names.h"

namespace {

using namespace screen_test;

// The name labels the case, and target_text is the target written as minutes and seconds.
struct Slot_Case {
  const char* name;
  int target;    // seconds for three stars
  double idle;   // seconds of play before the swipe
  int stars;
  const char* target_text;
};

void PrintTo(const Slot_Case& c, std::ostream* os) { *os << c.name; }

class ResultSlotsTest : public ::testing::TestWithParam<Slot_Case> {};

// Waiting before the swipe uses up the target time, which costs stars: no wait against 60 seconds
// keeps three, 2.8 seconds against 2 leaves two, and 3 seconds against 1 leaves one.
TEST_P(ResultSlotsTest, EveryStarHasASlotAndTheTargetTimeStandsBesideTheTime) {
  const Slot_Case c = GetParam();
  Screen_Harness h;
  ASSERT_TRUE(h.sheet_loaded);
  h.Write(1, Corridor(c.target));
  ASSERT_NE(h.Open(1), nullptr);
  ASSERT_TRUE(h.Until_Play());
  h.Run(c.idle);
  ASSERT_TRUE(h.Clear_Corridor());
  h.Run(2);
  Popup_Result* result = h.screen()->Get_Popup_Result();
  int won = 0;
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(result->Get_Slot(i), nullptr);
    // Slots must show for won and lost stars alike, so this check does not depend on the case.
    EXPECT_TRUE(result->Get_Slot(i)->isVisible()) << "slot " << i;
    EXPECT_EQ(result->Get_Slot(i)->getPosition(), result->Get_Star(i)->getPosition());
    // Visibility counts as 0 or 1, so the sum is the number of stars won.
    won += result->Get_Star(i)->isVisible();
  }
  EXPECT_EQ(won, c.stars);
  ASSERT_NE(result->Get_Target_Label(), nullptr);
  EXPECT_EQ(result->Get_Target_Label()->getString(), c.target_text);
  EXPECT_LT(result->Get_Time_Label()->getPositionX(), result->Get_Target_Label()->getPositionX());
}

// gtest allows only letters, digits and underscores in parameter names, so the spaced names pass
// through Case_Name.
INSTANTIATE_TEST_SUITE_P(Stars, ResultSlotsTest,
                         ::testing::Values(Slot_Case{"three stars", 60, 0, 3, "01:00"},
                                           Slot_Case{"two stars", 2, 2.8, 2, "00:02"},
                                           Slot_Case{"one star", 1, 3, 1, "00:01"}),
                         [](const ::testing::TestParamInfo<Slot_Case>& info) { return Case_Name(info.param.name); });

}  // namespace
