/*
 * Turns the stage's size and the screen frame into grid geometry, and keeps jewels and stage stars
 * in range. Set_Links fills one set of links that every record shares, and the screen frame is
 * read through it. Calculation must run once the map header is filled, and again when it or the
 * frame changes, because both Get_Block forms use the cell size it stores.
 */
#include "progress/game_info.h"

#include <cstdint>
#include <utility>

#include "engine/log.h"

namespace {
Game_Info_Links& Installed_Links() {
  static Game_Info_Links links;
  return links;
}

Screen_Frame Current_Frame() {
  const Game_Info_Links& links = Installed_Links();
  return links.Screen ? links.Screen() : Screen_Frame();
}
}  // namespace

Game_Info::Game_Info() = default;

void Game_Info::Set_Links(Game_Info_Links links) { Installed_Links() = std::move(links); }

const Game_Info_Links& Game_Info::Links() { return Installed_Links(); }

int Game_Info::Star_Slot(int stage) {
  // Tested before the range check, which would reject 400. Stage 0 passes that check too and lands
  // in the same slot.
  if (stage == kStageCount) return 0;
  if (stage < 0 || stage >= kStageCount) return -1;
  return stage;
}

int Game_Info::Add_Jewel(int amount) {
  // Summed in 64 bits so that no int amount can overflow. A balance of 30 with -50 gives -20 and
  // is kept at 0: an overspend is cut, not refused, so the caller compares the price first.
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
  const Screen_Frame frame = Current_Frame();
  Origin_Left = frame.Design_Left;
  Origin_Top = frame.Design_Top;
  Block_Width = static_cast<float>(Map_.Width) / static_cast<float>(Map_.Cols);
  Block_Height = static_cast<float>(Map_.Height) / static_cast<float>(Map_.Rows);
  Maze_Left = frame.Center_X - Map_.Width * 0.5f;
  Maze_Bottom = frame.Center_Y - 140 - Map_.Height * 0.5f;
}

engine::Vec2 Game_Info::Get_Block(float x, float y) const {
  // Truncation toward zero: a point less than a cell outside the maze maps to its edge cell.
  const Screen_Frame frame = Current_Frame();
  // With Width 700, 12 columns and Center_X 360, the left edge is 10 and a cell 58.33 wide; x =
  // 100 gives 90 / 58.33 = 1.54, column 1.
  float column = static_cast<float>(static_cast<int>((x - (frame.Center_X - Map_.Width * 0.5f)) / Block_Width));
  float row = static_cast<float>(
      static_cast<int>(((frame.Center_Y + Map_.Height * 0.5f - 140) - y) / Block_Height));
  return engine::Vec2(column, row);
}

int Game_Info::Get_Block_Index(float x, float y) const {
  engine::Vec2 cell = Get_Block(x, y);
  // Row by row: column 3 of row 2 with 12 columns is 27.
  return static_cast<int>(cell.x + cell.y * static_cast<float>(Map_.Cols));
}

engine::Vec2 Game_Info::Get_Block(int column, int row) const {
  return engine::Vec2(Origin_Left + column * Block_Width + Block_Width * 0.5f,
                      Origin_Top - row * Block_Height - Block_Height * 0.5f);
}
