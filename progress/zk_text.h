// The localised text table: 160 numbered texts of one language at a time,
// loaded from the language's column of "Text_Data.txt".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kTextCount = 160;
constexpr int kTextSize = 512;

class ZK_TEXT {
 public:
  ZK_TEXT();
  ~ZK_TEXT();
  ZK_TEXT(const ZK_TEXT&) = delete;
  ZK_TEXT& operator=(const ZK_TEXT&) = delete;

  // Loads language 0-13; texts the file does not give keep their old value.
  void Set_Country(uint8_t language);
  // The text of slot n; an empty text for n outside 0-159.
  const char* Get_Text(int n) const;

  // Whether the game fills slot n in with one whole number ("+%d Bonus").
  static bool Is_Number_Format(int n);
  // Slot n with `value` in place of its one "%d". A text the loader found to be
  // no format of exactly one whole number (a translation with "%s", two
  // numbers, none) is never handed to printf: it is shown as it stands with the
  // number after it.
  std::string Format_Number(int n, int value) const;

 private:
  void Store(int number, const char* field, size_t length);
  void Check_Format(int number);
  char* Slots_[kTextCount];
  bool Format_Ok_[kTextCount] = {};
};

// True when `text` holds exactly one printf conversion and it takes an int
// ("%d" or "%i", with flags, a width and a precision of at most two digits);
// "%%" is a plain percent sign.
bool Is_One_Number_Format(const char* text);
