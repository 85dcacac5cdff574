// The real screens, drawn offscreen, against pictures saved from an earlier
// build: the drawing shortcuts of the renderer and the text service (opaque
// rectangles unblended, the clear left out under a full-screen background,
// integer text blending, shared text pictures) must not change what players see.
//
// MAZE_WRITE_PICTURES=1 writes the pictures instead of comparing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/globals.h"
#include "app/launch.h"
#include "editor/install_editor.h"
#include "maze/daily_play.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sdl/sdl_backend.h"
#include "host/host_bridge.h"
#include "host/recording_host.h"
#include "maze/install_stage.h"
#include "maze/scene_stage.h"
#include "maze/stage.h"
#include "menus/install_menus.h"
#include "menus/scene_main.h"
#include "platform/game_screens.h"
#include "tests/support/headless.h"

namespace {

struct Picture_Case {
  const char* name;
  // Frames drawn before the picture: the opening ones, or after the screen settled.
  bool stage;
  int frames;
  float scroll;  // tower only: design units scrolled before the picture
  // Stage only: the result popup shown after those frames, and this many frames drawn over it once it
  // settled, a 60th of a second apart (a popup's dimmed backdrop is kept as one picture from the third on).
  int result_frames = 0;
};

std::string Picture_Path(const std::string& name) {
  const char* src = std::getenv("MAZE_SOURCE_DIR");
  return std::string(src ? src : ".") + "/tests/desktop/pictures/" + name + ".png";
}

class ScreenPictureTest : public ::testing::TestWithParam<Picture_Case> {
 protected:
  void SetUp() override {
    engine::setLogQuiet(true);
    G.Reset();
    g_Tic_Time_Old = 0;
    g_Slide_Tic_Time_Old = 0;
    Host_Install(std::make_unique<Recording_Host>());
    engine::Director& d = engine_.director();
    d.getFileUtils().setSearchPaths({"IMG"});
    ASSERT_TRUE(d.getSpriteFrameCache().addSpriteFramesWithFile("IMG_00.plist"));
    Calculation_Resolution(&d);
    G.Info = Game_Info();
    G.Init_Define();
    G.Text.Set_Country(13);
    G.Info.Set_Stage(400);
    Factories() = Scene_Factories();
    Install_Game_Screens();
  }
  void TearDown() override {
    Factories() = Scene_Factories();
    Host_Install(nullptr);
    Set_Daily_Stage_Maker(nullptr);
    G.Reset();
    engine::setLogQuiet(false);
  }

  Scene_Main* Tower() {
    engine::Scene* scene = engine_.director().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* c : scene->getChildren())
      if (auto* tower = dynamic_cast<Scene_Main*>(c)) return tower;
    return nullptr;
  }

  Headless_Engine engine_;
};

TEST_P(ScreenPictureTest, DrawsAsBefore) {
  const Picture_Case& c = GetParam();
  engine::Director& d = engine_.director();
  if (c.stage) {
    G.Info.Set_Stage_Select(400);
    d.runWithScene(Make_Scene(Factories().Stage));
  } else {
    d.runWithScene(Scene_Main::createScene());
  }
  engine_.step(1);
  if (c.scroll != 0) {
    Scene_Main* tower = Tower();
    ASSERT_NE(tower, nullptr);
    for (float done = 0; done < c.scroll; done += 40) {
      tower->Scroll_By(40);
      engine_.step(1);
    }
  }
  engine_.step(c.frames);
  engine::Image now;
  if (c.result_frames > 0) {
    ASSERT_NE(G.Current_Stage_Scene, nullptr);
    G.Current_Stage_Scene->Get_Popup_Result()->Set_Visible(true);
    engine_.step(120);
    auto* drawing = dynamic_cast<engine::SdlRenderer*>(d.getRenderer());
    ASSERT_NE(drawing, nullptr);
    const long over = drawing->framesOverKeptBackdrop();
    long notWhole = 0;
    for (int i = 0; i < c.result_frames; ++i) {
      engine_.step(1);
      // All but the last frame drawn whole, over the backdrop kept once it is; the last one drawn again only
      // where it differs from the one before, as a player's frames are.
      const bool last = i + 1 == c.result_frames;
      if (last)
        notWhole = drawing->framesRedrawnInPart() + drawing->framesKept();
      else
        drawing->invalidateFrame();
      now = engine_.render();
      if (last) notWhole = drawing->framesRedrawnInPart() + drawing->framesKept() - notWhole;
    }
    EXPECT_GT(drawing->framesOverKeptBackdrop(), over);
    EXPECT_EQ(notWhole, 1);
  } else {
    now = engine_.render();
  }
  ASSERT_FALSE(now.empty());

  const std::string path = Picture_Path(c.name);
  if (std::getenv("MAZE_WRITE_PICTURES")) {
    ASSERT_TRUE(now.saveToFile(path));
    return;
  }
  engine::Image before;
  ASSERT_TRUE(before.initWithImageFile(path)) << path;
  ASSERT_EQ(before.width(), now.width());
  ASSERT_EQ(before.height(), now.height());
  // Text blended in whole numbers may round a channel the other way; nothing may move or change colour.
  int worst = 0;
  long off = 0;
  for (int y = 0; y < now.height(); ++y)
    for (int x = 0; x < now.width(); ++x) {
      engine::Color4B a = before.pixel(x, y), b = now.pixel(x, y);
      int diff = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      worst = std::max(worst, diff);
      off += diff > 0;
    }
  EXPECT_LE(worst, 1) << c.name << ": " << off << " pixels differ";
  EXPECT_LE(off, now.width() * now.height() / 100) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPictureTest,
                         ::testing::Values(Picture_Case{"tower_opening", false, 0, 0},
                                           Picture_Case{"tower_settled", false, 60, 0},
                                           Picture_Case{"tower_scrolled", false, 30, 2400},
                                           Picture_Case{"stage400_opening", true, 1, 0},
                                           Picture_Case{"stage400_play", true, 240, 0},
                                           Picture_Case{"stage400_result", true, 240, 0, 6}),
                         [](const ::testing::TestParamInfo<Picture_Case>& info) { return std::string(info.param.name); });

}  // namespace
