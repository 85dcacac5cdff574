/*
 * Drives a real Stage through simulated frames so that tests can load a maze, swipe and look at
 * the outcome. The harness puts a Test_Screen in a running scene; that screen passes frame time to
 * the stage and records what the stage reports back. Waits go through Run_Until, which advances
 * frames with Step, and setup and input also go through the global G.
 */
#include "tests/maze/play_fixture.h"

#include "engine/actions.h"

namespace play_test {

Test_Screen::Test_Screen() {
  schedule([this](float dt) { stage.Process(dt); }, "updateTime_Process");
}

void Test_Screen::Stage_Result(Stage& s, int seconds) {
  (void)s;
  ++results;
  result_seconds = seconds;
  result_stage_select = G.Info.Get_Stage_Select();
}

Play_Harness::Play_Harness() {
  engine::setLogQuiet(true);
  G.Reset();
  g_Tic_Time_Old = 0;
  Calculation_Resolution(&engine.director());
  auto scene = engine::Scene::create();
  // The scene owns the screen; the pointer kept here is only valid while that scene lives.
  screen = scene->addChild(std::make_unique<Test_Screen>());
  engine.director().runWithScene(std::move(scene));
  engine.step(1);
  screen->stage.Init_Stage(screen, screen);
}

Play_Harness::~Play_Harness() { engine::setLogQuiet(false); }

void Play_Harness::Load(const Stage_File& file) {
  *G.Info.Get_MAP_INFO() = file.Header;
  stage().Set_Model(file.Blocks, file.Objects);
  stage().Build_Maze(file.Colors);
}

void Play_Harness::Load_As_Files(const Stage_File& file, int number) {
  Write_Stage_Files(resources.file(Maze_File_Name(number)), resources.file(Maze_Color_File_Name(number)), file);
  engine.director().getFileUtils().setResourceRoot(resources.path());
  // Create_Maze takes no argument, so the number reaches it through G and must be set first.
  G.Info.Set_Stage_Select(number);
  stage().Create_Maze();
}

void Play_Harness::Step(float dt, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Rounds to whole microseconds: a dt of 1/60 advances the clock by 16667.
    engine.clock().advanceMicros(static_cast<int64_t>(dt * 1e6f + 0.5f));
    engine.director().mainLoop(dt, false);
  }
}

bool Play_Harness::Run_Until(const std::function<bool()>& done, float seconds, float dt) {
  int frames = static_cast<int>(seconds / dt + 0.5f);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Step(dt);
  }
  // Checks once more because the last step may have met the condition.
  return done();
}

bool Play_Harness::Skip_Opening(float dt) {
  return Run_Until([&] { return stage().Get_State() == STAGE_PLAY && hero().Get_State() == CHARACTER_WAIT; }, 60, dt);
}

bool Play_Harness::Settle(float dt, float seconds) {
  return Run_Until(
      [&] {
        int s = stage().Get_State();
        return (s == STAGE_PLAY && hero().Get_State() == CHARACTER_WAIT) || s == STAGE_RESULT;
      },
      seconds, dt);
}

void Play_Harness::Swipe(int d, float length) {
  const engine::Vec2 step[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  const engine::Vec2 from(G.Screen_Center_X, G.Screen_Center_Y);
  const engine::Vec2 to = from + step[d & 3] * length;
  stage().Touch_Down(from);
  stage().Touch_Move(to);
  stage().Touch_Up(to);
}

bool Play_Harness::Go(int d, float dt) {
  Swipe(d);
  // Settle tests before stepping, so a swipe that leaves the character waiting returns true
  // without any movement.
  return Settle(dt);
}

int Play_Harness::Hero_Cell() const {
  engine::Vec2 p = Hero_Position();
  return G.Info.Get_Block_Index(p.x, p.y);
}

engine::Vec2 Play_Harness::Hero_Position() const {
  const engine::Sprite* s = screen->stage.Get_Character().Get_SPR();
  return s ? s->getPosition() : engine::Vec2();
}

}  // namespace play_test
