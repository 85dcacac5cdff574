// A character walk on a grid drawn as text (tests/support/stage_art.h), stepped by plain
// calls, with the events it gave kept in order.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "maze/model/character_walk.h"
#include "tests/support/stage_art.h"

namespace walk_test {

constexpr float kFrame = 1.0f / 60;
constexpr float kSpeed = play_test::kCellUnits * 7;  // design units a second, as the stage sets it

// A straight corridor of `cells` cells in one row, dead ends at both ends.
inline std::vector<std::string> Corridor(int cells) {
  const std::string wall(static_cast<size_t>(2 * cells + 1), '#');
  std::string row(wall.size(), '.');
  row.front() = row.back() = '#';
  return {wall, row, wall};
}

class Walk_Harness {
 public:
  // The grid of `f` drawn from (0, Rows * kCellUnits) down, in the view about
  // (360, 640) moved by the entrance's camera; play begins on object 0's cell.
  explicit Walk_Harness(const Stage_File& f) {
    grid.Set_Model(f.Header, f.Blocks, f.Objects);
    Walk_Geometry geometry;
    geometry.Cell_Width = geometry.Cell_Height = play_test::kCellUnits;
    geometry.Top = static_cast<float>(f.Header.Rows * play_test::kCellUnits);
    geometry.Screen_Centre = {360, 640};
    walk.Init(&grid, geometry);
    walk.Set_Speed(kSpeed);
    const int start = f.Objects[0].Block;
    walk.Set_Position(walk.Get_Block_Center(start));
    walk.Set_Block_Index(start);
    walk.Set_State(CHARACTER_READY);
    Step(kFrame);
  }

  void Step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      walk.Process(dt);
      Drain();
    }
  }
  void Swipe(int direction) {
    walk.Path_Move(direction);
    Drain();
  }
  // Frames of dt until the run ends; the number of frames, or -1 past `limit`.
  int Run(float dt, int limit = 2000) {
    for (int i = 1; i <= limit; ++i) {
      Step(dt);
      if (walk.Get_State() != CHARACTER_WALK) return i;
    }
    return -1;
  }
  int Count(Walk_Event::Kind kind) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const Walk_Event& e) { return e.Type == kind; }));
  }
  // The directions of travel after each turn and each start of a run, in order.
  std::vector<int> Ways() const {
    std::vector<int> ways;
    for (const Walk_Event& e : events)
      if (e.Type == Walk_Event::Turned || e.Type == Walk_Event::Run_Started) ways.push_back(e.Direction);
    return ways;
  }
  int Cell_Under() const { return walk.Get_Block_Index(walk.Get_Position().x, walk.Get_Position().y); }
  void Expect_At_Centre(int cell) const {
    EXPECT_EQ(walk.Get_Block_Index(), cell);
    EXPECT_EQ(Cell_Under(), cell);
    EXPECT_FLOAT_EQ(walk.Get_Position().x, walk.Get_Block_Center(cell).x);
    EXPECT_FLOAT_EQ(walk.Get_Position().y, walk.Get_Block_Center(cell).y);
  }

  Maze_Grid grid;
  Character_Walk walk;
  std::vector<Walk_Event> events;

 private:
  void Drain() {
    Walk_Event e;
    while (walk.Take_Event(e)) events.push_back(e);
  }
};

}  // namespace walk_test
