/*
 * Turns the grid's records and the header in G.Info into what the editor shows, and keeps the two
 * in step. Create_Maze works out the geometry, has Grid build its records, then lays out cells,
 * lines and objects over them. Later edits arrive through the Changed hooks, which find the sprite
 * by the record's index. A null sprite or label is skipped, so the same paths run with no screen.
 */
#include "editor/game_tool.h"

#include <cstdio>

#include "app/globals.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace {
constexpr float kMazeCenterDrop = 140;  // the maze sits 140 units below the screen centre

const engine::Color3B kGrey(128, 128, 128);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kExcludedRed(120, 0, 0);
const engine::Color3B kJoinedBlue(0, 0, 255);
constexpr uint8_t kCellOpacityPlain = 50;
constexpr uint8_t kCellOpacityMarked = 255;
constexpr int kCellNumberTag = 1;

void Show_Mark(engine::Sprite* spr, const engine::Color3B& colour, uint8_t opacity) {
  if (!spr) return;
  spr->setColor(colour);
  spr->setOpacity(opacity);
}
}  // namespace

// The tables get their full capacity once, so a record's index fits them whatever size the grid is
// rebuilt to.
Game_Tool::Game_Tool()
    : Cell_Sprites(kBlockCapacity, nullptr), Line_Sprites(kLineCapacity, nullptr), Object_Sprites(kObjectCapacity, nullptr) {}

Game_Tool::~Game_Tool() = default;

std::unique_ptr<Game_Tool> Game_Tool::create() {
  auto tool = std::make_unique<Game_Tool>();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "[스테이지 %d]", 0);
  tool->Stage_Text = buffer;
  tool->Create_Maze();
  tool->Setup_Objects();
  tool->Refresh(true);
  // Comes last, so that the freshly built stage is what later changes are compared with.
  tool->Mark_Saved();
  return tool;
}

void Game_Tool::Setup_Objects() {
  Grid.Setup_Objects();
  for (int i = 0; i < kObjectCapacity; ++i) Layout_Object(i);
}

// An index out of range gives null just like a cell with no sprite, so callers need only one test.
engine::Sprite* Game_Tool::Get_Cell_Sprite(int index) const {
  return index >= 0 && index < kBlockCapacity ? Cell_Sprites[static_cast<size_t>(index)] : nullptr;
}

engine::Sprite* Game_Tool::Get_Line_Sprite(int index) const {
  return index >= 0 && index < kLineCapacity ? Line_Sprites[static_cast<size_t>(index)] : nullptr;
}

engine::Sprite* Game_Tool::Get_Object_Sprite(int slot) const {
  return slot >= 0 && slot < kObjectCapacity ? Object_Sprites[static_cast<size_t>(slot)] : nullptr;
}

void Game_Tool::Line_Changed(const Line_Info& line) {
  if (engine::Sprite* spr = Get_Line_Sprite(Grid.Index_Of(line))) spr->setOpacity(line.Opacity);
}

void Game_Tool::Fill_Changed(const Block_Info& b) {
  engine::Sprite* spr = Get_Cell_Sprite(Grid.Index_Of(b));
  // A Fill above 1 leaves the sprite as it is; 0 gives faint grey with a yellow number, 1 opaque
  // white with a black one.
  if (!spr || b.Fill > 1) return;
  spr->setColor(b.Fill ? kWhite : kGrey);
  spr->setOpacity(b.Fill ? 255 : kCellOpacityPlain);
  if (engine::Node* number = spr->getChildByTag(kCellNumberTag)) number->setColor(b.Fill ? kBlack : kYellow);
}

// Looks at State alone, so a mark's colour replaces the paint's. Create_Maze relies on this by
// calling it after Fill_Changed.
void Game_Tool::Mark_Changed(const Block_Info& b) {
  engine::Sprite* spr = Get_Cell_Sprite(Grid.Index_Of(b));
  if (b.State == BLOCK_EXCLUDED)
    Show_Mark(spr, kExcludedRed, kCellOpacityMarked);
  else if (b.State == BLOCK_JOINED)
    Show_Mark(spr, kJoinedBlue, kCellOpacityMarked);
  else
    Show_Mark(spr, kGrey, kCellOpacityPlain);
}

// When shown is true, the slot and its Block index the records unchecked, so both must be valid.
// When it is false only the label is redone.
void Game_Tool::Object_Changed(int slot, bool shown) {
  if (!shown) {
    Show_Object_Label(slot);
    return;
  }
  const Object_Info& o = Grid.Objects[static_cast<size_t>(slot)];
  if (engine::Sprite* spr = Get_Object_Sprite(slot)) {
    const Block_Info& b = Grid.Blocks[static_cast<size_t>(o.Block)];
    spr->setPosition(Get_Block_Position(b.X, b.Y));
    // The scale follows the cell's width: 100 units give 1, 80 give 0.8.
    spr->setScale(Block_Width * 0.01f);
    spr->setVisible(true);
  }
  Layout_Object(slot);
}

void Game_Tool::Create_Maze() {
  Map_Info& h = *G.Info.Get_MAP_INFO();
  // The y axis points up: with a screen 1280 high the centre is at 640 - 140 = 500, and a maze 800
  // high has its top at 900.
  Maze_Center = engine::Vec2(G.Screen_Width * 0.5f, G.Screen_Height * 0.5f - kMazeCenterDrop);
  Maze_Left = Maze_Center.x - h.Width / 2.0f;
  Maze_Top = Maze_Center.y + h.Height / 2.0f;
  // The cast keeps the fraction (700 over 16 columns is 43.75), and a header with no columns gives
  // 0 instead of a division by zero.
  Block_Width = h.Cols > 0 ? static_cast<float>(h.Width) / h.Cols : 0;
  Block_Height = h.Rows > 0 ? static_cast<float>(h.Height) / h.Rows : 0;
  Grid.Build(h);

  for (int i = 0; i < kBlockCapacity; ++i) {
    Block_Info& b = Grid.Blocks[static_cast<size_t>(i)];
    engine::Sprite* spr = Cell_Sprites[static_cast<size_t>(i)];
    // Sprites left from a larger grid are hidden but stay in the table.
    if (i >= Grid.Block_Total) {
      if (spr) spr->setVisible(false);
      continue;
    }
    Layout_Block(b);
    Fill_Changed(b);
    // Excluded and joined cells stay marked through a rebuild or a load.
    if (b.State == BLOCK_EXCLUDED || b.State == BLOCK_JOINED) Mark_Changed(b);
  }
  for (int i = Grid.Line_Total; i < kLineCapacity; ++i)
    if (engine::Sprite* spr = Line_Sprites[static_cast<size_t>(i)]) spr->setVisible(false);
  Link_Lines();
  Show_Objects();
}

// Both inner loops run one past the last cell to take in the far edge. A grid of 3 columns and 2
// rows has 4 * 2 = 8 vertical and 3 * 3 = 9 horizontal lines.
void Game_Tool::Link_Lines() {
  if (Grid.Block_Total == 0) return;
  const int cols = Grid.Cols, rows = Grid.Rows;
  for (int l = 0; l < rows; ++l)
    for (int k = 0; k <= cols; ++k) Layout_Line(Grid.Lines[static_cast<size_t>(Wall_Line(k, l, DIR_LEFT))], true, k, l);
  for (int k = 0; k < cols; ++k)
    for (int l = 0; l <= rows; ++l) Layout_Line(Grid.Lines[static_cast<size_t>(Wall_Line(k, l, DIR_UP))], false, k, l);
  Any_Line_Sprite = false;
  for (int i = 0; i < Grid.Line_Total; ++i) {
    // Runs after the layout, so that new sprites also take their record's opacity.
    Line_Changed(Grid.Lines[static_cast<size_t>(i)]);
    Any_Line_Sprite |= Line_Sprites[static_cast<size_t>(i)] != nullptr;
  }
}

// Goes through the full capacities, not the current totals. The Made flags choose what to hide, so
// they are read before Grid.Reset.
void Game_Tool::Reset_Map() {
  for (int i = 0; i < kBlockCapacity; ++i)
    if (Grid.Blocks[static_cast<size_t>(i)].Made && Cell_Sprites[static_cast<size_t>(i)])
      Cell_Sprites[static_cast<size_t>(i)]->setVisible(false);
  for (int i = 0; i < kLineCapacity; ++i)
    if (Grid.Lines[static_cast<size_t>(i)].Made && Line_Sprites[static_cast<size_t>(i)])
      Line_Sprites[static_cast<size_t>(i)]->setVisible(false);
  for (int i = 0; i < kObjectCapacity; ++i)
    if (Grid.Objects[static_cast<size_t>(i)].Made && Object_Sprites[static_cast<size_t>(i)])
      Object_Sprites[static_cast<size_t>(i)]->setVisible(false);
  Grid.Reset();
}

// Rows count downwards while y grows upwards. With Maze_Left 100 and cells 40 wide, column 2 is
// centred at 100 + 80 + 20 = 200.
engine::Vec2 Game_Tool::Get_Block_Position(int column, int row) const {
  return engine::Vec2(Maze_Left + column * Block_Width + Block_Width / 2, Maze_Top - row * Block_Height - Block_Height / 2);
}

// The number is set before Load, which picks the files by it. The grid is rebuilt even when Load
// returns 0, then from the header already held. Mark_Saved follows the rebuild, so the stage
// starts with no unsaved changes.
void Game_Tool::Set_Stage(int stage) {
  Stage_Number = stage;
  Reset_Map();
  if (Load()) Refresh(true);
  Create_Maze();
  Set_View_Scale(1);
  Clear_History();
  Clear_Fault_Cells();
  Mark_Saved();
  Show_Measure();
}

void Game_Tool::Show_Stage_Label() {
  char buffer[64];
  // The arguments are fixed, so the format must take a number and then a string in either
  // language.
  std::snprintf(buffer, sizeof buffer, Editor_Tr("[스테이지 %d]%s"), Stage_Number, Is_Unsaved() ? " *" : "");
  Stage_Text = buffer;
  if (Stage_Label) Stage_Label->setString(Stage_Text);
}

void Game_Tool::Refresh(bool) {
  const Map_Info& h = *G.Info.Get_MAP_INFO();
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, Editor_Tr("넓이 : %d, 높이 : %d\n회전 여부 : %d\n가로 칸수 : %d\n세로 칸수: %d\n시간: %d"), h.Width,
                h.Height, h.Rotation, h.Cols, h.Rows, h.Time);
  Info_Text = buffer;
  if (Info_Label) Info_Label->setString(Info_Text);
  if (h.Rotation != 1) return;
  Rotation_Button_Visible = true;
  if (engine::MenuItemSprite* rotation = Get_Item(TAG_ROTATION)) rotation->setVisible(true);
}
