// The player's progress record, which also carries the header and the screen
// geometry of the stage being played.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/types.h"
#include "progress/stage_header.h"

constexpr int kStageCount = 400;
// "Game.txt": stage reached, jewels, selected stage, 400 star bytes, review asked.
constexpr int kGameFileSize = 416;
// The most jewels a balance holds: far beyond what play and the shop give, and
// far enough below the 32-bit limit that no credit can wrap a stored count.
constexpr int kJewelCap = 99999999;

class PN_Packet;

// The best star count (0-3) of one stage.
struct Save_Map_Info {
  uint8_t Star = 0;
};

// The frame of the screen the stage's geometry is laid in (design units).
struct Screen_Frame {
  float Center_X = 0, Center_Y = 0;
  float Design_Left = 0, Design_Top = 0;
};

// What the record hands to and reads from the game around it, installed once by the game's
// context; a link left empty does nothing (no ad switch reads 0, the screen frame is all 0).
struct Game_Info_Links {
  std::function<void()> First_Launch;  // no record nor copy found: choose the language
  std::function<void()> Loaded;        // after every load: the state kept beside the record
  std::function<int()> Get_No_Ad;      // the ad switch the cloud snapshot carries
  std::function<void(int)> Set_No_Ad;
  std::function<Screen_Frame()> Screen;
};

class Game_Info {
 public:
  Game_Info();
  static void Set_Links(Game_Info_Links links);
  static const Game_Info_Links& Links();

  int Get_Stage() const { return Stage_; }
  void Set_Stage(int stage) { Stage_ = stage; }
  int Get_Stage_Select() const { return Stage_Select_; }
  void Set_Stage_Select(int stage) { Stage_Select_ = stage; }
  int Get_Jewel() const { return Jewel_; }
  void Set_Jewel(int jewel) { Jewel_ = jewel; }
  // Every credit and spend of jewels: adds `amount` (negative to spend) and
  // keeps the balance within 0 and kJewelCap, logging a sum that falls outside.
  // Returns the new balance; the caller saves.
  int Add_Jewel(int amount);
  int Get_Review() const { return Review_; }
  void Set_Review(int review) { Review_ = review; }
  uint8_t Get_Star_Count() const { return Star_Count_; }
  void Set_Star_Count(uint8_t count) { Star_Count_ = count; }
  uint8_t Get_Stage_Star(uint16_t stage) const;
  void Set_Stage_Star(uint16_t stage, uint8_t stars);
  // Compares today with "Bonus.txt" (always rewritten); true and pending when today is later.
  bool Get_Daily_Jewel();
  // True when a daily bonus was pending; clears it.
  bool Get_Daily();

  // "Game.txt" in the writable folder. Load also has the language picked on a
  // first launch, then the state kept beside the record loaded (the links).
  void Save();
  void Load();
  // From now on Save writes nothing (a designer's quick try of a stage must
  // not change the player's record); the values live on in memory.
  void Keep_File_Untouched() { Saves_Off_ = true; }
  bool Get_File_Untouched() const { return Saves_Off_; }
  // The cloud snapshot: the stored fields and the ad switch in one packet (id 0).
  void Save_Cloud();
  void Load_Cloud(PN_Packet& packet);

  // Grid geometry of the current stage.
  Map_Info* Get_MAP_INFO() { return &Map_; }
  const Map_Info* Get_MAP_INFO() const { return &Map_; }
  void Calculation();
  engine::Vec2 Get_Block(float x, float y) const;
  int Get_Block_Index(float x, float y) const;
  engine::Vec2 Get_Block(int column, int row) const;
  float Get_Block_Width() const { return Block_Width; }
  float Get_Block_Height() const { return Block_Height; }
  float Get_Maze_Left() const { return Maze_Left; }
  float Get_Maze_Bottom() const { return Maze_Bottom; }
  float Get_Origin_Left() const { return Origin_Left; }
  float Get_Origin_Top() const { return Origin_Top; }

  // Slot in the star table that holds a stage's best. Stage 400 has no slot of
  // its own in a 400-entry table numbered from 0, so it is kept in slot 0 (no
  // stage 0 exists); the file and the cloud snapshot keep their layout.
  static int Star_Slot(int stage);

 protected:
  // Brings values read from a file or a snapshot back inside the record's
  // invariants, one log line per repair.
  void Keep_Invariants(const char* source);

  int32_t Stage_ = 1;
  int32_t Stage_Select_ = 1;
  int32_t Jewel_ = 0;
  int32_t Review_ = 0;
  bool Saves_Off_ = false;
  bool Saves_Off_Logged_ = false;
  Map_Info Map_;
  float Origin_Left = 0;
  float Origin_Top = 0;
  float Block_Width = 0;
  float Block_Height = 0;
  float Maze_Left = 0;
  float Maze_Bottom = 0;
  uint8_t Star_Count_ = 0;
  Save_Map_Info Stage_Star_[kStageCount];
  uint8_t Daily_Jewel_ = 0;
};
