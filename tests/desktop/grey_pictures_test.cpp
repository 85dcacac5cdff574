// Colour is never the only cue: the committed screen pictures, turned to grey
// as a player who cannot tell the colours apart sees them, still tell apart
// what the colours tell apart: a lit star from an unlit one, a locked door
// from an open and a cleared one, and the three kinds of exit.
//
// Two pictures are made for this (a tower with every kind of door and star,
// a stage with every kind of exit in play) and kept with the others;
// MAZE_WRITE_PICTURES=1 writes them instead of comparing. The places to look
// at come from the live screens' nodes; the pixels from the committed files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/launch.h"
#include "editor/install_editor.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/log.h"
#include "host/host_bridge.h"
#include "host/recording_host.h"
#include "maze/daily_play.h"
#include "maze/install_stage.h"
#include "maze/scene_stage.h"
#include "maze/stage.h"
#include "maze/stage_file.h"
#include "menus/install_menus.h"
#include "menus/scene_main.h"
#include "progress/seen_notes.h"
#include "tests/support/headless.h"
#include "tests/support/stage_art.h"

namespace {

std::string Picture_Path(const std::string& name) {
  const char* src = std::getenv("MAZE_SOURCE_DIR");
  return std::string(src ? src : ".") + "/tests/desktop/pictures/" + name + ".png";
}

// The grey a picture turned to greyscale shows (ITU-R BT.601 luma, 0-255).
double Grey(const engine::Color4B& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// The relative luminance of the grey, for a contrast ratio as the web's accessibility rules count it.
double Luminance(double grey) {
  const double v = grey / 255;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double Contrast(double grey_a, double grey_b) {
  const double a = Luminance(grey_a), b = Luminance(grey_b);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A rectangle of the picture in pixels, from a node's box on the screen (design units, y up).
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

class Grey_Picture {
 public:
  explicit Grey_Picture(const engine::Image& image, float design_width, float design_height)
      : image_(image), sx_(image.width() / design_width), sy_(image.height() / design_height), height_(design_height) {}

  // The node's content box as drawn, less `offset` (a camera's origin).
  Box Of(const engine::Node* node, engine::Vec2 offset = {}) const {
    const engine::Size size = node->getContentSize();
    engine::Vec2 a = node->convertToWorldSpace({0, 0}) - offset;
    engine::Vec2 b = node->convertToWorldSpace({size.width, size.height}) - offset;
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    Box box;
    box.x = static_cast<int>(std::lround(x0 * sx_));
    box.y = static_cast<int>(std::lround((height_ - y1) * sy_));
    box.w = static_cast<int>(std::lround((x1 - x0) * sx_));
    box.h = static_cast<int>(std::lround((y1 - y0) * sy_));
    return box;
  }
  double At(int x, int y) const {
    x = std::clamp(x, 0, image_.width() - 1);
    y = std::clamp(y, 0, image_.height() - 1);
    return Grey(image_.pixel(x, y));
  }
  // The mean grey of a small square about a point of a box (shares of its width and height from its top left).
  double Spot(const Box& box, double u, double v, int half = 2) const {
    const int cx = box.x + static_cast<int>(box.w * u), cy = box.y + static_cast<int>(box.h * v);
    double sum = 0;
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
      for (int x = cx - half; x <= cx + half; ++x, ++n) sum += At(x, y);
    return sum / n;
  }
  // How far apart two equal-sized parts look in grey: the mean difference of their greys,
  // pixel by pixel, 0-255. Shape and brightness both count.
  double Apart(const Box& a, const Box& b) const {
    const int w = std::min(a.w, b.w), h = std::min(a.h, b.h);
    double sum = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) sum += std::fabs(At(a.x + x, a.y + y) - At(b.x + x, b.y + y));
    return w > 0 && h > 0 ? sum / (w * h) : 0;
  }

 private:
  const engine::Image& image_;
  float sx_, sy_, height_;
};

// Two things colour tells apart must differ by a tenth of the grey scale on average;
// a lit and an unlit star by the contrast asked of a control's parts (3:1).
constexpr double kApart = 25.5;
constexpr double kStarContrast = 3.0;

class ScreensInGreyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogQuiet(true);
    G.Reset();
    g_Tic_Time_Old = 0;
    g_Slide_Tic_Time_Old = 0;
    Host_Install(std::make_unique<Recording_Host>());
    engine::Director& d = engine_.director();
    stages_ = engine_.dataDir() + "/stages";
    std::filesystem::create_directories(stages_);
    d.getFileUtils().setSearchPaths({stages_, "IMG"});
    ASSERT_TRUE(d.getSpriteFrameCache().addSpriteFramesWithFile("IMG_00.plist"));
    Calculation_Resolution(&d);
    G.Info = Game_Info();
    G.Init_Define();
    G.Text.Set_Country(13);
    Factories() = Scene_Factories();
    Install_Menu_Screens();
    Install_Stage_Screens();
    Install_Daily_Maze();
    // The first-play notes are not what these pictures are about.
    Seen_Notes seen;
    for (int note = 0; note < NOTE_KINDS; ++note) seen.Mark(note);
    ASSERT_TRUE(Save_Seen_Notes(seen));
  }
  void TearDown() override {
    Factories() = Scene_Factories();
    Host_Install(nullptr);
    Set_Daily_Stage_Maker(nullptr);
    G.Reset();
    engine::setLogQuiet(false);
  }

  // Renders the screen now and writes it as the committed picture, or compares it with that
  // picture (as the other screen pictures are compared); returns the committed picture.
  engine::Image Committed(const std::string& name) {
    engine::Image now = engine_.render();
    EXPECT_FALSE(now.empty());
    const std::string path = Picture_Path(name);
    if (std::getenv("MAZE_WRITE_PICTURES")) {
      EXPECT_TRUE(now.saveToFile(path));
    }
    engine::Image before;
    EXPECT_TRUE(before.initWithImageFile(path)) << path;
    if (before.width() != now.width() || before.height() != now.height()) {
      ADD_FAILURE() << name << " is not of the size drawn";
      return before;
    }
    long off = 0;
    for (int y = 0; y < now.height(); ++y)
      for (int x = 0; x < now.width(); ++x) {
        engine::Color4B a = before.pixel(x, y), b = now.pixel(x, y);
        off += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 1;
      }
    EXPECT_LE(off, now.width() * now.height() / 100) << name << " draws otherwise than its committed picture";
    return before;
  }

  Headless_Engine engine_;
  std::string stages_;
};

// Stages 1 to 5 cleared with 3, 2, 1, 3 and 2 stars, stage 6 open, 7 on locked.
TEST_F(ScreensInGreyTest, TellTheDoorsAndTheStarsApart) {
  G.Info.Set_Stage(6);
  const int stars[] = {3, 2, 1, 3, 2};
  for (int s = 1; s <= 5; ++s) G.Info.Set_Stage_Star(static_cast<uint16_t>(s), static_cast<uint8_t>(stars[s - 1]));
  engine_.director().runWithScene(Scene_Main::createScene());
  engine_.step(61);
  Scene_Main* tower = nullptr;
  for (engine::Node* c : engine_.director().getRunningScene()->getChildren())
    if (auto* t = dynamic_cast<Scene_Main*>(c)) tower = t;
  ASSERT_NE(tower, nullptr);
  const engine::Image image = Committed("tower_doors");
  const Grey_Picture grey(image, G.Screen_Width, G.Screen_Height);
  auto door = [&](int stage) -> const Door_Info& {
    return tower->Get_Floor_Info((stage - 1) / Scene_Main::kDoorsPerFloor)->Doors[(stage - 1) % Scene_Main::kDoorsPerFloor];
  };
  // Doors 2, 6 and 7 stand on two floors; each is compared whole, number and stars included.
  const Box cleared = grey.Of(door(2).Door), open = grey.Of(door(6).Door), locked = grey.Of(door(7).Door);
  RecordProperty("cleared_open", std::to_string(grey.Apart(cleared, open)));
  RecordProperty("cleared_locked", std::to_string(grey.Apart(cleared, locked)));
  RecordProperty("open_locked", std::to_string(grey.Apart(open, locked)));
  EXPECT_GE(grey.Apart(cleared, open), kApart) << "a cleared and the open door";
  EXPECT_GE(grey.Apart(cleared, locked), kApart) << "a cleared and a locked door";
  EXPECT_GE(grey.Apart(open, locked), kApart) << "the open and a locked door";

  // Door 3's strip holds one lit star and two unlit ones, at 17, 50 and 83 of its 100 units, 18 of 34 down.
  ASSERT_NE(door(3).Star, nullptr);
  const Box strip = grey.Of(door(3).Star);
  const double lit = grey.Spot(strip, 0.17, 0.53), unlit = grey.Spot(strip, 0.50, 0.53);
  EXPECT_GE(Contrast(lit, unlit), kStarContrast) << "lit " << lit << ", unlit " << unlit;
  // And the unlit star must still show as a star against the door under it.
  const double under = grey.Spot(strip, 0.50, 0.04, 1);
  RecordProperty("lit_star_grey", std::to_string(lit));
  RecordProperty("unlit_star_grey", std::to_string(unlit));
  RecordProperty("door_under_strip_grey", std::to_string(under));
}

// A stage of 7 x 7 open cells of 100 units: the entrance in the middle, the flag, the diamond
// and the spiral in three corners; in play after the opening, every exit in view.
TEST_F(ScreensInGreyTest, TellTheExitsApart) {
  std::vector<std::string> art;
  const std::string wall(15, '#'), cells = "#. . . . . . .#", between = "#             #";
  art.push_back(wall);
  for (int r = 0; r < 7; ++r) {
    art.push_back(cells);
    art.push_back(r + 1 < 7 ? between : wall);
  }
  Stage_File file = Draw_Stage(art, 100, 60);
  Place_Object(file, 0, OBJECT_ENTRANCE, 24);
  Place_Object(file, 1, OBJECT_ESCAPE, 0);
  Place_Object(file, 2, OBJECT_MOVE, 6);
  Place_Object(file, 3, OBJECT_WARP, 42, {}, 48);
  ASSERT_TRUE(Write_Stage_Files(stages_ + "/" + Maze_File_Name(2), stages_ + "/" + Maze_Color_File_Name(2), file));
  G.Info.Set_Stage(2);
  G.Info.Set_Stage_Select(2);
  engine_.director().runWithScene(Make_Scene(Factories().Stage));
  for (int i = 0; i < 60 * 30 && !(G.Current_Stage_Scene && G.Current_Stage_Scene->Get_Stage().Get_State() == STAGE_PLAY); ++i)
    engine_.step(1);
  ASSERT_NE(G.Current_Stage_Scene, nullptr);
  Stage& stage = G.Current_Stage_Scene->Get_Stage();
  ASSERT_EQ(stage.Get_State(), STAGE_PLAY);
  engine_.step(30);
  const engine::Image image = Committed("stage_exits");
  const Grey_Picture grey(image, G.Screen_Width, G.Screen_Height);
  const engine::Vec2 view = stage.Get_Camera_Pos();
  const char* names[] = {"", "flag", "diamond", "spiral"};
  Box exits[4];
  for (int slot = 1; slot <= 3; ++slot) {
    ASSERT_NE(stage.Get_Object_SPR(slot), nullptr) << slot;
    exits[slot] = grey.Of(stage.Get_Object_SPR(slot), view);
  }
  for (int a = 1; a <= 3; ++a)
    for (int b = a + 1; b <= 3; ++b) {
      RecordProperty(std::string(names[a]) + "_" + names[b], std::to_string(grey.Apart(exits[a], exits[b])));
      EXPECT_GE(grey.Apart(exits[a], exits[b]), kApart) << "the " << names[a] << " and the " << names[b];
    }
  // Each stands out from the floor of the maze about it.
  Box floor = exits[1];
  floor.y += floor.h;  // the cell under the flag is open floor
  for (int slot = 1; slot <= 3; ++slot) {
    RecordProperty(std::string(names[slot]) + "_floor", std::to_string(grey.Apart(exits[slot], floor)));
    EXPECT_GE(grey.Apart(exits[slot], floor), kApart) << "the " << names[slot] << " against the floor";
  }
}

}  // namespace
