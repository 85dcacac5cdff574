// A window's frame that changed in small parts is drawn again only there (on the software renderer, whose
// window keeps its pixels). Whatever changed, the window must then show exactly what drawing the new frame
// whole shows. Runs on SDL's dummy video driver (the software
// renderer) unless MAZE_WINDOW_TEST_DRIVER is set, as the window step under X does for OpenGL.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "drawing_test_helpers.h"
#include "engine/renderer.h"
#include "engine/sdl/desktop_window.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/x11_calls.h"

namespace {

using drawing_test::colourNear;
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
  bool textured;
  BlendFunc blend;
  bool clipped;
  IntRect clip;
  Quad(float l, float t, float r, float b, Color4B c, bool withPicture = false,
       BlendFunc how = BlendFunc::alphaNonPremultiplied(), const IntRect* within = nullptr)
      : x0(l), y0(t), x1(r), y1(b), colour(c), textured(withPicture), blend(how), clipped(within != nullptr),
        clip(within ? *within : IntRect{}) {}
};

struct Frame {
  Color4B clear{20, 30, 40, 255};
  std::vector<Quad> quads;
};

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

// A background, a bar, two sprites, a glow and a picture over it: a small screen of the game's kind.
Frame screen() {
  Frame f;
  f.quads.push_back({0, 0, kW, kH - 20, Color4B(60, 40, 80, 255)});  // the clear shows below it
  f.quads.push_back({0, 0, kW, 40, Color4B(200, 180, 20, 255)});
  f.quads.push_back({20, 60, 52, 92, Color4B(255, 255, 255, 255), true});
  f.quads.push_back({150, 200, 182, 232, Color4B(255, 255, 255, 255), true});
  f.quads.push_back({100, 100, 164, 164, Color4B(200, 200, 200, 255), true, BlendFunc::screen()});
  // A picture scaled up over part of the glow: drawn again only in part, it must still sample as drawn whole.
  f.quads.push_back({120, 40, 200, 120, Color4B(255, 255, 255, 255), true});
  const IntRect all{0, 0, kW, kH};
  f.quads.push_back({30, 250, 90, 280, Color4B(0, 200, 100, 128), false, BlendFunc::alphaNonPremultiplied(), &all});
  return f;
}

struct ChangeCase {
  const char* name;
  void (*change)(Frame&);
  bool inPart;  // whether the change is small enough to be drawn in part
};

const ChangeCase kChanges[] = {
    {"a_sprite_moves", [](Frame& f) { f.quads[3].x0 -= 30, f.quads[3].x1 -= 30, f.quads[3].y0 -= 17, f.quads[3].y1 -= 17; },
     true},
    {"the_glow_pulses", [](Frame& f) { f.quads[4].colour = Color4B(150, 150, 150, 255); }, true},
    {"a_sprite_fades", [](Frame& f) { f.quads[2].colour = Color4B(255, 255, 255, 100); }, true},
    {"a_clip_narrows", [](Frame& f) { f.quads[6].clip = IntRect{0, 0, 50, kH}; }, true},
    {"a_clip_shuts", [](Frame& f) { f.quads[6].clip = IntRect{40, 260, 0, 0}; }, true},
    {"a_sprite_leaves_the_screen", [](Frame& f) { f.quads[2].x0 = -40, f.quads[2].x1 = -8; }, true},
    {"two_sprites_change_far_apart",
     [](Frame& f) { f.quads[2].colour = Color4B(90, 255, 255, 255), f.quads[3].x0 += 9, f.quads[3].x1 += 9; }, true},
    {"a_sprite_goes", [](Frame& f) { f.quads.erase(f.quads.begin() + 3); }, false},
    {"the_clear_changes", [](Frame& f) { f.clear = Color4B(0, 0, 0, 255); }, false},
    {"the_background_changes", [](Frame& f) { f.quads[0].colour = Color4B(10, 90, 10, 255); }, false},
};

// One window for every case: opening and closing X windows in quick succession is what such a test should not
// depend on.
class WindowFramesTest : public ::testing::TestWithParam<ChangeCase> {
 protected:
  static void SetUpTestSuite() {
    // Under X the window step picks the driver; here SDL's dummy one needs no display.
    if (!std::getenv("MAZE_WINDOW_TEST_DRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::WindowOptions options;
    options.title = "window frames test";
    options.width = kW;
    options.height = kH;
    window_ = engine::DesktopWindow::open(options).release();
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(window_, nullptr);
    renderer_ = dynamic_cast<engine::SdlRenderer*>(window_->renderer());
    ASSERT_NE(renderer_, nullptr);
    ASSERT_EQ(renderer_->pixelWidth(), kW) << "a window of another pixel size";
    renderer_->invalidateFrame();
    picture_ = renderer_->createTexture(roundPicture());
    ASSERT_NE(picture_, nullptr);
  }

  static engine::DesktopWindow* window_;
  engine::SdlRenderer* renderer_ = nullptr;
  std::shared_ptr<Texture> picture_;
};

engine::DesktopWindow* WindowFramesTest::window_ = nullptr;

TEST_P(WindowFramesTest, TheWindowShowsTheNewFrameAsIfDrawnWhole) {
  const ChangeCase& c = GetParam();
  Frame before = screen(), after = screen();
  c.change(after);
  // A small change between the same frames first: what the window keeps must then be the frame as it was.
  Frame pulse = before;
  pulse.quads[4].colour = Color4B(180, 180, 180, 255);
  draw(*renderer_, picture_.get(), before);
  draw(*renderer_, picture_.get(), pulse);
  draw(*renderer_, picture_.get(), before);
  const long inPart = renderer_->framesRedrawnInPart();
  draw(*renderer_, picture_.get(), after);
  EXPECT_EQ(renderer_->framesRedrawnInPart() - inPart, c.inPart && renderer_->drawsInPart() ? 1 : 0);
  Image shown;
  ASSERT_TRUE(renderer_->readPixels(shown));

  // The same frame drawn whole by the same renderer.
  renderer_->invalidateFrame();
  draw(*renderer_, picture_.get(), after);
  Image want;
  ASSERT_TRUE(renderer_->readPixels(want));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Color4B got = shown.pixel(x, y), expected = want.pixel(x, y);
      got.a = expected.a = 255;  // a window's pixels are opaque
      ASSERT_EQ(got, expected) << "at " << x << "," << y;
    }
  // And the change did show.
  ASSERT_TRUE(renderer_->readPixels(shown));
  renderer_->invalidateFrame();
  draw(*renderer_, picture_.get(), before);
  Image old;
  ASSERT_TRUE(renderer_->readPixels(old));
  bool differs = false;
  for (int y = 0; y < kH && !differs; ++y)
    for (int x = 0; x < kW && !differs; ++x) differs = !colourNear(old.pixel(x, y), shown.pixel(x, y), 0);
  EXPECT_TRUE(differs);
}

INSTANTIATE_TEST_SUITE_P(Changes, WindowFramesTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// Under X: a request that fails inside a watch is counted, and the program goes on (Xlib's own handler would
// print the error and exit). The window step runs this on a real X server.
TEST_F(WindowFramesTest, AnXErrorInsideAWatchIsCountedAndTheProgramGoesOn) {
  void* display = nullptr;
  unsigned long window = 0;
  if (!engine::xWindowOf(SDL_GetWindowFromID(1), display, window)) GTEST_SKIP() << "not under X";
  const unsigned long noWindow = 0x1fffff0;  // an id no client was given
  int w = 0, h = 0;
  EXPECT_FALSE(engine::xWindowSize(display, noWindow, w, h));
  Image none;
  EXPECT_FALSE(engine::xWindowPixels(display, noWindow, none));
  // And the real window still answers.
  ASSERT_TRUE(engine::xWindowSize(display, window, w, h));
  EXPECT_EQ(w, kW);
  EXPECT_EQ(h, kH);
  Image shown;
  ASSERT_TRUE(engine::xWindowPixels(display, window, shown));
  EXPECT_EQ(shown.width(), kW);
}

}  // namespace
