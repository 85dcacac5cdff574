// The editor's grid model: cells, shared wall lines, objects, the tools'
// effects, and the stage switch.
#include "tests/editor/editor_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using Game_Tool_Test = Editor_Test;

// The line count is (cols + 1) * rows + (rows + 1) * cols: 13 * 12 + 13 * 12 = 312 for 12 x 12. A
// strip needs more lines than a square of as many cells: 1 x 1024 gives 2 * 1024 + 1025 = 3073,
// against 2112 for 32 x 32. Room for lines therefore cannot be judged from the square grid.
TEST_F(Game_Tool_Test, GridSizesGiveTheirCellAndLineCounts) {
  struct Case {
    int cols, rows, cells, lines;
  } cases[] = {{12, 12, 144, 312}, {32, 32, 1024, 2112}, {1, 1024, 1024, 3073}, {1024, 1, 1024, 3073}, {2, 2, 4, 12}};
  for (const Case& c : cases) {
    Set_Grid(c.cols, c.rows);
    EXPECT_EQ(tool_->Get_Block_Total(), c.cells) << c.cols << " x " << c.rows;
    EXPECT_EQ(tool_->Get_Line_Total(), c.lines) << c.cols << " x " << c.rows;
  }
}

// Upright lines come first, row by row with cols + 1 to a row, then level lines, column by column
// with rows + 1 to a column. For column c and row r, left is r * (cols + 1) + c and top is (cols +
// 1) * rows + c * (rows + 1) + r; right and bottom are the next number after each. Cell 3 of 2 x 2
// is c 1, r 1: left 3 + 1 = 4, top 6 + 3 + 1 = 10.
TEST_F(Game_Tool_Test, CellsTakeTheirWallsFromTheFileLineNumbering) {
  Set_Grid(12, 12);
  Line_Info* first = tool_->Get_Line_Info(0);
  EXPECT_EQ(tool_->Get_Block_Info(0)->Line[DIR_LEFT], first);
  EXPECT_EQ(tool_->Get_Block_Info(0)->Line[DIR_RIGHT], tool_->Get_Line_Info(1));
  EXPECT_EQ(tool_->Get_Block_Info(0)->Line[DIR_UP], tool_->Get_Line_Info(13 * 12));
  EXPECT_EQ(tool_->Get_Block_Info(0)->Line[DIR_DOWN], tool_->Get_Line_Info(13 * 12 + 1));
  // The 2 x 2 example: cell 3 has top 10, bottom 11, left 4, right 5.
  Set_Grid(2, 2);
  Block_Info* b = tool_->Get_Block_Info(3);
  EXPECT_EQ(b->Line[DIR_UP], tool_->Get_Line_Info(10));
  EXPECT_EQ(b->Line[DIR_DOWN], tool_->Get_Line_Info(11));
  EXPECT_EQ(b->Line[DIR_LEFT], tool_->Get_Line_Info(4));
  EXPECT_EQ(b->Line[DIR_RIGHT], tool_->Get_Line_Info(5));
  EXPECT_EQ(b->X, 1);
  EXPECT_EQ(b->Y, 1);
}

// Each change is made from one cell and read from the other, which works only because both point
// to the same Line_Info. Without a second argument Line_Change flips the wall; with 1 it turns it
// on.
TEST_F(Game_Tool_Test, NeighboursShareTheirWallAndToggleTogether) {
  Set_Grid(12, 12);
  Block_Info* a = tool_->Get_Block_Info(0);
  Block_Info* right = tool_->Get_Block_Info(1);
  Block_Info* below = tool_->Get_Block_Info(12);
  a->Line_Change(DIR_RIGHT);
  EXPECT_TRUE(Wall(1, DIR_LEFT));
  EXPECT_EQ(right->Line[DIR_LEFT]->Opacity, kLineOpacityOn);
  a->Line_Change(DIR_RIGHT);
  EXPECT_FALSE(Wall(1, DIR_LEFT));
  EXPECT_EQ(right->Line[DIR_LEFT]->Opacity, kLineOpacityOff);
  below->Line_Change(DIR_UP, 1);
  EXPECT_TRUE(Wall(0, DIR_DOWN));
  // Anything but 1 toggles to 1.
  below->Line[DIR_UP]->On = 7;
  below->Line_Change(DIR_UP);
  EXPECT_TRUE(Wall(0, DIR_DOWN));
}

TEST_F(Game_Tool_Test, ToggleLogsTheCellTheWallAndTheOldValue) {
  Set_Grid(12, 12);
  LogCapture log;
  tool_->Get_Block_Info(5)->Line_Change(DIR_DOWN);
  // The number after the arrow is the value before the change: the new grid is open, so it reads 0
  // although the call has just turned the wall on.
  EXPECT_TRUE(log.has({"s_Block_Index : 5   [1 => 0]"})) << log.all();
}

// Cells are numbered row by row, so with 4 columns cell 0 has cell 1 to its right and cell 4
// below. Beyond the border the answer is nullptr, which callers must test for.
TEST_F(Game_Tool_Test, NeighboursStopAtTheBorder) {
  Set_Grid(4, 3);
  Block_Info* corner = tool_->Get_Block_Info(0);
  EXPECT_EQ(tool_->Get_Direction_Block(corner, DIR_UP), nullptr);
  EXPECT_EQ(tool_->Get_Direction_Block(corner, DIR_LEFT), nullptr);
  EXPECT_EQ(tool_->Get_Direction_Block(corner, DIR_RIGHT)->s_Block_Index, 1);
  EXPECT_EQ(tool_->Get_Direction_Block(corner, DIR_DOWN)->s_Block_Index, 4);
  Block_Info* last = tool_->Get_Block_Info(11);
  EXPECT_EQ(tool_->Get_Direction_Block(last, DIR_DOWN), nullptr);
  EXPECT_EQ(tool_->Get_Direction_Block(last, DIR_RIGHT), nullptr);
  // Cell 3 ends row 0: its right neighbour is not cell 4 of the next row.
  EXPECT_EQ(tool_->Get_Direction_Block(tool_->Get_Block_Info(3), DIR_RIGHT), nullptr);
}

TEST_F(Game_Tool_Test, ResetMapOpensWallsFreesCellsAndKeepsPaint) {
  Set_Grid(6, 6);
  tool_->Draw_Road({0, 1, 2});
  tool_->Mark_Excluded(10);
  tool_->Mark_Joined(11);
  tool_->Get_Block_Info(20)->Set_Fill(1);
  tool_->Place_Entrance(0);
  tool_->Place_Exit(1, 2, OBJECT_ESCAPE);
  // The checks follow both calls, so they do not tell which of the two clears what.
  tool_->Reset_Map();
  tool_->Create_Maze();
  for (int i = 0; i < tool_->Get_Line_Total(); ++i) EXPECT_EQ(tool_->Get_Line_Info(i)->On, 0) << "line " << i;
  for (int i = 0; i < tool_->Get_Block_Total(); ++i) EXPECT_EQ(tool_->Get_Block_Info(i)->State, BLOCK_FREE);
  EXPECT_EQ(tool_->Get_Block_Info(20)->Get_Fill(), 1);
  EXPECT_EQ(tool_->Get_OBJECT_INFO(0)->Block, -1);
  // A reset exit slot has type OBJECT_NONE, unlike a slot at the start, which is an unplaced
  // OBJECT_ESCAPE.
  EXPECT_EQ(tool_->Get_OBJECT_INFO(1)->Type, OBJECT_NONE);
}

// Block is -1 while an object is unplaced, because 0 is a real cell.
TEST_F(Game_Tool_Test, ObjectSlotsStartAsEntranceAndEscapesUnplaced) {
  Object_Info* entrance = tool_->Get_OBJECT_INFO(0);
  EXPECT_EQ(entrance->Type, OBJECT_ENTRANCE);
  EXPECT_EQ(entrance->Block, -1);
  for (int i = 1; i < Game_Tool::kObjectCapacity; ++i) {
    EXPECT_EQ(tool_->Get_OBJECT_INFO(i)->Type, OBJECT_ESCAPE);
    EXPECT_EQ(tool_->Get_OBJECT_INFO(i)->Block, -1);
    EXPECT_FALSE(tool_->Get_OBJECT_INFO(i)->Visible);
  }
  // Slots run from 0 to 9; an index past them gives nullptr.
  EXPECT_EQ(tool_->Get_OBJECT_INFO(10), nullptr);
}

TEST_F(Game_Tool_Test, MarkersShowOnlyOnCellsOfTheGrid) {
  Set_Grid(12, 12);
  // The last cell of a 12 x 12 grid, so the highest index that still gets a marker.
  tool_->Place_Entrance(143);
  tool_->Place_Exit(3, 5, OBJECT_WARP, engine::Vec2(58, 0), 9);
  EXPECT_TRUE(tool_->Get_OBJECT_INFO(0)->Visible);
  EXPECT_TRUE(tool_->Get_OBJECT_INFO(3)->Visible);
  EXPECT_EQ(tool_->Get_OBJECT_INFO(3)->Warp_Block, 9);
  // Cell 143 is beyond a 4 x 4 grid: the slot keeps it but shows no marker.
  Set_Grid(4, 4);
  tool_->Place_Entrance(143);
  // A Block of 0 or more does not prove that the cell exists in the present grid; Visible tells
  // that.
  EXPECT_EQ(tool_->Get_OBJECT_INFO(0)->Block, 143);
  EXPECT_FALSE(tool_->Get_OBJECT_INFO(0)->Visible);
}

// Entering a cell closes its walls except the one towards the cell before, which is opened. Cell 6
// first gets all four; the step into 7 opens the wall between them, and the step into 8 opens the
// right wall of 7 in the same way.
TEST_F(Game_Tool_Test, EscapeRoadWallsEachCellButThePassageItCameThrough) {
  Set_Grid(5, 5);
  // Three cells in a row, then down: one corridor 6-7-8-13.
  tool_->Draw_Road({6, 7, 8, 13});
  EXPECT_TRUE(Wall(6, DIR_LEFT));
  EXPECT_TRUE(Wall(6, DIR_UP));
  EXPECT_TRUE(Wall(6, DIR_DOWN));
  EXPECT_FALSE(Wall(6, DIR_RIGHT));
  EXPECT_FALSE(Wall(7, DIR_RIGHT));
  EXPECT_TRUE(Wall(7, DIR_UP));
  EXPECT_TRUE(Wall(7, DIR_DOWN));
  EXPECT_FALSE(Wall(8, DIR_DOWN));
  EXPECT_TRUE(Wall(8, DIR_RIGHT));
  EXPECT_TRUE(Wall(13, DIR_LEFT));
  EXPECT_TRUE(Wall(13, DIR_RIGHT));
  EXPECT_TRUE(Wall(13, DIR_DOWN));
  // The corridor is sealed off from the other cells, so the region is just its four cells, joined
  // by three passages without a loop.
  Region r = Region_Of(6);
  EXPECT_EQ(r.Cells.size(), 4u);
  EXPECT_TRUE(r.Tree());
}

// 40 x 40 is 1600 cells, more than the 1024 of the largest grids built above. Nothing is built,
// not even a part, so cell 0 gives nullptr.
TEST_F(Game_Tool_Test, OversizedHeaderBuildsAnEmptyGrid) {
  LogCapture log;
  Set_Grid(40, 40);
  EXPECT_EQ(tool_->Get_Block_Total(), 0);
  EXPECT_EQ(tool_->Get_Line_Total(), 0);
  EXPECT_EQ(tool_->Get_Block_Info(0), nullptr);
  EXPECT_TRUE(log.has({"Create_Maze", "40 x 40"})) << log.all();
}

// The maze is centred on x 360, y 500. At 600 wide with 10 columns a cell is 60, the left edge is
// 360 - 300 = 60 and the top is 800. Rows run downwards while y grows upwards, so the first cell's
// centre is half a cell in from that corner: 60 + 30 = 90 and 800 - 30 = 770.
TEST_F(Game_Tool_Test, GeometryCentresTheMazeBelowTheMiddle) {
  Set_Grid(10, 10, 600, 600);
  EXPECT_FLOAT_EQ(tool_->Get_Block_Width(), 60);
  EXPECT_FLOAT_EQ(tool_->Get_Maze_Left(), 60);
  EXPECT_FLOAT_EQ(tool_->Get_Maze_Top(), 500 + 300);
  engine::Vec2 centre = tool_->Get_Block_Position(0, 0);
  EXPECT_FLOAT_EQ(centre.x, 90);
  EXPECT_FLOAT_EQ(centre.y, 770);
}

TEST_F(Game_Tool_Test, RefreshSummarisesTheHeaderAndShowsTheRotationButtonOnce) {
  // This is the shared header itself, not a copy, so what is written through h is what the next
  // Refresh reads.
  Map_Info* h = G.Info.Get_MAP_INFO();
  *h = Map_Info();
  h->Time = 45;
  tool_->Refresh(true);
  EXPECT_EQ(tool_->Get_Info_Text(), "넓이 : 700, 높이 : 700\n회전 여부 : 0\n가로 칸수 : 12\n세로 칸수: 12\n시간: 45");
  EXPECT_FALSE(tool_->Get_Rotation_Button_Visible());
  h->Rotation = 1;
  tool_->Refresh(false);
  EXPECT_TRUE(tool_->Get_Rotation_Button_Visible());
  // Refresh turns the button on for a turned header but does not turn it off again.
  h->Rotation = 0;
  tool_->Refresh(false);
  EXPECT_TRUE(tool_->Get_Rotation_Button_Visible());
}

// Nothing is stored for stage 42, so the stage number changes while the 6 x 5 header stays and
// gives the 30 cells. The exclusion on cell 3 is gone, which shows that the grid was built anew
// and not merely kept.
TEST_F(Game_Tool_Test, SetStageWithoutFilesKeepsTheHeaderAndRebuildsTheGrid) {
  Set_Grid(6, 5, 600, 500);
  tool_->Mark_Excluded(3);
  tool_->Set_Stage(42);
  EXPECT_EQ(tool_->Get_Stage(), 42);
  EXPECT_EQ(tool_->Get_Stage_Text(), "[스테이지 42]");
  EXPECT_EQ(G.Info.Get_MAP_INFO()->Cols, 6);
  EXPECT_EQ(tool_->Get_Block_Total(), 30);
  EXPECT_EQ(tool_->Get_Block_Info(3)->State, BLOCK_FREE);
}

}  // namespace
