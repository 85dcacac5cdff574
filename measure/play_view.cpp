/*
 * Works out where a cell lies in design units and whether a view at a given camera origin shows
 * all of it, using the same Walk_View_At as the stage.
 */
#include "measure/play_view.h"

#include "maze/model/walk_view.h"

namespace {
constexpr float kDesignCenterX = engine::kDesignWidth / 2;
constexpr float kDesignCenterY = engine::kDesignHeight / 2;
constexpr float kMazeDrop = 140;      // the maze's centre lies this far below the screen's
constexpr float kEdgeSlack = 0.01f;   // design units of rounding allowed at the view edge
}  // namespace

Cell_Box Stage_Cell_Box(const Map_Info& h, int cell) {
  // Rows count down from the top while y grows upward. In a 10 by 10 maze of 600 by 600, cell 23
  // is column 3, row 2: from the screen's centre it spans -120 to -60 across and -20 to 40 up.
  float bw = static_cast<float>(h.Width) / h.Cols, bh = static_cast<float>(h.Height) / h.Rows;
  float left = kDesignCenterX - h.Width * 0.5f, top = kDesignCenterY - kMazeDrop + h.Height * 0.5f;
  int c = cell % h.Cols, r = cell / h.Cols;
  return {left + c * bw, top - (r + 1) * bh, left + (c + 1) * bw, top - r * bh};
}

bool Cell_In_View(const Map_Info& h, int cell, engine::Vec2 camera) {
  // This must come first, as the box divides by Cols and Rows.
  if (h.Cols < 1 || h.Rows < 1 || cell < 0 || cell >= h.Cols * h.Rows) return false;
  Cell_Box b = Stage_Cell_Box(h, cell);
  const Walk_View view = Walk_View_At({kDesignCenterX, kDesignCenterY}, camera);
  return b.Left >= view.Left - kEdgeSlack && b.Right <= view.Right + kEdgeSlack &&
         b.Bottom >= view.Bottom - kEdgeSlack && b.Top <= view.Top + kEdgeSlack;
}
