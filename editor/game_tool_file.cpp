// The editor's Save and Load: the two stage files in the storage folder
// "Maze", field by field with plain file calls.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "engine/atomic_file.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "maze/stage_file.h"

namespace {
constexpr size_t kObjectRecordSize = 17;
// Stage files are for others to read too: the game's try of them, stageinstall, a designer's tools.
constexpr unsigned kStageFileMode = 0644;

std::string Stage_Path(const char* format, int stage) {
  std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, format, "Maze", stage);
  return g_Get_Storage_Path(G.Text_Buffer);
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

// The folder of the editor's stage files, made when it is missing.
bool Make_Stage_Folder(std::string& fault) {
  std::string folder = g_Get_Storage_Path("/Maze");
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
    fault = folder + " is there but is not a folder";
    return false;
  }
  if (engine::FileUtils::createDirectories(folder, 0755)) return true;
  fault = "cannot make the folder " + folder + ": " + std::strerror(errno);
  return false;
}

void Show_Save_Box(const std::string& text, const char* title) {
  engine::log("===>> %s %s", title, text.c_str());
  if (engine::Director* d = engine::Director::getInstance()) d->getMessageBox().show(text, title);
}
}  // namespace

void Game_Tool::Stage_Bytes(std::vector<uint8_t>& maze, std::vector<uint8_t>& color) const {
  Grid.Stage_Bytes(*G.Info.Get_MAP_INFO(), maze, color);
}

bool Game_Tool::Save() {
  const Map_Info& h = *G.Info.Get_MAP_INFO();
  Save_Fault.clear();
  std::string maze_path = Stage_Path("/%s/Maze_%02d.txt", Stage_Number);
  std::string name = G.Text_Buffer;
  std::string color_path = Stage_Path("/%s/Maze_%02d_Color.txt", Stage_Number);
  std::string color_name = G.Text_Buffer;
  // Stage 0 is no stage: the game, the chooser and stageinstall know 1 to 400.
  if (Stage_Number < 1 || Stage_Number > kStages) {
    char fault[200];
    std::snprintf(fault, sizeof fault, "stage %d is not a stage number (1 to %d): choose one with \"%s\"; nothing saved",
                  Stage_Number, kStages, Editor_Text(TEXT_SAVE_AS));
    Save_Fault = fault;
  }
  // The settings popup may change the header without rebuilding the grid; a
  // file whose counts disagree with its own header would be refused by the game.
  if (Save_Fault.empty() && (int64_t{h.Cols} * h.Rows != Grid.Block_Total || Line_Count(h) != Grid.Line_Total)) {
    char fault[200];
    std::snprintf(fault, sizeof fault, "the header's grid %d x %d is not the built grid of %d cells (apply the settings first); nothing saved",
                  h.Cols, h.Rows, Grid.Block_Total);
    Save_Fault = fault;
  }

  std::vector<uint8_t> maze, color;
  Stage_Bytes(maze, color);
  engine::log("===>> Save : 크기 : %d, %d", h.Width, h.Height);
  engine::log("===>> Save : 좌표 : %d, %d", h.Rotation, h.Reserved);
  engine::log("===>> Save : 칸수 : %d, %d", h.Cols, h.Rows);
  engine::log("===>> Load : 라인 총 수 : %d", Grid.Line_Total);
  m_BLOCK_SET_Total = kSavedObjects;

  // Both files or a reason: the maze file first, so that a failure leaves the
  // old pair (or the new maze file with the old colours, never half a file).
  std::string error;
  if (Save_Fault.empty() && Make_Stage_Folder(Save_Fault)) {
    if (!engine::writeFileAtomically(maze_path, maze.data(), maze.size(), &error, kStageFileMode))
      Save_Fault = "cannot write " + maze_path + ": " + error;
    else if (!engine::writeFileAtomically(color_path, color.data(), color.size(), &error, kStageFileMode))
      Save_Fault = "cannot write " + color_path + ": " + error;
  }

  char text[1200];
  if (!Save_Fault.empty()) {
    std::snprintf(text, sizeof text, "%s file NOT saved!! %s", name.c_str(), Save_Fault.c_str());
    Show_Save_Box(text, "Stage Save Failed!!");
    return false;
  }
  // The box names both files, relative to the storage folder.
  std::snprintf(text, sizeof text, "%s, %s file Saved!!", name.c_str(), color_name.c_str());
  Show_Save_Box(text, "Stage Save!!");
  Saved_Maze = std::move(maze);
  Saved_Color = std::move(color);
  Show_Stage_Label();
  Show_Measure();
  return true;
}

bool Game_Tool::Is_Unsaved() const {
  std::vector<uint8_t> maze, color;
  Stage_Bytes(maze, color);
  return maze != Saved_Maze || color != Saved_Color;
}

void Game_Tool::Mark_Saved() {
  Stage_Bytes(Saved_Maze, Saved_Color);
  Show_Stage_Label();
}

int Game_Tool::Load() {
  std::string maze_path = Stage_Path("/%s/Maze_%02d.txt", Stage_Number);
  std::string color_path = Stage_Path("/%s/Maze_%02d_Color.txt", Stage_Number);
  FILE* probe = std::fopen(maze_path.c_str(), "rb");
  if (probe) {
    std::fclose(probe);
    return Load_From(maze_path, color_path);
  }
  // A stage not yet in the editor's folder opens from the game's resources;
  // Save then writes it into the folder.
  engine::Director* d = engine::Director::getInstance();
  std::string shipped = d ? d->getFileUtils().fullPathForFilename(Maze_File_Name(Stage_Number)) : std::string();
  if (shipped.empty()) return 0;
  engine::log("===>> Load : %s is not in the editor's folder; reading the game's %s", maze_path.c_str(), shipped.c_str());
  return Load_From(shipped, d->getFileUtils().fullPathForFilename(Maze_Color_File_Name(Stage_Number)));
}

int Game_Tool::Load_From(const std::string& maze_path, const std::string& color_path) {
  std::string path = maze_path;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  Loaded_Maze m;
  if (!Read_Maze(f, path, m)) return 0;

  Map_Info& h = *G.Info.Get_MAP_INFO();
  h = m.Header;
  engine::log("===>> Load : 크기 : %d, %d", h.Width, h.Height);
  engine::log("===>> Load : 좌표 : %d, %d", h.Rotation, h.Reserved);
  engine::log("===>> Load : 칸수 : %d, %d", h.Cols, h.Rows);

  Grid.Block_Total = m.Cells;
  engine::log("===>> Load : 블록 총 수 : %d", Grid.Block_Total);
  for (int i = 0; i < Grid.Block_Total; ++i)
    Grid.Blocks[static_cast<size_t>(i)].State = static_cast<uint8_t>(G.Get_Bit(m.Flags[static_cast<size_t>(i / 8)], i % 8));
  engine::log("===>> Load : Temp_Count : %d, Bit_Count : %d", Bit_Bytes(Grid.Block_Total),
              Grid.Block_Total == 0 ? 0 : (Grid.Block_Total - 1) % 8 + 1);

  Grid.Line_Total = m.Lines;
  engine::log("===>> Load : 라인 총 수 : %d", Grid.Line_Total);
  for (int i = 0; i < Grid.Line_Total; ++i) {
    uint8_t on = static_cast<uint8_t>(G.Get_Bit(m.Line_Bits[static_cast<size_t>(i / 8)], i % 8));
    Grid.Lines[static_cast<size_t>(i)].On = on;
    if (on) engine::log("===>> B : %d", i);
  }

  m_BLOCK_SET_Total = m.Objects;
  engine::log("===>> m_BLOCK_SET_Total : %d", m_BLOCK_SET_Total);
  for (int i = 0; i < m_BLOCK_SET_Total; ++i) {
    const uint8_t* r = m.Records.data() + static_cast<size_t>(i) * kObjectRecordSize;
    Object_Info& o = Grid.Objects[static_cast<size_t>(i)];
    o.Type = r[0];
    o.Block = Int_At(r + 1);
    o.Camera_Pos = engine::Vec2(Float_At(r + 5), Float_At(r + 9));
    o.Warp_Block = Int_At(r + 13);
  }

  path = color_path;
  FILE* c = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (!c) return 1;
  // The stage's own paint only: cells painted in the stage edited before are cleared.
  Clear_Fills();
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
    if (index >= Grid.Block_Total) {
      engine::log("===>> Load : %s: entry %d names cell %d of %d; skipped", path.c_str(), i, index, Grid.Block_Total);
      continue;
    }
    Grid.Blocks[static_cast<size_t>(index)].Set_Fill(1);
  }
  std::fclose(c);
  return 1;
}

