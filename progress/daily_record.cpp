/*
 * Applies the rules of a daily clear to a record of the last date, its best time and the runs, and
 * loads and saves that record. Dates are stored as keys, which compare in calendar order, but
 * neighbouring days are found through day numbers. Recording changes memory only, so saving is a
 * separate call.
 */
#include "progress/daily_record.h"

#include <algorithm>
#include <string>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "progress/little_endian.h"
#include "progress/model_services.h"

namespace {

constexpr const char* kDailyFile = "Daily.txt";

bool Sane(const Daily_Record& r) {
  if (r.Last_Date == 0) return r.Best_Time == 0 && r.Run == 0 && r.Longest == 0;
  // A key that names no date decodes to the all-zero date, which fails the validity test.
  return Is_Valid_Date(Date_Of_Key(r.Last_Date)) && r.Best_Time >= 0 && r.Best_Time <= kDailyTimeLimit &&
         r.Run >= 1 && r.Longest >= r.Run && r.Longest <= kDailyRunLimit;
}

}  // namespace

Daily_Clear Record_Daily_Clear(Daily_Record& r, const Civil_Date& date, int seconds) {
  Daily_Clear c;
  if (!Is_Valid_Date(date)) return c;
  const int32_t time = std::clamp(seconds, 0, kDailyTimeLimit);
  const int32_t key = Date_Key(date);
  // A fresh record holds 0, below the key of any valid date, so its first clear passes.
  if (key < r.Last_Date) return c;
  c.Counted = true;
  if (key == r.Last_Date) {
    c.New_Best = time < r.Best_Time;
    if (c.New_Best) r.Best_Time = time;
    return c;
  }
  const Civil_Date last = Date_Of_Key(r.Last_Date);
  // Keys 20261231 and 20270101 differ by 8870, their day numbers by one. The zero test keeps a
  // fresh record from being taken for a previous day.
  const bool next_day = r.Last_Date != 0 && Day_Number(date) == Day_Number(last) + 1;
  r.Run = next_day ? r.Run + 1 : 1;
  // Follows the run's update, so Longest never falls below Run, which Sane demands on the next
  // load.
  r.Longest = std::max(r.Longest, r.Run);
  r.Last_Date = key;
  r.Best_Time = time;
  c.First_Of_Day = true;
  c.New_Best = true;
  return c;
}

int Daily_Best_Time(const Daily_Record& r, const Civil_Date& date) {
  return r.Last_Date != 0 && r.Last_Date == Date_Key(date) ? r.Best_Time : -1;
}

int Daily_Current_Run(const Daily_Record& r, const Civil_Date& today) {
  if (r.Last_Date == 0 || !Is_Valid_Date(today)) return 0;
  const int64_t gap = Day_Number(today) - Day_Number(Date_Of_Key(r.Last_Date));
  // A gap of 1 keeps the run alive until today's maze is cleared; a negative gap, from a clock set
  // back, shows 0.
  return gap == 0 || gap == 1 ? r.Run : 0;
}

bool Load_Daily_Record(Daily_Record& out) {
  out = Daily_Record();
  const std::string path = Record_Path(kDailyFile);
  uint8_t bytes[kDailyRecordSize + 1] = {};
  const long n = engine::readFileInto(path, bytes, sizeof bytes);
  if (n < 0) return true;
  // Fields are read into a local record, so a refused file leaves out fresh.
  Daily_Record r;
  if (n == kDailyRecordSize) {
    r.Last_Date = Get_Int(bytes + 0);
    r.Best_Time = Get_Int(bytes + 4);
    r.Run = Get_Int(bytes + 8);
    r.Longest = Get_Int(bytes + 12);
  }
  if (n != kDailyRecordSize || !Sane(r)) {
    engine::log("===>> %s : not a daily record (%ld bytes); the daily maze starts fresh", kDailyFile, n);
    return false;
  }
  out = r;
  return true;
}

bool Save_Daily_Record(const Daily_Record& r) {
  uint8_t bytes[kDailyRecordSize];
  Put_Int(bytes + 0, r.Last_Date);
  Put_Int(bytes + 4, r.Best_Time);
  Put_Int(bytes + 8, r.Run);
  Put_Int(bytes + 12, r.Longest);
  std::string error;
  if (!engine::writeFileAtomically(Record_Path(kDailyFile), bytes, sizeof bytes, &error)) {
    engine::log("===>> %s : could not be written (%s)", kDailyFile, error.c_str());
    return false;
  }
  return true;
}
