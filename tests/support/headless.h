// A headless engine for tests: a director with a simulated clock, an offscreen
// renderer, a recording audio back end and a temporary writable folder.
#pragma once

#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/image.h"
#include "tests/support/temp_dir.h"

class Headless_Engine {
 public:
  // A 0 x 0 size gives a director with no renderer.
  explicit Headless_Engine(int width = 720, int height = 1280);
  ~Headless_Engine();

  engine::Director& director() { return *director_; }
  engine::SimulatedClock& clock() { return *clock_; }
  engine::RecordingAudio& audio() { return *audio_; }
  const std::string& dataDir() const { return dataDir_; }
  // The built resources, when the build made them (empty otherwise).
  static std::string resourceDir();

  // Advances the clock by 1/60 s and runs one frame, `frames` times.
  void step(int frames = 1);
  // Advances by whole frames until `seconds` have passed.
  void run(double seconds);
  // Draws the running scene and reads it back.
  engine::Image render();

  // Touch helpers in design units.
  void tap(engine::Vec2 p);
  void key(engine::KeyCode k);

 private:
  engine::SimulatedClock* clock_ = nullptr;
  engine::RecordingAudio* audio_ = nullptr;
  std::unique_ptr<engine::Director> director_;
  std::string dataDir_;
};
