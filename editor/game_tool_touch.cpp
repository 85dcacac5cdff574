// The editor's touch tools: what a touch-down, a drag and a release do in
// each tool mode, scrolling the view, and recording view origins.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "engine/design_size.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace {
using engine::kDesignHeight;
using engine::kDesignWidth;
// A finger that moves further than this (design units, in x or y) no longer taps.
constexpr float kTapSlop = 10;
// The top band of buttons begins this far below the top of the design area;
// the band drawn is a little shorter.
constexpr float kBandDepth = 300;
constexpr float kBandHeight = 280;
const engine::Color3B kGrey(128, 128, 128);
const engine::Color3B kExcludedRed(120, 0, 0);
const engine::Color3B kJoinedBlue(0, 0, 255);

// Modes for which a drag or the wheel moves the view. Touch_Move and Wheel both ask here, so a new
// tool that needs the drag for itself must be added to this list.
bool Scrolls(int mode) { return mode != 3 && mode != 4 && mode != 6 && mode != 7 && mode != 13; }
}  // namespace

bool Game_Tool::Inside_Maze(engine::Vec2 grid) const {
  const Map_Info& h = *G.Info.Get_MAP_INFO();
  return Grid.Block_Total > 0 && grid.x >= Maze_Left && grid.x <= Maze_Left + static_cast<float>(h.Width) &&
         grid.y >= Maze_Top - static_cast<float>(h.Height) && grid.y <= Maze_Top;
}

// The cell under a grid position; false when it lies outside the built grid
// (the far edges of the maze belong to no cell).
bool Game_Tool::Grid_Cell(engine::Vec2 grid, int& column, int& row) const {
  if (Block_Width <= 0 || Block_Height <= 0) return false;
  column = static_cast<int>((grid.x - Maze_Left) / Block_Width);
  row = static_cast<int>((Maze_Top - grid.y) / Block_Height);
  return column >= 0 && column < Grid.Cols && row >= 0 && row < Grid.Rows;
}

// Giving a cell the state it already has frees it; any other state is replaced by the new one.
void Game_Tool::Toggle_Mark(int cell, uint8_t state) {
  Block_Info* b = Get_Block_Info(cell);
  if (!b) return;
  if (b->State == state)
    Mark_Free(cell);
  else if (state == BLOCK_JOINED)
    Mark_Joined(cell);
  else
    Mark_Excluded(cell);
}

bool Game_Tool::Touch_Down(const engine::Vec2& screen) {
  if (Stage_Select.Get_Run()) Stage_Select.Touch_Down(screen);
  if (!Run) return true;
  // Whatever this touch changes is one step to undo.
  Edit_Begin();
  if (Run_Select != 6 && Run_Select != 7) {
    Touch_Start = screen;
    Camera_Start = Get_Camera_Pos();
  }
  Tap_Block = Drag_Start_Block = -1;
  if (screen.y > G.Screen_Center_Y + kDesignHeight / 2 - kBandDepth || screen.y < G.Screen_Center_Y - kDesignHeight / 2)
    Set_Run_Select(MODE_NONE);
  const engine::Vec2 grid = Screen_To_Grid(screen);
  int column = 0, row = 0;
  if (!Inside_Maze(grid) || !Grid_Cell(grid, column, row)) return true;
  engine::log("===>> TOUCH %d, %d", column, row);
  const int cell = column + row * Grid.Cols;
  Tap_Block = Drag_Start_Block = cell;
  switch (Run_Select) {
    case 6: {
      Drag_Prev_Block = cell;
      Drag_Prev_Cell = engine::Vec2(static_cast<float>(column), static_cast<float>(row));
      Block_Info* b = Get_Block_Info(cell);
      for (int wall : {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN}) b->Line_Change(wall, 1);
      break;
    }
    case 4:
    case 3:
      Drag_Prev_Block = cell;
      Drag_Prev_Cell = engine::Vec2(static_cast<float>(column), static_cast<float>(row));
      Toggle_Mark(cell, Run_Select == 4 ? BLOCK_JOINED : BLOCK_EXCLUDED);
      break;
    default:
      break;
  }
  return true;
}

// The drag tools set and never clear; only the touch-down toggles.
void Game_Tool::Drag_Tool(int cell) {
  Block_Info* b = Get_Block_Info(cell);
  if (!b) return;
  if (Run_Select == 6) {
    // Indexed by the DIR_ constants, so the four of them must stay within 0 to 3.
    uint8_t on[4] = {1, 1, 1, 1};
    // The side facing the previous cell gets 0. Going from (2, 3) to (3, 3) opens the left side; a
    // fast diagonal move to (3, 4) opens both left and up, since rows count downward.
    if (Drag_Prev_Cell.x < static_cast<float>(b->X))
      on[DIR_LEFT] = 0;
    else if (Drag_Prev_Cell.x > static_cast<float>(b->X))
      on[DIR_RIGHT] = 0;
    if (Drag_Prev_Cell.y < static_cast<float>(b->Y))
      on[DIR_UP] = 0;
    else if (Drag_Prev_Cell.y > static_cast<float>(b->Y))
      on[DIR_DOWN] = 0;
    for (int wall : {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN}) b->Line_Change(wall, on[wall]);
  } else if (Run_Select == 4) {
    Mark_Joined(cell);
  } else {
    // Touch_Move calls this for modes 3, 4 and 6 only, so what remains here is mode 3.
    Mark_Excluded(cell);
  }
  // Remembering the cell stops further moves inside it from applying the tool again.
  Drag_Prev_Block = cell;
  Drag_Prev_Cell = engine::Vec2(static_cast<float>(b->X), static_cast<float>(b->Y));
}

void Game_Tool::Touch_Move(const engine::Vec2& screen) {
  if (Stage_Select.Get_Run()) Stage_Select.Touch_Move(screen);
  if (!Run) return;
  const bool drag_tool = Run_Select == 3 || Run_Select == 4 || Run_Select == 6 || Run_Select == 7;
  if (Tap_Block >= 0 && !drag_tool &&
      (std::fabs(screen.x - Touch_Start.x) > kTapSlop || std::fabs(screen.y - Touch_Start.y) > kTapSlop))
    Tap_Block = -1;

  Drag_To(screen);
  // The turned preview does not scroll: the game's turned view never moves.
  if (Scrolls(Run_Select) && !Turned_View) Scroll_View(Camera_Start + Touch_Start - screen);
}

// The drag tools reach the cell under the finger through every cell between
// it and the last one they handled, one grid step at a time (across before
// up or down where the line between the two passes a corner), so a fast or
// slanted drag still draws one unbroken road.
void Game_Tool::Drag_To(const engine::Vec2& screen) {
  if (Run_Select != 3 && Run_Select != 4 && Run_Select != 6) return;
  const engine::Vec2 grid = Screen_To_Grid(screen);
  int column = 0, row = 0;
  if (!Inside_Maze(grid) || !Grid_Cell(grid, column, row)) return;
  Drag_Block = column + row * Grid.Cols;
  if (Drag_Block == Drag_Prev_Block || Drag_Block >= Grid.Block_Total) return;
  const Block_Info* prev = Get_Block_Info(Drag_Prev_Block);
  if (!prev) {
    Drag_Tool(Drag_Block);
    return;
  }
  const int x0 = prev->X, y0 = prev->Y;
  const int dx = std::abs(column - x0), dy = std::abs(row - y0);
  const int sx = column > x0 ? 1 : -1, sy = row > y0 ? 1 : -1;
  int x = x0, y = y0;
  // Steps taken across (ix) and down (iy): the next goes across while the
  // line's crossing of the next column comes before its crossing of the next row.
  for (int ix = 0, iy = 0; ix < dx || iy < dy;) {
    if (iy >= dy || (ix < dx && (2 * ix + 1) * dy <= (2 * iy + 1) * dx)) {
      x += sx;
      ++ix;
    } else {
      y += sy;
      ++iy;
    }
    Drag_Tool(x + y * Grid.Cols);
  }
}

// A drag or the wheel moves the view only as far as keeps the maze on
// screen: a maze that fits the part below the band stays wholly inside it,
// a larger one keeps that part covered. The view origin of an object changes
// only through its record button.
void Game_Tool::Scroll_View(engine::Vec2 origin) {
  if (View_Scale < 1) return;  // zoomed out, the whole maze is in view
  const Map_Info& h = *G.Info.Get_MAP_INFO();
  const float view_left = G.Screen_Center_X - kDesignWidth / 2, view_right = G.Screen_Center_X + kDesignWidth / 2;
  const float view_bottom = G.Screen_Center_Y - kDesignHeight / 2;
  const float view_top = G.Screen_Center_Y + kDesignHeight / 2 - kBandHeight;
  const float left = Maze_Left - view_left, right = Maze_Left + static_cast<float>(h.Width) - view_right;
  const float bottom = Maze_Top - static_cast<float>(h.Height) - view_bottom, top = Maze_Top - view_top;
  origin.x = std::clamp(origin.x, std::min(left, right), std::max(left, right));
  origin.y = std::clamp(origin.y, std::min(bottom, top), std::max(bottom, top));
  Set_Camera_Pos(origin);
}

void Game_Tool::Exit_Camera_Text(int slot) {
  const Object_Info* o = Get_OBJECT_INFO(slot);
  if (!o) return;
  const char* kind = nullptr;
  switch (o->Type) {
    case OBJECT_ESCAPE: kind = Editor_Tr("2:탈출"); break;
    case OBJECT_MOVE: kind = Editor_Tr("3:이동"); break;
    case OBJECT_WARP: kind = Editor_Tr("4:워프"); break;
    default: break;
  }
  if (kind)
    std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, Editor_Tr("[%d]카메라 위치 [%.1f, %.1f]\n%s, 블록:%d"), slot, o->Camera_Pos.x,
                  o->Camera_Pos.y, kind, o->Warp_Block);
  else  // none, and the types no exit has
    std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, Editor_Tr("[%d]카메라 위치 [%.1f, %.1f]\n%d:NONE"), slot, o->Camera_Pos.x,
                  o->Camera_Pos.y, o->Type);
  Set_Item_Text(Exit_Camera_Button, G.Text_Buffer);
}

// "위치 기록": the view origin shown becomes the object's.
void Game_Tool::Callback_Record(engine::Node*) {
  Edit_Begin();
  Record_View_Origin();
  Edit_End();
}

void Game_Tool::Record_View_Origin() {
  if (Enterence_Camera_Button && Enterence_Camera_Button->isVisible() && Select_Object == 0) {
    Grid.Objects[0].Camera_Pos = Get_Camera_Pos();
    std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, Editor_Tr("카메라 위치 [%.1f, %.1f]"), Camera_Pos.x, Camera_Pos.y);
    Set_Item_Text(Enterence_Camera_Button, G.Text_Buffer);
  }
  if (Exit_Camera_Button && Exit_Camera_Button->isVisible() && Select_Object > 0) {
    Grid.Objects[static_cast<size_t>(Select_Object)].Camera_Pos = Get_Camera_Pos();
    Exit_Camera_Text(Select_Object);
  }
}

void Game_Tool::Callback_Object(engine::Node* sender) {
  if (!sender) return;
  Select_Object = sender->getTag() - TAG_OBJECT;
  if (Select_Object < 0 || Select_Object >= kObjectCapacity) {
    Select_Object = -1;
    return;
  }
  if (Run_Select == TAG_EXIT && Select_Object > 0) {
    Exit_Camera_Text(Select_Object);
    Exit_Camera_Button->setVisible(true);
    Record_Button->setVisible(true);
  }
  Object_Info& o = Grid.Objects[static_cast<size_t>(Select_Object)];
  if (o.Type != OBJECT_NONE) Set_Camera_Pos(o.Camera_Pos);
  engine::log("===>> Callback_Object : %d", Select_Object);
}

void Game_Tool::Tap_Cell(int cell) {
  Block_Info* b = Get_Block_Info(cell);
  if (!b) return;
  switch (Run_Select) {
    case 8:
      for (int wall : {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN}) b->Line_Change(wall);
      return;
    case 7:
      return;
    case 12:
      b->Set_Fill(b->Get_Fill() ? 0 : 1);
      return;
    default:
      break;
  }
  if (Run_Select == TAG_ENTRANCE) {
    Object_Info& o = Grid.Objects[0];
    o.Type = OBJECT_ENTRANCE;
    o.Block = cell;
    Show_Objects();
  } else if (Run_Select == TAG_EXIT && Select_Object > 0) {
    Object_Info& o = Grid.Objects[static_cast<size_t>(Select_Object)];
    if (o.Type < OBJECT_ESCAPE || o.Type > OBJECT_WARP) o.Type = OBJECT_ESCAPE;
    o.Block = cell;
    Show_Objects();
  }
  Set_Run_Select(MODE_NONE);
}

// A drag from a cell across one of its sides toggles that side; a drag out
// of the maze across its border toggles the border wall.
void Game_Tool::Line_Tool(engine::Vec2 grid) {
  const bool left_out = grid.x < Maze_Left, above = grid.y > Maze_Top;
  const int column = static_cast<int>((grid.x - Maze_Left) / Block_Width);
  const int row = static_cast<int>((Maze_Top - grid.y) / Block_Height);
  const int start_column = Drag_Start_Block % Grid.Cols, start_row = Drag_Start_Block / Grid.Cols;
  if (!left_out && !above && column == start_column && row == start_row) return;
  const int end_column = left_out ? -1 : std::min(column, Grid.Cols);
  const int end_row = above ? -1 : std::min(row, Grid.Rows);
  Block_Info* b = Get_Block_Info(Drag_Start_Block);
  if (!b) return;
  if (std::abs(start_column - end_column) == 1)
    b->Line_Change(start_column < end_column ? DIR_RIGHT : DIR_LEFT);
  else if (std::abs(start_row - end_row) == 1)
    b->Line_Change(start_row < end_row ? DIR_DOWN : DIR_UP);
}

void Game_Tool::Touch_Up(const engine::Vec2& screen) {
  if (Stage_Select.Get_Run()) {
    Stage_Select.Touch_Up(screen);
    return;
  }
  if (!Run) return;
  const engine::Vec2 grid = Screen_To_Grid(screen);
  int column = 0, row = 0;
  const bool on_cell = Inside_Maze(grid) && Grid_Cell(grid, column, row);
  if (Tap_Block >= 0 && on_cell && column + row * Grid.Cols == Tap_Block && Run_Select != MODE_NONE &&
      Run_Select != 3 && Run_Select != 4 && Run_Select != 5 && Run_Select != 6)
    Tap_Cell(Tap_Block);
  if (Drag_Start_Block >= 0 && Run_Select == 7 && Grid.Cols > 0) Line_Tool(grid);
  // The release point is the drag's last sample.
  if (Drag_Start_Block >= 0) Drag_To(screen);
  Edit_End();
}

// Each notch of the wheel moves the view one cell, as a drag would; the wheel
// turned away (dy > 0) shows the part above.
void Game_Tool::Wheel(float dy) {
  if (Stage_Select.Get_Visible()) {
    Stage_Select.Wheel(dy);
    return;
  }
  if (!Run || dy == 0) return;
  // Ctrl: zoom, out to the whole maze turning the wheel towards you, back to full size away.
  if (Ctrl_Held) {
    if (!Turned_View) Set_View_Scale(dy < 0 ? Fit_Scale() : 1);
    return;
  }
  if (!Scrolls(Run_Select) || Turned_View || Block_Height <= 0) return;
  const float notches = dy > 0 ? std::max(1.0f, std::round(dy)) : std::min(-1.0f, std::round(dy));
  // Shift: across, the wheel turned away showing the part on the left.
  if (Shift_Held)
    Scroll_View(engine::Vec2(Camera_Pos.x - notches * Block_Width, Camera_Pos.y));
  else
    Scroll_View(engine::Vec2(Camera_Pos.x, Camera_Pos.y + notches * Block_Height));
}
