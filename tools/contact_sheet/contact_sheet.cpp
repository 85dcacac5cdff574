// contact-sheet: draws every frame of the sprite sheet at 1:1 with its name and size
// under it, into one PNG for review by eye.
//
//   contact-sheet OUT.png [FRAME_LIST]
//
// FRAME_LIST defaults to the build's IMG_00.plist. Frames stand on a faint checker so
// that their transparent parts and their bounds show.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/fonts.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "engine/sdl/sdl_services.h"

#ifndef MAZE_DEFAULT_FRAME_LIST
#define MAZE_DEFAULT_FRAME_LIST "IMG_00.plist"
#endif

namespace {

constexpr int kMargin = 24;        // around the whole sheet and between cells
constexpr int kCaptionGap = 6;     // between a frame and its caption
constexpr int kSheetWidth = 1600;  // rows wrap here unless a frame is wider
constexpr float kCaptionSize = 16;
constexpr engine::Color4B kBackground{38, 31, 37, 255};
constexpr engine::Color4B kCheckerLight{62, 53, 60, 255};
constexpr engine::Color4B kCheckerDark{50, 42, 48, 255};
constexpr engine::Color4B kCaption{229, 221, 174, 255};

struct Cell {
  std::string name;
  engine::Image picture;
  engine::Image caption;
  int x = 0;
  int y = 0;
  int width() const { return std::max(picture.width(), caption.width()); }
  int height() const { return picture.height() + kCaptionGap + caption.height(); }
};

// Source-over blend of straight-alpha pixels onto an opaque canvas.
void blend(engine::Image& canvas, int x, int y, engine::Color4B src) {
  engine::Color4B dst = canvas.pixel(x, y);
  auto mix = [&](uint8_t s, uint8_t d) { return static_cast<uint8_t>((s * src.a + d * (255 - src.a)) / 255); };
  canvas.setPixel(x, y, {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255});
}

void drawImage(engine::Image& canvas, const engine::Image& image, int x0, int y0) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) blend(canvas, x0 + x, y0 + y, image.pixel(x, y));
  }
}

void drawChecker(engine::Image& canvas, int x0, int y0, int w, int h) {
  const int square = 8;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool light = ((x / square) + (y / square)) % 2 == 0;
      canvas.setPixel(x0 + x, y0 + y, light ? kCheckerLight : kCheckerDark);
    }
  }
}

engine::Image cropFrame(const engine::SpriteFrame& frame) {
  const engine::Image& sheet = frame.texture->image();
  int fx = static_cast<int>(frame.rect.origin.x);
  int fy = static_cast<int>(frame.rect.origin.y);
  int w = static_cast<int>(frame.rect.size.width);
  int h = static_cast<int>(frame.rect.size.height);
  engine::Image out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) out.setPixel(x, y, sheet.pixel(fx + x, fy + y));
  }
  return out;
}

// Rows of cells left to right; returns the canvas size.
void layOut(std::vector<Cell>& cells, int& width, int& height) {
  width = kSheetWidth;
  for (const Cell& c : cells) width = std::max(width, c.width() + 2 * kMargin);
  int x = kMargin;
  int y = kMargin;
  int rowHeight = 0;
  for (Cell& c : cells) {
    if (x > kMargin && x + c.width() > width - kMargin) {
      x = kMargin;
      y += rowHeight + kMargin;
      rowHeight = 0;
    }
    c.x = x;
    c.y = y;
    x += c.width() + kMargin;
    rowHeight = std::max(rowHeight, c.height());
  }
  height = y + rowHeight + kMargin;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: contact-sheet OUT.png [FRAME_LIST]\n");
    return 2;
  }
  const std::string outPath = argv[1];
  // Absolute, so that the list is never looked up on a resource search path.
  const std::string listPath = std::filesystem::absolute(argc == 3 ? argv[2] : MAZE_DEFAULT_FRAME_LIST).string();

  engine::FileUtils files;
  engine::TextureCache textures(&files);
  engine::SpriteFrameCache frames(&textures, &files);
  if (!frames.addSpriteFramesWithFile(listPath)) {
    engine::log("===>> contact-sheet: cannot load the frame list %s", listPath.c_str());
    return 1;
  }
  std::vector<std::string> names = frames.frameNames();
  std::sort(names.begin(), names.end());
  if (names.empty()) {
    engine::log("===>> contact-sheet: %s holds no frames", listPath.c_str());
    return 1;
  }

  std::unique_ptr<engine::FontService> fonts = engine::createTtfFontService();
  engine::TextStyle style;
  style.fontSize = kCaptionSize;
  style.color = kCaption;
  std::vector<Cell> cells;
  for (const std::string& name : names) {
    Cell c;
    c.name = name;
    c.picture = cropFrame(*frames.getSpriteFrameByName(name));
    std::string text = name + "  " + std::to_string(c.picture.width()) + " x " + std::to_string(c.picture.height());
    if (fonts) c.caption = fonts->renderText(text, style);
    if (c.caption.empty()) engine::log("===>> contact-sheet: no caption drawn for %s", name.c_str());
    cells.push_back(std::move(c));
  }

  int width = 0;
  int height = 0;
  layOut(cells, width, height);
  engine::Image canvas(width, height, kBackground);
  for (const Cell& c : cells) {
    drawChecker(canvas, c.x, c.y, c.picture.width(), c.picture.height());
    drawImage(canvas, c.picture, c.x, c.y);
    if (!c.caption.empty()) drawImage(canvas, c.caption, c.x, c.y + c.picture.height() + kCaptionGap);
  }
  if (!canvas.saveToFile(outPath)) return 1;
  std::printf("contact-sheet: %zu frames drawn into %s (%d x %d)\n", cells.size(), outPath.c_str(), width, height);
  return 0;
}
