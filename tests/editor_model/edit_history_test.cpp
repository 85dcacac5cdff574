// The editor's undo and redo on the model alone: plain stages in, plain
// stages out, no screen.
#include <gtest/gtest.h>

#include "editor/model/edit_history.h"

namespace {

// A 3 x 2 grid with nothing drawn.
Edit_Stage Blank() {
  Edit_Stage s;
  // The grid size is held both in the header and in the stage itself, so the two are set together
  // and agree.
  s.Header.Cols = s.Cols = 3;
  s.Header.Rows = s.Rows = 2;
  s.State.assign(6, BLOCK_FREE);
  s.Fill.assign(6, 0);
  // A 3 x 2 grid has (3 + 1) * 2 = 8 upright wall lines and 3 * (2 + 1) = 9 level ones, 17 in all.
  // A line passed to With_Wall must therefore lie in 0 to 16.
  s.On.assign(17, 0);
  return s;
}

// `s` with wall line `line` set.
Edit_Stage With_Wall(Edit_Stage s, int line) {
  s.On[static_cast<size_t>(line)] = 1;
  return s;
}

TEST(Edit_History_Test, AnEditIsOneStepBackAndForth) {
  Edit_History h;
  const Edit_Stage before = Blank(), after = With_Wall(before, 4);
  h.Begin(before);
  EXPECT_TRUE(h.Editing());
  EXPECT_TRUE(h.End(after));
  EXPECT_FALSE(h.Editing());
  EXPECT_EQ(h.Undo_Steps(), 1);

  Edit_Stage to;
  ASSERT_TRUE(h.Undo(after, to));
  EXPECT_EQ(to, before);
  EXPECT_EQ(h.Undo_Steps(), 0);
  EXPECT_EQ(h.Redo_Steps(), 1);
  ASSERT_TRUE(h.Redo(before, to));
  EXPECT_EQ(to, after);
  EXPECT_EQ(h.Undo_Steps(), 1);
  EXPECT_EQ(h.Redo_Steps(), 0);
}

TEST(Edit_History_Test, AnEditThatChangesNothingIsNoStep) {
  Edit_History h;
  h.Begin(Blank());
  EXPECT_FALSE(h.End(Blank()));
  EXPECT_EQ(h.Undo_Steps(), 0);
  // Any part of the stage counts: a header field, a mark, a paint, an object's view.
  Edit_Stage header = Blank(), mark = Blank(), paint = Blank(), view = Blank();
  header.Header.Time = 45;
  mark.State[2] = BLOCK_JOINED;
  paint.Fill[5] = 1;
  view.Objects[3].Camera_Pos = engine::Vec2(0, 60);
  // Each pass starts from a fresh blank stage on the same history, so the four steps add up. The
  // unchanged edit above added none.
  for (const Edit_Stage& changed : {header, mark, paint, view}) {
    h.Begin(Blank());
    EXPECT_TRUE(h.End(changed));
  }
  EXPECT_EQ(h.Undo_Steps(), 4);
}

TEST(Edit_History_Test, NestedStartsKeepTheFirstAndAnEndWithoutAStartDoesNothing) {
  Edit_History h;
  EXPECT_FALSE(h.End(With_Wall(Blank(), 1)));
  const Edit_Stage first = Blank(), middle = With_Wall(first, 1), last = With_Wall(middle, 2);
  h.Begin(first);
  // If this second start replaced the first, undo would lead back to `middle`. The single End
  // below closes both starts as one step from `first` to `last`.
  h.Begin(middle);
  EXPECT_TRUE(h.End(last));
  EXPECT_EQ(h.Undo_Steps(), 1);
  Edit_Stage to;
  ASSERT_TRUE(h.Undo(last, to));
  EXPECT_EQ(to, first);
}

TEST(Edit_History_Test, UndoEndsTheEditUnderWayAndTakesItBack) {
  Edit_History h;
  const Edit_Stage before = Blank(), during = With_Wall(before, 7);
  h.Begin(before);
  Edit_Stage to;
  // No End came before this, so the history learns of `during` only through the first argument. It
  // needs that stage to have something to redo.
  ASSERT_TRUE(h.Undo(during, to));
  EXPECT_EQ(to, before);
  EXPECT_FALSE(h.Editing());
  EXPECT_EQ(h.Redo_Steps(), 1);
}

TEST(Edit_History_Test, ANewEditDropsTheStepsToRedo) {
  Edit_History h;
  Edit_Stage a = Blank(), b = With_Wall(a, 1), c = With_Wall(a, 2), to;
  h.Begin(a);
  h.End(b);
  ASSERT_TRUE(h.Undo(b, to));
  // The undo led back to `a`, so the new edit branches off there. The undone step to `b` no longer
  // follows from the present stage `c`.
  h.Begin(a);
  h.End(c);
  EXPECT_EQ(h.Redo_Steps(), 0);
  EXPECT_FALSE(h.Redo(c, to));
  ASSERT_TRUE(h.Undo(c, to));
  EXPECT_EQ(to, a);
}

TEST(Edit_History_Test, NothingToUndoOrRedoLeavesEverythingAsItWas) {
  Edit_History h;
  // `to` starts with a wall, unlike the blank stage passed in, so a failed call that wrote to it
  // would show.
  Edit_Stage to = With_Wall(Blank(), 3);
  const Edit_Stage kept = to;
  EXPECT_FALSE(h.Undo(Blank(), to));
  EXPECT_FALSE(h.Redo(Blank(), to));
  EXPECT_EQ(to, kept);
  EXPECT_EQ(h.Undo_Steps() + h.Redo_Steps(), 0);
}

TEST(Edit_History_Test, TheOldestStepsGoFirstBeyondTheLimit) {
  Edit_History h;
  // Edit k turns the stage's target time from k to k + 1.
  Edit_Stage s = Blank();
  const int edits = Edit_History::kSteps + 50;
  for (int k = 0; k < edits; ++k) {
    Edit_Stage next = s;
    next.Header.Time = k + 1;
    h.Begin(s);
    h.End(next);
    s = next;
  }
  EXPECT_EQ(h.Undo_Steps(), Edit_History::kSteps);
  // The loop runs until Undo refuses. Each step takes 1 off the time, so it falls from kSteps + 50
  // to 50.
  Edit_Stage to;
  while (h.Undo(s, to)) s = to;
  // Back as far as the steps reach: the stage after the first 50 edits.
  EXPECT_EQ(s.Header.Time, 50);
  EXPECT_EQ(h.Redo_Steps(), Edit_History::kSteps);
}

TEST(Edit_History_Test, ClearForgetsTheStepsAndTheEditUnderWay) {
  Edit_History h;
  h.Begin(Blank());
  h.End(With_Wall(Blank(), 1));
  h.Begin(Blank());
  // At this point the history holds one finished step and one open edit, and both must go.
  h.Clear();
  EXPECT_FALSE(h.Editing());
  EXPECT_EQ(h.Undo_Steps(), 0);
  EXPECT_FALSE(h.End(With_Wall(Blank(), 2)));
}

}  // namespace
