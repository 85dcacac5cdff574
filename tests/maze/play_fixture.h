// A test screen that hosts a Stage on the headless engine's simulated clock,
// over the fixture mazes of tests/support/stage_art.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/director.h"
#include "engine/log.h"
#include "maze/stage.h"
#include "maze/stage_file.h"
#include "maze/model/stage_file_writer.h"
#include "tests/support/stage_art.h"
#include "tests/support/headless.h"

namespace play_test {

// A screen that hosts the controller the way the stage scene does.
class Test_Screen : public engine::Layer, public Stage_Host {
 public:
  Test_Screen();
  bool Stage_Paused() const override { return paused; }
  void Stage_Result(Stage& s, int seconds) override;
  void Stage_Save() override { ++saves; }

  Stage stage;
  bool paused = false;
  int results = 0;
  int result_seconds = -1;
  int result_stage_select = -1;  // the selection when the result was shown
  int saves = 0;
};

// The headless engine with a running scene holding one Test_Screen.
class Play_Harness {
 public:
  Play_Harness();
  ~Play_Harness();

  Stage& stage() { return screen->stage; }
  Maze_Character& hero() { return screen->stage.Get_Character(); }
  engine::RecordingAudio& audio() { return engine.audio(); }

  // Installs the drawing as the model (in code) and builds it.
  void Load(const Stage_File& file);
  // Writes the drawing as stage `number`'s files in a resource folder and lets
  // Create_Maze read it.
  void Load_As_Files(const Stage_File& file, int number);

  // Frames of `dt` seconds on the simulated clock.
  void Step(float dt, int frames = 1);
  // Steps until `done` holds or `seconds` have passed; true when it held.
  bool Run_Until(const std::function<bool()>& done, float seconds, float dt = 1.0f / 60);
  // Runs the opening to play with the character waiting.
  bool Skip_Opening(float dt = 1.0f / 60);
  // Waits until the character stands waiting in play (or the stage left play).
  bool Settle(float dt = 1.0f / 60, float seconds = 30);

  // A touch from the screen centre moving `length` units in direction d of
  // the screen (0 up, 1 down, 2 left, 3 right), lifted at the end.
  void Swipe(int d, float length = 40);
  // Swipes towards d and walks until the character waits again.
  bool Go(int d, float dt = 1.0f / 60);

  // Which cell the character's figure stands on.
  int Hero_Cell() const;
  engine::Vec2 Hero_Position() const;
  engine::Vec2 Center(int cell) { return stage().Get_Block_Center(cell); }

  Headless_Engine engine{0, 0};
  Test_Screen* screen = nullptr;
  Temp_Dir resources;
};

}  // namespace play_test
