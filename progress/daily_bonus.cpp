// The daily bonus check: one jewel on the first start of each calendar day.
// "Bonus.txt" holds the local date of the last check: year, month (1-12) and
// day (1-31), each a 32-bit little-endian integer.
#include <cstdint>
#include <ctime>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/record_file.h"
#include "progress/game_info.h"
#include "progress/little_endian.h"
#include "progress/model_services.h"

namespace {

constexpr int kBonusFileSize = 12;

struct Bonus_Date {
  int32_t Year = 0, Month = 0, Day = 0;
};

// The engine's clock, so that a headless run and the tests decide the day.
std::tm Local_Now() {
  std::time_t now = Model_Now();
  std::tm t{};
  localtime_r(&now, &t);
  return t;
}

// The date of a check on a real clock.
bool Bonus_File_Reads(const uint8_t* bytes) {
  const int32_t year = Get_Int(bytes), month = Get_Int(bytes + 4), day = Get_Int(bytes + 8);
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Later by year, then month, then day; a date set back is never later.
bool Is_Later(const Bonus_Date& today, const Bonus_Date& stored) {
  return today.Year > stored.Year || (today.Year >= stored.Year && today.Month > stored.Month) ||
         (today.Year >= stored.Year && today.Month >= stored.Month && today.Day > stored.Day);
}

}  // namespace

bool Game_Info::Get_Daily_Jewel() {
  std::tm now = Local_Now();
  Bonus_Date today{now.tm_year + 1900, now.tm_mon + 1, now.tm_mday};
  engine::log("Puzzle => Year : %d", today.Year);
  engine::log("Puzzle => Month : %d", today.Month);
  engine::log("Puzzle => Day : %d", today.Day);
  engine::log("Puzzle => Hour : %d", now.tm_hour);
  engine::log("Puzzle => Minute : %d", now.tm_min);
  engine::log("Puzzle => Second : %d", now.tm_sec);

  std::string path = Record_Path("Bonus.txt");
  Bonus_Date stored;
  uint8_t bytes[kBonusFileSize] = {};
  // Missing, or neither the file nor its last good copy reads: a first check.
  bool pending =
      engine::readRecordFile(path, bytes, sizeof bytes, Bonus_File_Reads).source == engine::RecordSource::None;
  if (!pending) {
    stored.Year = Get_Int(bytes + 0);
    stored.Month = Get_Int(bytes + 4);
    stored.Day = Get_Int(bytes + 8);
  }

  // Today is stored on every check, so a clock set back stores the earlier day
  // and the next later day pays again.
  uint8_t out[kBonusFileSize];
  Put_Int(out + 0, today.Year);
  Put_Int(out + 4, today.Month);
  Put_Int(out + 8, today.Day);
  bool stored_today = engine::writeRecordFile(path, out, sizeof out);

  if (Is_Later(today, stored)) pending = true;
  engine::log("Puzzle => Year_Old : %d, Month_Old : %d, Day_Old : %d || Year : %d, Month : %d, Day : %d",
              stored.Year, stored.Month, stored.Day, today.Year, today.Month, today.Day);
  // A bonus counts as paid only once its day is on record: were the date not
  // stored, every start would pay again.
  if (pending && !stored_today) {
    engine::log("===>> Bonus.txt : today's date cannot be stored; no daily bonus this start");
    pending = false;
  }
  if (pending) {
    engine::log("Puzzle => 보너스 지급");
    Daily_Jewel_ = 1;
  } else {
    engine::log("Puzzle => 보너스 없음");
  }
  return pending;
}
