#include "measure/stage_grid.h"

#include "maze/model/corridor.h"
#include "maze/model/maze_grid.h"
#include "measure/play_view.h"

int Stage_Grid::Neighbour(int cell, int d) const { return Grid_Neighbour(Header.Cols, Header.Rows, cell, d); }

int Stage_Grid::Exit_At(int cell, unsigned used) const {
  // Slot 0 is the entrance, never an exit.
  for (size_t i = 1; i < File.Objects.size(); ++i) {
    const Maze_Object& o = File.Objects[i];
    if (o.Type > OBJECT_ENTRANCE && !(used & (1u << i)) && o.Block == cell) return static_cast<int>(i);
  }
  return -1;
}

// The game's corridor rule itself: straight on, round the one bend, or a stop.
int Stage_Grid::Next_Direction(int cell, int d) const {
  const int on = Corridor_Next(File.Blocks[static_cast<size_t>(cell)], d);
  return on >= 0 ? on : kStop;
}

Grid_Run Stage_Grid::Run(int start, int d, engine::Vec2 view, unsigned used, std::vector<int>* path) const {
  Grid_Run end;
  if (path) path->clear();
  if (!Open(start, d)) return end;
  int cell = start;
  // Only a ring of corridors walks longer than the game's own limit of a corridor walk.
  const int limit = Corridor_Step_Limit(Header);
  for (int steps = 1; steps <= limit; ++steps) {
    const int next = Neighbour(cell, d);
    // An open outer wall, or the view edge that would turn the character back.
    if (next < 0 || !Cell_In_View(Header, next, view)) return end;
    cell = next;
    if (path) path->push_back(cell);
    const int exit = Exit_At(cell, used);
    const int on = exit >= 0 ? kStop : Next_Direction(cell, d);
    if (exit >= 0 || on == kStop) {
      end.Kind = exit >= 0 ? Grid_Run::EXIT : Grid_Run::HALT;
      end.Cell = cell;
      end.Object = exit;
      end.Steps = steps;
      end.Arrival = d;
      return end;
    }
    d = on;
  }
  return end;
}
