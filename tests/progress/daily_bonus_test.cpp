// The daily bonus: the date comparison with "Bonus.txt" across year, month and
// day boundaries and a clock set back, two starts on one day, and a check whose
// day cannot be stored.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <string>

#include "tests/progress/records_fixture.h"

namespace {

// Runs the daily bonus check against a clock the tests set and a "Bonus.txt" they write
// beforehand. Get_Daily_Jewel compares today with the stored date, stores today and leaves a bonus
// pending when one is due; Get_Daily then hands out that pending flag and clears it. Assigning a
// fresh Game_Info plays a restart: what was in memory is gone and only the files carry over. The
// last group blocks the writing of the file, since a day that cannot be stored must not pay.
struct Date {
  int year, month, day;
};

// The file is twelve bytes: year, month and day, four bytes each.
std::string Bonus_Bytes(const Date& d) { return Le32(d.year) + Le32(d.month) + Le32(d.day); }

class Daily_Test : public Records_Test {
 protected:
  // Puts the engine's clock at noon of a local date.
  void Set_Today(const Date& d) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 14 March 2026 becomes 126, 2 and 14.
    t.tm_year = d.year - 1900;
    t.tm_mon = d.month - 1;
    t.tm_mday = d.day;
    // Noon keeps the time well away from midnight, so an hour of daylight saving cannot move it
    // into another day; the -1 below lets mktime work out whether it applies.
    t.tm_hour = 12;
    t.tm_isdst = -1;
    // The seconds are widened to 64 bits before the multiplication, as a present-day time in
    // microseconds does not fit in 32.
    services_.Clock().setMicros(static_cast<int64_t>(std::mktime(&t)) * 1000000);
  }
};

struct Date_Case {
  const char* name;
  // When false, no file is written and the stored date is ignored.
  bool stored_exists;
  Date stored, today;
  bool bonus;
};

class DailyDateTest : public Daily_Test, public ::testing::WithParamInterface<Date_Case> {};

TEST_P(DailyDateTest, ABonusIsPendingOnlyWhenTodayIsLaterAndTodayIsAlwaysStored) {
  const Date_Case& c = GetParam();
  if (c.stored_exists) Write_Bytes(Data_File("Bonus.txt"), Bonus_Bytes(c.stored));
  Set_Today(c.today);
  // This call has to come first, because it does the comparison, writes the file and sets the flag
  // that the checks below look at.
  EXPECT_EQ(Info.Get_Daily_Jewel(), c.bonus) << c.name;
  // Today is expected in the file even when no bonus is due and even when the stored date was
  // later.
  EXPECT_EQ(Read_Bytes(Data_File("Bonus.txt")), Bonus_Bytes(c.today)) << c.name;
  EXPECT_EQ(Info.Get_Daily(), c.bonus) << c.name;
  EXPECT_FALSE(Info.Get_Daily()) << c.name << ": reading the pending bonus clears it";
}

// Some dates are chosen to catch a field-by-field comparison. From 2025-12-15 to 2026-01-10 the
// month and the day both fall, yet the bonus is due; from 2026-07-01 back to 2026-06-30 the day
// rises, yet it is not.
INSTANTIATE_TEST_SUITE_P(
    Dates, DailyDateTest,
    ::testing::Values(Date_Case{"first start", false, {0, 0, 0}, {2026, 3, 14}, true},
                      Date_Case{"new year", true, {2025, 12, 31}, {2026, 1, 1}, true},
                      Date_Case{"new month", true, {2026, 5, 31}, {2026, 6, 1}, true},
                      Date_Case{"next day", true, {2026, 6, 10}, {2026, 6, 11}, true},
                      Date_Case{"later year, earlier month and day", true, {2025, 12, 15}, {2026, 1, 10}, true},
                      Date_Case{"same day", true, {2026, 6, 10}, {2026, 6, 10}, false},
                      Date_Case{"clock set back a few days", true, {2026, 6, 15}, {2026, 6, 10}, false},
                      Date_Case{"clock set back a month", true, {2026, 7, 1}, {2026, 6, 30}, false},
                      Date_Case{"clock set back a year", true, {2027, 1, 1}, {2026, 12, 31}, false}),
    [](const ::testing::TestParamInfo<Date_Case>& info) {
      std::string name;
      // GoogleTest allows only letters, digits and underscores here, so "new year" becomes
      // "new_year". The cast keeps isalnum defined for negative char values.
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST_F(Daily_Test, AClockSetBackStoresTheEarlierDaySoTheNextLaterDayPays) {
  Write_Bytes(Data_File("Bonus.txt"), Bonus_Bytes({2026, 6, 15}));
  Set_Today({2026, 6, 10});
  // Pays nothing, but replaces the 15th with the 10th. Had the 15th stayed on file, the 11th below
  // would not count as later.
  EXPECT_FALSE(Info.Get_Daily_Jewel());
  Set_Today({2026, 6, 11});
  EXPECT_TRUE(Info.Get_Daily_Jewel());
}

TEST_F(Daily_Test, TwoStartsOnOneNewDayPayOnlyTheFirst) {
  Write_Bytes(Data_File("Bonus.txt"), Bonus_Bytes({2026, 2, 27}));
  Set_Today({2026, 2, 28});
  EXPECT_TRUE(Info.Get_Daily_Jewel());
  Info = Game_Info();  // the next start: nothing pending in memory
  // Three hours after noon is still the same day, so only the stored date can stop a second bonus.
  services_.Clock().advanceSeconds(3 * 3600);
  EXPECT_FALSE(Info.Get_Daily_Jewel());
  EXPECT_FALSE(Info.Get_Daily());
}

// A torn "Bonus.txt" once paid a second bonus on the same day.
TEST_F(Daily_Test, ABonusFileThatDoesNotReadIsTakenFromItsCopy) {
  // Eight bytes, with the day missing. The copy written next already names today, so using it
  // means no bonus, whereas treating the damage as a first start would pay again.
  Write_Bytes(Data_File("Bonus.txt"), Le32(2026) + Le32(6));
  Write_Bytes(Data_File("Bonus.txt.bak"), Bonus_Bytes({2026, 6, 20}));
  Set_Today({2026, 6, 20});
  EXPECT_FALSE(Info.Get_Daily_Jewel());
  EXPECT_TRUE(log_.contains("restored from its last good copy")) << log_.all();
  EXPECT_EQ(Read_Bytes(Data_File("Bonus.txt")), Bonus_Bytes({2026, 6, 20}));
  EXPECT_EQ(Read_Bytes(Data_File("Bonus.txt.bak")), Bonus_Bytes({2026, 6, 20}));
}

TEST_F(Daily_Test, WithNeitherReadingTheCheckIsAFirstOne) {
  // The length is right, but month 13 is no date, so the contents are checked too. This test
  // writes no copy to fall back on.
  Write_Bytes(Data_File("Bonus.txt"), Le32(2026) + Le32(13) + Le32(1));
  Set_Today({2026, 6, 20});
  EXPECT_TRUE(Info.Get_Daily_Jewel());
  EXPECT_TRUE(log_.contains("it starts fresh")) << log_.all();
  EXPECT_EQ(Read_Bytes(Data_File("Bonus.txt")), Bonus_Bytes({2026, 6, 20}));
}

// While "Bonus.txt" cannot be written the day is never on record, so paying
// would pay again at every start: nothing is paid until the date is stored.
struct Blocked_Case {
  const char* name;
  // Plain function pointers suffice because the lambdas in the table capture nothing; the path
  // reaches them as an argument.
  void (*block)(const std::string& bonus_path);
  void (*unblock)(const std::string& bonus_path);
};

class DailyBlockedTest : public Daily_Test, public ::testing::WithParamInterface<Blocked_Case> {};

TEST_P(DailyBlockedTest, NoBonusIsPaidWhileTodayCannotBeStoredAndOneOnceItCan) {
  const Blocked_Case& c = GetParam();
  std::string path = Data_File("Bonus.txt");
  // The day before is stored while writing still works, so a bonus is due and the block alone
  // holds it back.
  Write_Bytes(path, Bonus_Bytes({2026, 6, 9}));
  Set_Today({2026, 6, 10});
  c.block(path);
  for (int start = 0; start < 3; ++start) {
    // Each round is a new start, so a pending flag kept in memory cannot influence the next one.
    Info = Game_Info();
    EXPECT_FALSE(Info.Get_Daily_Jewel()) << c.name << ", start " << start;
    EXPECT_FALSE(Info.Get_Daily()) << c.name;
  }
  // One line for each of the three starts: the refusal is logged every time, not just the first.
  EXPECT_EQ(log_.countContaining("cannot be stored; no daily bonus"), 3) << c.name;

  c.unblock(path);
  // The failed attempts must not have used up the day: once writing works again, the same date
  // pays.
  Info = Game_Info();
  EXPECT_TRUE(Info.Get_Daily_Jewel()) << c.name;
  EXPECT_EQ(Read_Bytes(path), Bonus_Bytes({2026, 6, 10})) << c.name;
  Info = Game_Info();
  EXPECT_FALSE(Info.Get_Daily_Jewel()) << c.name << ": the stored day pays once";
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, DailyBlockedTest,
    ::testing::Values(
        Blocked_Case{"writes_fail",
                     [](const std::string&) { engine::setAtomicWriteFailureForTests(true); },
                     [](const std::string&) { engine::setAtomicWriteFailureForTests(false); }},
        // A folder in the file's place: it reads as empty and cannot be replaced.
        Blocked_Case{"folder_in_its_place",
                     [](const std::string& path) {
                       // The file goes first, because mkdir fails while the name is taken. A
                       // failing ASSERT_EQ here leaves only this lambda, not the test that called
                       // it.
                       std::remove(path.c_str());
                       ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
                     },
                     [](const std::string& path) { ::rmdir(path.c_str()); }}),
    [](const ::testing::TestParamInfo<Blocked_Case>& info) { return std::string(info.param.name); });

}  // namespace
