// Stage files: byte layout, wall numbering, bit order, the game's reader with
// its failures, the colour file and the writer.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "maze/stage.h"
#include "maze/stage_file.h"
#include "maze/model/stage_file_writer.h"
#include "tests/support/global_records_fixture.h"
#include "tests/support/case_names.h"

namespace {

// The default 700 x 700 gives square cells only when cols equals rows. Other shapes need their own
// size, such as 900 x 100 for 9 x 1, because the reader rejects cells that are not square.
Map_Info Header(int cols, int rows, int width = 700, int height = 700) {
  Map_Info h;
  h.Width = width;
  h.Height = height;
  h.Cols = cols;
  h.Rows = rows;
  return h;
}

// Copies by range, so zero bytes inside the data survive. As a string the file can be cut with
// substr and patched with replace.
std::string As_String(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::vector<uint8_t> As_Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A 12 x 12 stage with a few walls, flags, fills and three placed objects.
Stage_File Sample_Stage() {
  Map_Info h = Header(12, 12);
  h.Rotation = 0;
  // A nonzero value shows whether the field is carried through writing and reading.
  h.Reserved = 77;
  h.Time = 45;
  Stage_File f = Make_Stage_File(h);
  Set_Wall(f, 0, DIR_UP, true);
  Set_Wall(f, 0, DIR_RIGHT, true);
  Set_Wall(f, 143, DIR_DOWN, true);
  f.Blocks[8].Block_Flag = 1;
  f.Blocks[143].Block_Flag = 1;
  f.Objects[0].Type = 1;
  f.Objects[0].Block = 0;
  f.Objects[0].Camera_Pos = engine::Vec2(0, 0);
  f.Objects[1].Type = OBJECT_ESCAPE;
  f.Objects[1].Block = 143;
  // Both numbers are exact in binary floating point, so the tests can compare them with plain
  // equality after a round trip.
  f.Objects[1].Camera_Pos = engine::Vec2(-12.5f, 300.25f);
  f.Objects[2].Type = OBJECT_WARP;
  f.Objects[2].Block = 70;
  f.Objects[2].Warp_Block = 5;
  f.Colors = {3, 17, 140};
  return f;
}

// Gives each test its own resource folder. Tests that need a missing or damaged file write through
// Put_Resource, while Put_Stage writes a matching maze and colour pair.
class StageFileTest : public Global_Records_Test {
 protected:
  StageFileTest() { engine_.director().getFileUtils().setResourceRoot(resources_.path()); }

  void Put_Resource(const std::string& name, const std::string& bytes) { Write_Bytes(resources_.file(name), bytes); }
  void Put_Stage(int stage, const Stage_File& f) {
    Put_Resource(Maze_File_Name(stage), As_String(Encode_Maze_File(f)));
    Put_Resource(Maze_Color_File_Name(stage), As_String(Encode_Color_File(f.Colors)));
  }

  Temp_Dir resources_;
};

// Padding only fills up to two digits: 7 becomes 07, while 100 stays as it is and is not cut.
TEST(StageFileNameTest, StageNumbersHaveAtLeastTwoDigits) {
  EXPECT_EQ(Maze_File_Name(7), "Maze_07.txt");
  EXPECT_EQ(Maze_Color_File_Name(7), "Maze_07_Color.txt");
  EXPECT_EQ(Maze_File_Name(100), "Maze_100.txt");
  EXPECT_EQ(Maze_Color_File_Name(400), "Maze_400_Color.txt");
}

// The size adds up as 28 header bytes, 4 for the cell count, 18 of flags, 4 for the line count, 39
// of lines, 4 for the object count and 10 objects of 17 bytes, which makes 267.
TEST(StageFileLayoutTest, TwelveByTwelveFileIs267BytesInFieldOrder) {
  Stage_File f = Sample_Stage();
  std::string b = As_String(Encode_Maze_File(f));
  ASSERT_EQ(b.size(), 267u);
  // Seven 32-bit fields in this order put the columns at offset 16, the rows at 20 and the time at
  // 24. The damage cases further down patch the file by these offsets.
  EXPECT_EQ(b.substr(0, 28), Le32(700) + Le32(700) + Le32(0) + Le32(77) + Le32(12) + Le32(12) + Le32(45));
  EXPECT_EQ(Le32_At(b, 28), 144);
  // Flags: cell 8 is the top bit of the second byte, cell 143 the lowest bit of the 18th.
  EXPECT_EQ(static_cast<uint8_t>(b[32]), 0x00);
  EXPECT_EQ(static_cast<uint8_t>(b[33]), 0x80);
  EXPECT_EQ(static_cast<uint8_t>(b[49]), 0x01);
  // 12 rows of 13 upright lines and 12 columns of 13 level lines give 156 + 156 = 312.
  EXPECT_EQ(Le32_At(b, 50), 312);
  // The object records start at 97, after the 39 line bytes and the 4-byte object count.
  const size_t lines = 54, objects = 54 + 39 + 4;
  EXPECT_EQ(Le32_At(b, lines + 39), 10);
  // Object 1: type, block, camera x, camera y, warp block.
  const size_t o1 = objects + 17;
  EXPECT_EQ(b[o1], OBJECT_ESCAPE);
  EXPECT_EQ(Le32_At(b, o1 + 1), 143);
  float x, y;
  // The float starts at offset 119, which is not aligned for a float, so it is copied out instead
  // of read through a cast pointer.
  std::memcpy(&x, b.data() + o1 + 5, 4);
  std::memcpy(&y, b.data() + o1 + 9, 4);
  EXPECT_EQ(x, -12.5f);
  EXPECT_EQ(y, 300.25f);
  EXPECT_EQ(Le32_At(b, objects + 2 * 17 + 13), 5);
  EXPECT_EQ(Le32_At(b, objects + 9 * 17 + 1), -1);  // unplaced
  // Walls: cell 0's top is line V + 0 = 156, its right line 1, cell 143's bottom V + 11 * 13 + 12 = 311.
  auto bit = [&](int i) { return (static_cast<uint8_t>(b[lines + static_cast<size_t>(i / 8)]) >> (7 - i % 8)) & 1; };
  int walls = 0;
  for (int i = 0; i < 312; ++i) walls += bit(i);
  // The total catches stray bits that the three single checks below would miss.
  EXPECT_EQ(walls, 3);
  EXPECT_EQ(bit(156), 1);
  EXPECT_EQ(bit(1), 1);
  EXPECT_EQ(bit(311), 1);
}

// For 2 x 2 the sum is 28 + 4 + 1 + 4 + 2 + 4 + 170 = 213, the 12 lines needing two bytes.
TEST(StageFileLayoutTest, SizesOfSmallAndEmptyGrids) {
  EXPECT_EQ(Encode_Maze_File(Make_Stage_File(Header(2, 2))).size(), 213u);
  Stage_File empty = Make_Stage_File(Header(0, 0));
  std::string b = As_String(Encode_Maze_File(empty));
  // No cells still takes one flag byte and one line byte.
  EXPECT_EQ(b.size(), 28u + 4 + 1 + 4 + 1 + 4 + 170);
  // The cases sit on both sides of a byte boundary. With 8 cells the line count is at offset 33; a
  // ninth cell adds a flag byte and moves it to 34.
  struct { int cells; size_t flag_bytes; } cases[] = {{8, 1}, {9, 2}, {16, 2}, {17, 3}};
  for (auto c : cases) {
    Stage_File f = Make_Stage_File(Header(c.cells, 1, 100 * c.cells, 100));
    std::string bytes = As_String(Encode_Maze_File(f));
    EXPECT_EQ(Le32_At(bytes, 28), c.cells);
    EXPECT_EQ(Le32_At(bytes, 32 + c.flag_bytes), Maze_Line_Total(f.Header)) << c.cells;
  }
}

// Upright lines are numbered first, row by row, then level lines, column by column. For cell (1,
// 1) the left line is 1 * 3 + 1 = 4, and the top is 6 + 1 * 3 + 1 = 10, where 6 is the number of
// upright lines.
TEST(StageFileLayoutTest, TwoByTwoWallNumbering) {
  const Map_Info h = Header(2, 2);
  EXPECT_EQ(Maze_Line_Total(h), 12);
  // Cell (row, column): top, bottom, left, right.
  const int expected[4][4] = {{6, 7, 0, 1}, {9, 10, 1, 2}, {7, 8, 3, 4}, {10, 11, 4, 5}};
  for (int cell = 0; cell < 4; ++cell)
    for (int dir = 0; dir < 4; ++dir)
      EXPECT_EQ(Wall_Line_Number(h, cell / 2, cell % 2, dir), expected[cell][dir]) << cell << " " << dir;

  // One line bit at a time reaches exactly the walls that share it.
  for (int line = 0; line < 12; ++line) {
    std::vector<Maze_Line> lines(12);
    lines[static_cast<size_t>(line)].Line = 1;
    std::vector<Maze_Block> blocks(4);
    Apply_Walls(h, lines, blocks);
    for (int cell = 0; cell < 4; ++cell)
      for (int dir = 0; dir < 4; ++dir)
        EXPECT_EQ(blocks[static_cast<size_t>(cell)].Line[dir].Line, expected[cell][dir] == line ? 1 : 0)
            << "line " << line << " cell " << cell << " dir " << dir;
  }
}

// A wall between two cells is stored three times: in the line list and in both cells. Setting it
// from one side must update all three, or the file and the model would disagree.
TEST(StageFileLayoutTest, SharedWallsAgreeAfterSetWall) {
  Stage_File f = Make_Stage_File(Header(2, 2));
  Set_Wall(f, 0, DIR_RIGHT, true);
  EXPECT_EQ(f.Blocks[1].Line[DIR_LEFT].Line, 1);
  EXPECT_EQ(f.Lines[1].Line, 1);
  Set_Wall(f, 2, DIR_UP, true);
  EXPECT_EQ(f.Blocks[0].Line[DIR_DOWN].Line, 1);
  EXPECT_EQ(f.Lines[7].Line, 1);
}

// The layout is one lead byte, a 32-bit count and 16-bit cell numbers, low byte first. 0x1FF
// therefore ends the file as FF 01, which shows that the high byte is written.
TEST(StageFileLayoutTest, ColourFileLayout) {
  EXPECT_EQ(As_String(Encode_Color_File({})), std::string(5, '\0'));
  // The length is given because the literal holds zero bytes, at which a plain C string would end.
  EXPECT_EQ(As_String(Encode_Color_File({3, 0x1FF})), std::string("\0\2\0\0\0\3\0\xFF\1", 9));
}

TEST_F(StageFileTest, RoundTripThroughTheResources) {
  Stage_File written = Sample_Stage();
  Put_Stage(7, written);
  Stage_File read;
  ASSERT_TRUE(Read_Stage_Files(7, read));
  // memcmp compares padding as well, so this check relies on Map_Info having none.
  EXPECT_EQ(std::memcmp(&read.Header, &written.Header, sizeof(Map_Info)), 0);
  ASSERT_EQ(read.Blocks.size(), 144u);
  for (size_t i = 0; i < 144; ++i) {
    EXPECT_EQ(read.Blocks[i].Block_Flag, written.Blocks[i].Block_Flag) << i;
    for (int d = 0; d < 4; ++d) EXPECT_EQ(read.Blocks[i].Line[d].Line, written.Blocks[i].Line[d].Line) << i;
  }
  ASSERT_EQ(read.Lines.size(), 312u);
  for (size_t i = 0; i < 312; ++i) EXPECT_EQ(read.Lines[i].Line, written.Lines[i].Line) << i;
  ASSERT_EQ(read.Objects.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(read.Objects[i].Type, written.Objects[i].Type);
    EXPECT_EQ(read.Objects[i].Block, written.Objects[i].Block);
    EXPECT_EQ(read.Objects[i].Camera_Pos.x, written.Objects[i].Camera_Pos.x);
    EXPECT_EQ(read.Objects[i].Camera_Pos.y, written.Objects[i].Camera_Pos.y);
    EXPECT_EQ(read.Objects[i].Warp_Block, written.Objects[i].Warp_Block);
    // Index has no place in the 17-byte record, so it must come back as -1 whatever the file
    // holds.
    EXPECT_EQ(read.Objects[i].Index, -1);
  }
  EXPECT_EQ(read.Colors, written.Colors);
  EXPECT_EQ(Encode_Maze_File(read), Encode_Maze_File(written));
  EXPECT_TRUE(log_.contains("===>> Load : 칸수 : 12 x 12"));
  EXPECT_TRUE(log_.contains("===>> Load : 시간 : 45"));
  EXPECT_TRUE(log_.contains("===>> [1] byType : 2, Index : 143"));
  EXPECT_TRUE(log_.contains("===>> 블록 컬러 인덱스 : [2] => 140"));
}

TEST_F(StageFileTest, ThreeDigitStagesAndAMissingColourFile) {
  Stage_File f = Sample_Stage();
  Put_Resource("Maze_123.txt", As_String(Encode_Maze_File(f)));
  Stage_File read;
  // A leftover entry shows that a missing colour file empties the list, and does so without
  // failing the load.
  read.Colors = {1};
  ASSERT_TRUE(Read_Stage_Files(123, read));
  EXPECT_TRUE(read.Colors.empty());
  EXPECT_FALSE(Read_Stage_Files(12, read));  // "Maze_12.txt" is not "Maze_123.txt"
}

// The load spreads its result: the header goes to the global G, blocks and objects go to the
// stage, and the lines and colours are checked in the caller's Stage_File. The time of 90 differs
// from the sample's 45, so the test sees that the header came from this file.
TEST_F(StageFileTest, LoadingInstallsTheHeaderAndTheModel) {
  Stage_File f = Sample_Stage();
  f.Header.Time = 90;
  Put_Stage(3, f);
  Stage stage;
  Stage_File kept;
  ASSERT_TRUE(Load_Stage_Model(3, stage, kept));
  EXPECT_EQ(G.Info.Get_MAP_INFO()->Time, 90);
  EXPECT_EQ(G.Info.Get_MAP_INFO()->Reserved, 77);
  EXPECT_EQ(stage.Get_MAZE_BLOCK_Total(), 144);
  EXPECT_EQ(stage.Get_MAZE_OBJECT_Total(), 10);
  EXPECT_EQ(stage.Get_MAZE_BLOCK(0)->Line[DIR_UP].Line, 1);
  EXPECT_EQ(stage.Get_MAZE_BLOCK(1)->Line[DIR_LEFT].Line, 1);
  EXPECT_EQ(stage.Find_MAZE_OBJECT(143), stage.Get_MAZE_OBJECT(1));
  EXPECT_EQ(stage.Find_MAZE_OBJECT(0), nullptr);  // the entrance is no exit
  EXPECT_EQ(kept.Lines.size(), 312u);
  EXPECT_EQ(kept.Colors, f.Colors);
}

TEST_F(StageFileTest, AFailedLoadBuildsNothingAndKeepsTheHeader) {
  Put_Stage(3, Sample_Stage());
  Stage stage;
  Stage_File kept;
  ASSERT_TRUE(Load_Stage_Model(3, stage, kept));
  // Changed after the good load so that a header kept as it was (33) can be told from one
  // installed again (45).
  G.Info.Get_MAP_INFO()->Time = 33;
  log_.clear();
  EXPECT_FALSE(Load_Stage_Model(4, stage, kept));
  EXPECT_EQ(stage.Get_MAZE_BLOCK_Total(), 0);
  EXPECT_EQ(stage.Get_MAZE_OBJECT_Total(), 0);
  EXPECT_EQ(G.Info.Get_MAP_INFO()->Time, 33);
  EXPECT_EQ(log_.countContaining("===>> Stage file Maze_04.txt: missing; nothing is built"), 1);
}

// Every prefix of a good file is a truncated file: each fails with one line and
// none reads beyond its end (the bytes are copied to a buffer of exactly that size).
TEST_F(StageFileTest, EveryTruncationFailsWithOneLine) {
  const std::vector<uint8_t> good = Encode_Maze_File(Sample_Stage());
  for (size_t n = 0; n < good.size(); ++n) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
    Stage_File out;
    // A marker value: a failed parse must leave the caller's header untouched, even when the cut
    // comes after the header was complete.
    out.Header.Time = -5;
    // Cleared on each round, since the check below expects exactly one line per failure.
    log_.clear();
    EXPECT_FALSE(Parse_Maze_File(cut.data(), cut.size(), "Maze_09.txt", out)) << n;
    EXPECT_EQ(out.Header.Time, -5);
    EXPECT_TRUE(out.Blocks.empty());
    ASSERT_EQ(log_.lines().size(), 1u) << n;
    EXPECT_NE(log_.lines()[0].find("Maze_09.txt"), std::string::npos);
    EXPECT_NE(log_.lines()[0].find("truncated"), std::string::npos) << log_.lines()[0];
  }
  // The uncut bytes must parse, which shows that the failures above come from the cuts alone.
  Stage_File out;
  EXPECT_TRUE(Parse_Maze_File(good.data(), good.size(), "Maze_09.txt", out));
}

// damage edits the encoded sample in place, and fault is the part of the log line that must appear
// exactly once.
struct Broken_Case {
  const char* what;
  std::function<void(std::string&)> damage;
  const char* fault;
};

// gtest finds this overload by argument type and prints the description instead of raw bytes.
void PrintTo(const Broken_Case& c, std::ostream* os) { *os << c.what; }

// The fixture already derives from gtest's Test, so parameters are added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class StageFileBrokenTest : public StageFileTest, public ::testing::WithParamInterface<Broken_Case> {};

TEST_P(StageFileBrokenTest, ReportsTheFaultAndBuildsNothing) {
  std::string bytes = As_String(Encode_Maze_File(Sample_Stage()));
  GetParam().damage(bytes);
  Put_Resource("Maze_05.txt", bytes);
  Stage stage;
  // The stage starts with a small model, so a total of zero afterwards proves that the failed load
  // cleared it.
  stage.Set_Model(std::vector<Maze_Block>(4), std::vector<Maze_Object>(2));
  Stage_File kept;
  log_.clear();
  EXPECT_FALSE(Load_Stage_Model(5, stage, kept));
  EXPECT_EQ(stage.Get_MAZE_BLOCK_Total(), 0);
  EXPECT_EQ(log_.countContaining("===>> Stage file Maze_05.txt: "), 1);
  EXPECT_EQ(log_.countContaining(GetParam().fault), 1) << GetParam().what;
}

// Overwrites four bytes without changing the length, so later offsets stay valid.
void Set_Int(std::string& b, size_t at, int32_t v) { b.replace(at, 4, Le32(v)); }

// Offsets follow the sample layout: 0 width, 4 height, 16 columns, 20 rows, 28 cell count, 50 line
// count, 93 object count. The eleventh object gets 17 more bytes so that the count is at fault and
// not the length. The huge grid multiplies to 2^32, which is 0 in 32 bits, so a wrapped product
// would slip under the limit of 1024.
INSTANTIATE_TEST_SUITE_P(
    Faults, StageFileBrokenTest,
    ::testing::Values(
        Broken_Case{"cell count", [](std::string& b) { Set_Int(b, 28, 143); }, "cell count 143, expected 12 x 12"},
        Broken_Case{"line count", [](std::string& b) { Set_Int(b, 50, 300); }, "line count 300, expected 312"},
        Broken_Case{"one object", [](std::string& b) { Set_Int(b, 93, 1); }, "object count 1, play needs 2 to 10"},
        Broken_Case{"eleven objects", [](std::string& b) { Set_Int(b, 93, 11); b += std::string(17, '\0'); },
                    "object count 11"},
        Broken_Case{"negative objects", [](std::string& b) { Set_Int(b, 93, -1); }, "object count -1"},
        Broken_Case{"too many cells",
                    [](std::string& b) {
                      // 33 x 32 is 1056 cells, just over the limit.
                      Set_Int(b, 16, 33);
                      Set_Int(b, 20, 32);
                      Set_Int(b, 0, 660);
                    },
                    "33 x 32 cells, more than 1024"},
        Broken_Case{"huge grid", [](std::string& b) { Set_Int(b, 16, 65536); Set_Int(b, 20, 65536); },
                    "more than 1024"},
        Broken_Case{"no columns", [](std::string& b) { Set_Int(b, 16, 0); }, "grid of 0 x 12"},
        Broken_Case{"negative rows", [](std::string& b) { Set_Int(b, 20, -12); }, "grid of 12 x -12"},
        Broken_Case{"cells not square", [](std::string& b) { Set_Int(b, 4, 600); }, "cells not square"},
        Broken_Case{"no size", [](std::string& b) { Set_Int(b, 0, 0); Set_Int(b, 4, 0); }, "maze size 0 x 0"}),
    Printed_Case_Name());

// Reading through the resources reports an empty file in its own words, whereas Parse_Maze_File
// given zero bytes reports it as truncated.
TEST_F(StageFileTest, EmptyMazeFileFails) {
  Put_Resource("Maze_06.txt", "");
  Stage_File out;
  EXPECT_FALSE(Read_Stage_Files(6, out));
  EXPECT_EQ(log_.countContaining("===>> Stage file Maze_06.txt: empty or unreadable"), 1);
}

// Extra bytes are tolerated but logged, unlike missing ones, which fail the load.
TEST_F(StageFileTest, TrailingBytesAreIgnoredWithALogLine) {
  Put_Resource("Maze_06.txt", As_String(Encode_Maze_File(Sample_Stage())) + "junk");
  Stage_File out;
  EXPECT_TRUE(Read_Stage_Files(6, out));
  EXPECT_TRUE(log_.contains("4 bytes after the objects ignored"));
}

// Of six entries three survive: 144 is one past the last cell, 60000 is far outside, and the
// second 2 is a repeat. 60000 must be logged as such, so entries are read as unsigned 16-bit
// numbers.
TEST_F(StageFileTest, ColourIndicesOutsideTheGridAndRepeatsAreSkipped) {
  Put_Resource("Maze_08.txt", As_String(Encode_Maze_File(Sample_Stage())));
  Put_Resource("Maze_08_Color.txt", As_String(Encode_Color_File({143, 144, 2, 60000, 2, 0})));
  Stage_File out;
  ASSERT_TRUE(Read_Stage_Files(8, out));
  EXPECT_EQ(out.Colors, (std::vector<int>{143, 2, 0}));  // any order is accepted
  EXPECT_EQ(log_.countContaining("entry 1 names cell 144 of 144; skipped"), 1);
  EXPECT_EQ(log_.countContaining("entry 3 names cell 60000 of 144; skipped"), 1);
  EXPECT_EQ(log_.countContaining("cell 2 listed again; skipped"), 1);
}

// cells is the list expected after parsing, and a null log means that no message is checked.
struct Colour_Case {
  const char* what;
  std::string bytes;
  std::vector<int> cells;
  const char* log;
};

void PrintTo(const Colour_Case& c, std::ostream* os) { *os << c.what; }

class ColourFileTest : public ::testing::TestWithParam<Colour_Case> {
 protected:
  LogCapture log_{LogCapture::Echo::Silent};
};

TEST_P(ColourFileTest, ReadsOnlyWhatIsThere) {
  const Colour_Case& c = GetParam();
  std::vector<uint8_t> exact = As_Bytes(c.bytes);
  // The old entry must be gone in every case, including those where the header is unusable.
  std::vector<int> out = {99};
  Parse_Color_File(exact.data(), exact.size(), "Maze_01_Color.txt", 144, out);
  EXPECT_EQ(out, c.cells) << c.what;
  if (c.log) {
    EXPECT_EQ(log_.countContaining(c.log), 1) << c.what;
  }
}

// A cut list keeps its whole entries: ten bytes less the five of the header leave two cells and
// one odd byte, which is dropped although three cells were announced. Four FF bytes read as a
// count of -1 and give no cells.
INSTANTIATE_TEST_SUITE_P(
    Files, ColourFileTest,
    ::testing::Values(Colour_Case{"no cells", std::string(5, '\0'), {}, nullptr},
                      Colour_Case{"lead byte is skipped", std::string("\x7F\1\0\0\0\5\0", 7), {5}, nullptr},
                      Colour_Case{"empty", "", {}, "truncated header (0 of 5 bytes)"},
                      Colour_Case{"short header", std::string("\0\1\0", 3), {}, "truncated header (3 of 5 bytes)"},
                      Colour_Case{"list cut short", std::string("\0\3\0\0\0\1\0\2\0\3", 10), {1, 2},
                                  "3 cells listed but only 2 present"},
                      Colour_Case{"negative count", std::string("\0\xFF\xFF\xFF\xFF\1\0", 7), {}, "count -1"}),
    Printed_Case_Name());

// Editor paths start from the storage directory and add a Maze folder, and the files are read back
// by full path instead of through the resource root. The format is the same, so the sizes match
// the sample: 267 bytes, and 5 + 2 * 3 = 11 for three colours.
TEST_F(StageFileTest, EditorFilesLiveInTheStorageFolderMaze) {
  std::strcpy(G.Storage_Directory, resources_.path().c_str());
  std::string maze = Editor_Maze_File_Path(7), color = Editor_Maze_Color_File_Path(7);
  EXPECT_EQ(maze, resources_.path() + "/Maze/Maze_07.txt");
  EXPECT_EQ(color, resources_.path() + "/Maze/Maze_07_Color.txt");
  ASSERT_TRUE(engine::FileUtils::createDirectories(resources_.path() + "/Maze"));
  Stage_File f = Sample_Stage();
  ASSERT_TRUE(Write_Stage_Files(maze, color, f));
  EXPECT_EQ(Read_Bytes(maze).size(), 267u);
  EXPECT_EQ(Read_Bytes(color).size(), 5u + 2 * 3);
  Stage_File read;
  ASSERT_TRUE(Read_Stage_File_Paths(maze, color, read));
  EXPECT_EQ(Encode_Maze_File(read), Encode_Maze_File(f));
  EXPECT_EQ(read.Colors, f.Colors);
}

}  // namespace
