// The localised text table: 134 numbered texts of one language at a time,
// loaded from the language's column of "Text_Data.txt".
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kTextCount = 134;
constexpr int kTextSize = 512;

class ZK_TEXT {
 public:
  ZK_TEXT();
  ~ZK_TEXT();
  ZK_TEXT(const ZK_TEXT&) = delete;
  ZK_TEXT& operator=(const ZK_TEXT&) = delete;

  // Loads language 0-13; texts the file does not give keep their old value.
  void Set_Country(uint8_t language);
  // The text of slot n; an empty text for n outside 0-133.
  const char* Get_Text(int n) const;

 private:
  void Store(int number, const char* field, size_t length);
  char* Slots_[kTextCount];
};
