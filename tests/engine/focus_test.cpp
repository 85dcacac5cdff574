/*
 * Drives a FocusRing over a fixed layout of ten buttons and checks which target it picks, when it
 * shows itself and what it presses. The table of moves calls the static nearest() with a starting
 * index and a direction. The other tests send keys to a ring and compare its focused id with the
 * targets they passed in. Presses are recorded as button indices in a vector owned by the test.
 */
#include "engine/focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::FocusMove;
using engine::FocusRing;
using engine::FocusTarget;
using engine::KeyCode;

// A 3 x 3 keypad of 100-unit buttons 150 units apart, y up, and a wide button below
// it as a dialog's bar would hold: 0 1 2 / 3 4 5 / 6 7 8 / 9.
std::vector<FocusTarget> Keypad(std::vector<int>* pressed = nullptr) {
  // Only the addresses are used, as identities. Being static, they stay valid after the return and
  // are the same for every list built here.
  static int ids[10];
  std::vector<FocusTarget> out;
  for (int i = 0; i < 9; ++i) {
    FocusTarget t;
    // Row 0 has the highest y. Index 4 is column 1, row 1, so its box starts at (150, 450).
    t.box = engine::Rect(150.0f * (i % 3), 600.0f - 150.0f * (i / 3), 100, 100);
    t.id = &ids[i];
    // The callback keeps the pointer, so the vector must outlive the targets.
    if (pressed) t.press = [pressed, i] { pressed->push_back(i); };
    out.push_back(t);
  }
  FocusTarget wide;
  // Spans all three columns. Its middle, x = 200, is also the middle of column 1 (150 + 50), which
  // is why going up from 9 gives 7.
  wide.box = engine::Rect(0, 100, 400, 100);
  wide.id = &ids[9];
  if (pressed) wide.press = [pressed] { pressed->push_back(9); };
  out.push_back(wide);
  return out;
}

// One move from index `from` in the keypad; `name` becomes the suffix of the test's name.
struct Move_Case {
  const char* name;
  int from;
  FocusMove move;
  int to;  // -1: nothing that way
};

class FocusMoveTest : public ::testing::TestWithParam<Move_Case> {};

TEST_P(FocusMoveTest, MovesToTheNearestTargetThatWay) {
  EXPECT_EQ(FocusRing::nearest(Keypad(), GetParam().from, GetParam().move), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(
    Keypad, FocusMoveTest,
    ::testing::Values(Move_Case{"CentreUp", 4, FocusMove::UP, 1}, Move_Case{"CentreDown", 4, FocusMove::DOWN, 7},
                      Move_Case{"CentreLeft", 4, FocusMove::LEFT, 3}, Move_Case{"CentreRight", 4, FocusMove::RIGHT, 5},
                      Move_Case{"TopEdgeStays", 1, FocusMove::UP, -1}, Move_Case{"RightEdgeStays", 5, FocusMove::RIGHT, -1},
                      Move_Case{"CornerDownIsStraight", 6, FocusMove::DOWN, 9},
                      Move_Case{"WideButtonUpGoesToItsMiddleColumn", 9, FocusMove::UP, 7},
                      Move_Case{"BottomLeftRightStaysInRow", 6, FocusMove::RIGHT, 7}),
    [](const ::testing::TestParamInfo<Move_Case>& info) { return std::string(info.param.name); });

TEST(FocusRingTest, TheFirstKeyShowsFocusOnThePreferredTargetWithoutMovingOrPressing) {
  std::vector<int> pressed;
  auto targets = Keypad(&pressed);
  // Index 4 rather than 0, so that honouring the priority differs from simply taking the first
  // target.
  targets[4].priority = 1;
  FocusRing ring;
  EXPECT_FALSE(ring.isShown());
  // The key is consumed, yet Enter only reveals the focus and presses nothing.
  EXPECT_TRUE(ring.keyPressed(KeyCode::ENTER, targets));
  EXPECT_TRUE(ring.isShown());
  EXPECT_EQ(ring.focusedId(), targets[4].id);
  EXPECT_TRUE(pressed.empty());
}

TEST(FocusRingTest, ArrowsMoveAndEnterOrSpacePressTheFocusedTarget) {
  std::vector<int> pressed;
  auto targets = Keypad(&pressed);
  FocusRing ring;
  ring.keyPressed(KeyCode::DOWN_ARROW, targets);  // shows focus on the first, 0
  ring.keyPressed(KeyCode::RIGHT_ARROW, targets);
  ring.keyPressed(KeyCode::DOWN_ARROW, targets);
  // Right goes from 0 to 1, then Down from 1 to 4.
  EXPECT_EQ(ring.focusedId(), targets[4].id);
  ring.keyPressed(KeyCode::ENTER, targets);
  ring.keyPressed(KeyCode::UP_ARROW, targets);
  ring.keyPressed(KeyCode::SPACE, targets);
  EXPECT_EQ(pressed, (std::vector<int>{4, 1}));
}

TEST(FocusRingTest, ThePointerHidesTheRingAndTheNextKeyOnlyShowsItAgain) {
  std::vector<int> pressed;
  auto targets = Keypad(&pressed);
  FocusRing ring;
  ring.keyPressed(KeyCode::DOWN_ARROW, targets);
  // The first key showed focus on 0; this one moves it to 3.
  ring.keyPressed(KeyCode::DOWN_ARROW, targets);
  ring.pointerUsed();
  EXPECT_FALSE(ring.isShown());
  ring.keyPressed(KeyCode::ENTER, targets);
  EXPECT_TRUE(pressed.empty());
  EXPECT_EQ(ring.focusedId(), targets[3].id);  // where it was
}

TEST(FocusRingTest, KeysPassWhenTheScreenOffersNothingAndOtherKeysAlways) {
  FocusRing ring;
  // With no targets even an arrow key is left for others to handle.
  EXPECT_FALSE(ring.keyPressed(KeyCode::UP_ARROW, {}));
  EXPECT_FALSE(ring.keyPressed(KeyCode::BACK, Keypad()));
  EXPECT_FALSE(ring.keyPressed(KeyCode::W, Keypad()));
  EXPECT_FALSE(ring.isShown());
}

TEST(FocusRingTest, FocusThatLosesItsTargetFallsBackToThePreferredOne) {
  auto targets = Keypad();
  targets[2].priority = 1;
  FocusRing ring;
  ring.keyPressed(KeyCode::DOWN_ARROW, targets);
  ring.keyPressed(KeyCode::DOWN_ARROW, targets);
  // The priority starts focus on 2, and the second Down moves it to 5.
  ASSERT_EQ(ring.focusedId(), targets[5].id);
  // Removing index 5 leaves 0 to 4 in place, so targets[1] below is still the same button.
  targets.erase(targets.begin() + 5);
  ring.update(nullptr, targets);
  ring.keyPressed(KeyCode::LEFT_ARROW, targets);
  EXPECT_EQ(ring.focusedId(), targets[1].id);  // from 2, the preferred, one to the left
}

}  // namespace
