// The grid model and its geometry.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "maze/stage.h"
#include "tests/support/headless.h"

namespace {

class GridTest : public ::testing::Test {
 protected:
  // The header is reset before Calculation, which derives cell size and maze edges from it. A test
  // that edits the header must call Calculation again.
  void SetUp() override {
    G.Reset();
    engine_.director().setFrameSize(1080, 1920);
    Calculation_Resolution(&engine_.director());
    *G.Info.Get_MAP_INFO() = Map_Info();
    G.Info.Calculation();
  }
  Headless_Engine engine_{0, 0};
};

TEST_F(GridTest, DefaultHeaderGivesTwelveByTwelveCellsCentredBelowTheMiddle) {
  EXPECT_NEAR(G.Info.Get_Block_Width(), 700.0f / 12, 1e-4);
  EXPECT_NEAR(G.Info.Get_Block_Height(), 700.0f / 12, 1e-4);
  EXPECT_FLOAT_EQ(G.Info.Get_Maze_Left(), 10);
  EXPECT_FLOAT_EQ(G.Info.Get_Maze_Bottom(), 640 - 140 - 350);
  float top = G.Info.Get_Maze_Bottom() + 700;
  EXPECT_EQ(G.Info.Get_Block_Index(10, top), 0);
  // Cells count from the top left, row by row, so the last is 11 * 12 + 11 = 143. The 0.01 keeps
  // the point inside; on the edge itself, 700 / 58.33 would give column 12.
  EXPECT_EQ(G.Info.Get_Block_Index(10 + 700 - 0.01f, G.Info.Get_Maze_Bottom() + 0.01f), 143);
}

TEST_F(GridTest, PointsJustOutsideTruncateTowardTheEdgeCell) {
  float top = G.Info.Get_Maze_Bottom() + 700;
  // Ten units left of the maze is -10 / 58.33 = -0.17, which truncates to 0 where rounding down
  // would give -1. A column of 0 therefore doesn't prove the point is inside.
  engine::Vec2 cell = G.Info.Get_Block(10 - 10.0f, top - 1);
  EXPECT_EQ(cell.x, 0);  // not -1
  EXPECT_EQ(cell.y, 0);
  cell = G.Info.Get_Block(10 + 30.0f, top + 20);
  EXPECT_EQ(cell.y, 0);
  // Here -70 / 58.33 = -1.2 truncates to -1.
  cell = G.Info.Get_Block(10 - 70.0f, top - 1);
  EXPECT_EQ(cell.x, -1);  // more than a cell out
}

TEST_F(GridTest, CellWidthAndHeightAreComputedSeparately) {
  Map_Info* m = G.Info.Get_MAP_INFO();
  m->Width = 600;
  m->Cols = 10;
  m->Height = 700;
  m->Rows = 7;
  G.Info.Calculation();
  EXPECT_FLOAT_EQ(G.Info.Get_Block_Width(), 60);
  EXPECT_FLOAT_EQ(G.Info.Get_Block_Height(), 100);
}

TEST_F(GridTest, DesignCornerCellCentres) {
  // Integer arguments take a cell and return its centre; the float calls above take a point and
  // return its cell.
  engine::Vec2 p = G.Info.Get_Block(0, 0);
  EXPECT_NEAR(p.x, G.Design_Left + 700.0f / 24, 1e-3);
  EXPECT_NEAR(p.y, G.Design_Top - 700.0f / 24, 1e-3);
}

TEST(StageModelTest, AccessorsGuardTheirIndicesAndUsedExitsAreNotFound) {
  Stage stage;
  std::vector<Maze_Object> objects(3);
  objects[1].Type = OBJECT_ESCAPE;
  objects[1].Block = 5;
  objects[2].Type = OBJECT_MOVE;
  objects[2].Block = 5;
  stage.Set_Model(std::vector<Maze_Block>(144), objects);
  EXPECT_NE(stage.Get_MAZE_BLOCK(143), nullptr);
  EXPECT_EQ(stage.Get_MAZE_BLOCK(144), nullptr);
  EXPECT_EQ(stage.Get_MAZE_BLOCK(-1), nullptr);
  EXPECT_EQ(stage.Get_MAZE_OBJECT(3), nullptr);
  EXPECT_EQ(stage.Get_MAZE_OBJECT(-1), nullptr);
  // Two exits share cell 5, and the lower index wins until its type is cleared.
  EXPECT_EQ(stage.Find_MAZE_OBJECT(5), stage.Get_MAZE_OBJECT(1));
  stage.Get_MAZE_OBJECT(1)->Type = OBJECT_NONE;  // used up
  EXPECT_EQ(stage.Find_MAZE_OBJECT(5), stage.Get_MAZE_OBJECT(2));
  stage.Get_MAZE_OBJECT(2)->Type = OBJECT_ENTRANCE;
  EXPECT_EQ(stage.Find_MAZE_OBJECT(5), nullptr);
  EXPECT_EQ(stage.Find_MAZE_OBJECT(6), nullptr);
}

TEST(StageModelTest, NewRecordsHaveTheirStartValues) {
  Maze_Block b;
  // Zero is an open side, so a new block has no walls.
  for (auto& l : b.Line) EXPECT_EQ(l.Line, 0);
  Maze_Object o;
  EXPECT_EQ(o.Index, -1);
  EXPECT_EQ(o.Type, 0);
  EXPECT_FALSE(o.Is_Exit());
  EXPECT_EQ(Reverse_Direction(DIR_UP), DIR_DOWN);
  EXPECT_EQ(Reverse_Direction(DIR_RIGHT), DIR_LEFT);
}

}  // namespace
