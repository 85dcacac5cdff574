// The quickest way out, as the autoplay plays a stage: from the cell the
// character waits in, runs between waiting cells through the corridors, move
// and warp exits to an escape exit, each run kept to the view the character
// walks in then (a run whose next cell lies past that view's edge would turn
// back, so it is not planned). A run costs its cells at the character's pace
// and a little for the swipe, so that of two equally quick ways the one with
// fewer stops wins; a move exit adds the view's glide on, which the clock counts.
#pragma once

#include "maze/model/character_walk.h"
#include "maze/model/maze_grid.h"
#include "maze/model/play_costs.h"

// The first swipe (maze direction 0-3) of the quickest way from where `walk`
// stands to an escape exit of `grid`, in the view of the last exit it took (the
// entrance's before any); -1 when there is none.
int Plan_Escape_Swipe(Maze_Grid& grid, const Character_Walk& walk);
