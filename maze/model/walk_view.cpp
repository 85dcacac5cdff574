/*
 * Centres a design-sized view on the screen, shifts it by the given origin, and tests a running
 * point against the one edge ahead of it.
 */
#include "maze/model/walk_view.h"

#include "maze/model/maze_cells.h"

Walk_View Walk_View_At(engine::Vec2 center, engine::Vec2 origin) {
  const float half_width = engine::kDesignWidth / 2, half_height = engine::kDesignHeight / 2;
  Walk_View view;
  view.Left = center.x - half_width + origin.x;
  view.Right = center.x + half_width + origin.x;
  view.Bottom = center.y - half_height + origin.y;
  view.Top = center.y + half_height - kWalkViewTopBand + origin.y;
  return view;
}

// The comparisons are strict, so a point exactly on an edge has not passed it.
bool Past_Walk_View(const Walk_View& view, engine::Vec2 p, int direction) {
  switch (direction) {
    case DIR_UP: return p.y > view.Top;
    case DIR_DOWN: return p.y < view.Bottom;
    case DIR_LEFT: return p.x < view.Left;
    case DIR_RIGHT: return p.x > view.Right;
    default: return true;
  }
}
