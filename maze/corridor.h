// The two corridor rules that decide where a run goes straight on, bends or
// stops, shared by the hint search (Way_Info), the hint drawing and the
// character. A run never asks the player at a cell that is a straight piece of
// corridor or a bend; it stops at crossings, dead ends and exits.
#pragma once

#include "maze/maze_model.h"

class Stage;

// Results of Corridor_One_Way besides a direction (0-3).
constexpr int kWayCrossing = -1;  // more than one way on
constexpr int kWayDeadEnd = -10;  // no way on

// The two side directions of travel direction d: up and down have left (2) then
// right (3), left and right have top (0) then bottom (1).
inline int First_Side(int d) { return d < 2 ? DIR_LEFT : DIR_UP; }
inline int Second_Side(int d) { return d < 2 ? DIR_RIGHT : DIR_DOWN; }

// Steps (column, row) one cell in direction d. A step that would leave the
// grid keeps the coordinate at the edge; returns the direction of the edge that
// held it, or -1 when the step stayed inside.
int Corridor_Step(const Map_Info& map, int d, int& column, int& row);

// Rule 1: null (go on) when the cell is a straight piece of corridor for
// travel in direction d (ahead open, both sides walled), or when d is not a
// direction or the cell lies outside the grid; otherwise the cell (decide here).
Maze_Block* Corridor_Stop_Check(Stage& stage, const Map_Info& map, int d, int column, int row);

// Rule 2, for a cell where rule 1 said decide: the one direction a bend takes
// (ahead walled, exactly one side open), kWayDeadEnd (all three walled) or
// kWayCrossing (anything else). A null cell is a dead end.
int Corridor_One_Way(const Maze_Block* cell, int d);

// The most steps one corridor walk may take: a walk that goes on longer can
// only be circling (a ring corridor, or an open outer wall that holds the walk
// at the edge), so it is ended there as a dead end.
int Corridor_Step_Limit(const Map_Info& map);
