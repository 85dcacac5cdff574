// What keeps a designer's stage out of the game's stages: the checks that
// stageinstall runs before copying, one case a fault.
#include <gtest/gtest.h>

#include <functional>

#include "editor/stage_check.h"
#include "maze/stage_file_writer.h"

namespace {

// Four cells in a row, walled round: the entrance at 0 and the escape at 3.
Stage_File Corridor_Stage() {
  // The base stage that each case breaks in one place. Its cells are square, 400 / 4 = 100 / 1 =
  // 100 units, and the clear time has to stay within the target of 10.
  Map_Info h;
  h.Cols = 4;
  h.Rows = 1;
  h.Width = 400;
  h.Height = 100;
  h.Time = 10;
  Stage_File f = Make_Stage_File(h);
  // Clears every slot first, so that only the entrance and the escape placed below count as
  // objects.
  for (Maze_Object& o : f.Objects) o.Type = OBJECT_NONE;
  for (int c = 0; c < 4; ++c) {
    Set_Wall(f, c, DIR_UP, true);
    Set_Wall(f, c, DIR_DOWN, true);
  }
  Set_Wall(f, 0, DIR_LEFT, true);
  Set_Wall(f, 3, DIR_RIGHT, true);
  f.Objects[0].Type = OBJECT_ENTRANCE;
  f.Objects[0].Block = 0;
  f.Objects[1].Type = OBJECT_ESCAPE;
  f.Objects[1].Block = 3;
  // Comes after the last Set_Wall. A case that changes walls has to call it again, as
  // EscapeWalledOff does.
  Apply_Walls(f.Header, f.Lines, f.Blocks);
  return f;
}

struct Pack_Case {
  const char* name;
  // Edits a freshly built stage, so no case sees the changes of another.
  std::function<void(Stage_File&)> change;
  const char* fault;  // a part of the reason; nullptr: the stage may join
};

class PackFaultTest : public ::testing::TestWithParam<Pack_Case> {};

TEST_P(PackFaultTest, AStageJoinsThePackOnlyWhenEveryCheckPasses) {
  const Pack_Case& c = GetParam();
  Stage_File f = Corridor_Stage();
  c.change(f);
  Stage_Check check;
  const std::string fault = Pack_Fault(f, &check);
  if (!c.fault) {
    EXPECT_EQ(fault, "");
    EXPECT_TRUE(check.Ok());
    EXPECT_GT(check.Clear_Time, 0);
    return;
  }
  // Looks for part of the text, so the wording around it can change. An empty fault fails too,
  // since none of the parts can be found in it.
  EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
}

// The last argument names each test after its case, so the names must be unique and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Faults, PackFaultTest,
    ::testing::Values(
        Pack_Case{"Playable", [](Stage_File&) {}, nullptr},
        Pack_Case{"ExcludedAndPainted",
                  [](Stage_File& f) {
                    // The flag and the painted cell go together: either one alone is a fault, as
                    // the last two cases show. Cell 2 lies on the only way to the escape, so the
                    // flag by itself does not close a cell to the player.
                    f.Blocks[2].Block_Flag = 1;
                    f.Colors = {2};
                  },
                  nullptr},
        Pack_Case{"TargetBelowTheQuickestClear", [](Stage_File& f) { f.Header.Time = 0; }, "below the quickest clear"},
        Pack_Case{"EscapeWalledOff",
                  [](Stage_File& f) {
                    // Closes the passage between cells 1 and 2, which parts the entrance at 0 from
                    // the escape at 3.
                    Set_Wall(f, 1, DIR_RIGHT, true);
                    Apply_Walls(f.Header, f.Lines, f.Blocks);
                  },
                  "escape"},
        Pack_Case{"TooFewObjectSlots", [](Stage_File& f) { f.Objects.resize(2); }, "object slots"},
        Pack_Case{"PaintedButNotExcluded", [](Stage_File& f) { f.Colors = {1}; }, "painted"},
        Pack_Case{"ExcludedButNotPainted", [](Stage_File& f) { f.Blocks[1].Block_Flag = 1; }, "excluded"}),
    [](const ::testing::TestParamInfo<Pack_Case>& info) { return std::string(info.param.name); });

}  // namespace
