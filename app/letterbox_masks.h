// The screen outside the design area, covered: on a frame wider than the
// design area a bar at either side, on a taller one a bar above and below;
// nothing when the frame has the design area's shape. A screen whose picture
// reaches past the design area (the stage's maze, the editor's grid) covers
// the rest with these.
#pragma once

#include <vector>

#include "engine/types.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

struct Letterbox_Bar {
  engine::Size Size;      // design units
  engine::Vec2 Anchor;    // the bar's corner or edge at Position
  engine::Vec2 Position;  // design units, origin bottom left
};

// The bars for a screen of `screen` design units with the design area in its middle.
std::vector<Letterbox_Bar> Letterbox_Bars(engine::Size screen);

// One sprite of `color` for each bar of the screen G measures, added to `parent` at `z`.
std::vector<engine::Sprite*> Add_Letterbox_Masks(engine::Node& parent, engine::Color3B color, int z = 0);
