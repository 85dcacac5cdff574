// The editor's stage on the model alone: the wall line numbering the stage
// file uses, the grid capacities, and what a new grid size keeps.
#include <gtest/gtest.h>

#include <string>

#include "editor/model/edit_stage.h"

namespace {

Map_Info Grid(int cols, int rows) {
  Map_Info h;
  h.Cols = cols;
  h.Rows = rows;
  return h;
}

// A stage of cols x rows with nothing drawn and unplaced objects.
Edit_Stage Blank(int cols, int rows) {
  Edit_Stage s;
  s.Header = Grid(cols, rows);
  s.Cols = cols;
  s.Rows = rows;
  s.State.assign(static_cast<size_t>(cols * rows), BLOCK_FREE);
  s.Fill.assign(static_cast<size_t>(cols * rows), 0);
  s.On.assign(static_cast<size_t>((cols + 1) * rows + cols * (rows + 1)), 0);
  s.Objects[0].Type = OBJECT_ENTRANCE;
  for (int i = 1; i < kEditObjects; ++i) s.Objects[static_cast<size_t>(i)].Type = OBJECT_ESCAPE;
  return s;
}

uint8_t Wall(const Edit_Stage& s, int column, int row, int wall) {
  return s.On[static_cast<size_t>(Edit_Wall_Line(s.Cols, s.Rows, column, row, wall))];
}

void Set_Wall(Edit_Stage& s, int column, int row, int wall) {
  s.On[static_cast<size_t>(Edit_Wall_Line(s.Cols, s.Rows, column, row, wall))] = 1;
}

TEST(Edit_Stage_Test, NeighboursShareTheLineBetweenThemAndEveryLineIsNumberedOnce) {
  for (auto [cols, rows] : {std::pair{1, 1}, {4, 3}, {1, 1024}, {32, 32}}) {
    const int lines = (cols + 1) * rows + cols * (rows + 1);
    std::vector<int> seen(static_cast<size_t>(lines), 0);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        for (int wall = 0; wall < 4; ++wall) {
          const int line = Edit_Wall_Line(cols, rows, c, r, wall);
          ASSERT_GE(line, 0);
          ASSERT_LT(line, lines);
          ++seen[static_cast<size_t>(line)];
        }
        if (c + 1 < cols) {
          EXPECT_EQ(Edit_Wall_Line(cols, rows, c, r, DIR_RIGHT), Edit_Wall_Line(cols, rows, c + 1, r, DIR_LEFT));
        }
        if (r + 1 < rows) {
          EXPECT_EQ(Edit_Wall_Line(cols, rows, c, r, DIR_DOWN), Edit_Wall_Line(cols, rows, c, r + 1, DIR_UP));
        }
      }
    // Inner lines belong to two cells, outer ones to one; none is left out.
    for (int n : seen) EXPECT_TRUE(n == 1 || n == 2) << cols << " x " << rows;
  }
}

TEST(Edit_Stage_Test, TheCapacitiesTakeEveryGridUpTo1024CellsAndNoMore) {
  std::string fault;
  EXPECT_TRUE(Edit_Grid_Fits(Grid(32, 32)));
  EXPECT_TRUE(Edit_Grid_Fits(Grid(1, 1024)));
  EXPECT_TRUE(Edit_Grid_Fits(Grid(1024, 1)));
  EXPECT_FALSE(Edit_Grid_Fits(Grid(33, 32), &fault));
  EXPECT_NE(fault.find("33 x 32"), std::string::npos) << fault;
  EXPECT_FALSE(Edit_Grid_Fits(Grid(-1, 4)));
  // A product that overflows 32 bits is still refused.
  EXPECT_FALSE(Edit_Grid_Fits(Grid(65536, 65536)));
}

TEST(Edit_Stage_Test, AGrownGridKeepsEveryCellWhereItStood) {
  Edit_Stage s = Blank(3, 2);
  s.State[4] = BLOCK_EXCLUDED;  // (1, 1)
  s.Fill[2] = 1;                // (2, 0)
  Set_Wall(s, 1, 1, DIR_RIGHT);
  Set_Wall(s, 0, 0, DIR_UP);
  s.Objects[0].Block = 5;       // (2, 1)
  s.Objects[1].Block = 0;
  s.Objects[2].Type = OBJECT_WARP;
  s.Objects[2].Block = 3;
  s.Objects[2].Warp_Block = 4;
  s.Objects[2].Camera_Pos = engine::Vec2(60, 0);

  const Edit_Resize r = Resize_Edit_Stage(s, Grid(5, 4));
  const Edit_Stage& n = r.Stage;
  EXPECT_EQ(n.Cols, 5);
  EXPECT_EQ(n.Rows, 4);
  EXPECT_EQ(r.Cells_Kept, 6);
  EXPECT_EQ(r.Cells_Dropped, 0);
  EXPECT_EQ(r.Objects_Dropped, 0);
  EXPECT_EQ(n.State[1 + 1 * 5], BLOCK_EXCLUDED);
  EXPECT_EQ(n.Fill[2], 1);
  EXPECT_EQ(Wall(n, 1, 1, DIR_RIGHT), 1);
  EXPECT_EQ(Wall(n, 2, 1, DIR_LEFT), 1);
  EXPECT_EQ(Wall(n, 0, 0, DIR_UP), 1);
  int walls = 0;
  for (uint8_t on : n.On) walls += on;
  EXPECT_EQ(walls, 2);
  EXPECT_EQ(n.Objects[0].Block, 2 + 1 * 5);
  EXPECT_EQ(n.Objects[1].Block, 0);
  EXPECT_EQ(n.Objects[2].Block, 0 + 1 * 5);
  EXPECT_EQ(n.Objects[2].Warp_Block, 1 + 1 * 5);
  EXPECT_EQ(n.Objects[2].Camera_Pos.x, 60);
  // Unplaced objects stay unplaced.
  EXPECT_EQ(n.Objects[3].Block, -1);
  EXPECT_EQ(n.Objects[3].Type, OBJECT_ESCAPE);
}

TEST(Edit_Stage_Test, AShrunkGridDropsWhatFallsOutsideAndSaysHowMuch) {
  Edit_Stage s = Blank(4, 3);
  s.State[3] = BLOCK_JOINED;     // (3, 0): gone
  s.State[5] = BLOCK_EXCLUDED;   // (1, 1): kept
  Set_Wall(s, 1, 1, DIR_RIGHT);  // between (1, 1) and (2, 1): the new grid's right edge
  s.Objects[0].Block = 11;       // (3, 2): gone
  s.Objects[1].Block = 4;        // (0, 1): kept
  s.Objects[2].Type = OBJECT_WARP;
  s.Objects[2].Block = 1;        // kept, its destination (2, 2) gone
  s.Objects[2].Warp_Block = 10;
  s.Objects[3].Type = OBJECT_MOVE;
  s.Objects[3].Block = 2;        // (2, 0): gone
  s.Objects[3].Camera_Pos = engine::Vec2(0, 120);

  const Edit_Resize r = Resize_Edit_Stage(s, Grid(2, 2));
  const Edit_Stage& n = r.Stage;
  EXPECT_EQ(r.Cells_Kept, 4);
  EXPECT_EQ(r.Cells_Dropped, 8);
  EXPECT_EQ(r.Objects_Dropped, 2);
  ASSERT_EQ(n.State.size(), 4u);
  EXPECT_EQ(n.On.size(), 12u);
  EXPECT_EQ(n.State[3], BLOCK_EXCLUDED);
  EXPECT_EQ(Wall(n, 1, 1, DIR_RIGHT), 1);
  // The entrance and the move exit lost their cells: unplaced, back to their slots' kinds.
  EXPECT_EQ(n.Objects[0].Block, -1);
  EXPECT_EQ(n.Objects[0].Type, OBJECT_ENTRANCE);
  EXPECT_EQ(n.Objects[3].Block, -1);
  EXPECT_EQ(n.Objects[3].Type, OBJECT_ESCAPE);
  EXPECT_EQ(n.Objects[3].Camera_Pos.y, 0);
  EXPECT_EQ(n.Objects[1].Block, 2);
  EXPECT_EQ(n.Objects[2].Block, 1);
  EXPECT_EQ(n.Objects[2].Warp_Block, 0);
}

TEST(Edit_Stage_Test, AGridBeyondTheCapacitiesIsEmptyAndEverythingIsDropped) {
  Edit_Stage s = Blank(3, 3);
  s.Objects[0].Block = 4;
  const Edit_Resize r = Resize_Edit_Stage(s, Grid(40, 40));
  EXPECT_EQ(r.Stage.Cols, 0);
  EXPECT_EQ(r.Stage.Rows, 0);
  EXPECT_TRUE(r.Stage.State.empty());
  EXPECT_EQ(r.Cells_Dropped, 9);
  EXPECT_EQ(r.Objects_Dropped, 1);
  EXPECT_EQ(r.Stage.Header.Cols, 40);
}

TEST(Edit_Stage_Test, RecordsShorterThanTheirGridAreReadNoFurtherThanTheyGo) {
  // A stage whose records were cut short (none at all here) resizes without reading past them.
  Edit_Stage s;
  s.Cols = 4;
  s.Rows = 4;
  const Edit_Resize r = Resize_Edit_Stage(s, Grid(2, 2));
  EXPECT_EQ(r.Stage.State, std::vector<uint8_t>(4, BLOCK_FREE));
  EXPECT_EQ(r.Stage.On, std::vector<uint8_t>(12, 0));
}

}  // namespace
