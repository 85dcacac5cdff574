// The daily maze: the same date makes the same bytes (pinned by digests
// committed below for a few fixed dates), every day of a week plays, the week
// grows from Monday to Sunday, and making it leaves the game's state alone.
#include "editor/model/daily_stage.h"

#include <cstdlib>

#include "maze/stage_file.h"
#include "measure/stage_curve.h"
#include "tests/editor/editor_fixture.h"

namespace {

class Daily_Stage_Test : public Editor_Test {};

Civil_Date D(int y, int m, int d) { return Civil_Date{y, m, d}; }

// A changed generator or daily plan changes these on purpose: print the new
// ones with MAZE_PRINT_DAILY_DIGESTS=1 and commit them with the change.
struct Pinned {
  Civil_Date Date;
  const char* Digest;
} const kPinned[] = {
    {{2027, 1, 4}, "c9c41c9c2add9ab3"},
    {{2027, 1, 9}, "09e8e41d6edf8b8a"},
    {{2027, 1, 10}, "002f0e64f070a3ea"},
    {{2028, 2, 29}, "b82ddb386b165a45"},
};

TEST_F(Daily_Stage_Test, FixedDatesMakeThePinnedStages) {
  const bool print = std::getenv("MAZE_PRINT_DAILY_DIGESTS") != nullptr;
  for (const Pinned& p : kPinned) {
    Daily_Stage s;
    ASSERT_TRUE(Make_Daily_Stage(p.Date, s)) << s.Error;
    if (print) std::printf("    {{%d, %d, %d}, \"%s\"},\n", p.Date.Year, p.Date.Month, p.Date.Day,
                           Daily_Stage_Digest(s).c_str());
    EXPECT_EQ(Daily_Stage_Digest(s), p.Digest) << Format_Date(p.Date);
  }
}

TEST_F(Daily_Stage_Test, TheSameDateAgainGivesTheSameBytesAndOtherDatesOthers) {
  Daily_Stage a, b, c;
  ASSERT_TRUE(Make_Daily_Stage(D(2027, 3, 3), a)) << a.Error;
  ASSERT_TRUE(Make_Daily_Stage(D(2027, 3, 10), c)) << c.Error;  // also a Wednesday
  ASSERT_TRUE(Make_Daily_Stage(D(2027, 3, 3), b)) << b.Error;
  EXPECT_EQ(a.Maze, b.Maze);
  EXPECT_EQ(a.Color, b.Color);
  EXPECT_NE(a.Maze, c.Maze);
}

// Three weeks from Monday 2027-01-04: every day plays and stays near its band,
// and by the measure each weekday is harder than the one before.
TEST_F(Daily_Stage_Test, TheWeekRisesFromMondayToSunday) {
  std::vector<float> scores[7];
  for (int day = 0; day < 21; ++day) {
    const Civil_Date date = Date_Of_Day(Day_Number(D(2027, 1, 4)) + day);
    const Daily_Weekday& plan = Daily_Weekday_Plan(Weekday(date));
    Daily_Stage s;
    ASSERT_TRUE(Make_Daily_Stage(date, s)) << Format_Date(date) << ": " << s.Error;
    Stage_File file;
    ASSERT_TRUE(Read_Stage_Bytes(s.Maze, s.Color, "daily", file));
    EXPECT_EQ(Pack_Fault(file), "") << Format_Date(date);
    EXPECT_EQ(file.Header.Time, s.Target_Time);
    EXPECT_EQ(file.Header.Cols, plan.Cols);
    EXPECT_GE(s.Measure.Score, plan.Low - 1.0f) << Format_Date(date);
    EXPECT_LE(s.Measure.Score, plan.High + 1.0f) << Format_Date(date);
    EXPECT_GE(s.Measure.Decisions, 3) << Format_Date(date);
    scores[Weekday(date)].push_back(s.Measure.Score);
  }
  for (int w = 1; w < 7; ++w)
    EXPECT_GT(Median(scores[w]), Median(scores[w - 1])) << Daily_Weekday_Plan(w).Name;
}

TEST_F(Daily_Stage_Test, MakingItLeavesTheGamesStateAsItWas) {
  Map_Info* h = G.Info.Get_MAP_INFO();
  h->Cols = 7;
  h->Rows = 5;
  h->Time = 33;
  const std::string storage = G.Storage_Directory;
  srand48(12345);
  const long expected = lrand48();
  srand48(12345);
  Daily_Stage s;
  ASSERT_TRUE(Make_Daily_Stage(D(2027, 1, 4), s)) << s.Error;
  EXPECT_EQ(lrand48(), expected);
  EXPECT_EQ(G.Info.Get_MAP_INFO()->Cols, 7);
  EXPECT_EQ(G.Info.Get_MAP_INFO()->Time, 33);
  EXPECT_EQ(G.Storage_Directory, storage);
  EXPECT_FALSE(std::ifstream(Maze_Path(1)).good());
}

}  // namespace
