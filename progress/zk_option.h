// The options record: language number and sound switch, kept in "Option.txt".
#pragma once

#include <cstdint>

class ZK_Option {
 public:
  void Load();
  void Save();
  int Get_Language() const { return Language_; }
  void Set_Language(int language);
  uint8_t Get_Volume() const { return Volume_; }
  // The language a device language code ("ko", "zh-rTW", ...) selects: 13 for
  // any code without a language of its own.
  static int Language_For_Device(const char* code);
  // Applies at once (0 silences effects and music, anything else is full volume); not saved.
  void Set_Volume(uint8_t volume);

 private:
  void Apply_Volume() const;
  int32_t Language_ = 0;
  uint8_t Volume_ = 1;
};
