/*
 * Converts dates to and from day numbers, integer keys and text, and gives the weekday and the
 * current local date. Differences between dates belong on day numbers, since keys jump at month
 * ends. Reading a key or a text checks the date, while the opposite conversions take the fields as
 * given.
 */
#include "progress/civil_date.h"

#include <cstdio>
#include <ctime>

#include "progress/model_services.h"

namespace {

bool Is_Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int Days_In_Month(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Is_Leap(y) ? 29 : kDays[m - 1];
}

}  // namespace

bool Is_Valid_Date(const Civil_Date& d) {
  // The month is tested before Days_In_Month, which indexes its table with it.
  return d.Year >= 1900 && d.Year <= 9999 && d.Month >= 1 && d.Month <= 12 && d.Day >= 1 &&
         d.Day <= Days_In_Month(d.Year, d.Month);
}

// Days from civil: years counted from March, so the leap day ends a year.
int64_t Day_Number(const Civil_Date& d) {
  const int64_t y = d.Year - (d.Month <= 2 ? 1 : 0);
  // Division truncates toward zero, so the - 399 makes negative years round down to their era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (d.Month + 9) % 12;
  // March is month 0, and the fraction gives the days before a month: for April, mp 1, (153 + 2) /
  // 5 = 31.
  const int64_t doy = (153 * mp + 2) / 5 + d.Day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Civil_Date Date_Of_Day(int64_t day) {
  const int64_t z = day + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing, so an era's last day, 146096, becomes 145999 / 365 =
  // 399 and not year 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  Civil_Date d;
  d.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.Year = static_cast<int>(yoe + era * 400 + (d.Month <= 2 ? 1 : 0));
  return d;
}

int Weekday(const Civil_Date& d) {
  // 1970-01-01 was a Thursday (3 counting from Monday).
  const int64_t w = (Day_Number(d) + 3) % 7;
  // The remainder keeps the sign of a day before 1970: day -4 gives -1, then 6, a Sunday.
  return static_cast<int>(w < 0 ? w + 7 : w);
}

int32_t Date_Key(const Civil_Date& d) { return d.Year * 10000 + d.Month * 100 + d.Day; }

Civil_Date Date_Of_Key(int32_t key) {
  Civil_Date d{key / 10000, key / 100 % 100, key % 100};
  return key > 0 && Is_Valid_Date(d) ? d : Civil_Date();
}

std::string Format_Date(const Civil_Date& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
  return text;
}

bool Parse_Date(const std::string& text, Civil_Date& out) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  // With only digits left, std::stoi below cannot throw, and signs or spaces are refused.
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return false;
  Civil_Date d{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
  if (!Is_Valid_Date(d)) return false;
  out = d;
  return true;
}

Civil_Date Today() {
  std::time_t now = Model_Now();
  std::tm t{};
  localtime_r(&now, &t);
  return Civil_Date{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}
