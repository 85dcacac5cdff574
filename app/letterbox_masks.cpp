/*
 * Works out which strips of the screen lie outside the centred design area and covers each with a
 * plain coloured sprite. The screen must have been measured first: with G's sizes still 0 there
 * are no bars.
 */
#include "app/letterbox_masks.h"

#include "app/globals.h"
#include "engine/design_size.h"
#include "engine/sprite.h"

std::vector<Letterbox_Bar> Letterbox_Bars(engine::Size screen) {
  using engine::kDesignHeight;
  using engine::kDesignWidth;
  const float cx = screen.width * 0.5f, cy = screen.height * 0.5f;
  std::vector<Letterbox_Bar> bars;
  if (screen.width > kDesignWidth) {
    const engine::Size side((screen.width - kDesignWidth) * 0.5f, screen.height);
    // Anchored by its inner edge: a screen 100 units too wide gives bars 50 wide, the left one
    // ending at x = 50.
    bars.push_back({side, {1, 0.5f}, {cx - kDesignWidth * 0.5f, cy}});
    bars.push_back({side, {0, 0.5f}, {cx + kDesignWidth * 0.5f, cy}});
  }
  if (screen.height > kDesignHeight) {
    const engine::Size band(screen.width, (screen.height - kDesignHeight) * 0.5f);
    bars.push_back({band, {0.5f, 0}, {cx, cy + kDesignHeight * 0.5f}});
    bars.push_back({band, {0.5f, 1}, {cx, cy - kDesignHeight * 0.5f}});
  }
  return bars;
}

std::vector<engine::Sprite*> Add_Letterbox_Masks(engine::Node& parent, engine::Color3B color, int z) {
  std::vector<engine::Sprite*> masks;
  for (const Letterbox_Bar& bar : Letterbox_Bars({G.Screen_Width, G.Screen_Height})) {
    auto mask = engine::Sprite::create();
    mask->setColor(color);
    mask->setColorRect(bar.Size);
    mask->setAnchorPoint(bar.Anchor);
    mask->setPosition(bar.Position);
    // The parent owns the sprites; the returned pointers last only as long as it keeps them.
    masks.push_back(parent.addChild(std::move(mask), z));
  }
  return masks;
}
