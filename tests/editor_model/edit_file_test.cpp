// The editor's reading of stage files on the model alone: a maze file cut
// anywhere is refused whole, a good one brings back everything it holds, and
// a colour file paints what it lists inside the grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/edit_file.h"

namespace {

Map_Info Header(int cols, int rows) {
  Map_Info h;
  h.Cols = cols;
  h.Rows = rows;
  h.Width = cols * 50;
  h.Height = rows * 50;
  h.Time = 40;
  return h;
}

// A 5 x 4 stage with walls, a mark, paint and objects, and its two files.
struct Drawn {
  Map_Info H = Header(5, 4);
  Edit_Grid Grid;
  std::vector<uint8_t> Maze, Color;
  Drawn() {
    Grid.Build(H);
    Grid.Setup_Objects();
    Grid.Draw_Road({0, 1, 6, 11});
    Grid.Mark_Excluded(19);
    Grid.Get_Block_Info(19)->Set_Fill(1);
    Grid.Place_Entrance(0, engine::Vec2(0, 50));
    Grid.Place_Exit(1, 11, OBJECT_ESCAPE);
    Grid.Place_Exit(2, 6, OBJECT_WARP, engine::Vec2(100, 0), 3);
    Grid.Stage_Bytes(H, Maze, Color);
  }
};

TEST(Edit_File_Test, AMazeFileCutAnywhereIsRefusedAndTheWholeOneReadsBack) {
  const Drawn d;
  for (size_t cut = 0; cut < d.Maze.size(); ++cut) {
    Edit_Maze_File m;
    std::string fault;
    EXPECT_FALSE(Read_Edit_Maze_File(d.Maze.data(), cut, m, fault)) << cut;
    EXPECT_NE(fault.find("truncated"), std::string::npos) << cut << ": " << fault;
  }
  // Whole, and with bytes after it that are never read.
  std::vector<uint8_t> longer = d.Maze;
  longer.insert(longer.end(), 9, 0xAB);
  for (const std::vector<uint8_t>* bytes : std::vector<const std::vector<uint8_t>*>{&d.Maze, &longer}) {
    Edit_Maze_File m;
    std::string fault;
    ASSERT_TRUE(Read_Edit_Maze_File(bytes->data(), bytes->size(), m, fault)) << fault;
    Edit_Grid grid;
    grid.Setup_Objects();
    Take_Edit_Maze_File(m, grid);
    Take_Edit_Color_File(d.Color.data(), d.Color.size(), "colours", grid);
    grid.Build(m.Header);
    EXPECT_EQ(m.Header.Time, 40);
    EXPECT_EQ(grid.Take(m.Header), d.Grid.Take(d.H));
  }
  EXPECT_LE(d.Maze.size(), kEditMazeFileMost);
}

TEST(Edit_File_Test, CountsTheEditorCannotHoldOrThatDisagreeWithTheHeaderAreRefused) {
  const Drawn d;
  auto with_int = [&](size_t at, int32_t v) {
    std::vector<uint8_t> b = d.Maze;
    for (int k = 0; k < 4; ++k) b[at + static_cast<size_t>(k)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
    return b;
  };
  const size_t cells_at = 28, lines_at = cells_at + 4 + 3, objects_at = lines_at + 4 + 7;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* fault;
  } cases[] = {
      {"a grid beyond the capacities", with_int(16, 400), "beyond the editor's"},
      {"negative columns", with_int(16, -5), "beyond the editor's"},
      {"a cell count unlike the header's", with_int(cells_at, 21), "cell count 21"},
      {"a line count unlike the header's", with_int(lines_at, 3000), "line count 3000"},
      {"more objects than slots", with_int(objects_at, 11), "object count 11"},
      {"a negative object count", with_int(objects_at, -1), "object count -1"},
  };
  for (const Case& c : cases) {
    Edit_Maze_File m;
    std::string fault;
    EXPECT_FALSE(Read_Edit_Maze_File(c.bytes.data(), c.bytes.size(), m, fault)) << c.name;
    EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
  }
  Edit_Maze_File m;
  std::string fault;
  EXPECT_FALSE(Read_Edit_Maze_File(nullptr, 100, m, fault));
}

TEST(Edit_File_Test, AColourFilePaintsOnlyWhatItListsInsideTheGrid) {
  Edit_Grid grid;
  grid.Build(Header(4, 4));
  grid.Get_Block_Info(2)->Set_Fill(1);  // the stage before's paint goes
  // Lead byte, four listed, then cells 5, 99 (beyond the grid) and 15, and half an entry.
  const std::vector<uint8_t> color = {0, 4, 0, 0, 0, 5, 0, 99, 0, 15, 0, 7};
  Take_Edit_Color_File(color.data(), color.size(), "colours", grid);
  std::vector<int> painted;
  for (int i = 0; i < 16; ++i)
    if (grid.Get_Block_Info(i)->Fill) painted.push_back(i);
  EXPECT_EQ(painted, (std::vector<int>{5, 15}));
  // Too short for its lead: nothing painted at all.
  Take_Edit_Color_File(color.data(), 3, "colours", grid);
  EXPECT_FALSE(grid.Has_Drawing());
}

}  // namespace
