// A popup's dimmed backdrop kept as one picture on the software renderer: every frame drawn over it must be,
// pixel for pixel, the frame drawn whole from nothing, whatever changed below the dim, above it or in it; and
// the picture must really be used while nothing below the dim changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/sdl/desktop_window.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

using engine::BlendFunc;
using engine::Color4B;
using engine::Image;
using engine::IntRect;
using engine::Renderer;
using engine::Texture;
using engine::Vertex;

constexpr int kW = 240, kH = 320;

struct Quad {
  float x0, y0, x1, y1;
  Color4B colour;
  bool textured = false;
  BlendFunc blend = BlendFunc::alphaNonPremultiplied();
  bool clipped = false;
  IntRect clip{};
};

struct Frame {
  Color4B clear{20, 30, 40, 255};
  std::vector<Quad> quads;
};

constexpr size_t kGlow = 3, kDim = 5, kPanel = 6;

// A stage below a popup: a background, two sprites, a glow (scaled, as it pulses), a clipped see-through bar,
// the dim over the whole screen, and the popup's panel and a button on it.
Frame popupOverStage() {
  Frame f;
  f.quads.push_back({0, 0, kW, kH - 20, Color4B(60, 40, 80, 255)});
  f.quads.push_back({20, 60, 52, 92, Color4B(255, 255, 255, 255), true});
  f.quads.push_back({150, 200, 182, 232, Color4B(255, 255, 255, 255), true});
  f.quads.push_back({100, 100, 170, 170, Color4B(200, 200, 200, 255), true, BlendFunc::screen()});
  f.quads.push_back({30, 250, 90, 280, Color4B(0, 200, 100, 128), false, BlendFunc::alphaNonPremultiplied(), true,
                     IntRect{0, 0, 60, kH}});
  f.quads.push_back({0, 0, kW, kH, Color4B(0, 0, 0, 200)});
  f.quads.push_back({40, 90, 200, 230, Color4B(255, 255, 255, 255), true});
  f.quads.push_back({80, 240, 160, 270, Color4B(250, 120, 40, 230)});
  return f;
}

// A soft-edged round picture: opaque in its middle, clear in its corners.
Image roundPicture() {
  Image image(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int dx = x - 16, dy = y - 16, d2 = dx * dx + dy * dy;
      const uint8_t alpha = d2 < 144 ? 255 : d2 < 256 ? static_cast<uint8_t>((256 - d2) * 2) : 0;
      image.setPixel(x, y, Color4B(static_cast<uint8_t>(x * 8), 120, static_cast<uint8_t>(y * 8), alpha));
    }
  return image;
}

void draw(Renderer& r, Texture* picture, const Frame& frame) {
  r.beginFrame(frame.clear);
  const int indices[6] = {0, 1, 2, 2, 1, 3};
  for (const Quad& q : frame.quads) {
    if (q.clipped) r.setClip(&q.clip);
    const Vertex v[4] = {{q.x0, q.y0, q.colour, 0, 0},
                         {q.x1, q.y0, q.colour, 1, 0},
                         {q.x0, q.y1, q.colour, 0, 1},
                         {q.x1, q.y1, q.colour, 1, 1}};
    r.drawTriangles(q.textured ? picture : nullptr, v, 4, indices, 6, q.blend, true);
    if (q.clipped) r.setClip(nullptr);
  }
  r.endFrame();
}

Frame withoutDim(Frame f) {
  f.quads.erase(f.quads.begin() + kDim);
  return f;
}

// The frame drawn whole from nothing: after a frame without a dim the renderer keeps no picture.
Image drawnWhole(Renderer& r, Texture* picture, const Frame& frame) {
  draw(r, picture, withoutDim(frame));
  draw(r, picture, frame);
  Image out;
  EXPECT_TRUE(r.readPixels(out));
  return out;
}

void expectSamePixels(const Image& got, const Image& want, const std::string& what) {
  ASSERT_EQ(got.width(), want.width());
  ASSERT_EQ(got.height(), want.height());
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x) {
      Color4B g = got.pixel(x, y), w = want.pixel(x, y);
      g.a = w.a = 255;  // a window's pixels are opaque
      ASSERT_EQ(g, w) << what << " at " << x << "," << y;
    }
}

struct ChangeCase {
  const char* name;
  void (*change)(Frame&);
  bool overPicture;  // whether the changed frames start from the kept picture
  void (*setUp)(Frame&) = nullptr;  // made to the frames before the change too
};

void moveBy(Quad& q, float dx, float dy) { q.x0 += dx, q.x1 += dx, q.y0 += dy, q.y1 += dy; }

const ChangeCase kChanges[] = {
    {"nothing", [](Frame&) {}, true},
    {"a_sprite_below_the_dim_moves", [](Frame& f) { moveBy(f.quads[2], -30, -17); }, true},
    {"the_glow_below_the_dim_pulses",
     [](Frame& f) { f.quads[kGlow].x0 -= 6, f.quads[kGlow].y0 -= 6, f.quads[kGlow].colour = Color4B(150, 150, 150, 255); },
     true},
    {"a_clip_below_the_dim_narrows", [](Frame& f) { f.quads[4].clip = IntRect{0, 0, 45, kH}; }, true},
    {"the_popup_moves", [](Frame& f) { moveBy(f.quads[kPanel], 7, 11); }, true},
    {"the_background_below_the_dim_changes", [](Frame& f) { f.quads[0].colour = Color4B(10, 90, 10, 255); }, false},
    {"the_dim_darkens", [](Frame& f) { f.quads[kDim].colour = Color4B(0, 0, 0, 230); }, false},
    {"the_clear_changes", [](Frame& f) { f.clear = Color4B(0, 0, 0, 255); }, false},
    {"a_sprite_below_the_dim_goes", [](Frame& f) { f.quads.erase(f.quads.begin() + 1); }, false},
    {"a_second_popup_dims_the_first",
     [](Frame& f) {
       f.quads.push_back({0, 0, kW, kH, Color4B(0, 0, 0, 120)});
       f.quads.push_back({60, 120, 180, 200, Color4B(255, 255, 255, 255), true});
     },
     false},
    {"the_dim_goes", [](Frame& f) { f = withoutDim(f); }, false},
    // A panel copied at its own size sets its opaque middle itself: the picture is laid down around it.
    {"the_popup_at_its_own_size",
     [](Frame& f) { f.quads[kPanel].x0 = 60, f.quads[kPanel].y0 = 100, f.quads[kPanel].x1 = 92, f.quads[kPanel].y1 = 132; },
     true},
    {"the_popup_at_its_own_size_over_a_sprite_that_moves",
     [](Frame& f) {
       f.quads[kPanel].x0 = 145, f.quads[kPanel].y0 = 195, f.quads[kPanel].x1 = 177, f.quads[kPanel].y1 = 227;
       moveBy(f.quads[2], -5, -3);
     },
     true},
    {"the_popup_at_its_own_size_cut_by_the_edge_and_a_clip",
     [](Frame& f) {
       Quad& panel = f.quads[kPanel];
       panel.x0 = -10, panel.y0 = 100, panel.x1 = 22, panel.y1 = 132;
     },
     true, [](Frame& f) { f.quads[kPanel].clipped = true, f.quads[kPanel].clip = IntRect{0, 0, kW, 110}; }},
    {"the_popup_at_its_own_size_tinted",
     [](Frame& f) {
       f.quads[kPanel].x0 = 60, f.quads[kPanel].y0 = 100, f.quads[kPanel].x1 = 92, f.quads[kPanel].y1 = 132;
       f.quads[kPanel].colour = Color4B(255, 200, 255, 255);
     },
     true},
};

class BackdropTest : public ::testing::TestWithParam<ChangeCase> {};

// Offscreen: each frame read back and set beside the same frame drawn whole by a second renderer. Told before
// each frame that the surface holds nothing known, every frame is drawn whole (over the picture where it fits);
// else a frame like the last is not drawn again and one that changed in small parts is drawn again only there.
TEST_P(BackdropTest, EveryFrameIsTheFrameDrawnWhole) {
  const ChangeCase& c = GetParam();
  for (const bool eachWhole : {true, false}) {
    SCOPED_TRACE(eachWhole ? "each frame drawn whole" : "frames drawn again in part");
    // The shown frames' surface, kept to be spoilt before each frame taken as holding nothing.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    std::unique_ptr<Renderer> shown = engine::SdlRenderer::forSurface(surface);
    auto whole = engine::createOffscreenRenderer(kW, kH);
    ASSERT_TRUE(shown && whole);
    auto* sdl = dynamic_cast<engine::SdlRenderer*>(shown.get());
    ASSERT_NE(sdl, nullptr);
    auto picture = shown->createTexture(roundPicture()), wholePicture = whole->createTexture(roundPicture());
    Frame before = popupOverStage();
    if (c.setUp) c.setUp(before);
    Frame after = before;
    c.change(after);
    for (int i = 0; i < 7; ++i) {
      const Frame& frame = i < 4 ? before : after;
      const long over = sdl->framesOverKeptBackdrop();
      const long notWhole = sdl->framesKept() + sdl->framesRedrawnInPart();
      if (eachWhole) {
        sdl->invalidateFrame();
        // Written straight: SDL's own fill keeps to the clip its renderer left on the surface.
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x)
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = 0xFFFF00FFu - static_cast<Uint32>(i) * 0x00101010u;
      }
      draw(*shown, picture.get(), frame);
      const long overNow = sdl->framesOverKeptBackdrop() - over;
      const long notWholeNow = sdl->framesKept() + sdl->framesRedrawnInPart() - notWhole;
      if (eachWhole) {
        EXPECT_EQ(notWholeNow, 0) << "frame " << i;
        // The picture is kept in the third frame with the popup (the second drawn through the record) and used
        // from the fourth on.
        if (i == 3) {
          EXPECT_EQ(overNow, 1) << "the popup settled";
        } else if (i == 4) {
          EXPECT_EQ(overNow, c.overPicture ? 1 : 0) << "the first changed frame";
        }
      } else if (i == 2 || i == 3) {
        EXPECT_EQ(notWholeNow, 1) << "the popup settled, frame " << i;
      } else if (i == 4) {
        // A change below the dim that the picture could take is small enough to draw again in part.
        EXPECT_EQ(notWholeNow, c.overPicture ? 1 : 0) << "the first changed frame";
      }
      Image got;
      ASSERT_TRUE(shown->readPixels(got));
      expectSamePixels(got, drawnWhole(*whole, wholePicture.get(), frame), "frame " + std::to_string(i));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, BackdropTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// A frame drawn as it comes leaves nothing to set the next frame beside. Here the popup's dim turns opaque (no
// longer a dim: the frame after it is drawn as it comes), comes back, and turns opaque again: the last frame is
// the same in its record as the one before the popup came back, yet it must be drawn.
TEST(BackdropOffscreenTest, AFrameAfterOneDrawnAsItCameIsDrawnAgain) {
  auto shown = engine::createOffscreenRenderer(kW, kH), whole = engine::createOffscreenRenderer(kW, kH);
  ASSERT_TRUE(shown && whole);
  auto picture = shown->createTexture(roundPicture()), wholePicture = whole->createTexture(roundPicture());
  const Frame popup = popupOverStage();
  Frame covered = popup;
  covered.quads[kDim].colour = Color4B(90, 0, 0, 255);
  for (const Frame* f : std::vector<const Frame*>{&popup, &popup, &covered, &popup, &covered}) draw(*shown, picture.get(), *f);
  Image got;
  ASSERT_TRUE(shown->readPixels(got));
  expectSamePixels(got, drawnWhole(*whole, wholePicture.get(), covered), "the covered frame");
}

// A popup that hides the screen with an opaque fill (the pause panel): what changes below it cannot show, so
// the frame is not drawn again; a change above it, or a fill that does not hide everything (clipped, see-through,
// short of the edge), is drawn again and shows.
struct CoverCase {
  const char* name;
  void (*change)(Frame&);
  bool drawnAgain;
};

constexpr size_t kCover = 5;

Frame coverOverStage(void (*cover)(Quad&)) {
  Frame f = popupOverStage();
  f.quads[kCover].colour = Color4B(30, 60, 90, 255);
  cover(f.quads[kCover]);
  return f;
}

const CoverCase kCovers[] = {
    {"the_glow_below_pulses", [](Frame& f) { f.quads[kGlow].colour = Color4B(90, 90, 90, 255); }, false},
    {"a_sprite_below_moves", [](Frame& f) { moveBy(f.quads[2], 20, 20); }, false},
    {"the_panel_above_moves", [](Frame& f) { moveBy(f.quads[kPanel], 3, 4); }, true},
    {"the_cover_changes_colour", [](Frame& f) { f.quads[kCover].colour = Color4B(31, 60, 90, 255); }, true},
};

struct CoverShape {
  const char* name;
  void (*shape)(Quad&);
  bool hides;
};

const CoverShape kShapes[] = {
    {"whole", [](Quad&) {}, true},
    {"clipped", [](Quad& q) { q.clipped = true, q.clip = IntRect{0, 0, kW, kH / 2}; }, false},
    {"see_through", [](Quad& q) { q.colour.a = 254; }, false},
    {"short_of_the_edge", [](Quad& q) { q.x0 = 1; }, false},
};

TEST(BackdropCoverTest, OnlyWhatShowsAboveACoverIsDrawnAgain) {
  for (const CoverShape& shape : kShapes) {
    for (const CoverCase& c : kCovers) {
      SCOPED_TRACE(std::string(shape.name) + " cover, " + c.name);
      auto shown = engine::createOffscreenRenderer(kW, kH), whole = engine::createOffscreenRenderer(kW, kH);
      ASSERT_TRUE(shown && whole);
      auto* sdl = dynamic_cast<engine::SdlRenderer*>(shown.get());
      ASSERT_NE(sdl, nullptr);
      auto picture = shown->createTexture(roundPicture()), wholePicture = whole->createTexture(roundPicture());
      const Frame before = coverOverStage(shape.shape);
      Frame after = before;
      c.change(after);
      for (const Frame* f : std::vector<const Frame*>{&before, &before, &before}) draw(*shown, picture.get(), *f);
      const long kept = sdl->framesKept();
      draw(*shown, picture.get(), after);
      if (shape.hides) {
        EXPECT_EQ(sdl->framesKept() - kept, c.drawnAgain ? 0 : 1);
      }
      Image got;
      ASSERT_TRUE(shown->readPixels(got));
      expectSamePixels(got, drawnWhole(*whole, wholePicture.get(), after), "the changed frame");
    }
  }
}

// A software window that keeps its pixels draws a frame that changed in a small part over the picture only
// there; what it shows is the frame drawn whole.
TEST(BackdropWindowTest, APartDrawnAgainOverThePictureShowsTheFrameDrawnWhole) {
  if (!std::getenv("MAZE_WINDOW_TEST_DRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::WindowOptions options;
  options.title = "backdrop test";
  options.width = kW;
  options.height = kH;
  auto window = engine::DesktopWindow::open(options);
  ASSERT_NE(window, nullptr);
  auto* renderer = dynamic_cast<engine::SdlRenderer*>(window->renderer());
  ASSERT_NE(renderer, nullptr);
  ASSERT_EQ(renderer->pixelWidth(), kW) << "a window of another pixel size";
  auto picture = renderer->createTexture(roundPicture());
  const Frame before = popupOverStage();
  // Three frames whose glow pulses below the dim, each drawn whole: the second keeps the picture, the third
  // starts from it.
  for (int i = 0; i < 3; ++i) {
    Frame f = before;
    f.quads[kGlow].colour = Color4B(static_cast<uint8_t>(150 + 20 * i), 150, 150, 255);
    renderer->invalidateFrame();
    draw(*renderer, picture.get(), f);
  }
  const bool software = !std::getenv("MAZE_WINDOW_TEST_DRIVER");
  if (software) {
    EXPECT_GE(renderer->framesOverKeptBackdrop(), 1);
  }
  // Then the popup's button moves: a small part drawn again.
  Frame after = before;
  after.quads[kGlow].colour = Color4B(190, 150, 150, 255);
  moveBy(after.quads[kPanel + 1], 5, 3);
  const long over = renderer->framesOverKeptBackdrop(), inPart = renderer->framesRedrawnInPart();
  draw(*renderer, picture.get(), after);
  if (software) {
    EXPECT_EQ(renderer->framesRedrawnInPart() - inPart, 1);
    EXPECT_GE(renderer->framesOverKeptBackdrop() - over, 1);
  }
  Image shown;
  ASSERT_TRUE(renderer->readPixels(shown));
  renderer->invalidateFrame();
  expectSamePixels(shown, drawnWhole(*renderer, picture.get(), after), "the window");
}

}  // namespace
