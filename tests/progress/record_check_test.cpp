// The checks the monkey run and the fuzz targets make after every event: each
// broken invariant of the record and each torn or left-over file is named.
#include "progress/record_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "progress/game_info.h"
#include "tests/progress/records_fixture.h"

namespace {

// Tries the two checks that describe what is wrong in words and return an empty text when nothing
// is. One looks at a record in memory, the other at the files of a folder. For the record, each
// case changes a fresh one by a function and gives a part of the fault expected. For the files,
// one folder is spoilt, checked and mended in turn, so that each fault is met alone.
struct Record_Case {
  const char* name;
  std::function<void(Game_Info&)> change;
  const char* fault;  // part of the fault named; empty when the record holds
};

class RecordInvariantTest : public ::testing::TestWithParam<Record_Case> {};

TEST_P(RecordInvariantTest, NamesTheFirstBrokenInvariant) {
  Game_Info info;
  GetParam().change(info);
  std::string fault = Record_Invariant_Fault(info);
  // An empty text needs its own branch: find("") succeeds in any string, so a sound record
  // reported as faulty would pass the other one.
  if (*GetParam().fault == 0) {
    EXPECT_EQ(fault, "");
  } else {
    EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
  }
}

// The faulty values lie just past their limits: -1 jewels, stages 0 and 401, 4 stars. The full
// record of stage 400 with three stars must still hold.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordInvariantTest,
    ::testing::Values(
        Record_Case{"fresh", [](Game_Info&) {}, ""},
        Record_Case{"last_stage_three_stars",
                    [](Game_Info& i) {
                      i.Set_Stage(400);
                      i.Set_Stage_Select(400);
                      i.Set_Stage_Star(400, 3);
                    },
                    ""},
        Record_Case{"negative_jewels", [](Game_Info& i) { i.Set_Jewel(-1); }, "jewels -1"},
        Record_Case{"stage_zero", [](Game_Info& i) { i.Set_Stage(0); }, "stage reached 0"},
        Record_Case{"stage_beyond_400", [](Game_Info& i) { i.Set_Stage(401); }, "stage reached 401"},
        Record_Case{"selection_beyond_400", [](Game_Info& i) { i.Set_Stage_Select(401); }, "stage selected 401"},
        Record_Case{"four_stars", [](Game_Info& i) { i.Set_Stage_Star(17, 4); }, "stage 17 has 4 stars"}),
    [](const ::testing::TestParamInfo<Record_Case>& info) { return std::string(info.param.name); });

class RecordFileTest : public Records_Test {};

TEST_F(RecordFileTest, WholeFilesPassAndATornOrLeftOverFileIsNamed) {
  Info.Save();
  Option.Save();
  EXPECT_EQ(Record_File_Fault(Data_Dir()), "");

  Write_Bytes(Data_File("Bonus.txt"), std::string(7, '\0'));
  EXPECT_EQ(Record_File_Fault(Data_Dir()), "Bonus.txt holds 7 bytes, not 12");
  // Removed before the next step, or this fault could be reported in place of the next one.
  std::remove(Data_File("Bonus.txt").c_str());

  Write_Bytes(Data_File("Game.txt.bak"), std::string(100, '\0'));
  EXPECT_EQ(Record_File_Fault(Data_Dir()), "Game.txt.bak holds 100 bytes, not 416");
  // The save writes the copy anew at its full 416 bytes, which leaves the temporary file below as
  // the only fault.
  Info.Save();

  Write_Bytes(Data_File("Game.txt.123.0.abc.tmp"), "half");
  EXPECT_EQ(Record_File_Fault(Data_Dir()), "temporary file Game.txt.123.0.abc.tmp left behind");
}

}  // namespace
