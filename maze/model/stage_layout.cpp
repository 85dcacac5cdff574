/*
 * Works out where a stage sits on the screen, how fast the character walks it, which strips draw
 * its walls and in which batch each strip is revealed. Maze_Wall_Strips joins neighbouring walls
 * into runs, and Plan_Wall_Reveal refers to those strips by their index in the list, so the list
 * must not be reordered in between. y grows upward, so row r starts r cell heights below the top.
 */
#include "maze/model/stage_layout.h"

Walk_Geometry Stage_Walk_Geometry(const Map_Info& map, float width, float height) {
  Walk_Geometry geometry;
  geometry.Cell_Width = static_cast<float>(map.Width) / static_cast<float>(map.Cols);
  geometry.Cell_Height = static_cast<float>(map.Height) / static_cast<float>(map.Rows);
  geometry.Left = width * 0.5f - map.Width * 0.5f;
  geometry.Top = height * 0.5f - kMazeDrop + map.Height * 0.5f;
  geometry.Screen_Centre = {width * 0.5f, height * 0.5f};
  return geometry;
}

float Stage_Walk_Speed(const Map_Info& map) {
  return map.Cols > 0 ? static_cast<float>(map.Width) / map.Cols * kCellsPerSecond : 0;
}

engine::Rect Wall_Strip::Box() const {
  // The sprite's transform without turn or scale: its corners are the
  // position less the anchor's share of the size, plus the size.
  const float x = Position.x - Width * Anchor.x, y = Position.y - Height * Anchor.y;
  const float right = Width + x, top = Height + y;
  return engine::Rect(x, y, right - x, top - y);
}

std::vector<Wall_Strip> Maze_Wall_Strips(const Maze_Grid& grid, float x0, float y0) {
  std::vector<Wall_Strip> strips;
  const Map_Info& m = grid.Get_Header();
  if (grid.Get_Block_Total() == 0 || m.Cols <= 0 || m.Rows <= 0) return strips;
  const float bw = static_cast<float>(m.Width) / m.Cols, bh = static_cast<float>(m.Height) / m.Rows;
  const float t = kWallThickness, half = t * 0.5f;
  auto has = [&](int r, int c, int wall) {
    const Maze_Block* cell = grid.Get_Block(c + r * m.Cols);
    return cell && cell->Line[wall].Line == 1;
  };
  auto vertical = [&](int c, int wall, float x) {
    Wall_Strip* run = nullptr;
    int n = 0;
    for (int r = 0; r < m.Rows; ++r) {
      if (!has(r, c, wall)) {
        run = nullptr;
        continue;
      }
      if (!run) {
        // Anchored at the top centre, so a growing Height extends the strip downward while its
        // start stays put. Three cells of height 80 give 240 + t, half of t past each end.
        strips.push_back({{0.5f, 1}, {x, y0 - r * bh + half}});
        // push_back may move the strips, so the pointer is taken anew after it and dropped at a
        // gap, before the next one.
        run = &strips.back();
        n = 0;
      }
      ++n;
      run->Width = t;
      run->Height = bh * n + t;
    }
  };
  // An inner wall is held by both cells it parts, so left walls suffice for all but the outer
  // right line, which the next call adds.
  for (int c = 0; c < m.Cols; ++c) vertical(c, DIR_LEFT, c * bw + x0);
  vertical(m.Cols - 1, DIR_RIGHT, (m.Cols - 1) * bw + x0 + bw);
  auto horizontal = [&](int r, int wall, float y) {
    Wall_Strip* run = nullptr;
    int n = 0;
    for (int c = 0; c < m.Cols; ++c) {
      if (!has(r, c, wall)) {
        run = nullptr;
        continue;
      }
      if (!run) {
        strips.push_back({{0, 0.5f}, {c * bw + x0 - half, y}});
        run = &strips.back();
        n = 0;
      }
      ++n;
      run->Width = bw * n + t;
      run->Height = t;
    }
  };
  for (int r = 0; r < m.Rows; ++r) horizontal(r, DIR_UP, y0 - r * bh);
  horizontal(m.Rows - 1, DIR_DOWN, y0 - (m.Rows - 1) * bh - bh);
  return strips;
}

Wall_Reveal Plan_Wall_Reveal(const std::vector<Wall_Strip>& strips, const std::vector<int>& order,
                             const engine::Rect& view) {
  Wall_Reveal reveal;
  const int count = static_cast<int>(strips.size());
  reveal.Batch.assign(strips.size(), 0);
  // Rounded down plus one, so a batch has room for at least one strip however few there are.
  const int batch = static_cast<int>(count / static_cast<double>(kRevealBatches)) + 1;
  int k = 1, room = batch;
  for (int w : order) {
    // Strips out of view or absent from the order keep batch 0 and take no room in a batch.
    if (w < 0 || w >= count || !strips[static_cast<size_t>(w)].Box().intersectsRect(view)) continue;
    reveal.Batch[static_cast<size_t>(w)] = k;
    if (--room < 1) {
      room = batch;
      ++k;
    }
  }
  reveal.Batches = k;
  reveal.Seconds = k * kRevealStep;
  return reveal;
}
