#include "phone_run.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "app/globals.h"
#include "app/launch.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/phone/phone_services.h"
#include "engine/phone/phone_window.h"
#include "engine/phone/sdl_resources.h"
#include "engine/sdl/sdl_services.h"
#include "engine/window_input.h"
#include "online/model/online_setting.h"
#include "platform/game_screens.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int64_t kFrameMicros = 16667;
// A fixed-step frame waits while a transfer is in flight; each ends within its
// own timeouts, the cap only guards against a transport that hangs.
constexpr int kTransferWaitCapSeconds = 120;

void Wait_For_Transfers(engine::Director& director) {
  engine::HttpClient& http = director.getHttpClient();
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(kTransferWaitCapSeconds);
  while (http.transfersInFlight() > 0) {
    if (std::chrono::steady_clock::now() > give_up) {
      engine::log("===>> Phone: a transfer is still in flight after %d s; the frames go on", kTransferWaitCapSeconds);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// SDL's events into the game, as every window's are, with the activity's
// lifecycle and a new size in the log.
class Phone_Input : public engine::WindowInput {
 public:
  using WindowInput::WindowInput;
  void resized(int w, int h) override {
    engine::log("===>> Phone: the window is %d x %d pixels now", w, h);
    WindowInput::resized(w, h);
  }
  void enteredBackground() override {
    if (!inBackground()) engine::log("===>> Phone: to the background");
    WindowInput::enteredBackground();
  }
  void enteredForeground() override {
    if (inBackground()) engine::log("===>> Phone: back to the foreground");
    WindowInput::enteredForeground();
  }
  void quitRequested() override { engine::log("===>> Phone: the app is closing"); }
};

int64_t Clock_Start_Micros(const Phone_Run_Options& options) {
  if (options.Clock_Seconds >= 0) return options.Clock_Seconds * 1000000;
  return engine::WallClock().nowMicros();
}

}  // namespace

int Run_Phone(const Phone_Run_Options& options) {
  engine::PhoneWindowOptions wo;
  wo.width = options.Width;
  wo.height = options.Height;
  wo.vsync = !options.Fixed_Step;
  auto window = engine::PhoneWindow::open(wo);
  if (!window) return 1;
  engine::DirectorServices services;
  engine::installPhoneServices(services, options.Fonts);
  engine::SimulatedClock* simulated = nullptr;
  if (options.Fixed_Step) {
    auto clock = std::make_unique<engine::SimulatedClock>(Clock_Start_Micros(options));
    simulated = clock.get();
    services.clock = std::move(clock);
  }
  services.renderer = window->shareRenderer();
  engine::Director director(std::move(services));
  director.setAudio(engine::createMixerAudio(&director.getFileUtils()));
  const engine::Size size = window->pixelSize();
  director.setFrameSize(size.width, size.height);

  auto& files = director.getFileUtils();
  files.setResourceRoot(options.Resources);
  // What is no plain file (an APK's assets) is read through SDL's file layer.
  engine::readResourcesThroughSdl(files);
  files.setWritablePath(options.Files);
  if (!options.Server.empty()) Set_Online_Server(options.Server);
  Install_Game_Screens();
  engine::log("===>> Phone: resources %s, saves in %s, %d x %d pixels, %s clock",
              options.Resources.empty() ? "(the app's assets)" : options.Resources.c_str(),
              files.getWritablePath().c_str(), static_cast<int>(size.width), static_cast<int>(size.height),
              options.Fixed_Step ? "a simulated" : "the wall");

  AppDelegate app;
  director.setApplicationDelegate(&app);
  // The host's answers that came before the game (the device language among
  // them) are in place before the splash loads the records.
  director.runPostedWork();
  if (G.Language_My[0] == '\0')
    engine::log("===>> Phone: no device language before the first frame (LanguageMy); a first launch keeps the default");
  app.applicationDidFinishLaunching();
  Phone_Input input(director, app);

  auto last = std::chrono::steady_clock::now();
  for (long frame = 0; !director.isEnded(); ++frame) {
    if (options.Frames >= 0 && frame >= options.Frames) break;
    if (options.Before_Frame && !options.Before_Frame(frame)) break;
    if (!window->pumpEvents(input)) break;
    float dt = kFrameSeconds;
    if (simulated) {
      Wait_For_Transfers(director);
      simulated->advanceMicros(kFrameMicros);
    } else {
      if (input.inBackground()) {
        // SDL's pump holds a paused activity on a phone; elsewhere this keeps the loop from spinning.
        SDL_WaitEventTimeout(nullptr, 100);
        last = std::chrono::steady_clock::now();
        continue;
      }
      const auto now = std::chrono::steady_clock::now();
      // A stall (a long garbage collection, a call) must not throw timers far ahead.
      dt = static_cast<float>(std::min(std::chrono::duration<double>(now - last).count(), 0.25));
      last = now;
    }
    director.mainLoop(dt, !input.inBackground());
    // Without a display that paces the frames, the loop keeps to the game's rate itself.
    if (!simulated)
      std::this_thread::sleep_until(last + std::chrono::duration<double>(director.getAnimationInterval()));
  }
  engine::log("===>> Phone: the run ends");
  return 0;
}
