/*
 * Keeps the editor's records of cells, wall lines and objects, applies the tools' edits to them,
 * and turns them into a stage value or the bytes of the two stage files. The vectors have a fixed
 * size, and Block_Total and Line_Total say how much of them is the current grid. Build sets those
 * totals and points each cell at its four lines, so edits through a cell's walls come after it.
 * Neighbouring cells share a line, which means a wall changed from one side changes for both. The
 * marking, wall, paint and placing edits tell the view if there is one, whereas Build, Reset and
 * Apply write fields silently.
 */
#include "editor/model/edit_grid.h"

#include <cstring>

#include "engine/log.h"

namespace {
// Low byte first whatever the machine's own order, matching Int_At in edit_file.cpp. Shifting the
// unsigned copy keeps negative values well defined: -1 becomes four 0xFF bytes.
void Put_Int(std::vector<uint8_t>& out, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

void Put_Float(std::vector<uint8_t>& out, float v) {
  int32_t bits;
  std::memcpy(&bits, &v, 4);
  Put_Int(out, bits);
}

// One byte per group of eight, the first of the group under 0x80, the byte
// being filled written after the last one (so even none takes a byte).
template <typename Bit>
void Put_Bits(std::vector<uint8_t>& out, int count, Bit bit) {
  uint8_t byte = 0;
  int j = 0;
  for (int i = 0; i < count; ++i) {
    // A full byte is written only when another bit follows. Eight bits therefore give one byte and
    // not two, and ten bits give two, the second holding bits 8 and 9 under 0x80 and 0x40.
    if (j == 8) {
      out.push_back(byte);
      byte = 0;
      j = 0;
    }
    if (bit(i)) byte = static_cast<uint8_t>(byte | 0x80 >> j);
    ++j;
  }
  out.push_back(byte);
}
}  // namespace

void Block_Info::Line_Change(int wall) {
  // The wall pointers are null until Build has linked the cell, so an unbuilt cell is refused here
  // like a bad direction.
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

// Leaves Made and Visible alone; the callers in Edit_Grid set or test those themselves.
void Object_Info::Reset() {
  Type = OBJECT_NONE;
  Block = -1;
  Camera_Pos = engine::Vec2();
  Warp_Block = 0;
}

// Cells keep raw pointers into Lines, so Lines must not be resized or reallocated once a grid has
// been built.
Edit_Grid::Edit_Grid()
    : Blocks(kEditBlockCapacity), Lines(kEditLineCapacity), Objects(kEditObjects), Seen_Mark(kEditBlockCapacity, 0),
      Queue(kEditBlockCapacity, 0), Auto_Steps(kEditBlockCapacity, 0), Auto_Free(kEditBlockCapacity / 64 + 1, 0),
      Auto_State(kEditBlockCapacity, BLOCK_FREE), Auto_Next(kEditBlockCapacity, -1),
      Auto_Carved(kEditBlockCapacity, kNotCarved), Auto_Parent(kEditBlockCapacity, 0),
      Auto_Scratch(4 * kEditBlockCapacity, 0) {}

// Each record gets its own copy of the pointer because Set_On and Set_Fill report without knowing
// the grid. The view must stay alive until another one, or null, is set here.
void Edit_Grid::Set_View(Edit_Grid_View* view) {
  View = view;
  for (Block_Info& b : Blocks) b.View = view;
  for (Line_Info& l : Lines) l.View = view;
}

bool Edit_Grid::Build(const Map_Info& h) {
  std::string fault;
  const bool fits = Edit_Grid_Fits(h, &fault);
  if (!fits) {
    engine::log("===>> Create_Maze : %s; the grid is left empty", fault.c_str());
    Block_Total = Line_Total = Cols = Rows = 0;
  } else {
    Cols = h.Cols;
    Rows = h.Rows;
    Block_Total = h.Cols * h.Rows;
    Line_Total = (h.Cols + 1) * h.Rows + h.Cols * (h.Rows + 1);
  }
  for (int i = 0; i < kEditBlockCapacity; ++i) {
    Block_Info& b = Blocks[static_cast<size_t>(i)];
    // Made stays set on a record that drops out of the grid, so Reset still clears what a larger
    // grid left there. Skipping the rest also keeps the division below from running with zero
    // columns, since Block_Total is then 0.
    if (i >= Block_Total) {
      b.Visible = false;
      continue;
    }
    // Cells are numbered row by row: with 5 columns, cell 13 is column 3 of row 2.
    b.X = i % h.Cols;
    b.Y = i / h.Cols;
    b.s_Block_Index = i;
    b.Made = true;
    b.Visible = true;
  }
  for (int i = Line_Total; i < kEditLineCapacity; ++i) Lines[static_cast<size_t>(i)].Visible = false;
  Link_Lines();
  return fits;
}

// The line numbering is the stage file's (see Edit_Wall_Line), so the array
// is written in its own order.
void Edit_Grid::Link_Lines() {
  if (Block_Total == 0) return;
  for (int i = 0; i < Line_Total; ++i) {
    Line_Info& line = Lines[static_cast<size_t>(i)];
    line.Made = line.Visible = true;
    // A load and Apply store On without Set_On, so the opacity is derived again from it here.
    line.Opacity = line.On == 1 ? kLineOpacityOn : kLineOpacityOff;
  }
  for (int i = 0; i < Block_Total; ++i) {
    Block_Info& cell = Blocks[static_cast<size_t>(i)];
    for (int wall = 0; wall < 4; ++wall) cell.Line[wall] = &Lines[static_cast<size_t>(Wall_Line(cell.X, cell.Y, wall))];
  }
}

// Goes through the whole capacity, not just the current totals, and skips records that were never
// built. The totals and the grid's size stay, so the cells can still be looked up but are hidden
// until the next Build.
void Edit_Grid::Reset() {
  for (Block_Info& b : Blocks)
    if (b.Made) {
      b.Visible = false;
      b.State = BLOCK_FREE;
    }
  for (Line_Info& l : Lines)
    if (l.Made) {
      l.Visible = false;
      l.On = 0;
    }
  for (Object_Info& o : Objects)
    if (o.Made) {
      o.Visible = false;
      o.Reset();
    }
}

void Edit_Grid::Clear_Fills() {
  // Covers cells beyond the current grid too. Build keeps Fill, so old paint there would come back
  // with a larger grid.
  for (Block_Info& b : Blocks) b.Set_Fill(0);
}

void Edit_Grid::Setup_Objects() {
  for (int i = 0; i < kEditObjects; ++i) {
    Object_Info& o = Objects[static_cast<size_t>(i)];
    // Has to come before the type is set, because it puts Type back to none.
    o.Reset();
    o.Type = i == 0 ? OBJECT_ENTRANCE : OBJECT_ESCAPE;
    o.Made = true;
    o.Visible = false;
  }
}

// The bound is the built grid and not the capacity, so hidden leftover records cannot be reached.
// The marking tools and Draw_Road rely on the null to ignore a bad index.
Block_Info* Edit_Grid::Get_Block_Info(int index) {
  if (index < 0 || index >= Block_Total) return nullptr;
  return &Blocks[static_cast<size_t>(index)];
}

const Block_Info* Edit_Grid::Get_Block_Info(int index) const {
  if (index < 0 || index >= Block_Total) return nullptr;
  return &Blocks[static_cast<size_t>(index)];
}

Line_Info* Edit_Grid::Get_Line_Info(int index) {
  if (index < 0 || index >= Line_Total) return nullptr;
  return &Lines[static_cast<size_t>(index)];
}

Object_Info* Edit_Grid::Get_Object_Info(int slot) {
  if (slot < 0 || slot >= kEditObjects) return nullptr;
  return &Objects[static_cast<size_t>(slot)];
}

const Object_Info* Edit_Grid::Get_Object_Info(int slot) const {
  if (slot < 0 || slot >= kEditObjects) return nullptr;
  return &Objects[static_cast<size_t>(slot)];
}

Block_Info* Edit_Grid::Get_Direction_Block(Block_Info* cell, int direction) {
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
  // The column needs its own test: with 5 columns, stepping right from cell 4 would otherwise give
  // index 5, the first cell of the next row.
  if (column < 0 || column >= Cols || row < 0 || row >= Rows) return nullptr;
  return Get_Block_Info(column + row * Cols);
}

bool Edit_Grid::Has_Drawing() const {
  for (int i = 0; i < Line_Total; ++i)
    if (Lines[static_cast<size_t>(i)].On) return true;
  for (int i = 0; i < Block_Total; ++i)
    if (Blocks[static_cast<size_t>(i)].State != BLOCK_FREE || Blocks[static_cast<size_t>(i)].Fill) return true;
  // An object counts by its cell and not its type, since Setup_Objects gives types to slots that
  // are still unplaced.
  for (const Object_Info& o : Objects)
    if (o.Block >= 0) return true;
  return false;
}

void Edit_Grid::Mark_Excluded(int cell) {
  if (Block_Info* b = Get_Block_Info(cell)) {
    b->State = BLOCK_EXCLUDED;
    if (View) View->Mark_Changed(*b);
  }
}

void Edit_Grid::Mark_Joined(int cell) {
  if (Block_Info* b = Get_Block_Info(cell)) {
    b->State = BLOCK_JOINED;
    if (View) View->Mark_Changed(*b);
  }
}

void Edit_Grid::Mark_Free(int cell) {
  if (Block_Info* b = Get_Block_Info(cell)) {
    b->State = BLOCK_FREE;
    if (View) View->Mark_Changed(*b);
  }
}

// The order of the cells matters because the later cell's write to a shared line wins. For cells 0
// and 1 side by side, cell 0 first gets all four walls, then cell 1 stores 0 in its left wall,
// which is cell 0's right one, and the way is open.
void Edit_Grid::Draw_Road(const std::vector<int>& cells) {
  Block_Info* prev = nullptr;
  for (int index : cells) {
    Block_Info* b = Get_Block_Info(index);
    if (!b) {
      engine::log("===>> Draw_Road : cell %d is not in the grid; skipped", index);
      continue;
    }
    // A repeated cell has no side facing the one before, so handling it again would wall it on all
    // four sides and shut the passage just opened.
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

// The cell is stored unchecked; Show_Objects decides whether a marker can stand on it.
void Edit_Grid::Place_Entrance(int cell, engine::Vec2 camera) {
  Object_Info& o = Objects[0];
  o.Type = OBJECT_ENTRANCE;
  o.Block = cell;
  o.Camera_Pos = camera;
  o.Warp_Block = 0;
  Show_Objects();
}

void Edit_Grid::Place_Exit(int slot, int cell, int type, engine::Vec2 camera, int warp_block) {
  // The range test on type relies on escape, move and warp being consecutive values, 2 to 4.
  if (slot < 1 || slot >= kEditObjects || type < OBJECT_ESCAPE || type > OBJECT_WARP) {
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

// Markers stand only on cells of the current grid.
void Edit_Grid::Show_Objects() {
  for (int i = 0; i < kEditObjects; ++i) {
    Object_Info& o = Objects[static_cast<size_t>(i)];
    // The range tests come first so that an unplaced object (-1) or a cell outside the grid never
    // indexes Blocks.
    const bool placed = o.Block >= 0 && o.Block < Block_Total && Blocks[static_cast<size_t>(o.Block)].Visible;
    const bool shown = placed && (i == 0 ? o.Type == OBJECT_ENTRANCE : o.Type > OBJECT_ENTRANCE);
    if (shown) o.Visible = true;
    // Slots without a marker are reported as well, so the view also learns which ones to stop
    // showing.
    if (View) View->Object_Changed(i, shown);
  }
}

// Cols and Rows come from the built grid, as the given header may already hold other sizes. Made,
// Visible and Opacity are not part of the value.
Edit_Stage Edit_Grid::Take(const Map_Info& header) const {
  Edit_Stage s;
  s.Header = header;
  s.Cols = Cols;
  s.Rows = Rows;
  s.State.resize(static_cast<size_t>(Block_Total));
  s.Fill.resize(static_cast<size_t>(Block_Total));
  for (int i = 0; i < Block_Total; ++i) {
    s.State[static_cast<size_t>(i)] = Blocks[static_cast<size_t>(i)].State;
    s.Fill[static_cast<size_t>(i)] = Blocks[static_cast<size_t>(i)].Fill;
  }
  s.On.resize(static_cast<size_t>(Line_Total));
  for (int i = 0; i < Line_Total; ++i) s.On[static_cast<size_t>(i)] = Lines[static_cast<size_t>(i)].On;
  for (int i = 0; i < kEditObjects; ++i) {
    const Object_Info& from = Objects[static_cast<size_t>(i)];
    Edit_Object& to = s.Objects[static_cast<size_t>(i)];
    to.Type = from.Type;
    to.Block = from.Block;
    to.Camera_Pos = from.Camera_Pos;
    to.Warp_Block = from.Warp_Block;
  }
  return s;
}

// Records are matched by index, not by position, so the grid should have the shape the stage was
// taken from: index 7 is column 2 of row 1 with 5 columns, but column 3 with 4. Opacity is not
// updated here; it follows On again at the next Build.
void Edit_Grid::Apply(const Edit_Stage& s) {
  for (int i = 0; i < Block_Total && i < static_cast<int>(s.State.size()); ++i) {
    Blocks[static_cast<size_t>(i)].State = s.State[static_cast<size_t>(i)];
    if (i < static_cast<int>(s.Fill.size())) Blocks[static_cast<size_t>(i)].Fill = s.Fill[static_cast<size_t>(i)];
  }
  for (int i = 0; i < Line_Total && i < static_cast<int>(s.On.size()); ++i) Lines[static_cast<size_t>(i)].On = s.On[static_cast<size_t>(i)];
  for (int i = 0; i < kEditObjects; ++i) {
    Object_Info& to = Objects[static_cast<size_t>(i)];
    const Edit_Object& from = s.Objects[static_cast<size_t>(i)];
    to.Type = from.Type;
    to.Block = from.Block;
    to.Camera_Pos = from.Camera_Pos;
    to.Warp_Block = from.Warp_Block;
  }
}

// The header must describe the built grid, because Read_Edit_Maze_File refuses a file whose cell
// or line count differs from its header's. A 3 x 2 grid takes 28 header bytes, 4 + 1 for 6 cells,
// 4 + 3 for 17 lines and 4 + 170 for ten objects, 214 in all.
void Edit_Grid::Stage_Bytes(const Map_Info& h, std::vector<uint8_t>& maze, std::vector<uint8_t>& color) const {
  maze.clear();
  for (int32_t v : {h.Width, h.Height, h.Rotation, h.Reserved, h.Cols, h.Rows, h.Time}) Put_Int(maze, v);
  Put_Int(maze, Block_Total);
  // Only excluded cells set a bit. A joined cell is written like a free one, so that mark is not
  // kept in the file.
  Put_Bits(maze, Block_Total, [&](int i) { return Blocks[static_cast<size_t>(i)].State == BLOCK_EXCLUDED; });
  Put_Int(maze, Line_Total);
  Put_Bits(maze, Line_Total, [&](int i) { return Lines[static_cast<size_t>(i)].On == 1; });
  Put_Int(maze, kEditObjects);
  // Every slot is written, placed or not. The fields below must add up to the 17 bytes the reader
  // steps by: 1 for the type and four times 4.
  for (int i = 0; i < kEditObjects; ++i) {
    const Object_Info& o = Objects[static_cast<size_t>(i)];
    maze.push_back(o.Type);
    Put_Int(maze, o.Block);
    Put_Float(maze, o.Camera_Pos.x);
    Put_Float(maze, o.Camera_Pos.y);
    Put_Int(maze, o.Warp_Block);
  }

  color.assign(1, 0);
  int filled = 0;
  // The count stands before the list, so it is taken in a pass of its own. Both passes must use
  // the same test, or the count would disagree with the entries.
  for (int i = 0; i < Block_Total; ++i) filled += Blocks[static_cast<size_t>(i)].Fill == 1;
  Put_Int(color, filled);
  for (int i = 0; i < Block_Total; ++i)
    if (Blocks[static_cast<size_t>(i)].Fill == 1) {
      // Two bytes a cell, low byte first: cell 300 is written as 0x2C 0x01.
      color.push_back(static_cast<uint8_t>(i & 0xff));
      color.push_back(static_cast<uint8_t>((i >> 8) & 0xff));
    }
}
