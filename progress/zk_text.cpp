/*
 * Reads a tab-separated text file and keeps one of its language columns in fixed-size slots.
 * Set_Country walks the lines, Split_Fields and Parse_Number take each one apart, and Store puts
 * the chosen field into its slot. Store also has the field checked as a printf format where a
 * number goes in, and Format_Number relies on that verdict later. The slots are overwritten in
 * place, so a pointer from Get_Text shows the new language after the next load.
 */
#include "progress/zk_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "progress/model_services.h"
#include "progress/text_lines.h"

namespace {
constexpr size_t kLineBufferSize = 9024;
const char kEmpty[1] = {0};

// The fields of a line: runs of tabs count as one separator, so no field is empty.
std::vector<std::pair<const char*, size_t>> Split_Fields(const char* line) {
  // The fields point into the caller's line buffer, so they hold only until the next line is read
  // into it.
  std::vector<std::pair<const char*, size_t>> fields;
  const char* p = line;
  while (*p) {
    while (*p == '\t') ++p;
    // Tabs at the end of the line open no further field.
    if (!*p) break;
    const char* start = p;
    while (*p && *p != '\t') ++p;
    fields.emplace_back(start, static_cast<size_t>(p - start));
  }
  return fields;
}

bool Parse_Number(const char* text, size_t length, long& out) {
  // The sign counts towards the ten characters; longer fields are refused.
  if (length == 0 || length > 10) return false;
  std::string s(text, length);
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  // The whole field must be used up: "12" passes, "12a" does not.
  return end && *end == 0;
}
}  // namespace

ZK_TEXT::ZK_TEXT() {
  for (auto& slot : Slots_) slot = static_cast<char*>(std::calloc(kTextSize, 1));
}

ZK_TEXT::~ZK_TEXT() {
  for (auto& slot : Slots_) std::free(slot);
}

bool Is_One_Number_Format(const char* text) {
  int conversions = 0;
  for (const char* p = text; *p; ++p) {
    if (*p != '%') continue;
    // "%%" prints a percent sign and takes no argument, so "+%d%%" still counts one conversion.
    if (p[1] == '%') {
      ++p;
      continue;
    }
    ++p;
    while (*p && std::strchr("-+ #0", *p)) ++p;
    // Widths stop at two digits: "%99d" passes, "%100d" does not.
    for (int digits = 0; *p >= '0' && *p <= '9'; ++p)
      if (++digits > 2) return false;
    if (*p == '.') {
      ++p;
      for (int digits = 0; *p >= '0' && *p <= '9'; ++p)
        if (++digits > 2) return false;
    }
    // This also refuses "%ld", "%*d" and a lone "%" at the end, where the terminator stands in the
    // conversion's place.
    if (*p != 'd' && *p != 'i') return false;
    ++conversions;
  }
  return conversions == 1;
}

bool ZK_TEXT::Is_Number_Format(int n) {
  // The shop's bonus and jewel count, the daily bonus's amount.
  return n == 27 || n == 31 || n == 32;
}

void ZK_TEXT::Check_Format(int number) {
  if (!Is_Number_Format(number)) return;
  Format_Ok_[number] = Is_One_Number_Format(Slots_[number]);
  if (!Format_Ok_[number])
    engine::log("===>> Text %d \"%s\" is not a format of one number; it is shown with the number after it", number,
                Slots_[number]);
}

std::string ZK_TEXT::Format_Number(int n, int value) const {
  const char* text = Get_Text(n);
  if (Is_Number_Format(n) && Format_Ok_[n]) {
    char buffer[kTextSize + 64];
    // The format was checked when it was loaded: one int conversion, nothing else.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(buffer, sizeof buffer, text, value);
#pragma GCC diagnostic pop
    return buffer;
  }
  // With value 5, "Bonus %s" is shown as "Bonus %s 5", and an empty text as just "5".
  std::string shown = text;
  if (!shown.empty()) shown += ' ';
  return shown + std::to_string(value);
}

const char* ZK_TEXT::Get_Text(int n) const {
  if (n < 0 || n >= kTextCount || !Slots_[n]) return kEmpty;
  return Slots_[n];
}

void ZK_TEXT::Store(int number, const char* field, size_t length) {
  char* slot = Slots_[number];
  // At most 511 bytes are kept, so the cleared last byte still ends the text.
  if (length > kTextSize - 1) length = kTextSize - 1;
  std::memset(slot, 0, kTextSize);
  std::memcpy(slot, field, length);
  // A backslash marks a line break: it becomes a space and the next character a line feed.
  for (size_t i = 0; i < length; ++i) {
    if (slot[i] != '\\') continue;
    slot[i] = ' ';
    if (i + 1 < length) slot[++i] = '\n';
  }
  // Checked after the backslashes are replaced, because these final bytes are what printf
  // receives.
  Check_Format(number);
}

void ZK_TEXT::Set_Country(uint8_t language) {
  const Model_Services services = Get_Model_Services();
  if (!services.Files) return;
  std::string path = services.Files->fullPathForFilename("Text_Data.txt");
  std::vector<uint8_t> data = path.empty() ? std::vector<uint8_t>() : services.Files->getDataFromFile(path);
  auto show = [&services](const std::string& message, const char* title) {
    if (services.Messages) services.Messages->show(message, title);
  };
  // Without data the slots are left as they were.
  if (data.empty()) {
    show(path.empty() ? std::string("Text_Data.txt") : path, "파일 없다");
    return;
  }
  std::vector<char> line(kLineBufferSize);
  int pos = 0;
  const int size = static_cast<int>(data.size());
  Next_Text_Line(reinterpret_cast<const char*>(data.data()), size, &pos, line.data(), kLineBufferSize);
  auto header = Split_Fields(line.data());
  long count = 0;
  // The count is the second field of the first line; a missing, unreadable or negative one becomes
  // 0, and then no text is loaded.
  if (header.size() < 2 || !Parse_Number(header[1].first, header[1].second, count) || count < 0) count = 0;
  if (count == 0)
    show("텍스트 정보 (txt) 총 수가 0 에러입니다", "텍스트 파일 정보 오류");
  // The second line is read only to move past it.
  Next_Text_Line(reinterpret_cast<const char*>(data.data()), size, &pos, line.data(), kLineBufferSize);
  // The count limits the lines read, not the text numbers, so skipped lines use it up too.
  for (long i = 0; i < count && pos < size; ++i) {
    int start = pos;
    Next_Text_Line(reinterpret_cast<const char*>(data.data()), size, &pos, line.data(), kLineBufferSize);
    // A carriage return without its line feed stops the line reader where it is;
    // step over it so that a huge count cannot spin on the same spot.
    if (pos == start) {
      ++pos;
      continue;
    }
    auto fields = Split_Fields(line.data());
    long number = 0;
    if (fields.empty() || !Parse_Number(fields[0].first, fields[0].second, number)) continue;
    if (number < 0 || number >= kTextCount) continue;
    // Field 0 is the text's number, so language 0 is field 1 and language 13 is field 14.
    size_t column = 1 + static_cast<size_t>(language);
    if (column >= fields.size()) continue;
    Store(static_cast<int>(number), fields[column].first, fields[column].second);
  }
}
