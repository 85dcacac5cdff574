// The tower's glide to the newest door with reduced motion: the same way, in a fraction of the time.
#include <gtest/gtest.h>

#include "engine/event.h"
#include "menus/scene_main.h"
#include "tests/support/menu_screen_fixture.h"

namespace {

class Tower_Motion_Test : public Menu_Test {
 protected:
  // Frames from Home until the tower stands on the first floor.
  int Frames_Home(Scene_Main* tower) {
    int frames = 0;
    for (; frames < 600 && (frames == 0 || tower->Get_Gliding()); ++frames) engine_.step();
    return frames;
  }
};

TEST_F(Tower_Motion_Test, ReducedMotionGlidesHomeInAQuarterOfTheTimeOrLess) {
  G.Info.Set_Stage(400);
  int frames[2] = {};
  for (int reduced = 0; reduced < 2; ++reduced) {
    G.Option.Set_Reduced_Motion(reduced != 0);
    Scene_Main* tower = Show(Scene_Main::create());
    engine_.step();
    ASSERT_GT(tower->Get_Floor_Layer()->getPositionY(), 1000);
    Events().keyPressed(engine::KeyCode::HOME);
    frames[reduced] = Frames_Home(tower);
    EXPECT_NEAR(tower->Get_Floor_Layer()->getPositionY(), 0, 0.5f) << reduced;
  }
  EXPECT_GT(frames[0], 20);
  EXPECT_LE(frames[1] * 4, frames[0] + 4) << frames[0] << " frames against " << frames[1];
}

}  // namespace
