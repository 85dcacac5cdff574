/*
 * Keeps the best clear time of each stage in a table and moves that table to and from a
 * checksummed file. Recording and lookup convert between seconds and the stored seconds plus one,
 * while load and save copy the stored values as they are. Recording changes only the table passed
 * in, so a caller has to save it afterwards for the result to last.
 */
#include "progress/best_time.h"

#include <string>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "progress/little_endian.h"
#include "progress/model_services.h"

namespace {

constexpr const char* kBestFile = "Best.txt";
constexpr uint8_t kMark[4] = {'M', 'Z', 'B', '1'};
constexpr int kChecksumAt = kBestTimeFileSize - 4;

uint32_t Checksum(const uint8_t* bytes, int size) {
  uint32_t h = 2166136261u;
  for (int i = 0; i < size; ++i) h = (h ^ bytes[i]) * 16777619u;
  return h;
}

}  // namespace

int Best_Time_Of(const Best_Times& times, int stage) {
  if (stage < 1 || stage > kStageCount) return -1;
  const int v = times.Stored[stage - 1];
  // A stored 1 is a clear in 0 seconds, which stays distinct from 0, no clear.
  return v == 0 ? -1 : v - 1;
}

Best_Time_Clear Record_Best_Time(Best_Times& times, int stage, int seconds) {
  Best_Time_Clear clear;
  if (stage < 1 || stage > kStageCount) return clear;
  // The cap keeps t + 1 within 16 bits: 65534 is stored as 65535, while 65535 would wrap to 0 and
  // read as never cleared.
  const int t = seconds < 0 ? 0 : seconds > kBestTimeLimit ? kBestTimeLimit : seconds;
  clear.Previous = Best_Time_Of(times, stage);
  clear.Best = clear.Previous;
  if (clear.Previous < 0 || t < clear.Previous) {
    times.Stored[stage - 1] = static_cast<uint16_t>(t + 1);
    clear.Best = t;
    // A first clear sets Best but is no New_Best, since no earlier time was beaten.
    clear.New_Best = clear.Previous >= 0;
  }
  return clear;
}

bool Load_Best_Times(Best_Times& out) {
  out = Best_Times();
  // The spare byte leaves room to read past a whole record, so a longer file fails the size test.
  uint8_t bytes[kBestTimeFileSize + 1] = {};
  const long n = engine::readFileInto(Record_Path(kBestFile), bytes, sizeof bytes);
  if (n < 0) return true;
  const char* fault = nullptr;
  if (n != kBestTimeFileSize)
    fault = "wrong size";
  else if (bytes[0] != kMark[0] || bytes[1] != kMark[1] || bytes[2] != kMark[2] || bytes[3] != kMark[3])
    fault = "no best-time mark";
  else if (static_cast<uint32_t>(Get_Int(bytes + kChecksumAt)) != Checksum(bytes, kChecksumAt))
    fault = "checksum does not match";
  if (fault) {
    engine::log("===>> %s : not a best-time record (%ld bytes, %s); it is not used, and the best times start fresh",
                kBestFile, n, fault);
    return false;
  }
  for (int i = 0; i < kStageCount; ++i)
    out.Stored[i] = static_cast<uint16_t>(bytes[4 + 2 * i] | bytes[5 + 2 * i] << 8);
  return true;
}

bool Save_Best_Times(const Best_Times& times) {
  uint8_t bytes[kBestTimeFileSize];
  for (int i = 0; i < 4; ++i) bytes[i] = kMark[i];
  for (int i = 0; i < kStageCount; ++i) {
    bytes[4 + 2 * i] = static_cast<uint8_t>(times.Stored[i] & 0xFF);
    bytes[5 + 2 * i] = static_cast<uint8_t>(times.Stored[i] >> 8);
  }
  // Goes last, because the checksum covers the mark and all the values written above.
  Put_Int(bytes + kChecksumAt, static_cast<int32_t>(Checksum(bytes, kChecksumAt)));
  std::string error;
  if (!engine::writeFileAtomically(Record_Path(kBestFile), bytes, sizeof bytes, &error)) {
    engine::log("===>> %s : could not be written (%s)", kBestFile, error.c_str());
    return false;
  }
  return true;
}
