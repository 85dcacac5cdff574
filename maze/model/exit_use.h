// What reaching a move or a warp exit does to the view and to the exit: the
// view glides to the exit's view origin (a warp whose view is the one on show
// only holds a moment), and once play resumes the exit is used up.
#pragma once

#include "engine/types.h"
#include "maze/model/maze_cells.h"
#include "maze/model/play_costs.h"
#include "maze/model/stage_opening.h"
#include "maze/model/stage_play.h"

// A warp's glide to a new view takes as long as a move exit's (kViewMoveSeconds).
// A warp that keeps the view on show holds it this long instead.
constexpr float kWarpHoldInPlace = 0.1f;

// The warp's glide from the view origin `from` to the warp's `to`.
inline float Warp_Glide_Seconds(engine::Vec2 from, engine::Vec2 to, bool reduced) {
  return to == from ? kWarpHoldInPlace : Glide_Seconds(kViewMoveSeconds, reduced);
}

// The state reaching `exit` leads to: the escape's short wait before the
// result, a move exit's glide on, or a warp; -1 for no exit.
inline int Exit_Stage_State(const Maze_Object& exit) {
  switch (exit.Type) {
    case OBJECT_ESCAPE: return STAGE_ESCAPED;
    case OBJECT_MOVE: return STAGE_VIEW_MOVE;
    case OBJECT_WARP: return STAGE_WARP;
    default: return -1;
  }
}

// Enters `state` on `play`: a move exit's glide on is drawn shorter with
// reduced motion and counted whole, a warp starts its steps.
inline void Enter_Stage_State(Stage_Play& play, int state, bool reduced) {
  if (state == STAGE_VIEW_MOVE)
    play.Begin_View_Move(kViewMoveSeconds, Glide_Seconds(kViewMoveSeconds, reduced));
  else if (state == STAGE_WARP)
    play.Begin_Warp();
  else
    play.Enter(state);
}

// A used exit no longer counts: the corridors run through its cell and no
// later run stops there.
inline void Use_Up_Exit(Maze_Object* exit) {
  if (exit) exit->Type = OBJECT_NONE;
}
