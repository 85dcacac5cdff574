/*
 * Builds a director on the desktop services, after replacing their clock with a simulated one,
 * their audio with a recorder and, for a positive size, their renderer with an offscreen one.
 * Within these methods time moves only in step, which run calls with a frame count; render draws
 * without advancing it. Taps and keys go straight to the event dispatcher as a press and release
 * pair.
 */
#include "tests/support/headless.h"

#include <cstdlib>
#include <filesystem>

#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_services.h"

Headless_Engine::Headless_Engine(int width, int height) {
  engine::DirectorServices services;
  // The desktop's real services, as the program installs them.
  engine::installSdlServices(services);
  auto clock = std::make_unique<engine::SimulatedClock>();
  // Taken before the move below, which leaves the local pointer null.
  clock_ = clock.get();
  services.clock = std::move(clock);
  auto audio = std::make_unique<engine::RecordingAudio>();
  audio_ = audio.get();
  services.audio = std::move(audio);
  if (width > 0 && height > 0) services.renderer = engine::createOffscreenRenderer(width, height);
  director_ = std::make_unique<engine::Director>(std::move(services));
  director_->setFrameSize(static_cast<float>(width > 0 ? width : 720), static_cast<float>(height > 0 ? height : 1280));
  director_->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::SHOW_ALL);
  char pattern[] = "/tmp/maze-data-XXXXXX";
  char* made = mkdtemp(pattern);
  dataDir_ = made ? made : "/tmp/maze-data";
  director_->getFileUtils().setWritablePath(dataDir_);
  std::string res = resourceDir();
  if (!res.empty()) director_->getFileUtils().setResourceRoot(res);
}

Headless_Engine::~Headless_Engine() {
  // The director goes first, so its teardown still finds the writable folder in place.
  director_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

std::string Headless_Engine::resourceDir() {
  const char* env = std::getenv("MAZE_RESOURCES");
  return env ? env : "";
}

void Headless_Engine::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    clock_->advanceMicros(16667);
    director_->mainLoop(1.0f / 60, false);
  }
}

void Headless_Engine::run(double seconds) {
  // Rounds to the nearest frame: 0.99 s gives 59.4 + 0.5, cut to 59 frames.
  int frames = static_cast<int>(seconds * 60 + 0.5);
  step(frames);
}

engine::Image Headless_Engine::render() {
  director_->drawScene();
  engine::Image out;
  // Without a renderer the image stays as default-constructed.
  if (director_->getRenderer()) director_->getRenderer()->readPixels(out);
  return out;
}

void Headless_Engine::tap(engine::Vec2 p) {
  director_->getEventDispatcher().touchBegan(0, p);
  director_->getEventDispatcher().touchEnded(0, p);
}

void Headless_Engine::key(engine::KeyCode k) {
  director_->getEventDispatcher().keyPressed(k);
  director_->getEventDispatcher().keyReleased(k);
}
