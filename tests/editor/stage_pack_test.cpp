// The 400 committed stages: every pair reads through the game's reader and
// the editor's Load (and saves back to the same bytes), meets the limits of
// play, keeps a tree round every start, paints exactly its excluded cells,
// and is cleared by a search of the player's runs within its target time.
#include <set>

#include "editor/model/stage_check.h"
#include "editor/model/stage_plan.h"
#include "maze/stage_file.h"
#include "measure/stage_measure.h"
#include "tests/editor/editor_fixture.h"

namespace {

constexpr int kStages = 400;

std::string Stage_Dir() {
  // With the variable unset the path starts at the root, "/assets/stages".
  const char* env = std::getenv("MAZE_SOURCE_DIR");
  return std::string(env ? env : "") + "/assets/stages";
}

// The format must hold exactly one integer conversion. %02d pads to two digits and never cuts, so
// stage 1 gives Maze_01.txt and stage 100 gives Maze_100.txt.
std::string Pack_File(const char* format, int stage) {
  char name[64];
  std::snprintf(name, sizeof name, format, stage);
  return Stage_Dir() + "/" + name;
}

using Stage_Pack_Test = Editor_Test;

TEST_F(Stage_Pack_Test, EveryStageReadsMeetsThePlayLimitsAndIsCleared) {
  for (int stage = 1; stage <= kStages; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    Stage_File f;
    ASSERT_TRUE(Read_Stage_File_Paths(Pack_File("Maze_%02d.txt", stage), Pack_File("Maze_%02d_Color.txt", stage), f));
    const Map_Info& h = f.Header;
    EXPECT_LE(h.Cols * h.Rows, kMaxMazeBlocks);
    EXPECT_EQ(h.Width / h.Cols, h.Height / h.Rows);
    EXPECT_EQ(f.Objects.size(), static_cast<size_t>(kMaxMazeObjects));

    Stage_Check c = Check_Stage(f);
    EXPECT_TRUE(c.Ok()) << c.Fault;
    EXPECT_GE(h.Time, c.Clear_Time);
    // The measure searches the same runs: the same quickest clear.
    Stage_Measure m = Measure_Stage(f);
    EXPECT_TRUE(m.Ok()) << m.Fault;
    EXPECT_NEAR(m.Clear_Time, c.Clear_Time, 1e-3f);
    EXPECT_LE(m.Reachable_Cells, c.Reachable_Cells);  // nothing past an escape is walked
    if (h.Rotation != 0) {
      EXPECT_EQ(c.Moves + c.Warps, 0);
    }

    std::set<int> excluded, painted(f.Colors.begin(), f.Colors.end());
    for (size_t i = 0; i < f.Blocks.size(); ++i)
      if (f.Blocks[i].Block_Flag) excluded.insert(static_cast<int>(i));
    EXPECT_EQ(painted, excluded);
  }
}

TEST_F(Stage_Pack_Test, TheEditorLoadsEveryStageAndSavesTheSameBytes) {
  for (int stage = 1; stage <= kStages; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    std::string maze = Read_Bytes(Pack_File("Maze_%02d.txt", stage));
    std::string color = Read_Bytes(Pack_File("Maze_%02d_Color.txt", stage));
    // The tool works on copies at the fixture's paths, which have to be in place before Set_Stage
    // reads them and which Save then overwrites.
    Write_Bytes(Maze_Path(stage), maze);
    Write_Bytes(Color_Path(stage), color);
    // Clears the fills of the stage before, so that a colour found in the saved file cannot be a
    // leftover from it.
    for (int i = 0; i < tool_->Get_Block_Total(); ++i) tool_->Get_Block_Info(i)->Set_Fill(0);
    tool_->Set_Stage(stage);
    ASSERT_EQ(tool_->Get_Block_Total(), G.Info.Get_MAP_INFO()->Cols * G.Info.Get_MAP_INFO()->Rows);
    tool_->Save();
    EXPECT_EQ(Read_Bytes(Maze_Path(stage)), maze);
    EXPECT_EQ(Read_Bytes(Color_Path(stage)), color);
  }
}

TEST_F(Stage_Pack_Test, ThePlanNamesEachStageOnce) {
  std::vector<Stage_Plan> plans;
  std::string error;
  const char* env = std::getenv("MAZE_SOURCE_DIR");
  ASSERT_TRUE(Parse_Stage_Plan(Read_Bytes(std::string(env ? env : "") + "/tools/stagegen/plan.txt"), plans, error))
      << error;
  std::set<int> stages;
  for (const Stage_Plan& p : plans) stages.insert(p.Stage);
  // The parser refuses a stage number given twice, so 400 plans with 1 as the lowest and 400 as
  // the highest number leave no gap between them.
  EXPECT_EQ(plans.size(), static_cast<size_t>(kStages));
  EXPECT_EQ(*stages.begin(), 1);
  EXPECT_EQ(*stages.rbegin(), kStages);
}

}  // namespace
