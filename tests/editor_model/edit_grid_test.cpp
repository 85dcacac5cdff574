// The grid the editor edits, on the model alone: the tools' edits, what the
// screen is told of them, the generator, and the two files it makes, read
// back the way the game reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/auto_random.h"
#include "editor/model/edit_grid.h"
#include "editor/model/stage_check.h"
#include "maze/model/stage_file_writer.h"

namespace {

// The tests edit an Edit_Grid directly, with no screen, and check its records, its messages to a
// view, or the files it writes. A grid is first built from a Map_Info made here, whose width and
// height are the counts times the cell size; object slots are set up before objects are placed.
// Take gives a snapshot that can be compared or applied to another grid, while Stage_Bytes gives
// the two files, which Read_As_Game parses with the game's own functions.
Map_Info Header(int cols, int rows, int cell = 60) {
  Map_Info h;
  h.Cols = cols;
  h.Rows = rows;
  h.Width = cols * cell;
  h.Height = rows * cell;
  h.Time = 90;
  return h;
}

// What a screen is told, in order.
struct Recording_View : Edit_Grid_View {
  std::vector<std::string> Said;
  // Must be set before the first change is told, since the line, fill and mark callbacks use it to
  // turn a record into its index.
  const Edit_Grid* Grid = nullptr;
  void Line_Changed(const Line_Info& l) override {
    Said.push_back("line " + std::to_string(Grid->Index_Of(l)) + (l.On ? " on" : " off"));
  }
  void Fill_Changed(const Block_Info& b) override { Said.push_back("fill " + std::to_string(Grid->Index_Of(b))); }
  void Mark_Changed(const Block_Info& b) override {
    Said.push_back("mark " + std::to_string(Grid->Index_Of(b)) + " " + std::to_string(b.State));
  }
  void Object_Changed(int slot, bool shown) override {
    // Hidden slots are left out, so the list holds only objects that appear.
    if (shown) Said.push_back("object " + std::to_string(slot));
  }
};

// The stage as the game's reader takes it from the grid's two files.
Stage_File Read_As_Game(const Edit_Grid& grid, const Map_Info& h) {
  std::vector<uint8_t> maze, color;
  grid.Stage_Bytes(h, maze, color);
  Stage_File f;
  EXPECT_TRUE(Parse_Maze_File(maze.data(), maze.size(), "edited", f));
  // The order matters: the maze file gives the header, lines and blocks, the walls are then
  // applied to the blocks, and the block count bounds the cells the colour file may list.
  Apply_Walls(f.Header, f.Lines, f.Blocks);
  Parse_Color_File(color.data(), color.size(), "edited colours", static_cast<int>(f.Blocks.size()), f.Colors);
  return f;
}

TEST(Edit_Grid_Test, NeighboursShareTheirWallAndTheEdgesStayInsideTheGrid) {
  Edit_Grid grid;
  ASSERT_TRUE(grid.Build(Header(4, 3)));
  EXPECT_EQ(grid.Get_Block_Total(), 12);
  // Each of the 3 rows has 5 upright lines and each of the 4 columns has 4 level ones: 15 + 16 =
  // 31.
  EXPECT_EQ(grid.Get_Line_Total(), 5 * 3 + 4 * 4);
  Block_Info* a = grid.Get_Block_Info(5);
  Block_Info* right = grid.Get_Direction_Block(a, DIR_RIGHT);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->s_Block_Index, 6);
  // Line_Change flips the wall. Both cells point at the same line, so switching it on from cell 5
  // and off from cell 6 leaves it off for both.
  a->Line_Change(DIR_RIGHT);
  EXPECT_EQ(right->Line[DIR_LEFT]->On, 1);
  EXPECT_EQ(right->Line[DIR_LEFT]->Opacity, kLineOpacityOn);
  right->Line_Change(DIR_LEFT);
  EXPECT_EQ(a->Line[DIR_RIGHT]->On, 0);
  // Cell 3 ends the first row. Cell 4 is next by index but lies on the row below, so the answer is
  // null and not a wrap to it.
  EXPECT_EQ(grid.Get_Direction_Block(grid.Get_Block_Info(3), DIR_RIGHT), nullptr);
  EXPECT_EQ(grid.Get_Direction_Block(grid.Get_Block_Info(0), DIR_UP), nullptr);
  EXPECT_EQ(grid.Get_Block_Info(12), nullptr);
  EXPECT_EQ(grid.Get_Block_Info(-1), nullptr);
}

TEST(Edit_Grid_Test, AGridBeyondTheCapacitiesIsBuiltEmpty) {
  Edit_Grid grid;
  // 1600 cells. The refused build leaves no blocks or lines, and the generator then reports
  // AUTO_NO_CELL.
  EXPECT_FALSE(grid.Build(Header(40, 40)));
  EXPECT_EQ(grid.Get_Block_Total(), 0);
  EXPECT_EQ(grid.Get_Line_Total(), 0);
  EXPECT_EQ(grid.Run_Auto(), Edit_Grid::kAutoRefused);
  EXPECT_EQ(grid.Get_Auto_Refusal(), Edit_Grid::AUTO_NO_CELL);
}

TEST(Edit_Grid_Test, AScreenIsToldOfEveryChangeAsItIsMade) {
  Edit_Grid grid;
  Recording_View view;
  view.Grid = &grid;
  grid.Build(Header(3, 1));
  grid.Setup_Objects();
  // Set after Build and Setup_Objects, so the list starts with the first edit.
  grid.Set_View(&view);
  grid.Draw_Road({0, 1});
  grid.Mark_Excluded(2);
  grid.Get_Block_Info(1)->Set_Fill(1);
  grid.Place_Entrance(0);
  // The indexes are asked of the grid, so the test doesn't depend on how lines are numbered.
  const int left0 = grid.Wall_Line(0, 0, DIR_LEFT), right0 = grid.Wall_Line(0, 0, DIR_RIGHT);
  const int up0 = grid.Wall_Line(0, 0, DIR_UP), down0 = grid.Wall_Line(0, 0, DIR_DOWN);
  const int right1 = grid.Wall_Line(1, 0, DIR_RIGHT), up1 = grid.Wall_Line(1, 0, DIR_UP);
  const int down1 = grid.Wall_Line(1, 0, DIR_DOWN);
  auto line = [](int i, const char* on) { return "line " + std::to_string(i) + " " + on; };
  // The road raises all four walls of cell 0, opens the one towards cell 1, then raises cell 1's
  // other three. The shared wall isn't raised again, or the road would be shut.
  const std::vector<std::string> expected = {
      line(left0, "on"),  line(right0, "on"), line(up0, "on"),   line(down0, "on"),
      line(right0, "off"), line(right1, "on"), line(up1, "on"), line(down1, "on"),
      "mark 2 1",         "fill 1",           "object 0"};
  EXPECT_EQ(view.Said, expected);
  // Headless, nothing is told and the records are the same.
  Edit_Grid alone;
  alone.Build(Header(3, 1));
  alone.Draw_Road({0, 1});
  // Only the walls are compared, because this grid has no mark, paint or entrance.
  EXPECT_EQ(alone.Take(Header(3, 1)).On, grid.Take(Header(3, 1)).On);
}

TEST(Edit_Grid_Test, TheGeneratorGrowsOneTreeThroughEveryCellButTheExcluded) {
  // A fixed seed makes the run repeatable.
  Auto_Random::Seed(11);
  const Map_Info h = Header(8, 8);
  Edit_Grid grid;
  grid.Build(h);
  grid.Setup_Objects();
  // A 2 x 2 hole at columns 2 and 3 of rows 2 and 3: 18 = 2 * 8 + 2.
  for (int cell : {18, 19, 26, 27}) grid.Mark_Excluded(cell);
  grid.Draw_Road({0});
  // The generator needs at least one joined cell to grow from; without one it refuses.
  grid.Mark_Joined(0);
  const int branches = grid.Run_Auto();
  EXPECT_GT(branches, 0);
  EXPECT_EQ(grid.Get_Auto_Branches(), branches);
  for (int i = 0; i < 64; ++i) {
    const bool excluded = i == 18 || i == 19 || i == 26 || i == 27;
    EXPECT_EQ(grid.Get_Block_Info(i)->State, excluded ? BLOCK_EXCLUDED : BLOCK_JOINED) << i;
  }
  grid.Place_Entrance(0);
  grid.Place_Exit(1, 63, OBJECT_ESCAPE);
  const Stage_File f = Read_As_Game(grid, h);
  // The checks find the walls around every start a tree, closed to the outside, the escape reached.
  const Stage_Check check = Check_Stage(f);
  EXPECT_TRUE(check.Ok()) << check.Fault;
  // 64 cells less the 4 excluded, so no other cell is cut off.
  EXPECT_EQ(check.Reachable_Cells, 60);
}

TEST(Edit_Grid_Test, TheGeneratorRefusesWhatItCouldNeverFinish) {
  Edit_Grid grid;
  grid.Build(Header(3, 3));
  // Nothing joined: no walk could end.
  EXPECT_EQ(grid.Run_Auto(), Edit_Grid::kAutoRefused);
  EXPECT_EQ(grid.Get_Auto_Refusal(), Edit_Grid::AUTO_NOTHING_JOINED);
  // Cell 8 is shut off by excluded cells: it can reach no joined cell.
  grid.Mark_Joined(0);
  // Cell 8 is the bottom right corner, and 5 above it and 7 to its left are its only neighbours.
  grid.Mark_Excluded(5);
  grid.Mark_Excluded(7);
  const Edit_Stage before = grid.Take(Header(3, 3));
  EXPECT_EQ(grid.Run_Auto(), Edit_Grid::kAutoRefused);
  EXPECT_EQ(grid.Get_Auto_Refusal(), Edit_Grid::AUTO_UNREACHED);
  EXPECT_EQ(grid.Get_Auto_Unreached(), 8);
  // A refused run must leave walls, marks and objects as they were.
  EXPECT_EQ(grid.Take(Header(3, 3)), before);
}

TEST(Edit_Grid_Test, TheFilesAreTheGamesFormatByteForByte) {
  const Map_Info h = Header(5, 4);
  Edit_Grid grid;
  grid.Build(h);
  grid.Setup_Objects();
  // Five columns to a row: right from 0 to 2, then down through 7 to 12.
  grid.Draw_Road({0, 1, 2, 7, 12});
  grid.Mark_Excluded(19);
  grid.Get_Block_Info(19)->Set_Fill(1);
  // Cell 3 is painted without being excluded, and after 19, yet the colour file lists 3 first:
  // cells go out in index order.
  grid.Get_Block_Info(3)->Set_Fill(1);
  grid.Place_Entrance(0, engine::Vec2(0, 60));
  grid.Place_Exit(1, 12, OBJECT_ESCAPE);
  grid.Place_Exit(2, 7, OBJECT_WARP, engine::Vec2(120, 0), 2);
  std::vector<uint8_t> maze, color;
  grid.Stage_Bytes(h, maze, color);
  const Stage_File f = Read_As_Game(grid, h);
  // Encoding what was parsed must give the same bytes, so the reader drops nothing the grid wrote.
  EXPECT_EQ(Encode_Maze_File(f), maze);
  EXPECT_EQ(Encode_Color_File(f.Colors), color);
  EXPECT_EQ(f.Colors, (std::vector<int>{3, 19}));
  EXPECT_EQ(f.Blocks[19].Block_Flag, 1);
  EXPECT_EQ(f.Objects[2].Type, OBJECT_WARP);
  EXPECT_EQ(f.Objects[2].Warp_Block, 2);
  EXPECT_EQ(f.Objects[0].Camera_Pos.y, 60);
  // The road is one corridor from 0 to 12: walls on its sides, open along it.
  EXPECT_EQ(f.Blocks[1].Line[DIR_LEFT].Line, 0);
  EXPECT_EQ(f.Blocks[1].Line[DIR_UP].Line, 1);
  EXPECT_EQ(f.Blocks[7].Line[DIR_UP].Line, 0);
  EXPECT_EQ(f.Blocks[12].Line[DIR_DOWN].Line, 1);
}

TEST(Edit_Grid_Test, AStageTakenAndAppliedComesBackWholeOnAFreshGrid) {
  const Map_Info h = Header(6, 5);
  Edit_Grid grid;
  grid.Build(h);
  grid.Setup_Objects();
  grid.Draw_Road({3, 4, 10, 16});
  grid.Mark_Joined(4);
  grid.Get_Block_Info(29)->Set_Fill(1);
  grid.Place_Exit(4, 16, OBJECT_MOVE, engine::Vec2(0, 120));
  const Edit_Stage taken = grid.Take(h);
  EXPECT_TRUE(grid.Has_Drawing());

  Edit_Grid other;
  other.Build(h);
  other.Setup_Objects();
  EXPECT_FALSE(other.Has_Drawing());
  other.Apply(taken);
  // Building again after Apply must keep the applied walls, marks, paint and objects, as the
  // comparison comes after it.
  other.Build(h);
  EXPECT_EQ(other.Take(h), taken);
  std::vector<uint8_t> a, b, ca, cb;
  grid.Stage_Bytes(h, a, ca);
  other.Stage_Bytes(h, b, cb);
  EXPECT_EQ(a, b);
  EXPECT_EQ(ca, cb);
}

TEST(Edit_Grid_Test, ResetClearsTheDrawingButKeepsThePaint) {
  Edit_Grid grid;
  const Map_Info h = Header(4, 4);
  grid.Build(h);
  grid.Setup_Objects();
  grid.Draw_Road({0, 1});
  grid.Mark_Excluded(5);
  grid.Get_Block_Info(6)->Set_Fill(1);
  grid.Place_Entrance(1);
  grid.Reset();
  // The rebuild mustn't bring back what Reset cleared, nor lose the paint it kept.
  grid.Build(h);
  const Edit_Stage s = grid.Take(h);
  for (uint8_t on : s.On) EXPECT_EQ(on, 0);
  EXPECT_EQ(s.State[5], BLOCK_FREE);
  EXPECT_EQ(s.Fill[6], 1);
  // A block of -1 means the slot is not placed.
  EXPECT_EQ(s.Objects[0].Block, -1);
  // Paint was the last thing left, so without it the grid counts as undrawn.
  grid.Clear_Fills();
  EXPECT_FALSE(grid.Has_Drawing());
}

}  // namespace
