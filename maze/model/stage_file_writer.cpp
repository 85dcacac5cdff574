/*
 * Encodes a Stage_File into the two byte streams that the stage reader parses, and edits its walls
 * beforehand. Lines is the master copy of the walls: Set_Wall changes one line and derives the
 * cells' walls from it again, and the encoder writes Lines and ignores the walls held in Blocks.
 * Counts are written from the vector sizes, so these must agree with the header for the parser to
 * accept the result.
 */
#include "maze/model/stage_file_writer.h"

#include <cstring>

#include "engine/atomic_file.h"
#include "engine/log.h"

namespace {
void Put_Int(std::vector<uint8_t>& out, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void Put_Float(std::vector<uint8_t>& out, float v) {
  int32_t bits;
  std::memcpy(&bits, &v, 4);
  Put_Int(out, bits);
}

// Most significant bit first; the unused low bits of the last byte stay 0.
template <typename Bit>
void Put_Bits(std::vector<uint8_t>& out, size_t count, Bit bit) {
  // Sized by the reader's own rule, so a count of 0 still writes one byte. Bit 9 sets 0x40 in byte
  // 1.
  std::vector<uint8_t> bytes(static_cast<size_t>(Bit_Array_Bytes(static_cast<int>(count))), 0);
  for (size_t i = 0; i < count; ++i)
    if (bit(i)) bytes[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
  out.insert(out.end(), bytes.begin(), bytes.end());
}
}  // namespace

Stage_File Make_Stage_File(const Map_Info& header, int objects) {
  Stage_File f;
  f.Header = header;
  int cells = header.Cols > 0 && header.Rows > 0 ? header.Cols * header.Rows : 0;
  f.Blocks.resize(static_cast<size_t>(cells));
  f.Lines.resize(static_cast<size_t>(cells > 0 ? Maze_Line_Total(header) : 0));
  f.Objects.resize(static_cast<size_t>(objects > 0 ? objects : 0));
  // A new object's Block starts as 0, which is a real cell, so it has to be set to -1 for not
  // placed.
  for (Maze_Object& o : f.Objects) o.Block = -1;
  return f;
}

void Set_Wall(Stage_File& f, int cell, int dir, bool on) {
  const Map_Info& h = f.Header;
  if (cell < 0 || cell >= static_cast<int>(f.Blocks.size()) || dir < 0 || dir > 3 || h.Cols < 1) return;
  // With 3 columns, cell 5 is in row 5 / 3 = 1 and column 5 % 3 = 2.
  int line = Wall_Line_Number(h, cell / h.Cols, cell % h.Cols, dir);
  if (line < 0 || line >= static_cast<int>(f.Lines.size())) return;
  f.Lines[static_cast<size_t>(line)].Line = on ? 1 : 0;
  Apply_Walls(h, f.Lines, f.Blocks);
}

std::vector<uint8_t> Encode_Maze_File(const Stage_File& f) {
  std::vector<uint8_t> out;
  const Map_Info& h = f.Header;
  for (int32_t v : {h.Width, h.Height, h.Rotation, h.Reserved, h.Cols, h.Rows, h.Time}) Put_Int(out, v);
  Put_Int(out, static_cast<int32_t>(f.Blocks.size()));
  Put_Bits(out, f.Blocks.size(), [&](size_t i) { return f.Blocks[i].Block_Flag != 0; });
  Put_Int(out, static_cast<int32_t>(f.Lines.size()));
  Put_Bits(out, f.Lines.size(), [&](size_t i) { return f.Lines[i].Line != 0; });
  Put_Int(out, static_cast<int32_t>(f.Objects.size()));
  for (const Maze_Object& o : f.Objects) {
    out.push_back(o.Type);
    Put_Int(out, o.Block);
    Put_Float(out, o.Camera_Pos.x);
    Put_Float(out, o.Camera_Pos.y);
    Put_Int(out, o.Warp_Block);
  }
  return out;
}

std::vector<uint8_t> Encode_Color_File(const std::vector<int>& cells) {
  std::vector<uint8_t> out{0};
  Put_Int(out, static_cast<int32_t>(cells.size()));
  for (int c : cells) {
    out.push_back(static_cast<uint8_t>(c));
    // Low byte first: cell 300 is written as 2C 01.
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  return out;
}

bool Write_Stage_Files(const std::string& maze_path, const std::string& color_path, const Stage_File& f) {
  std::vector<uint8_t> maze = Encode_Maze_File(f);
  std::vector<uint8_t> color = Encode_Color_File(f.Colors);
  bool ok = engine::writeFileAtomically(maze_path, maze.data(), maze.size());
  // The call stands before && ok so that the colour file is still written when the maze file
  // failed.
  ok = engine::writeFileAtomically(color_path, color.data(), color.size()) && ok;
  return ok;
}
