// The options record: language number and sound switch, kept in "Option.txt"
// (5 bytes, as every release has read it), and the motion setting beside it in
// "Comfort.txt" (a 32-bit little-endian choice: 0 as the device asks, 1 full
// motion, 2 reduced motion), so that an older reader still finds its options.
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

  // What the player chose for motion; Device until they choose on the option screen.
  enum class Motion : int32_t { Device = 0, Full = 1, Reduced = 2 };
  Motion Get_Motion_Choice() const { return Motion_; }
  // The player's choice (not saved: Save() does that).
  void Set_Reduced_Motion(bool reduced) { Motion_ = reduced ? Motion::Reduced : Motion::Full; }
  // The device's or the browser's own wish for less motion, told by the platform.
  void Set_Device_Reduced_Motion(bool reduced) { Device_Reduced_ = reduced; }
  // Whether the screens shorten their glides: the player's choice, else the device's wish.
  bool Get_Reduced_Motion() const {
    return Motion_ == Motion::Reduced || (Motion_ == Motion::Device && Device_Reduced_);
  }

 private:
  void Apply_Volume() const;
  int32_t Language_ = 0;
  uint8_t Volume_ = 1;
  Motion Motion_ = Motion::Device;
  bool Device_Reduced_ = false;
};
