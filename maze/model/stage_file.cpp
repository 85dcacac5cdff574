/*
 * Turns the bytes of a maze file and its colour file into a Stage_File, or refuses them with a log
 * line. Both readers end in Build_Stage_File, which parses the maze first, then the colours
 * against the cell count this gave, then copies the wall lines into the cells. Byte_Reader carries
 * the position through each parse, so fields must be read in file order. Results are built in a
 * local Stage_File and moved to the caller only on success, while a bad colour file merely costs
 * fills.
 */
#include "maze/model/stage_file.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/log.h"

namespace {
constexpr size_t kHeaderSize = 28;
constexpr size_t kObjectSize = 17;
constexpr size_t kColorLeadSize = 5;

// Reads little-endian fields and refuses any read past the end.
class Byte_Reader {
 public:
  // Borrows the bytes without copying them, so they must outlive the reader.
  Byte_Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t Remaining() const { return size_ - pos_; }
  size_t Position() const { return pos_; }
  bool Bytes(size_t n, const uint8_t*& out) {
    // Compared with what is left instead of adding n to pos_, so a huge n cannot wrap round; pos_
    // stays at or below size_.
    if (n > Remaining()) return false;
    out = data_ + pos_;
    pos_ += n;
    return true;
  }
  bool Int(int32_t& v) {
    const uint8_t* p;
    if (!Bytes(4, p)) return false;
    // Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more would
    // not fit a signed int; E8 03 00 00 gives 1000.
    v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                             static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    return true;
  }
  bool Float(float& v) {
    int32_t bits;
    if (!Int(bits)) return false;
    std::memcpy(&v, &bits, 4);
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

int Get_Bit_At(const uint8_t* bytes, int i) { return (bytes[i / 8] >> (7 - i % 8)) & 1; }

std::string Format_Name(const char* format, int stage) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, stage);
  return buffer;
}

// The fault that makes a header unusable for play, or null.
const char* Header_Fault(const Map_Info& h, char* detail, size_t size) {
  if (h.Cols < 1 || h.Rows < 1) {
    std::snprintf(detail, size, "grid of %d x %d cells", h.Cols, h.Rows);
    return detail;
  }
  // The product is taken in 64 bits because the fields come straight from the file; once it
  // passes, Cols * Rows fits an int for the code that follows.
  if (static_cast<int64_t>(h.Cols) * h.Rows > kMaxMazeBlocks) {
    std::snprintf(detail, size, "%d x %d cells, more than %d", h.Cols, h.Rows, kMaxMazeBlocks);
    return detail;
  }
  if (h.Width <= 0 || h.Height <= 0) {
    std::snprintf(detail, size, "maze size %d x %d", h.Width, h.Height);
    return detail;
  }
  // Whole units per cell are compared, remainders dropped: 640 / 8 and 960 / 12 both give 80. Cols
  // and Rows are known to be at least 1 here, so neither division is by zero.
  if (h.Width / h.Cols != h.Height / h.Rows) {
    std::snprintf(detail, size, "cells not square (%d / %d against %d / %d)", h.Width, h.Cols, h.Height, h.Rows);
    return detail;
  }
  return nullptr;
}

bool Fail(const std::string& name, const char* fault) {
  engine::log("===>> Stage file %s: %s; nothing is built", name.c_str(), fault);
  return false;
}

void Log_Loaded(const Stage_File& f) {
  const Map_Info& h = f.Header;
  engine::log("===>> Load : 크기 : %d, %d", h.Width, h.Height);
  engine::log("===>> Load : 좌표 : %d, %d", h.Rotation, h.Reserved);
  engine::log("===>> Load : 칸수 : %d x %d", h.Cols, h.Rows);
  engine::log("===>> Load : 시간 : %d", h.Time);
  for (size_t i = 0; i < f.Objects.size(); ++i)
    engine::log("===>> [%d] byType : %d, Index : %d", static_cast<int>(i), f.Objects[i].Type, f.Objects[i].Block);
}

std::vector<uint8_t> Read_Path(const std::string& path, bool& found) {
  std::ifstream in(path, std::ios::binary);
  // Records whether the file opened, so that the caller can tell a missing file from an empty one.
  found = static_cast<bool>(in);
  if (!found) return {};
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace


std::string Maze_File_Name(int stage) { return Format_Name("Maze_%02d.txt", stage); }

std::string Maze_Color_File_Name(int stage) { return Format_Name("Maze_%02d_Color.txt", stage); }

int Bit_Array_Bytes(int bits) { return bits <= 8 ? 1 : (bits + 7) / 8; }

// A grid of 3 columns and 2 rows has 2 * 4 vertical and 3 * 3 horizontal lines, 17 in all.
int Maze_Line_Total(const Map_Info& h) { return h.Rows * (h.Cols + 1) + h.Cols * (h.Rows + 1); }

// Neighbours share a number: the right wall of one cell is the left wall of the next, and its
// bottom wall is the top wall of the cell below. With 3 columns and 2 rows, the cell at row 1,
// column 2 has left 6, right 7, up 8 + 2 * 3 + 1 = 15 and down 16, the last line.
int Wall_Line_Number(const Map_Info& h, int row, int column, int dir) {
  const int vertical = h.Rows * (h.Cols + 1);
  switch (dir) {
    case DIR_UP: return vertical + column * (h.Rows + 1) + row;
    case DIR_DOWN: return vertical + column * (h.Rows + 1) + row + 1;
    case DIR_LEFT: return row * (h.Cols + 1) + column;
    case DIR_RIGHT: return row * (h.Cols + 1) + column + 1;
    default: return -1;
  }
}

bool Parse_Maze_File(const uint8_t* data, size_t size, const std::string& name, Stage_File& out) {
  Byte_Reader in(data, size);
  char detail[160];
  Stage_File f;
  const uint8_t* p = nullptr;
  if (!in.Bytes(kHeaderSize, p)) {
    std::snprintf(detail, sizeof detail, "truncated header (%zu of %zu bytes)", size, kHeaderSize);
    return Fail(name, detail);
  }
  Byte_Reader header(p, kHeaderSize);
  int32_t* fields[] = {&f.Header.Width, &f.Header.Height, &f.Header.Rotation, &f.Header.Reserved,
                       &f.Header.Cols,  &f.Header.Rows,   &f.Header.Time};
  // Seven fields of 4 bytes fill kHeaderSize exactly, so these reads cannot run out; the order of
  // the table is the order in the file.
  for (int32_t* field : fields) header.Int(*field);
  if (const char* fault = Header_Fault(f.Header, detail, sizeof detail)) return Fail(name, fault);

  const int cells = f.Header.Cols * f.Header.Rows;
  int32_t n = 0;
  if (!in.Int(n)) return Fail(name, "truncated before the cell count");
  // Must equal Cols * Rows, which the header check holds to 1 to 1024, so n is fit for the size
  // casts and the resize below.
  if (n != cells) {
    std::snprintf(detail, sizeof detail, "cell count %d, expected %d x %d = %d", n, f.Header.Cols, f.Header.Rows, cells);
    return Fail(name, detail);
  }
  if (!in.Bytes(static_cast<size_t>(Bit_Array_Bytes(n)), p)) return Fail(name, "truncated in the cell flags");
  f.Blocks.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) f.Blocks[static_cast<size_t>(i)].Block_Flag = static_cast<uint8_t>(Get_Bit_At(p, i));

  const int lines = Maze_Line_Total(f.Header);
  int32_t l = 0;
  if (!in.Int(l)) return Fail(name, "truncated before the line count");
  if (l != lines) {
    std::snprintf(detail, sizeof detail, "line count %d, expected %d for %d x %d cells", l, lines, f.Header.Cols,
                  f.Header.Rows);
    return Fail(name, detail);
  }
  if (!in.Bytes(static_cast<size_t>(Bit_Array_Bytes(l)), p)) return Fail(name, "truncated in the wall lines");
  f.Lines.resize(static_cast<size_t>(l));
  for (int i = 0; i < l; ++i) f.Lines[static_cast<size_t>(i)].Line = static_cast<uint8_t>(Get_Bit_At(p, i));

  int32_t k = 0;
  if (!in.Int(k)) return Fail(name, "truncated before the object count");
  // Tested before k is cast to size_t, where a negative count would turn into a huge one.
  if (k < kMinMazeObjects || k > kMaxMazeObjects) {
    std::snprintf(detail, sizeof detail, "object count %d, play needs %d to %d", k, kMinMazeObjects, kMaxMazeObjects);
    return Fail(name, detail);
  }
  if (in.Remaining() < static_cast<size_t>(k) * kObjectSize) {
    std::snprintf(detail, sizeof detail, "truncated in the objects (%zu of %zu bytes)", in.Remaining(),
                  static_cast<size_t>(k) * kObjectSize);
    return Fail(name, detail);
  }
  f.Objects.resize(static_cast<size_t>(k));
  for (Maze_Object& o : f.Objects) {
    // The size was checked above, so these reads cannot fail.
    in.Bytes(1, p);
    o.Type = p[0];
    in.Int(o.Block);
    in.Float(o.Camera_Pos.x);
    in.Float(o.Camera_Pos.y);
    in.Int(o.Warp_Block);
  }
  if (in.Remaining() > 0)
    engine::log("===>> Stage file %s: %zu bytes after the objects ignored", name.c_str(), in.Remaining());
  if (f.Header.Rotation != 0) {
    for (const Maze_Object& o : f.Objects)
      if (o.Type == OBJECT_MOVE || o.Type == OBJECT_WARP) {
        engine::log("===>> Stage file %s: a turned maze has move or warp exits; its view never moves", name.c_str());
        break;
      }
  }
  out = std::move(f);
  return true;
}

void Parse_Color_File(const uint8_t* data, size_t size, const std::string& name, int cell_count,
                      std::vector<int>& out) {
  // Cleared before the checks, so a file that is refused leaves an empty list instead of the old
  // one.
  out.clear();
  Byte_Reader in(data, size);
  const uint8_t* lead = nullptr;
  int32_t m = 0;
  if (!in.Bytes(1, lead) || !in.Int(m)) {
    engine::log("===>> Colour file %s: truncated header (%zu of %zu bytes); no cell is filled", name.c_str(), size,
                kColorLeadSize);
    return;
  }
  engine::log("===>> 블록 컬러 총 수 : %d", m);
  // A negative count has to be turned away before the cast to size_t below, which would make it
  // enormous.
  if (m < 0) {
    engine::log("===>> Colour file %s: count %d; no cell is filled", name.c_str(), m);
    return;
  }
  // Two bytes make an entry; 7 bytes left hold 3 entries and the odd byte is dropped.
  size_t whole = in.Remaining() / 2;
  if (static_cast<size_t>(m) > whole) {
    engine::log("===>> Colour file %s: %d cells listed but only %zu present; reading those", name.c_str(), m, whole);
    m = static_cast<int32_t>(whole);
  }
  std::vector<bool> seen(static_cast<size_t>(cell_count > 0 ? cell_count : 0), false);
  for (int32_t i = 0; i < m; ++i) {
    const uint8_t* p = nullptr;
    if (!in.Bytes(2, p)) break;
    // Two unsigned bytes give 0 to 65535, so only the upper bound needs a test before seen is
    // indexed.
    int index = p[0] | (p[1] << 8);
    engine::log("===>> 블록 컬러 인덱스 : [%d] => %d", i, index);
    if (index >= cell_count) {
      engine::log("===>> Colour file %s: entry %d names cell %d of %d; skipped", name.c_str(), i, index, cell_count);
      continue;
    }
    if (seen[static_cast<size_t>(index)]) {
      engine::log("===>> Colour file %s: cell %d listed again; skipped", name.c_str(), index);
      continue;
    }
    seen[static_cast<size_t>(index)] = true;
    out.push_back(index);
  }
}

void Apply_Walls(const Map_Info& h, const std::vector<Maze_Line>& lines, std::vector<Maze_Block>& blocks) {
  // Both sizes must fit the header, as the loops index by computed numbers without further checks;
  // otherwise the cells keep the walls they had.
  if (static_cast<int>(lines.size()) != Maze_Line_Total(h) || static_cast<int64_t>(blocks.size()) != int64_t{h.Cols} * h.Rows)
    return;
  for (int r = 0; r < h.Rows; ++r)
    for (int c = 0; c < h.Cols; ++c) {
      Maze_Block& b = blocks[static_cast<size_t>(c + r * h.Cols)];
      for (int dir = 0; dir < 4; ++dir) b.Line[dir] = lines[static_cast<size_t>(Wall_Line_Number(h, r, c, dir))];
    }
}

bool Build_Stage_File(const std::vector<uint8_t>& maze, bool maze_found, const std::string& maze_name,
                      const std::vector<uint8_t>& color, bool color_found, const std::string& color_name,
                      Stage_File& out) {
  if (!maze_found) return Fail(maze_name, "missing");
  if (maze.empty()) return Fail(maze_name, "empty or unreadable");
  Stage_File file;
  if (!Parse_Maze_File(maze.data(), maze.size(), maze_name, file)) return false;
  Log_Loaded(file);
  // Parsed after the maze because the cell count bounds the indices; its faults are logged and do
  // not fail the stage.
  if (color_found)
    Parse_Color_File(color.data(), color.size(), color_name, static_cast<int>(file.Blocks.size()), file.Colors);
  Apply_Walls(file.Header, file.Lines, file.Blocks);
  out = std::move(file);
  return true;
}

bool Read_Stage_File_Paths(const std::string& maze_path, const std::string& color_path, Stage_File& out) {
  bool maze_found = false, color_found = false;
  std::vector<uint8_t> maze = Read_Path(maze_path, maze_found);
  std::vector<uint8_t> color;
  if (maze_found) color = Read_Path(color_path, color_found);
  return Build_Stage_File(maze, maze_found, maze_path, color, color_found, color_path, out);
}

bool Read_Stage_Bytes(const std::vector<uint8_t>& maze, const std::vector<uint8_t>& color, const std::string& name,
                      Stage_File& out) {
  // An empty colour vector counts as not found, so it gives no fills and no log line about a
  // truncated header.
  return Build_Stage_File(maze, true, name, color, !color.empty(), name + " (colours)", out);
}
