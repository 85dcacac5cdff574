// The editor's Save and Load: the two stage files in the storage folder
// "Maze", field by field with plain file calls.
#include <cstdio>
#include <cstring>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/message_box.h"

namespace {
constexpr size_t kObjectRecordSize = 17;

std::string Stage_Path(const char* format, int stage) {
  std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, format, "Maze", stage);
  return g_Get_Storage_Path(G.Text_Buffer);
}

void Put_Int(FILE* f, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                  static_cast<uint8_t>(u >> 24)};
  std::fwrite(b, 1, 4, f);
}

void Put_Float(FILE* f, float v) {
  int32_t bits;
  std::memcpy(&bits, &v, 4);
  Put_Int(f, bits);
}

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

// One byte per group of eight, bit j of the byte for the j-th of the group,
// the byte being filled written after the last one (so even none takes a byte).
template <typename Bit>
void Put_Bits(FILE* f, int count, Bit bit) {
  uint8_t byte = 0;
  int j = 0;
  for (int i = 0; i < count; ++i) {
    if (j == 8) {
      std::fputc(byte, f);
      byte = 0;
      j = 0;
    }
    G.Set_Bit(byte, j, bit(i));
    ++j;
  }
  std::fputc(byte, f);
}

int Bit_Bytes(int bits) { return bits <= 8 ? 1 : (bits + 7) / 8; }

// Reads exactly `n` bytes or reports that the file ended first.
bool Read_Exact(FILE* f, void* out, size_t n) { return std::fread(out, 1, n, f) == n; }

bool Refuse(FILE* f, const std::string& path, const char* fault) {
  engine::log("===>> Load : %s: %s; nothing is loaded", path.c_str(), fault);
  std::fclose(f);
  return false;
}

// Everything of a maze file, read aside before it replaces the editor's records.
struct Loaded_Maze {
  Map_Info Header;
  int32_t Cells = 0;
  std::vector<uint8_t> Flags;
  int32_t Lines = 0;
  std::vector<uint8_t> Line_Bits;
  int32_t Objects = 0;
  std::vector<uint8_t> Records;
};

int64_t Line_Count(const Map_Info& h) {
  return (int64_t{h.Cols} + 1) * h.Rows + int64_t{h.Cols} * (int64_t{h.Rows} + 1);
}

bool Read_Maze(FILE* f, const std::string& path, Loaded_Maze& m) {
  uint8_t head[28];
  char fault[200];
  if (!Read_Exact(f, head, sizeof head)) return Refuse(f, path, "truncated header");
  int32_t* fields[] = {&m.Header.Width, &m.Header.Height, &m.Header.Rotation, &m.Header.Reserved,
                       &m.Header.Cols,  &m.Header.Rows,   &m.Header.Time};
  for (int i = 0; i < 7; ++i) *fields[i] = Int_At(head + 4 * i);
  const Map_Info& h = m.Header;
  int64_t cells = int64_t{h.Cols} * h.Rows, lines = Line_Count(h);
  if (h.Cols < 0 || h.Rows < 0 || cells > Game_Tool::kBlockCapacity || lines > Game_Tool::kLineCapacity) {
    std::snprintf(fault, sizeof fault, "a grid of %d x %d cells is beyond the editor's %d cells and %d lines", h.Cols,
                  h.Rows, Game_Tool::kBlockCapacity, Game_Tool::kLineCapacity);
    return Refuse(f, path, fault);
  }

  uint8_t count[4];
  if (!Read_Exact(f, count, 4)) return Refuse(f, path, "truncated before the cell count");
  m.Cells = Int_At(count);
  if (m.Cells < 0 || m.Cells > Game_Tool::kBlockCapacity || m.Cells != cells) {
    std::snprintf(fault, sizeof fault, "cell count %d (the header's grid has %lld, the editor holds %d)", m.Cells,
                  static_cast<long long>(cells), Game_Tool::kBlockCapacity);
    return Refuse(f, path, fault);
  }
  m.Flags.resize(static_cast<size_t>(Bit_Bytes(m.Cells)));
  if (!Read_Exact(f, m.Flags.data(), m.Flags.size())) return Refuse(f, path, "truncated in the cell flags");

  if (!Read_Exact(f, count, 4)) return Refuse(f, path, "truncated before the line count");
  m.Lines = Int_At(count);
  if (m.Lines < 0 || m.Lines > Game_Tool::kLineCapacity || m.Lines != lines) {
    std::snprintf(fault, sizeof fault, "line count %d (the header's grid has %lld, the editor holds %d)", m.Lines,
                  static_cast<long long>(lines), Game_Tool::kLineCapacity);
    return Refuse(f, path, fault);
  }
  m.Line_Bits.resize(static_cast<size_t>(Bit_Bytes(m.Lines)));
  if (!Read_Exact(f, m.Line_Bits.data(), m.Line_Bits.size())) return Refuse(f, path, "truncated in the wall lines");

  if (!Read_Exact(f, count, 4)) return Refuse(f, path, "truncated before the object count");
  m.Objects = Int_At(count);
  if (m.Objects < 0 || m.Objects > Game_Tool::kObjectCapacity) {
    std::snprintf(fault, sizeof fault, "object count %d, the editor holds %d", m.Objects, Game_Tool::kObjectCapacity);
    return Refuse(f, path, fault);
  }
  m.Records.resize(static_cast<size_t>(m.Objects) * kObjectRecordSize);
  if (!Read_Exact(f, m.Records.data(), m.Records.size())) return Refuse(f, path, "truncated in the objects");
  std::fclose(f);
  return true;
}
}  // namespace

void Game_Tool::Save() {
  const Map_Info& h = *G.Info.Get_MAP_INFO();
  // The settings popup may change the header without rebuilding the grid; a
  // file whose counts disagree with its own header would be refused by the game.
  if (int64_t{h.Cols} * h.Rows != Block_Total || Line_Count(h) != Line_Total) {
    engine::log("===>> Save : the header's grid %d x %d is not the built grid of %d cells; rebuild it first, nothing saved",
                h.Cols, h.Rows, Block_Total);
    return;
  }

  std::string path = Stage_Path("/%s/Maze_%02d.txt", Stage_Number);
  if (FILE* f = std::fopen(path.c_str(), "w+t")) {
    for (int32_t v : {h.Width, h.Height, h.Rotation, h.Reserved, h.Cols, h.Rows, h.Time}) Put_Int(f, v);
    engine::log("===>> Save : 크기 : %d, %d", h.Width, h.Height);
    engine::log("===>> Save : 좌표 : %d, %d", h.Rotation, h.Reserved);
    engine::log("===>> Save : 칸수 : %d, %d", h.Cols, h.Rows);

    Put_Int(f, Block_Total);
    Put_Bits(f, Block_Total, [&](int i) { return Blocks[static_cast<size_t>(i)].State == BLOCK_EXCLUDED ? 1 : 0; });
    Put_Int(f, Line_Total);
    engine::log("===>> Load : 라인 총 수 : %d", Line_Total);
    Put_Bits(f, Line_Total, [&](int i) { return Lines[static_cast<size_t>(i)].On == 1 ? 1 : 0; });

    m_BLOCK_SET_Total = kSavedObjects;
    Put_Int(f, m_BLOCK_SET_Total);
    for (int i = 0; i < kSavedObjects; ++i) {
      const Object_Info& o = Objects[static_cast<size_t>(i)];
      std::fputc(o.Type, f);
      Put_Int(f, o.Block);
      Put_Float(f, o.Camera_Pos.x);
      Put_Float(f, o.Camera_Pos.y);
      Put_Int(f, o.Warp_Block);
    }
    std::fclose(f);
  }

  path = Stage_Path("/%s/Maze_%02d_Color.txt", Stage_Number);
  if (FILE* f = std::fopen(path.c_str(), "w+t")) {
    std::fputc(0, f);
    int filled = 0;
    for (int i = 0; i < Block_Total; ++i) filled += Blocks[static_cast<size_t>(i)].Fill == 1;
    Put_Int(f, filled);
    for (int i = 0; i < Block_Total; ++i)
      if (Blocks[static_cast<size_t>(i)].Fill == 1) {
        std::fputc(i & 0xff, f);
        std::fputc((i >> 8) & 0xff, f);
      }
    std::fclose(f);
  }

  // The box names the last formatted name: the colour file's, relative.
  char text[600];
  std::snprintf(text, sizeof text, "%s file Saved!!", G.Text_Buffer);
  if (engine::Director* d = engine::Director::getInstance())
    d->getMessageBox().show(text, "Stage Save!!");
  else
    engine::log("===>> Stage Save!! %s", text);
}

int Game_Tool::Load() {
  std::string path = Stage_Path("/%s/Maze_%02d.txt", Stage_Number);
  FILE* f = std::fopen(path.c_str(), "r+t");
  if (!f) return 0;
  Loaded_Maze m;
  if (!Read_Maze(f, path, m)) return 0;

  Map_Info& h = *G.Info.Get_MAP_INFO();
  h = m.Header;
  engine::log("===>> Load : 크기 : %d, %d", h.Width, h.Height);
  engine::log("===>> Load : 좌표 : %d, %d", h.Rotation, h.Reserved);
  engine::log("===>> Load : 칸수 : %d, %d", h.Cols, h.Rows);

  Block_Total = m.Cells;
  engine::log("===>> Load : 블록 총 수 : %d", Block_Total);
  for (int i = 0; i < Block_Total; ++i)
    Blocks[static_cast<size_t>(i)].State = static_cast<uint8_t>(G.Get_Bit(m.Flags[static_cast<size_t>(i / 8)], i % 8));
  engine::log("===>> Load : Temp_Count : %d, Bit_Count : %d", Bit_Bytes(Block_Total),
              Block_Total == 0 ? 0 : (Block_Total - 1) % 8 + 1);

  Line_Total = m.Lines;
  engine::log("===>> Load : 라인 총 수 : %d", Line_Total);
  for (int i = 0; i < Line_Total; ++i) {
    uint8_t on = static_cast<uint8_t>(G.Get_Bit(m.Line_Bits[static_cast<size_t>(i / 8)], i % 8));
    Lines[static_cast<size_t>(i)].On = on;
    if (on) engine::log("===>> B : %d", i);
  }

  m_BLOCK_SET_Total = m.Objects;
  engine::log("===>> m_BLOCK_SET_Total : %d", m_BLOCK_SET_Total);
  for (int i = 0; i < m_BLOCK_SET_Total; ++i) {
    const uint8_t* r = m.Records.data() + static_cast<size_t>(i) * kObjectRecordSize;
    Object_Info& o = Objects[static_cast<size_t>(i)];
    o.Type = r[0];
    o.Block = Int_At(r + 1);
    o.Camera_Pos = engine::Vec2(Float_At(r + 5), Float_At(r + 9));
    o.Warp_Block = Int_At(r + 13);
  }

  path = Stage_Path("/%s/Maze_%02d_Color.txt", Stage_Number);
  FILE* c = std::fopen(path.c_str(), "r+t");
  if (!c) return 1;
  uint8_t lead[5];
  if (!Read_Exact(c, lead, sizeof lead)) {
    engine::log("===>> Load : %s: truncated header; no cell is filled", path.c_str());
    std::fclose(c);
    return 1;
  }
  int32_t listed = Int_At(lead + 1);
  for (int32_t i = 0; i < listed; ++i) {
    uint8_t entry[2];
    if (!Read_Exact(c, entry, 2)) {
      engine::log("===>> Load : %s: %d cells listed, the file ends after %d", path.c_str(), listed, i);
      break;
    }
    int index = entry[0] | entry[1] << 8;
    if (index >= Block_Total) {
      engine::log("===>> Load : %s: entry %d names cell %d of %d; skipped", path.c_str(), i, index, Block_Total);
      continue;
    }
    Blocks[static_cast<size_t>(index)].Set_Fill(1);
  }
  std::fclose(c);
  return 1;
}

void Game_Tool::Callback_Save(engine::Node*) { Save(); }
