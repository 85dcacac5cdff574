// The editor's Save and Load: the byte layout against the game's own writer
// and reader, the round trip, and the files Load refuses.
#include <cstring>

#include "engine/director.h"
#include "maze/stage_file.h"
#include "maze/model/stage_file_writer.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Checks the editor's Save and Load from both sides. One sample stage is drawn through the editor
// and also built as a Stage_File for the game's own encoder, so the two byte strings can be
// compared. Later tests feed Load files from the game's writer, files cut or patched at known
// offsets, and missing files. Tests that expect a refusal put a different grid in the editor
// first, so a partial load would show up as a changed header, wall or cell state.
class Game_Tool_File_Test : public Editor_Test {
 protected:
  // Stage 7: a 12 x 12 grid with walls, excluded and joined cells, fills and objects.
  void Draw_Sample() {
    tool_->Set_Stage(7);  // no file yet: names the stage and clears the grid
    Map_Info* h = G.Info.Get_MAP_INFO();
    // Each value set from here on is one that a dropped or misplaced field would change in the
    // saved bytes.
    h->Reserved = 77;
    h->Time = 45;
    // Cell 0's upper wall is on the outline, while its right wall is shared with cell 1. Cell 143
    // is the last cell, so its flag lands in the last bit of the flag bytes.
    tool_->Get_Block_Info(0)->Line_Change(DIR_UP, 1);
    tool_->Get_Block_Info(0)->Line_Change(DIR_RIGHT, 1);
    tool_->Get_Block_Info(143)->Line_Change(DIR_DOWN, 1);
    tool_->Mark_Excluded(8);
    tool_->Mark_Excluded(143);
    tool_->Mark_Joined(50);
    // Painted out of order on purpose: the colour file must still list 3, 17, 140.
    for (int cell : {140, 3, 17}) tool_->Get_Block_Info(cell)->Set_Fill(1);
    tool_->Place_Entrance(0, engine::Vec2(0, 0));
    // Halves and quarters are exact in binary floating point, so the origin can be compared byte
    // for byte and with plain equality after loading.
    tool_->Place_Exit(1, 142, OBJECT_ESCAPE, engine::Vec2(-12.5f, 300.25f));
    tool_->Place_Exit(2, 70, OBJECT_WARP, engine::Vec2(58, 0), 5);
  }

  // The same stage through the game's writer.
  static Stage_File Expected_Sample() {
    // The header keeps its default grid size, which has to agree with the 12 x 12 grid the editor
    // draws on.
    Map_Info h;
    h.Reserved = 77;
    h.Time = 45;
    Stage_File f = Make_Stage_File(h);
    // The byte comparison covers unused object slots too, so each slot starts as OBJECT_NONE
    // before three of them are filled. Joined cell 50 is left out because the format has no place
    // for it.
    for (Maze_Object& o : f.Objects) o.Type = OBJECT_NONE;
    Set_Wall(f, 0, DIR_UP, true);
    Set_Wall(f, 0, DIR_RIGHT, true);
    Set_Wall(f, 143, DIR_DOWN, true);
    f.Blocks[8].Block_Flag = 1;
    f.Blocks[143].Block_Flag = 1;
    f.Objects[0].Type = OBJECT_ENTRANCE;
    f.Objects[0].Block = 0;
    f.Objects[1].Type = OBJECT_ESCAPE;
    f.Objects[1].Block = 142;
    f.Objects[1].Camera_Pos = engine::Vec2(-12.5f, 300.25f);
    f.Objects[2].Type = OBJECT_WARP;
    f.Objects[2].Block = 70;
    f.Objects[2].Camera_Pos = engine::Vec2(58, 0);
    f.Objects[2].Warp_Block = 5;
    return f;
  }

  static std::string As_String(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }
};

TEST_F(Game_Tool_File_Test, SaveWritesTheGameFormatByteForByte) {
  Draw_Sample();
  tool_->Save();
  std::string maze = Read_Bytes(Maze_Path(7));
  // 28 header bytes, a 4-byte cell count, 18 flag bytes for 144 cells, a 4-byte line count, 39
  // bytes for 312 wall lines, a 4-byte object count and 170 bytes of objects make 267.
  ASSERT_EQ(maze.size(), 267u);
  EXPECT_EQ(maze, As_String(Encode_Maze_File(Expected_Sample())));
  // Joined cell 50 is not kept; only excluded cells are flagged.
  EXPECT_EQ(static_cast<uint8_t>(maze[32 + 50 / 8]) & (0x80 >> (50 % 8)), 0);
  // Painted cells in ascending order.
  std::string color = Read_Bytes(Color_Path(7));
  // One lead byte and a 4-byte count, then two bytes for each of the three painted cells.
  EXPECT_EQ(color.size(), 5u + 2 * 3);
  EXPECT_EQ(color, As_String(Encode_Color_File({3, 17, 140})));
  EXPECT_EQ(tool_->Get_Block_SET_Total(), 10);
}

// A grid has 2 * cols * rows + cols + rows wall lines, and both bit arrays round up to whole
// bytes. For 2 x 2, 4 flags take 1 byte and 12 lines take 2, giving 213. From 8 x 1 to 9 x 1 the
// flags grow from 1 byte to 2, while 25 and 28 lines both take 4.
TEST_F(Game_Tool_File_Test, BitArraysTakeOneByteEvenWhenEmptyAndGrowPastEight) {
  struct Case {
    int cols, rows;
    size_t size;
  } cases[] = {{2, 2, 213}, {8, 1, 28 + 4 + 1 + 4 + 4 + 4 + 170}, {9, 1, 28 + 4 + 2 + 4 + 4 + 4 + 170}};
  for (const Case& c : cases) {
    Set_Grid(c.cols, c.rows, 100 * c.cols, 100 * c.rows);
    // Only the last cell is flagged, which pins down the bit order: the highest bit comes first.
    // Cell 7 of 8 x 1 gives 0x01 in byte 32, and cell 8 of 9 x 1 gives 0x80 in byte 33.
    tool_->Mark_Excluded(c.cols * c.rows - 1);
    ASSERT_TRUE(tool_->Save_As(1));
    std::string maze = Read_Bytes(Maze_Path(1));
    ASSERT_EQ(maze.size(), c.size) << c.cols << " x " << c.rows;
    int last = c.cols * c.rows - 1;
    EXPECT_EQ(static_cast<uint8_t>(maze[32 + last / 8]), 0x80 >> (last % 8)) << c.cols << " x " << c.rows;
  }
}

// Stage 0 is no stage the game, the chooser or stageinstall can open: a save
// right after start writes nothing and says how to choose a number.
TEST_F(Game_Tool_File_Test, SaveBeforeAStageNumberIsChosenWritesNothingAndSaysHowToChooseOne) {
  Headless_Engine engine(0, 0);
  EXPECT_FALSE(tool_->Save());
  EXPECT_TRUE(Read_Bytes(Maze_Path(0)).empty());
  EXPECT_TRUE(Read_Bytes(Color_Path(0)).empty());
  // Held by reference, so the message from the later Save_As appears in it as well.
  const auto& shown = engine.director().getMessageBox().shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Stage Save Failed!!");
  EXPECT_NE(shown[0].message.find("not a stage number"), std::string::npos) << shown[0].message;
  EXPECT_NE(shown[0].message.find("다른 번호로"), std::string::npos) << shown[0].message;
  // Saved as stage 1, both files are there, readable by all (the game's
  // resources and stageinstall's copy are).
  ASSERT_TRUE(tool_->Save_As(1));
  EXPECT_EQ(tool_->Get_Stage(), 1);
  // With nothing painted the colour file is still written, as the lead byte and a zero count.
  EXPECT_EQ(Read_Bytes(Color_Path(1)), std::string(1, '\0') + Le32(0));
  EXPECT_EQ(shown.back().message, "/Maze/Maze_01.txt, /Maze/Maze_01_Color.txt file Saved!!");
  for (const std::string& path : {Maze_Path(1), Color_Path(1)}) {
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
    EXPECT_EQ(st.st_mode & 0777, 0644u) << path;
  }
}

TEST_F(Game_Tool_File_Test, SaveRefusesAHeaderTheGridWasNotBuiltFor) {
  Set_Grid(12, 12);
  // Changes the header alone; the grid keeps its 12 columns, so the cells no longer match the size
  // that would be written.
  G.Info.Get_MAP_INFO()->Cols = 14;
  LogCapture log;
  EXPECT_FALSE(tool_->Save_As(1));
  EXPECT_TRUE(Read_Bytes(Maze_Path(1)).empty());
  EXPECT_TRUE(log.has({"Save", "14 x 12", "nothing saved"})) << log.all();
}

TEST_F(Game_Tool_File_Test, LoadBringsBackHeaderWallsFlagsObjectsAndFills) {
  Draw_Sample();
  tool_->Save();
  // Something else in the editor, then choose stage 7 again.
  Set_Grid(5, 5);
  tool_->Set_Stage(7);
  const Map_Info& h = *G.Info.Get_MAP_INFO();
  EXPECT_EQ(h.Cols, 12);
  EXPECT_EQ(h.Reserved, 77);
  EXPECT_EQ(h.Time, 45);
  EXPECT_EQ(tool_->Get_Block_Total(), 144);
  EXPECT_TRUE(Wall(0, DIR_UP));
  // Set as cell 0's right wall, and read back here from its neighbour because both cells share one
  // line.
  EXPECT_TRUE(Wall(1, DIR_LEFT));
  EXPECT_TRUE(Wall(143, DIR_DOWN));
  EXPECT_FALSE(Wall(1, DIR_RIGHT));
  EXPECT_EQ(tool_->Get_Block_Info(8)->State, BLOCK_EXCLUDED);
  EXPECT_EQ(tool_->Get_Block_Info(143)->State, BLOCK_EXCLUDED);
  // It was joined when saved, but only exclusion is stored, so it comes back free.
  EXPECT_EQ(tool_->Get_Block_Info(50)->State, BLOCK_FREE);
  const Object_Info* warp = tool_->Get_OBJECT_INFO(2);
  EXPECT_EQ(warp->Type, OBJECT_WARP);
  EXPECT_EQ(warp->Block, 70);
  EXPECT_EQ(warp->Warp_Block, 5);
  EXPECT_EQ(warp->Camera_Pos, engine::Vec2(58, 0));
  EXPECT_EQ(tool_->Get_OBJECT_INFO(1)->Camera_Pos, engine::Vec2(-12.5f, 300.25f));
  EXPECT_EQ(tool_->Get_OBJECT_INFO(3)->Block, -1);
  for (int cell : {3, 17, 140}) EXPECT_EQ(tool_->Get_Block_Info(cell)->Get_Fill(), 1) << cell;
  EXPECT_EQ(tool_->Get_Block_SET_Total(), 10);
  EXPECT_EQ(tool_->Get_Info_Text().find("시간: 45") != std::string::npos, true);
}

// Reads a file Save had no part in, so a mistake made alike in Save and Load cannot cancel itself
// out.
TEST_F(Game_Tool_File_Test, LoadReadsWhatTheGamesWriterWrote) {
  Stage_File f = Expected_Sample();
  // Descending order: Load must not depend on the sorted list that Save writes.
  f.Colors = {9, 2};
  ASSERT_TRUE(Write_Stage_Files(Maze_Path(12), Color_Path(12), f));
  tool_->Set_Stage(12);
  ASSERT_EQ(tool_->Get_Block_Total(), 144);
  for (int cell = 0; cell < 144; ++cell)
    for (int d = 0; d < 4; ++d)
      EXPECT_EQ(Wall(cell, d), f.Blocks[static_cast<size_t>(cell)].Line[d].Line == 1) << cell << " wall " << d;
  EXPECT_EQ(tool_->Get_Block_Info(9)->Get_Fill(), 1);
  EXPECT_EQ(tool_->Get_Block_Info(2)->Get_Fill(), 1);
}

TEST_F(Game_Tool_File_Test, MissingMazeFileChangesNothing) {
  Set_Grid(5, 5, 500, 500);
  tool_->Mark_Excluded(4);
  EXPECT_EQ(tool_->Load(), 0);
  EXPECT_EQ(G.Info.Get_MAP_INFO()->Cols, 5);
  EXPECT_EQ(tool_->Get_Block_Info(4)->State, BLOCK_EXCLUDED);
}

// Each case breaks a good 12 x 12 file; Load must refuse it whole.
TEST_F(Game_Tool_File_Test, BrokenMazeFilesAreRefusedWithoutChangingAnything) {
  Draw_Sample();
  tool_->Save();
  const std::string good = Read_Bytes(Maze_Path(7));
  // Overwrites four bytes and keeps the length, so the fault lies in the value and not in a short
  // file. In this 12 x 12 file the columns are at byte 16, the cell count at 28, the line count at
  // 50 and the object count at 93.
  auto with_int = [&](size_t at, int32_t v) { return good.substr(0, at) + Le32(v) + good.substr(at + 4); };
  struct Case {
    const char* name;
    std::string bytes;
    const char* fault;
  } cases[] = {
      {"empty", "", "truncated header"},
      {"half a header", good.substr(0, 20), "truncated header"},
      {"no cell count", good.substr(0, 28), "before the cell count"},
      {"cut in the flags", good.substr(0, 40), "in the cell flags"},
      {"no line count", good.substr(0, 50), "before the line count"},
      {"cut in the lines", good.substr(0, 70), "in the wall lines"},
      {"no object count", good.substr(0, 93), "before the object count"},
      {"cut in the objects", good.substr(0, 200), "in the objects"},
      {"one byte short", good.substr(0, good.size() - 1), "in the objects"},
      {"more cells than the editor holds", with_int(28, 1025), "cell count 1025"},
      {"cells unlike the header", with_int(28, 143), "cell count 143"},
      {"negative cells", with_int(28, -1), "cell count -1"},
      {"more lines than the editor holds", with_int(50, 3074), "line count 3074"},
      {"eleven objects", with_int(93, 11), "object count 11"},
      {"negative objects", with_int(93, -5), "object count -5"},
      {"header grid beyond capacity", with_int(16, 100), "100 x 12"},
      {"negative columns", with_int(16, -3), "-3 x 12"},
  };
  for (const Case& c : cases) {
    Write_Bytes(Maze_Path(7), c.bytes);
    // Set_Grid leaves the stage number at 7, so Load still opens the broken file. The 5 x 5 grid,
    // its excluded cell and its wall are rebuilt for each case and must survive the refusal.
    Set_Grid(5, 5, 500, 500);
    tool_->Mark_Excluded(4);
    tool_->Get_Block_Info(0)->Line_Change(DIR_LEFT, 1);
    LogCapture log;
    EXPECT_EQ(tool_->Load(), 0) << c.name;
    EXPECT_TRUE(log.has({"Maze_07.txt", c.fault, "nothing is loaded"})) << c.name << "\n" << log.all();
    EXPECT_EQ(G.Info.Get_MAP_INFO()->Cols, 5) << c.name;
    EXPECT_EQ(tool_->Get_Block_Total(), 25) << c.name;
    EXPECT_EQ(tool_->Get_Block_Info(4)->State, BLOCK_EXCLUDED) << c.name;
    EXPECT_TRUE(Wall(0, DIR_LEFT)) << c.name;
  }
}

// Unlike a broken maze file, a faulty colour file does not fail the load. A list that ends early
// keeps the cells already read, and an entry outside the grid is skipped: 0x90 is 144, one past
// the last cell, yet the 6 after it is filled.
TEST_F(Game_Tool_File_Test, ColourFileProblemsFillWhatCanBeReadAndStillLoad) {
  Draw_Sample();
  tool_->Save();
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<int> filled;
  } cases[] = {
      {"count larger than the list", std::string(1, 0) + Le32(3) + std::string("\x05\x00", 2), {5}},
      {"cell beyond the grid", std::string(1, 0) + Le32(2) + std::string("\x90\x00\x06\x00", 4), {6}},
      {"truncated lead", std::string(3, 0), {}},
      {"nothing listed", std::string(1, 0) + Le32(0), {}},
  };
  for (const Case& c : cases) {
    Write_Bytes(Color_Path(7), c.bytes);
    // Clears the sample's paint, so the cells found afterwards come from this case's file.
    for (int i = 0; i < 144; ++i) tool_->Get_Block_Info(i)->Set_Fill(0);
    EXPECT_EQ(tool_->Load(), 1) << c.name;
    std::vector<int> filled;
    for (int i = 0; i < 144; ++i)
      if (tool_->Get_Block_Info(i)->Get_Fill()) filled.push_back(i);
    EXPECT_EQ(filled, c.filled) << c.name;
  }
}

TEST_F(Game_Tool_File_Test, MissingColourFileKeepsThePaintOfTheStageBefore) {
  Draw_Sample();
  tool_->Save();
  std::remove(Color_Path(7).c_str());
  for (int i = 0; i < 144; ++i) tool_->Get_Block_Info(i)->Set_Fill(0);
  // Cell 99 is not in the sample's paint, so it can only be left over from memory. Cell 3 was in
  // the deleted file and must stay unpainted.
  tool_->Get_Block_Info(99)->Set_Fill(1);
  EXPECT_EQ(tool_->Load(), 1);
  EXPECT_EQ(tool_->Get_Block_Info(99)->Get_Fill(), 1);
  EXPECT_EQ(tool_->Get_Block_Info(3)->Get_Fill(), 0);
}

}  // namespace
