// What keeps a designer's stage out of the game's stages: the checks that
// stageinstall runs before copying, one case a fault.
#include <gtest/gtest.h>

#include <functional>

#include "editor/model/stage_check.h"
#include "tests/support/stage_art.h"

namespace {

// Four cells in a row, walled round: the entrance at 0 and the escape at 3.
Stage_File Corridor_Stage() {
  Stage_File f = Draw_Stage(Corridor_Art(4), 100, 10);
  Place_Object(f, 0, OBJECT_ENTRANCE, 0);
  Place_Object(f, 1, OBJECT_ESCAPE, 3);
  return f;
}

struct Pack_Case {
  const char* name;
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
  EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PackFaultTest,
    ::testing::Values(
        Pack_Case{"Playable", [](Stage_File&) {}, nullptr},
        Pack_Case{"ExcludedAndPainted",
                  [](Stage_File& f) {
                    f.Blocks[2].Block_Flag = 1;
                    f.Colors = {2};
                  },
                  nullptr},
        Pack_Case{"TargetBelowTheQuickestClear", [](Stage_File& f) { f.Header.Time = 0; }, "below the quickest clear"},
        Pack_Case{"EscapeWalledOff",
                  [](Stage_File& f) {
                    Set_Wall(f, 1, DIR_RIGHT, true);
                    Apply_Walls(f.Header, f.Lines, f.Blocks);
                  },
                  "escape"},
        Pack_Case{"TooFewObjectSlots", [](Stage_File& f) { f.Objects.resize(2); }, "object slots"},
        Pack_Case{"PaintedButNotExcluded", [](Stage_File& f) { f.Colors = {1}; }, "painted"},
        Pack_Case{"ExcludedButNotPainted", [](Stage_File& f) { f.Blocks[1].Block_Flag = 1; }, "excluded"}),
    [](const ::testing::TestParamInfo<Pack_Case>& info) { return std::string(info.param.name); });

}  // namespace
