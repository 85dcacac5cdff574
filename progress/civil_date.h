// Calendar dates without a time zone: what the daily maze and its record count
// in. Day numbers run from 1970-01-01 (day 0) on the proleptic Gregorian
// calendar, so consecutive days differ by one across months, years and leap days.
#pragma once

#include <cstdint>
#include <string>

struct Civil_Date {
  int Year = 0, Month = 0, Day = 0;  // month 1-12, day 1-31

  bool operator==(const Civil_Date& o) const { return Year == o.Year && Month == o.Month && Day == o.Day; }
  bool operator!=(const Civil_Date& o) const { return !(*this == o); }
};

// False for a month or day that does not exist (2027-02-29) and for years outside 1900-9999.
bool Is_Valid_Date(const Civil_Date& d);
// Days since 1970-01-01 of a valid date.
int64_t Day_Number(const Civil_Date& d);
Civil_Date Date_Of_Day(int64_t day);
// 0 Monday ... 6 Sunday.
int Weekday(const Civil_Date& d);
// 20261231 for 2026-12-31: the form the daily record stores; 0 is no date.
int32_t Date_Key(const Civil_Date& d);
// The date of a key, or an invalid date (all zero) for a key that names none.
Civil_Date Date_Of_Key(int32_t key);
// "2026-12-31"; ParseDate takes only that form of a valid date.
std::string Format_Date(const Civil_Date& d);
bool Parse_Date(const std::string& text, Civil_Date& out);
// The local date at the engine's clock (the simulated one headless), or the system's without a director.
Civil_Date Today();
