// The daily maze's record: dates and their arithmetic, the rules of a clear
// (same day, next day, a skipped day, a clock set back) and the file.
#include "progress/daily_record.h"

#include "tests/progress/records_fixture.h"

namespace {

// Pins down the daily maze's record from the bottom up: arithmetic on dates, then how a clear
// changes the record, then its file on disk. A run needs neighbouring days to be recognised across
// month ends and leap days, which is why the dates are checked on their own first. Each clear is
// judged against the last date already in the record, so the order of the calls within a test is
// part of what it checks. The tests in memory use plain records, while those of the file get a
// writable folder from their fixture.
Civil_Date D(int y, int m, int d) { return Civil_Date{y, m, d}; }

// Each pair is checked both ways: the gap between the two day numbers, and the way back from a
// number to its date. The year 2000 divides by 400 and so has 366 days; 1900 is no leap year, so
// from there to 1970 it is 70 * 365 + 17 = 25567 days.
TEST(Civil_Date_Test, DayNumbersRunOnAcrossMonthsYearsAndLeapDays) {
  struct Case {
    Civil_Date a, b;
    int64_t days;
  } cases[] = {
      {D(1970, 1, 1), D(1970, 1, 2), 1},   {D(2026, 12, 31), D(2027, 1, 1), 1},
      {D(2028, 2, 28), D(2028, 2, 29), 1}, {D(2028, 2, 29), D(2028, 3, 1), 1},
      {D(2027, 2, 28), D(2027, 3, 1), 1},  {D(2000, 1, 1), D(2001, 1, 1), 366},
      {D(1900, 1, 1), D(1970, 1, 1), 25567},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Day_Number(c.b) - Day_Number(c.a), c.days) << Format_Date(c.a);
    EXPECT_EQ(Date_Of_Day(Day_Number(c.b)), c.b) << Format_Date(c.b);
  }
  // Differences would come out the same from any starting day; this fixes which day is number 0.
  EXPECT_EQ(Day_Number(D(1970, 1, 1)), 0);
}

TEST(Civil_Date_Test, WeekdaysKeysAndTexts) {
  EXPECT_EQ(Weekday(D(2027, 1, 4)), 0);   // a Monday
  EXPECT_EQ(Weekday(D(2026, 12, 31)), 3); // a Thursday
  EXPECT_EQ(Weekday(D(2027, 1, 10)), 6);  // a Sunday
  // The key is the date read as one decimal number: 2026 * 10000 + 12 * 100 + 31.
  EXPECT_EQ(Date_Key(D(2026, 12, 31)), 20261231);
  EXPECT_EQ(Date_Of_Key(20261231), D(2026, 12, 31));
  // Date_Of_Key splits a key without vouching for the result, so a key from outside still needs
  // Is_Valid_Date: 2027 has no 29 February.
  EXPECT_FALSE(Is_Valid_Date(Date_Of_Key(20270229)));
  Civil_Date parsed;
  EXPECT_TRUE(Parse_Date("2028-02-29", parsed));
  EXPECT_EQ(parsed, D(2028, 2, 29));
  // One reason to refuse each: no such day, no such month, a one-digit month, no dashes, a letter
  // among the digits, nothing at all.
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-01", "20270101", "2027-01-0x", ""})
    EXPECT_FALSE(Parse_Date(bad, parsed)) << bad;
  EXPECT_EQ(Format_Date(D(2027, 1, 4)), "2027-01-04");
}

TEST(Daily_Record_Test, AClearStartsTheDayThenOnlyBetterTimesCount) {
  Daily_Record r;
  Daily_Clear first = Record_Daily_Clear(r, D(2027, 1, 4), 95);
  EXPECT_TRUE(first.First_Of_Day);
  EXPECT_TRUE(first.New_Best);
  EXPECT_EQ(r.Run, 1);
  EXPECT_EQ(Daily_Best_Time(r, D(2027, 1, 4)), 95);

  Daily_Clear slower = Record_Daily_Clear(r, D(2027, 1, 4), 120);
  EXPECT_FALSE(slower.First_Of_Day);
  EXPECT_FALSE(slower.New_Best);
  EXPECT_EQ(r.Best_Time, 95);
  Daily_Clear faster = Record_Daily_Clear(r, D(2027, 1, 4), 80);
  EXPECT_FALSE(faster.First_Of_Day);
  EXPECT_TRUE(faster.New_Best);
  EXPECT_EQ(r.Best_Time, 80);
  // Three clears on one date still make a run of 1, as the run counts days and not clears.
  EXPECT_EQ(r.Run, 1);
  // -1 stands for "no time", here for a day that has not been cleared.
  EXPECT_EQ(Daily_Best_Time(r, D(2027, 1, 5)), -1);
}

TEST(Daily_Record_Test, NextDaysLengthenTheRunAndASkippedDayStartsAgain) {
  Daily_Record r;
  for (int day = 4; day <= 8; ++day) Record_Daily_Clear(r, D(2027, 1, day), 60);
  EXPECT_EQ(r.Run, 5);
  EXPECT_EQ(r.Longest, 5);
  EXPECT_EQ(Daily_Current_Run(r, D(2027, 1, 9)), 5);  // today not played yet: the run still stands
  // The last clear was on the 8th, so by the 10th a whole day has gone by without one and the run
  // reads 0 even before a new clear is recorded.
  EXPECT_EQ(Daily_Current_Run(r, D(2027, 1, 10)), 0);
  Record_Daily_Clear(r, D(2027, 1, 10), 60);           // the 9th skipped
  EXPECT_EQ(r.Run, 1);
  EXPECT_EQ(r.Longest, 5);
  // Across a year's end and a leap day.
  Daily_Record y;
  for (Civil_Date d : {D(2027, 12, 31), D(2028, 1, 1), D(2028, 2, 28)}) Record_Daily_Clear(y, d, 60);
  // 31 December and 1 January made a run of 2; the gap up to 28 February set it back to 1.
  EXPECT_EQ(y.Run, 1);
  for (Civil_Date d : {D(2028, 2, 29), D(2028, 3, 1)}) Record_Daily_Clear(y, d, 60);
  EXPECT_EQ(y.Run, 3);
  EXPECT_EQ(y.Longest, 3);
}

TEST(Daily_Record_Test, AClockSetBackNeitherPaysNorRollsTheRecordBack) {
  Daily_Record r;
  Record_Daily_Clear(r, D(2027, 1, 4), 60);
  Record_Daily_Clear(r, D(2027, 1, 5), 70);
  const Daily_Record before = r;
  // One date already cleared and one never played, both before the last date. A time of 10 would
  // beat the 70 on record, so a clear wrongly taken would show in Best_Time below.
  for (Civil_Date d : {D(2027, 1, 4), D(2026, 6, 1)}) {
    Daily_Clear c = Record_Daily_Clear(r, d, 10);
    EXPECT_FALSE(c.Counted);
    EXPECT_FALSE(c.First_Of_Day);
  }
  EXPECT_EQ(r.Last_Date, before.Last_Date);
  EXPECT_EQ(r.Best_Time, before.Best_Time);
  EXPECT_EQ(r.Run, before.Run);
  // Back to the far future and back again: that date is paid once.
  EXPECT_TRUE(Record_Daily_Clear(r, D(2031, 5, 5), 50).First_Of_Day);
  // The record now stands at 2031, so even the day after the last ordinary clear lies in its past.
  EXPECT_FALSE(Record_Daily_Clear(r, D(2027, 1, 6), 50).First_Of_Day);
  // The refused clear left the last date at 2031, so this is the same day once more: a better
  // time, but no new first clear.
  EXPECT_FALSE(Record_Daily_Clear(r, D(2031, 5, 5), 40).First_Of_Day);
  // Not a date at all.
  EXPECT_FALSE(Record_Daily_Clear(r, Civil_Date(), 50).Counted);
}

// The file tests need a suite name of their own, since googletest does not let TEST and TEST_F
// share one.
class Daily_Record_File_Test : public Records_Test {};

TEST_F(Daily_Record_File_Test, RoundTripsThroughSixteenBytes) {
  Daily_Record r;
  Record_Daily_Clear(r, D(2027, 1, 4), 61);
  Record_Daily_Clear(r, D(2027, 1, 5), 62);
  ASSERT_TRUE(Save_Daily_Record(r));
  const std::string bytes = Read_Bytes(Data_File("Daily.txt"));
  ASSERT_EQ(bytes.size(), 16u);
  EXPECT_EQ(Le32_At(bytes, 0), 20270105);
  // 62 although the day before took 61: the time belongs to the last date and is not the lowest of
  // all days.
  EXPECT_EQ(Le32_At(bytes, 4), 62);
  Daily_Record back;
  EXPECT_TRUE(Load_Daily_Record(back));
  EXPECT_EQ(back.Last_Date, 20270105);
  EXPECT_EQ(back.Run, 2);
  EXPECT_EQ(back.Longest, 2);
}

TEST_F(Daily_Record_File_Test, ADamagedFileReadsAsFreshAndIsLogged) {
  const std::string whole = Le32(20270105) + Le32(62) + Le32(2) + Le32(2);
  const std::string cases[] = {
      whole.substr(0, 12),                                   // short
      whole + "x",                                           // long
      Le32(20270230) + Le32(62) + Le32(2) + Le32(2),         // no such date
      Le32(20270105) + Le32(-5) + Le32(2) + Le32(2),         // negative time
      Le32(20270105) + Le32(62) + Le32(3) + Le32(2),         // run longer than the longest
      Le32(0) + Le32(62) + Le32(0) + Le32(0),                // a time without a date
  };
  for (const std::string& bytes : cases) {
    Write_Bytes(Data_File("Daily.txt"), bytes);
    Daily_Record r;
    // A leftover value, so that the load has to reset the record and not merely report the
    // failure.
    r.Run = 9;
    EXPECT_FALSE(Load_Daily_Record(r));
    EXPECT_EQ(r.Last_Date, 0);
    EXPECT_EQ(r.Run, 0);
    EXPECT_TRUE(log_.contains("not a daily record"));
  }
  std::remove(Data_File("Daily.txt").c_str());
  Daily_Record fresh;
  // A missing file is an ordinary first start and counts as success, unlike a file that does not
  // read.
  EXPECT_TRUE(Load_Daily_Record(fresh));
  EXPECT_EQ(fresh.Last_Date, 0);
}

TEST_F(Daily_Record_File_Test, AFailedWriteKeepsTheOldFile) {
  Daily_Record r;
  Record_Daily_Clear(r, D(2027, 1, 4), 61);
  ASSERT_TRUE(Save_Daily_Record(r));
  Record_Daily_Clear(r, D(2027, 1, 5), 30);
  // The simulated failure lasts until it is switched off. The check in between is an EXPECT, which
  // carries on when it fails, so the switch is always put back.
  engine::setAtomicWriteFailureForTests(true);
  EXPECT_FALSE(Save_Daily_Record(r));
  engine::setAtomicWriteFailureForTests(false);
  Daily_Record back;
  EXPECT_TRUE(Load_Daily_Record(back));
  EXPECT_EQ(back.Last_Date, 20270104);
}

}  // namespace
