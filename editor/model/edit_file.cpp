/*
 * Decodes the bytes of a stage's maze file and colour file and moves the result into an Edit_Grid.
 * A bounds-checked reader hands out the bytes in order, and each count in the maze file is checked
 * before it sizes an array. Copying the maze into the grid is a separate step that checks nothing
 * again, so it needs a struct whose reading returned true. The colour file is painted straight
 * into the grid and tested against Block_Total, so the maze has to be taken first.
 */
#include "editor/model/edit_file.h"

#include <cstdio>
#include <cstring>

#include "engine/log.h"

namespace {
constexpr size_t kObjectRecordSize = 17;

int32_t Int_At(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

float Float_At(const uint8_t* p) {
  int32_t bits = Int_At(p);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

// No bits still take one byte, because Put_Bits in edit_grid.cpp writes its last byte even then.
// Otherwise the count rounds up: 8 bits take 1 byte, 9 take 2.
int Bit_Bytes(int bits) { return bits <= 8 ? 1 : (bits + 7) / 8; }

// Bit i of a bit array: the first of each byte under 0x80.
int Bit_At(const std::vector<uint8_t>& bits, int i) { return bits[static_cast<size_t>(i / 8)] >> (7 - i % 8) & 1; }

// Computed in 64 bits because the header's sides are unchecked when this runs. A 3 x 2 grid has 4
// * 2 vertical and 3 * 3 horizontal lines, 17 in all.
int64_t Line_Count(const Map_Info& h) {
  return (int64_t{h.Cols} + 1) * h.Rows + int64_t{h.Cols} * (int64_t{h.Rows} + 1);
}

// The bytes still to be read, taken in order.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : Data(data), Size(data ? size : 0) {}
  bool Take(void* out, size_t n) {
    // At never exceeds Size, so the subtraction cannot wrap, while At + n could. A take that fails
    // consumes nothing.
    if (n > Size - At) return false;
    if (n) std::memcpy(out, Data + At, n);
    At += n;
    return true;
  }
  bool Take(std::vector<uint8_t>& out) { return Take(out.data(), out.size()); }

 private:
  const uint8_t* Data;
  size_t Size;
  size_t At = 0;
};
}  // namespace

bool Read_Edit_Maze_File(const uint8_t* data, size_t size, Edit_Maze_File& m, std::string& fault) {
  Reader in(data, size);
  char text[200];
  uint8_t head[28];
  if (!in.Take(head, sizeof head)) return fault = "truncated header", false;
  int32_t* fields[] = {&m.Header.Width, &m.Header.Height, &m.Header.Rotation, &m.Header.Reserved,
                       &m.Header.Cols,  &m.Header.Rows,   &m.Header.Time};
  for (int i = 0; i < 7; ++i) *fields[i] = Int_At(head + 4 * i);
  const Map_Info& h = m.Header;
  const int64_t cells = int64_t{h.Cols} * h.Rows, lines = Line_Count(h);
  // The signs are tested on their own: two negative sides would give a positive cell count and
  // could pass the capacity tests.
  if (h.Cols < 0 || h.Rows < 0 || cells > kEditBlockCapacity || lines > kEditLineCapacity) {
    std::snprintf(text, sizeof text, "a grid of %d x %d cells is beyond the editor's %d cells and %d lines", h.Cols,
                  h.Rows, kEditBlockCapacity, kEditLineCapacity);
    return fault = text, false;
  }

  uint8_t count[4];
  if (!in.Take(count, 4)) return fault = "truncated before the cell count", false;
  m.Cells = Int_At(count);
  if (m.Cells < 0 || m.Cells > kEditBlockCapacity || m.Cells != cells) {
    std::snprintf(text, sizeof text, "cell count %d (the header's grid has %lld, the editor holds %d)", m.Cells,
                  static_cast<long long>(cells), kEditBlockCapacity);
    return fault = text, false;
  }
  m.Flags.resize(static_cast<size_t>(Bit_Bytes(m.Cells)));
  if (!in.Take(m.Flags)) return fault = "truncated in the cell flags", false;

  if (!in.Take(count, 4)) return fault = "truncated before the line count", false;
  m.Lines = Int_At(count);
  if (m.Lines < 0 || m.Lines > kEditLineCapacity || m.Lines != lines) {
    std::snprintf(text, sizeof text, "line count %d (the header's grid has %lld, the editor holds %d)", m.Lines,
                  static_cast<long long>(lines), kEditLineCapacity);
    return fault = text, false;
  }
  m.Line_Bits.resize(static_cast<size_t>(Bit_Bytes(m.Lines)));
  if (!in.Take(m.Line_Bits)) return fault = "truncated in the wall lines", false;

  if (!in.Take(count, 4)) return fault = "truncated before the object count", false;
  m.Objects = Int_At(count);
  if (m.Objects < 0 || m.Objects > kEditObjects) {
    std::snprintf(text, sizeof text, "object count %d, the editor holds %d", m.Objects, kEditObjects);
    return fault = text, false;
  }
  // No objects is valid: the vector is then empty and the take of zero bytes succeeds. Bytes after
  // the last record are not looked at.
  m.Records.resize(static_cast<size_t>(m.Objects) * kObjectRecordSize);
  if (!in.Take(m.Records)) return fault = "truncated in the objects", false;
  return true;
}

// Writes the fields directly, so no view is told. Cols, Rows, the cells' wall pointers and the
// lines' Opacity still describe the earlier grid until Build runs with the same header.
void Take_Edit_Maze_File(const Edit_Maze_File& m, Edit_Grid& grid) {
  const Map_Info& h = m.Header;
  engine::log("===>> Load : 크기 : %d, %d", h.Width, h.Height);
  engine::log("===>> Load : 좌표 : %d, %d", h.Rotation, h.Reserved);
  engine::log("===>> Load : 칸수 : %d, %d", h.Cols, h.Rows);

  grid.Block_Total = m.Cells;
  engine::log("===>> Load : 블록 총 수 : %d", grid.Block_Total);
  for (int i = 0; i < grid.Block_Total; ++i) grid.Blocks[static_cast<size_t>(i)].State = static_cast<uint8_t>(Bit_At(m.Flags, i));
  // The second figure is the number of bits used in the last byte: 9 cells give 2 bytes and 1 bit,
  // 16 cells give 2 bytes and 8 bits.
  engine::log("===>> Load : Temp_Count : %d, Bit_Count : %d", Bit_Bytes(grid.Block_Total),
              grid.Block_Total == 0 ? 0 : (grid.Block_Total - 1) % 8 + 1);

  grid.Line_Total = m.Lines;
  engine::log("===>> Load : 라인 총 수 : %d", grid.Line_Total);
  for (int i = 0; i < grid.Line_Total; ++i) {
    const uint8_t on = static_cast<uint8_t>(Bit_At(m.Line_Bits, i));
    grid.Lines[static_cast<size_t>(i)].On = on;
    if (on) engine::log("===>> B : %d", i);
  }

  engine::log("===>> m_BLOCK_SET_Total : %d", m.Objects);
  // Slots from m.Objects on keep what they held. A record is the type at 0, the cell at 1, the
  // camera's x at 5 and y at 9, and the warp cell at 13.
  for (int i = 0; i < m.Objects; ++i) {
    const uint8_t* r = m.Records.data() + static_cast<size_t>(i) * kObjectRecordSize;
    Object_Info& o = grid.Objects[static_cast<size_t>(i)];
    o.Type = r[0];
    o.Block = Int_At(r + 1);
    o.Camera_Pos = engine::Vec2(Float_At(r + 5), Float_At(r + 9));
    o.Warp_Block = Int_At(r + 13);
  }
}

void Take_Edit_Color_File(const uint8_t* data, size_t size, const std::string& name, Edit_Grid& grid) {
  // The stage's own paint only: cells painted in the stage edited before are cleared.
  grid.Clear_Fills();
  Reader in(data, size);
  uint8_t lead[5];
  if (!in.Take(lead, sizeof lead)) {
    engine::log("===>> Load : %s: truncated header; no cell is filled", name.c_str());
    return;
  }
  // The byte before the count is skipped. A count of zero or less runs no loop, which leaves the
  // grid unpainted.
  const int32_t listed = Int_At(lead + 1);
  for (int32_t i = 0; i < listed; ++i) {
    uint8_t entry[2];
    if (!in.Take(entry, 2)) {
      engine::log("===>> Load : %s: %d cells listed, the file ends after %d", name.c_str(), listed, i);
      break;
    }
    // Low byte first: 0x2C 0x01 is cell 300. The index cannot be negative, so only the upper bound
    // needs a test.
    const int index = entry[0] | entry[1] << 8;
    if (index >= grid.Block_Total) {
      engine::log("===>> Load : %s: entry %d names cell %d of %d; skipped", name.c_str(), i, index, grid.Block_Total);
      continue;
    }
    grid.Blocks[static_cast<size_t>(index)].Set_Fill(1);
  }
}
