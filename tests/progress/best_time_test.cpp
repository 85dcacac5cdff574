// The best clear times: the rule of a clear and the "Best.txt" file beside the progress record.
#include "progress/best_time.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/progress/records_fixture.h"
#include "tests/support/case_names.h"

namespace {

// Checks how a clear time changes the best of its stage, and how the times survive a trip through
// "Best.txt". Record_Best_Time works on a Best_Times in memory and reports the previous best, the
// resulting best and whether an earlier one was beaten; nothing reaches the disk until
// Save_Best_Times. Throughout, -1 means a stage was never cleared, which keeps it apart from a
// real time of 0 seconds.
struct Best_Case {
  const char* name;
  int before;  // -1: never cleared
  int seconds;
  int best;
  bool new_best;
};

class Best_Time_Rule_Test : public ::testing::TestWithParam<Best_Case> {};

TEST_P(Best_Time_Rule_Test, AClearSetsOrLowersTheBestAndSaysWhenItFell) {
  const Best_Case c = GetParam();
  Best_Times times;
  // A negative value skips the seeding, so the clear under test meets a stage without a time and
  // must report -1 as Previous.
  if (c.before >= 0) Record_Best_Time(times, 7, c.before);
  const Best_Time_Clear clear = Record_Best_Time(times, 7, c.seconds);
  EXPECT_EQ(clear.Previous, c.before);
  EXPECT_EQ(clear.Best, c.best);
  EXPECT_EQ(clear.New_Best, c.new_best);
  EXPECT_EQ(Best_Time_Of(times, 7), c.best);
  EXPECT_EQ(Best_Time_Of(times, 8), -1);  // no other stage moves
}

// New_Best needs an earlier time that is strictly beaten: 41 after 42 sets it, while a first clear
// or an equal 42 does not. A time of 999999 is stored as kBestTimeLimit. The names contain spaces,
// which GoogleTest does not accept, so they pass through Case_Name.
INSTANTIATE_TEST_SUITE_P(Clears, Best_Time_Rule_Test,
                         ::testing::Values(Best_Case{"first clear sets it", -1, 42, 42, false},
                                           Best_Case{"no whole second still counts", -1, 0, 0, false},
                                           Best_Case{"quicker lowers it", 42, 41, 41, true},
                                           Best_Case{"equal leaves it", 42, 42, 42, false},
                                           Best_Case{"slower leaves it", 42, 90, 42, false},
                                           Best_Case{"very long kept at the limit", -1, 999999, kBestTimeLimit, false}),
                         [](const ::testing::TestParamInfo<Best_Case>& info) { return Case_Name(info.param.name); });

// Covers zero, a negative stage and the first one past the end. The refused clear reports a Best
// of 0, while the lookup still answers -1.
TEST(Best_Time_Rule_Test, AStageOutsideTheTowerChangesNothing) {
  Best_Times times;
  for (int stage : {0, -3, kStageCount + 1}) {
    const Best_Time_Clear clear = Record_Best_Time(times, stage, 10);
    EXPECT_EQ(clear.Best, 0) << stage;
    EXPECT_FALSE(clear.New_Best) << stage;
    EXPECT_EQ(Best_Time_Of(times, stage), -1) << stage;
  }
  // Goes through every valid stage, so a bad number that landed in a neighbour's slot would show
  // up.
  for (int stage = 1; stage <= kStageCount; ++stage) ASSERT_EQ(Best_Time_Of(times, stage), -1);
}

class Best_Time_File_Test : public Records_Test {};

TEST_F(Best_Time_File_Test, RoundTripsAndAMissingFileIsFresh) {
  Best_Times none;
  // A missing file counts as success with no times, unlike the empty file in the damage test,
  // which is refused.
  EXPECT_TRUE(Load_Best_Times(none));
  EXPECT_EQ(Best_Time_Of(none, 1), -1);
  Best_Times times;
  Record_Best_Time(times, 1, 12);
  Record_Best_Time(times, 400, 3600);
  ASSERT_TRUE(Save_Best_Times(times));
  EXPECT_EQ(Read_Bytes(Data_File("Best.txt")).size(), static_cast<size_t>(kBestTimeFileSize));
  Best_Times back;
  EXPECT_TRUE(Load_Best_Times(back));
  EXPECT_EQ(Best_Time_Of(back, 1), 12);
  EXPECT_EQ(Best_Time_Of(back, 400), 3600);
  EXPECT_EQ(Best_Time_Of(back, 2), -1);
}

TEST_F(Best_Time_File_Test, ADamagedFileIsLoggedAndRefusedAndTheProgressRecordIsLeftAlone) {
  Best_Times times;
  Record_Best_Time(times, 5, 30);
  ASSERT_TRUE(Save_Best_Times(times));
  const std::string whole = Read_Bytes(Data_File("Best.txt"));
  const std::string progress = std::string("progress record bytes");
  Write_Bytes(Data_File("Game.txt"), progress);
  std::string flipped = whole;
  // The offset is 4 + 2 * (5 - 1) = 12: four leading bytes, then two for each stage before the
  // fifth. Flipping one bit keeps the length right, so only the checksum can give the damage away.
  flipped[4 + 2 * 4] = static_cast<char>(flipped[4 + 2 * 4] ^ 0x01);  // stage 5's time, checksum unchanged
  std::string marked = whole;
  marked[0] = 'X';
  // The damage is, in order, a file cut short, one byte too many, a changed time, a changed first
  // byte and an empty file.
  const std::string cases[] = {whole.substr(0, 100), whole + "x", flipped, marked, std::string()};
  for (const std::string& bytes : cases) {
    Write_Bytes(Data_File("Best.txt"), bytes);
    Best_Times r;
    // Puts a value in first, so the loop below proves that a refused load clears the record
    // instead of leaving old times in it.
    r.Stored[0] = 9;
    EXPECT_FALSE(Load_Best_Times(r)) << bytes.size();
    for (int stage = 1; stage <= kStageCount; ++stage) ASSERT_EQ(Best_Time_Of(r, stage), -1) << stage;
    EXPECT_TRUE(log_.contains("not a best-time record"));
    EXPECT_EQ(Read_Bytes(Data_File("Best.txt")), bytes);  // refused, not removed
  }
  EXPECT_EQ(Read_Bytes(Data_File("Game.txt")), progress);
}

TEST_F(Best_Time_File_Test, AFailedWriteKeepsTheOldFile) {
  Best_Times times;
  Record_Best_Time(times, 3, 50);
  ASSERT_TRUE(Save_Best_Times(times));
  Record_Best_Time(times, 3, 20);
  // The switch stays on until it is turned off. The check that follows is an EXPECT, so even when
  // it fails the body goes on to the line that resets it.
  engine::setAtomicWriteFailureForTests(true);
  EXPECT_FALSE(Save_Best_Times(times));
  engine::setAtomicWriteFailureForTests(false);
  Best_Times back;
  EXPECT_TRUE(Load_Best_Times(back));
  // The file still holds 50, although 20 was recorded in memory before the failed save.
  EXPECT_EQ(Best_Time_Of(back, 3), 50);
}

}  // namespace
