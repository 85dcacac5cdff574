// Saves that cannot be done as asked: a fresh machine without the "Maze"
// folder (made), a "Maze" that is not a folder, a write that fails before
// its rename (the old files stay), and a header the grid was not built for.
// Each failure is reported as failed, with its reason, in the box and the log.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/atomic_file.h"
#include "engine/director.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/log_capture.h"

namespace {

struct Fault_Case {
  const char* name;
  std::function<void(const std::string& storage)> arrange;
  bool saved;
  const char* reason;  // in the box and the log when not saved
};

class SaveFaultTest : public Editor_Test, public ::testing::WithParamInterface<Fault_Case> {
 protected:
  void TearDown() override {
    engine::setAtomicWriteFailureForTests(false);
    Editor_Test::TearDown();
  }
};

TEST_P(SaveFaultTest, TheBoxAndTheLogSayWhetherTheStageWasSavedAndWhyNot) {
  const Fault_Case& c = GetParam();
  Headless_Engine engine(0, 0);
  Set_Grid(12, 12);
  tool_->Set_Stage(5);
  tool_->Get_Block_Info(3)->Line_Change(DIR_UP, 1);
  c.arrange(storage_.path());
  LogCapture log;
  EXPECT_EQ(tool_->Save(), c.saved);

  const auto& shown = engine.director().getMessageBox().shown();
  ASSERT_EQ(shown.size(), 1u);
  if (c.saved) {
    EXPECT_EQ(shown[0].title, "Stage Save!!");
    EXPECT_EQ(shown[0].message, "/Maze/Maze_05.txt, /Maze/Maze_05_Color.txt file Saved!!");
    EXPECT_EQ(Read_Bytes(Maze_Path(5)).size(), 267u);
    EXPECT_EQ(Read_Bytes(Color_Path(5)).size(), 5u);
    return;
  }
  EXPECT_EQ(shown[0].title, "Stage Save Failed!!");
  EXPECT_NE(shown[0].message.find("NOT saved"), std::string::npos) << shown[0].message;
  EXPECT_NE(shown[0].message.find(c.reason), std::string::npos) << shown[0].message;
  EXPECT_EQ(shown[0].message.find("Saved!!"), std::string::npos);
  EXPECT_TRUE(log.has({"Stage Save Failed!!", c.reason})) << log.all();
  EXPECT_NE(tool_->Get_Save_Fault().find(c.reason), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultTest,
    ::testing::Values(
        Fault_Case{"FolderThere", [](const std::string&) {}, true, ""},
        Fault_Case{"FolderMissingIsMade",
                   [](const std::string& s) { std::filesystem::remove_all(s + "/Maze"); }, true, ""},
        Fault_Case{"MazeIsAFile",
                   [](const std::string& s) {
                     std::filesystem::remove_all(s + "/Maze");
                     std::ofstream(s + "/Maze") << "not a folder";
                   },
                   false, "is not a folder"},
        Fault_Case{"WriteFailsBeforeItsRename", [](const std::string&) { engine::setAtomicWriteFailureForTests(true); },
                   false, "Input/output error"},
        Fault_Case{"HeaderNotTheBuiltGrid", [](const std::string&) { G.Info.Get_MAP_INFO()->Rows = 13; }, false,
                   "12 x 13"}),
    [](const ::testing::TestParamInfo<Fault_Case>& info) { return std::string(info.param.name); });

TEST_F(Editor_Test, AFailedSaveKeepsTheFilesSavedBefore) {
  Headless_Engine engine(0, 0);
  Set_Grid(12, 12);
  tool_->Set_Stage(5);
  ASSERT_TRUE(tool_->Save());
  const std::string maze = Read_Bytes(Maze_Path(5)), color = Read_Bytes(Color_Path(5));
  for (int cell = 0; cell < 144; ++cell) tool_->Get_Block_Info(cell)->Set_Fill(1);
  tool_->Get_Block_Info(0)->Line_Change(DIR_LEFT, 1);
  engine::setAtomicWriteFailureForTests(true);
  EXPECT_FALSE(tool_->Save());
  engine::setAtomicWriteFailureForTests(false);
  EXPECT_EQ(Read_Bytes(Maze_Path(5)), maze);
  EXPECT_EQ(Read_Bytes(Color_Path(5)), color);
  // No temporary file is left beside the pair.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(storage_.path() + "/Maze")) files += entry.is_regular_file();
  EXPECT_EQ(files, 2);
}

}  // namespace
