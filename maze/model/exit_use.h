// What reaching a move or a warp exit does to the view and to the exit: the
// view glides to the exit's view origin (a warp whose view is the one on show
// only holds a moment), and once play resumes the exit is used up.
#pragma once

#include "engine/types.h"
#include "maze/model/maze_cells.h"
#include "maze/model/play_costs.h"
#include "maze/model/stage_opening.h"

// A warp's glide to a new view takes as long as a move exit's (kViewMoveSeconds).
// A warp that keeps the view on show holds it this long instead.
constexpr float kWarpHoldInPlace = 0.1f;

// The warp's glide from the view origin `from` to the warp's `to`.
inline float Warp_Glide_Seconds(engine::Vec2 from, engine::Vec2 to, bool reduced) {
  return to == from ? kWarpHoldInPlace : Glide_Seconds(kViewMoveSeconds, reduced);
}

// A used exit no longer counts: the corridors run through its cell and no
// later run stops there.
inline void Use_Up_Exit(Maze_Object* exit) {
  if (exit) exit->Type = OBJECT_NONE;
}
