#include "progress/game_info.h"

#include <cstdint>

#include "app/globals.h"
#include "engine/log.h"

Game_Info::Game_Info() = default;

int Game_Info::Star_Slot(int stage) {
  if (stage == kStageCount) return 0;
  if (stage < 0 || stage >= kStageCount) return -1;
  return stage;
}

int Game_Info::Add_Jewel(int amount) {
  const int64_t sum = static_cast<int64_t>(Jewel_) + amount;
  int64_t kept = sum;
  if (kept < 0) kept = 0;
  if (kept > kJewelCap) kept = kJewelCap;
  if (kept != sum)
    engine::log("===>> Game_Info : %d jewels %+d would be %lld; the balance is kept at %lld", Jewel_, amount,
                static_cast<long long>(sum), static_cast<long long>(kept));
  Jewel_ = static_cast<int32_t>(kept);
  return Jewel_;
}

uint8_t Game_Info::Get_Stage_Star(uint16_t stage) const {
  int slot = Star_Slot(stage);
  return slot < 0 ? 0 : Stage_Star_[slot].Star;
}

void Game_Info::Set_Stage_Star(uint16_t stage, uint8_t stars) {
  int slot = Star_Slot(stage);
  if (slot >= 0) Stage_Star_[slot].Star = stars;
}

void Game_Info::Calculation() {
  Origin_Left = G.Design_Left;
  Origin_Top = G.Design_Top;
  Block_Width = static_cast<float>(Map_.Width) / static_cast<float>(Map_.Cols);
  Block_Height = static_cast<float>(Map_.Height) / static_cast<float>(Map_.Rows);
  Maze_Left = G.Screen_Center_X - Map_.Width * 0.5f;
  Maze_Bottom = G.Screen_Center_Y - 140 - Map_.Height * 0.5f;
}

engine::Vec2 Game_Info::Get_Block(float x, float y) const {
  // Truncation toward zero: a point less than a cell outside the maze maps to its edge cell.
  float column = static_cast<float>(static_cast<int>((x - (G.Screen_Center_X - Map_.Width * 0.5f)) / Block_Width));
  float row = static_cast<float>(
      static_cast<int>(((G.Screen_Center_Y + Map_.Height * 0.5f - 140) - y) / Block_Height));
  return engine::Vec2(column, row);
}

int Game_Info::Get_Block_Index(float x, float y) const {
  engine::Vec2 cell = Get_Block(x, y);
  return static_cast<int>(cell.x + cell.y * static_cast<float>(Map_.Cols));
}

engine::Vec2 Game_Info::Get_Block(int column, int row) const {
  return engine::Vec2(Origin_Left + column * Block_Width + Block_Width * 0.5f,
                      Origin_Top - row * Block_Height - Block_Height * 0.5f);
}
