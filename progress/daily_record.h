// The daily maze's record, "Daily.txt" in the writable folder: four 32-bit
// little-endian integers, 16 bytes, written atomically:
//   the last date cleared (20261231; 0 none), the best time of that date in
//   whole seconds, the run of consecutive days that ends on it, the longest run.
// The progress record is not touched: the daily maze has a file of its own.
#pragma once

#include <cstdint>

#include "progress/civil_date.h"

constexpr int kDailyRecordSize = 16;
// Whole seconds a time may count; longer clears are kept as this.
constexpr int32_t kDailyTimeLimit = 99 * 3600 + 59 * 60 + 59;
// Days a run may count (more days than the calendar has since 1900).
constexpr int32_t kDailyRunLimit = 4000000;

struct Daily_Record {
  int32_t Last_Date = 0;
  int32_t Best_Time = 0;
  int32_t Run = 0;
  int32_t Longest = 0;
};

struct Daily_Clear {
  bool First_Of_Day = false;  // the date's first clear: the one that pays a jewel
  bool New_Best = false;      // the time is the date's best so far
  bool Counted = false;       // false for a date before the last one cleared (a clock set back)
};

// The rules of a clear of `date` in `seconds`:
//   - a date after the last one cleared starts that date: its best time, the run
//     one longer when it is the next day, else a new run of one;
//   - the same date again only betters its best time;
//   - a date before the last one cleared (the clock set back) changes nothing
//     and pays nothing: a date is paid once, and the record is never rolled back.
Daily_Clear Record_Daily_Clear(Daily_Record& record, const Civil_Date& date, int seconds);

// The best time of `date`, or -1 when it has not been cleared (or is not the last date cleared).
int Daily_Best_Time(const Daily_Record& record, const Civil_Date& date);
// The run as the player sees it on `today`: it lasts while the last clear is today or yesterday.
int Daily_Current_Run(const Daily_Record& record, const Civil_Date& today);

// Reads "Daily.txt". A missing file is a fresh record; a file that is not one
// whole record with sane fields is logged and read as a fresh record (the file
// stays until the next clear writes a whole one). False only in that second case.
bool Load_Daily_Record(Daily_Record& out);
// Writes "Daily.txt" atomically; false (logged) when the write failed.
bool Save_Daily_Record(const Daily_Record& record);
