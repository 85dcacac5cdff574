// The view the character walks in: the design area about the screen's
// centre, moved by the origin of the view it walks in (the entrance's, or
// that of the last move or warp exit it took), less the band under the stage
// bar at the top. A run turns back at its edge; the autoplay plans by it and
// the measure judges a cell seen by it.
#pragma once

#include "engine/design_size.h"
#include "engine/types.h"

// The band at the top of the design area that the stage bar covers, design units.
constexpr float kWalkViewTopBand = 280;
// The view's size: the whole design area across, all of it but the band up.
constexpr float kWalkViewWidth = engine::kDesignWidth;
constexpr float kWalkViewHeight = engine::kDesignHeight - kWalkViewTopBand;

struct Walk_View {
  float Left = 0, Bottom = 0, Right = 0, Top = 0;  // design units
};

// The view of origin `origin` on a screen whose centre is `center`.
Walk_View Walk_View_At(engine::Vec2 center, engine::Vec2 origin);

// Whether `p`, running in maze direction `direction` (up, down, left, right:
// 0-3), has passed the view's edge ahead of it; an unknown direction has.
bool Past_Walk_View(const Walk_View& view, engine::Vec2 p, int direction);
