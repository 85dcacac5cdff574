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

void Line_Info::Show_Opacity() { SPR->setOpacity(Opacity); }

void Block_Info::Line_Change(int wall) {
  if (wall < 0 || wall > 3 || !Line[wall]) {
    engine::log("===>> Line_Change : cell %d has no wall %d", s_Block_Index, wall);
    return;
  }
  uint8_t old = Line[wall]->On;
  engine::log("===>> s_Block_Index : %d   [%d => %d]", s_Block_Index, wall, old);
  Line[wall]->Set_On(old == 1 ? 0 : 1);
}

void Block_Info::Line_Change(int wall, unsigned char on) {
  if (wall < 0 || wall > 3 || !Line[wall]) {
    engine::log("===>> Line_Change : cell %d has no wall %d", s_Block_Index, wall);
    return;
  }
  Line[wall]->Set_On(on);
}

void Block_Info::Set_Fill(unsigned char fill) {
  Fill = fill;
  if (!SPR || fill > 1) return;
  SPR->setColor(fill ? kWhite : kGrey);
  SPR->setOpacity(fill ? 255 : kCellOpacityPlain);
  if (engine::Node* number = SPR->getChildByTag(kCellNumberTag)) number->setColor(fill ? kBlack : kYellow);
}

void Object_Info::Reset() {
  Type = OBJECT_NONE;
  Block = -1;
  Camera_Pos = engine::Vec2();
  Warp_Block = 0;
}

Game_Tool::Game_Tool()
    : Blocks(kBlockCapacity), Lines(kLineCapacity), Objects(kObjectCapacity), Seen_Mark(kBlockCapacity, 0), Queue(kBlockCapacity, 0), Auto_Steps(kBlockCapacity, 0),
      Auto_Free(kBlockCapacity / 64 + 1, 0), Auto_State(kBlockCapacity, BLOCK_FREE),
      Auto_Next(kBlockCapacity, -1), Auto_Carved(kBlockCapacity, kNotCarved), Auto_Parent(kBlockCapacity, 0),
      Auto_Scratch(4 * kBlockCapacity, 0) {}

Game_Tool::~Game_Tool() = default;

std::unique_ptr<Game_Tool> Game_Tool::create() {
  auto tool = std::make_unique<Game_Tool>();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "[스테이지 %d]", 0);
  tool->Stage_Text = buffer;
  tool->Create_Maze();
  tool->Setup_Objects();
  tool->Refresh(true);
  tool->Mark_Saved();
  return tool;
}

void Game_Tool::Setup_Objects() {
  for (int i = 0; i < kObjectCapacity; ++i) {
    Object_Info& o = Objects[static_cast<size_t>(i)];
    o.Reset();
    o.Type = i == 0 ? OBJECT_ENTRANCE : OBJECT_ESCAPE;
    o.Made = true;
    o.Visible = false;
    Layout_Object(i);
  }
}

void Game_Tool::Create_Maze() {
  Map_Info& h = *G.Info.Get_MAP_INFO();
  Maze_Center = engine::Vec2(G.Screen_Width * 0.5f, G.Screen_Height * 0.5f - kMazeCenterDrop);
  Maze_Left = Maze_Center.x - h.Width / 2.0f;
  Maze_Top = Maze_Center.y + h.Height / 2.0f;
  Block_Width = h.Cols > 0 ? static_cast<float>(h.Width) / h.Cols : 0;
  Block_Height = h.Rows > 0 ? static_cast<float>(h.Height) / h.Rows : 0;
  std::string fault;
  if (!Edit_Grid_Fits(h, &fault)) {
    engine::log("===>> Create_Maze : %s; the grid is left empty", fault.c_str());
    Block_Total = Line_Total = Grid_Cols = Grid_Rows = 0;
  } else {
    Grid_Cols = h.Cols;
    Grid_Rows = h.Rows;
    Block_Total = h.Cols * h.Rows;
    Line_Total = (h.Cols + 1) * h.Rows + h.Cols * (h.Rows + 1);
  }

  for (int i = 0; i < kBlockCapacity; ++i) {
    Block_Info& b = Blocks[static_cast<size_t>(i)];
    if (i >= Block_Total) {
      b.Visible = false;
      if (b.SPR) b.SPR->setVisible(false);
      continue;
    }
    b.X = i % h.Cols;
    b.Y = i / h.Cols;
    b.s_Block_Index = i;
    b.Made = true;
    b.Visible = true;
    Layout_Block(b);
    b.Set_Fill(b.Fill);
    // Excluded and joined cells stay marked through a rebuild or a load.
    if (b.State == BLOCK_EXCLUDED) Show_Mark(b.SPR, kExcludedRed, kCellOpacityMarked);
    if (b.State == BLOCK_JOINED) Show_Mark(b.SPR, kJoinedBlue, kCellOpacityMarked);
  }
  for (int i = Line_Total; i < kLineCapacity; ++i) {
    Line_Info& l = Lines[static_cast<size_t>(i)];
    l.Visible = false;
    if (l.SPR) l.SPR->setVisible(false);
  }
  Link_Lines();
  Show_Objects();
}

// The line numbering is the stage file's (see Wall_Line), so the array is
// written in its own order.
void Game_Tool::Link_Lines() {
  if (Block_Total == 0) return;
  for (int i = 0; i < Line_Total; ++i) {
    Line_Info& line = Lines[static_cast<size_t>(i)];
    line.Made = line.Visible = true;
  }
  for (int l = 0; l < Grid_Rows; ++l)
    for (int k = 0; k <= Grid_Cols; ++k) Layout_Line(Lines[static_cast<size_t>(Wall_Line(k, l, DIR_LEFT))], true, k, l);
  for (int k = 0; k < Grid_Cols; ++k)
    for (int l = 0; l <= Grid_Rows; ++l) Layout_Line(Lines[static_cast<size_t>(Wall_Line(k, l, DIR_UP))], false, k, l);
  Line_Sprites = false;
  for (int i = 0; i < Line_Total; ++i) {
    Line_Info& line = Lines[static_cast<size_t>(i)];
    line.Set_On(line.On);
    Line_Sprites |= line.SPR != nullptr;
  }
  for (int i = 0; i < Block_Total; ++i) {
    Block_Info& cell = Blocks[static_cast<size_t>(i)];
    for (int wall = 0; wall < 4; ++wall)
      cell.Line[wall] = &Lines[static_cast<size_t>(Wall_Line(cell.X, cell.Y, wall))];
  }
}

// Markers stand only on cells of the current grid.
void Game_Tool::Show_Objects() {
  for (int i = 0; i < kObjectCapacity; ++i) {
    Object_Info& o = Objects[static_cast<size_t>(i)];
    bool placed = o.Block >= 0 && o.Block < Block_Total && Blocks[static_cast<size_t>(o.Block)].Visible;
    bool shown = placed && (i == 0 ? o.Type == OBJECT_ENTRANCE : o.Type > OBJECT_ENTRANCE);
    if (!shown) {
      Show_Object_Label(i);
      continue;
    }
    o.Visible = true;
    if (o.SPR) {
      Block_Info& b = Blocks[static_cast<size_t>(o.Block)];
      o.SPR->setPosition(Get_Block_Position(b.X, b.Y));
      o.SPR->setScale(Block_Width * 0.01f);
      o.SPR->setVisible(true);
    }
    Layout_Object(i);
  }
}

void Game_Tool::Reset_Map() {
  for (Block_Info& b : Blocks)
    if (b.Made) {
      b.Visible = false;
      if (b.SPR) b.SPR->setVisible(false);
      b.State = BLOCK_FREE;
    }
  for (Line_Info& l : Lines)
    if (l.Made) {
      l.Visible = false;
      if (l.SPR) l.SPR->setVisible(false);
      l.On = 0;
    }
  for (Object_Info& o : Objects)
    if (o.Made) {
      o.Visible = false;
      if (o.SPR) o.SPR->setVisible(false);
      o.Reset();
    }
}

void Game_Tool::Clear_Fills() {
  for (Block_Info& b : Blocks) b.Set_Fill(0);
}

Block_Info* Game_Tool::Get_Direction_Block(Block_Info* cell, int direction) {
  if (!cell) return nullptr;
  // The built grid's size: the header may have changed since (the settings popup).
  int column = cell->X, row = cell->Y;
  switch (direction) {
    case DIR_UP: --row; break;
    case DIR_DOWN: ++row; break;
    case DIR_LEFT: --column; break;
    case DIR_RIGHT: ++column; break;
    default: return nullptr;
  }
  if (column < 0 || column >= Grid_Cols || row < 0 || row >= Grid_Rows) return nullptr;
  return Get_Block_Info(column + row * Grid_Cols);
}

Block_Info* Game_Tool::Get_Block_Info(int index) {
  if (index < 0 || index >= Block_Total) return nullptr;
  return &Blocks[static_cast<size_t>(index)];
}

Line_Info* Game_Tool::Get_Line_Info(int index) {
  if (index < 0 || index >= Line_Total) return nullptr;
  return &Lines[static_cast<size_t>(index)];
}

Object_Info* Game_Tool::Get_OBJECT_INFO(int slot) {
  if (slot < 0 || slot >= kObjectCapacity) return nullptr;
  return &Objects[static_cast<size_t>(slot)];
}

engine::Vec2 Game_Tool::Get_Block_Position(int column, int row) const {
  return engine::Vec2(Maze_Left + column * Block_Width + Block_Width / 2, Maze_Top - row * Block_Height - Block_Height / 2);
}

void Game_Tool::Mark_Excluded(int cell) {
  if (Block_Info* b = Get_Block_Info(cell)) {
    b->State = BLOCK_EXCLUDED;
    Show_Mark(b->SPR, kExcludedRed, kCellOpacityMarked);
  }
}

void Game_Tool::Mark_Joined(int cell) {
  if (Block_Info* b = Get_Block_Info(cell)) {
    b->State = BLOCK_JOINED;
    Show_Mark(b->SPR, kJoinedBlue, kCellOpacityMarked);
  }
}

void Game_Tool::Mark_Free(int cell) {
  if (Block_Info* b = Get_Block_Info(cell)) {
    b->State = BLOCK_FREE;
    Show_Mark(b->SPR, kGrey, kCellOpacityPlain);
  }
}

void Game_Tool::Draw_Road(const std::vector<int>& cells) {
  Block_Info* prev = nullptr;
  for (int index : cells) {
    Block_Info* b = Get_Block_Info(index);
    if (!b) {
      engine::log("===>> Draw_Road : cell %d is not in the grid; skipped", index);
      continue;
    }
    if (b == prev) continue;
    uint8_t on[4] = {1, 1, 1, 1};
    if (prev) {
      if (prev->X < b->X)
        on[DIR_LEFT] = 0;
      else if (prev->X > b->X)
        on[DIR_RIGHT] = 0;
      if (prev->Y < b->Y)
        on[DIR_UP] = 0;
      else if (prev->Y > b->Y)
        on[DIR_DOWN] = 0;
    }
    for (int wall : {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN}) b->Line_Change(wall, on[wall]);
    prev = b;
  }
}

void Game_Tool::Place_Entrance(int cell, engine::Vec2 camera) {
  Object_Info& o = Objects[0];
  o.Type = OBJECT_ENTRANCE;
  o.Block = cell;
  o.Camera_Pos = camera;
  o.Warp_Block = 0;
  Show_Objects();
}

void Game_Tool::Place_Exit(int slot, int cell, int type, engine::Vec2 camera, int warp_block) {
  if (slot < 1 || slot >= kObjectCapacity || type < OBJECT_ESCAPE || type > OBJECT_WARP) {
    engine::log("===>> Place_Exit : slot %d of type %d is not an exit; nothing placed", slot, type);
    return;
  }
  Object_Info& o = Objects[static_cast<size_t>(slot)];
  o.Type = static_cast<uint8_t>(type);
  o.Block = cell;
  o.Camera_Pos = camera;
  o.Warp_Block = type == OBJECT_WARP ? warp_block : 0;
  Show_Objects();
}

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
