// The shipped pack's difficulty, measured from its files: the curve keeps
// every rule (bands rising by a clear step, a rolling median that never sags
// for long, rests that rise too, three decisions a stage after the opening,
// the mechanics in their order), so a stage change that flattens it fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "maze/model/stage_file.h"
#include "measure/stage_curve.h"
#include "measure/stage_measure.h"

namespace {

TEST(Stage_Pack_Curve_Test, TheShippedStagesRiseToTheLast) {
  const std::string dir = std::string(MAZE_TEST_SOURCE_DIR) + "/assets/stages/";
  std::vector<Stage_Measure> pack;
  engine::setLogQuiet(true);  // the reader's lines for 400 stages say nothing here
  for (int stage = 1; stage <= kCurveStages; ++stage) {
    Stage_Measure m = Measure_Stage_Files(dir + Maze_File_Name(stage), dir + Maze_Color_File_Name(stage));
    ASSERT_TRUE(m.Ok()) << "stage " << stage << ": " << m.Fault;
    // Three stars stay within reach: the target is never below the quickest clear.
    EXPECT_GE(static_cast<float>(m.Target_Time), m.Clear_Time) << "stage " << stage;
    pack.push_back(m);
  }
  engine::setLogQuiet(false);
  Stage_Curve curve = Measure_Curve(pack);
  std::string faults;
  for (const std::string& f : Curve_Faults(curve)) faults += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << "the pack's curve breaks its rules:" << faults;
  for (const Curve_Band& b : curve.Bands)
    std::printf("stages %3d-%3d: median score %5.2f, rests %5.2f, decisions %3.0f, deepest dead end %2.0f, slack %.2f\n", b.First,
                b.Last, b.Median_Score, b.Rest_Median_Score, b.Median_Decisions, b.Median_Deepest, b.Median_Slack);
}

}  // namespace
