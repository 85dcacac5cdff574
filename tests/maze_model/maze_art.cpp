/*
 * Turns a text drawing into a stage and puts objects on it. Draw_Maze sizes the stage from the
 * drawing, marks the wall characters round each cell in Lines, and only then has Apply_Walls work
 * on Blocks from them. Place runs on the result and changes one entry of Objects, no wall.
 */
#include "tests/maze_model/maze_art.h"

namespace play_test {

namespace {
bool Is_Wall(char ch) { return ch == '#' || ch == '-' || ch == '|' || ch == '+'; }

// Outside the drawing reads as wall, so a line shorter than the first one closes its missing
// places.
char At(const std::vector<std::string>& art, int line, int column) {
  if (line < 0 || line >= static_cast<int>(art.size())) return '#';
  const std::string& row = art[static_cast<size_t>(line)];
  return column >= 0 && column < static_cast<int>(row.size()) ? row[static_cast<size_t>(column)] : '#';
}
}  // namespace

Stage_File Draw_Maze(const std::vector<std::string>& art, int objects, int cell_units) {
  Map_Info h;
  h.Rows = static_cast<int>(art.size() - 1) / 2;
  h.Cols = static_cast<int>(art[0].size() - 1) / 2;
  h.Width = h.Cols * cell_units;
  h.Height = h.Rows * cell_units;
  h.Time = 60;
  Stage_File f = Make_Stage_File(h, objects);
  for (int r = 0; r < h.Rows; ++r) {
    for (int c = 0; c < h.Cols; ++c) {
      // Up, down, left, right: the index is the direction handed to Wall_Line_Number.
      const char walls[4] = {At(art, 2 * r, 2 * c + 1), At(art, 2 * r + 2, 2 * c + 1), At(art, 2 * r + 1, 2 * c),
                             At(art, 2 * r + 1, 2 * c + 2)};
      for (int d = 0; d < 4; ++d) {
        int line = Wall_Line_Number(h, r, c, d);
        if (Is_Wall(walls[d])) f.Lines[static_cast<size_t>(line)].Line = 1;
      }
    }
  }
  Apply_Walls(h, f.Lines, f.Blocks);
  return f;
}

void Place(Stage_File& file, int index, int type, int cell, engine::Vec2 camera, int warp_block) {
  if (index >= static_cast<int>(file.Objects.size())) {
    size_t old = file.Objects.size();
    file.Objects.resize(static_cast<size_t>(index + 1));
    // Slots the growth skips stay unplaced: index 6 on four objects leaves 4 and 5 at -1.
    for (size_t i = old; i < file.Objects.size(); ++i) file.Objects[i].Block = -1;
  }
  Maze_Object& o = file.Objects[static_cast<size_t>(index)];
  o.Type = static_cast<uint8_t>(type);
  o.Block = cell;
  o.Camera_Pos = camera;
  o.Warp_Block = warp_block;
}

}  // namespace play_test
