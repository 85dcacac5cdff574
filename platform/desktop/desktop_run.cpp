#include "desktop_run.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/globals.h"
#include "app/launch.h"
#include "editor/install_editor.h"
#include "engine/design_size.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/renderer.h"
#include "engine/sdl/desktop_window.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_services.h"
#include "engine/sdl/start_up_spans.h"
#include "engine/window_input.h"
#include "host/desktop_host.h"
#include "host/host_texts.h"
#include "maze/autoplay.h"
#include "maze/install_stage.h"
#include "maze/stage_file.h"
#include "menus/install_menus.h"
#include "platform/game_screens.h"
#include "online/model/online_setting.h"
#include "script_player.h"
#include "start_checks.h"
#include "window_memory.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kDefaultWidth = 540, kDefaultHeight = 960;

// The start-up's phases, timed from the start of the run and logged once, with the first frame. The start is
// also given on the clock of the day, so that a script can add the time before it (the libraries loaded).
// A second line tells what was made after the first frame for the first screen (the sprite sheet's texture,
// fontconfig's start), a third comes with the first frame of the first screen after the splash; each splits
// its time into what the back end spent on textures, fontconfig's start and text, and the rest.
class Start_Up_Log {
 public:
  Start_Up_Log()
      : start_(std::chrono::steady_clock::now()), last_(start_),
        day_(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count()) {}
  void Phase(const char* name) {
    const auto now = std::chrono::steady_clock::now();
    char part[96];
    std::snprintf(part, sizeof part, "%s%s %.1f ms", phases_.empty() ? "" : ", ", name,
                  std::chrono::duration<double, std::milli>(now - last_).count());
    phases_ += part;
    last_ = now;
  }
  // After each frame shown, until the first screen's first frame has been logged; true after the first.
  bool Frame_Shown(const engine::Director& director) {
    if (screen_logged_) return false;
    if (!logged_) {
      logged_ = true;
      Phase("first frame");
      engine::log("===>> Start-up: %.1f ms from the run's start at %.6f to the first frame: %s",
                  Millis(last_ - start_), day_, phases_.c_str());
      splash_ = director.getRunningScene();
      Take_Spans();
      return true;
    }
    if (director.getRunningScene() == splash_) return false;
    screen_logged_ = true;
    const auto now = std::chrono::steady_clock::now();
    engine::log("===>> Start-up: %.1f ms from the run's start to the first screen's first frame: since the making "
                "after the first frame %.1f ms (the pause to the next frame among it), %s",
                Millis(now - start_), Millis(now - last_), Spans_Since(now).c_str());
    return false;
  }
  // What the first screen draws first, made while the splash is up, after its first frame.
  void Prepared() {
    const auto now = std::chrono::steady_clock::now();
    engine::log("===>> Start-up: after the first frame, %.1f ms making what the first screen draws first: %s",
                Millis(now - last_), Spans_Since(now).c_str());
    last_ = now;
    Take_Spans();
  }

 private:
  static constexpr int kSpans = static_cast<int>(engine::StartUpSpan::Count);
  static double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  }
  void Take_Spans() {
    for (int i = 0; i < kSpans; ++i) spans_[i] = engine::startUpSpanMillis(static_cast<engine::StartUpSpan>(i));
  }
  // The back end's spans since they were last taken, and the rest of the time from then to `now`.
  std::string Spans_Since(std::chrono::steady_clock::time_point now) const {
    double spent[kSpans], rest = Millis(now - last_);
    for (int i = 0; i < kSpans; ++i) {
      spent[i] = engine::startUpSpanMillis(static_cast<engine::StartUpSpan>(i)) - spans_[i];
      rest -= spent[i];
    }
    char text[160];
    std::snprintf(text, sizeof text, "of it textures %.1f ms, fonts' start %.1f ms, text %.1f ms, the rest %.1f ms",
                  spent[static_cast<int>(engine::StartUpSpan::Textures)],
                  spent[static_cast<int>(engine::StartUpSpan::FontsStart)],
                  spent[static_cast<int>(engine::StartUpSpan::Text)], rest);
    return text;
  }

  std::chrono::steady_clock::time_point start_, last_;
  double day_;
  std::string phases_;
  bool logged_ = false, screen_logged_ = false;
  const engine::Scene* splash_ = nullptr;
  double spans_[kSpans] = {};
};

// Resources sit beside the program when it runs from the build folder, and in
// share/maze-tower/resources under the install prefix when it is installed.
std::string Default_Resource_Dir() {
  char exe[4096] = {};
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string dir = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string("./maze");
  dir = dir.substr(0, dir.find_last_of('/') + 1);
  std::string beside = dir + "resources";
  std::string installed = dir + "../share/maze-tower/resources";
  if (::access((beside + "/IMG").c_str(), R_OK) != 0 && ::access((installed + "/IMG").c_str(), R_OK) == 0)
    return installed;
  return beside;
}

std::string Resource_Dir(const Desktop_Options& options) {
  return options.resourcesDir.empty() ? Default_Resource_Dir() : options.resourcesDir;
}

std::string Data_Dir(const Desktop_Options& options) {
  return options.dataDir.empty() ? engine::FileUtils::defaultWritablePath("maze-tower") : options.dataDir;
}

// Before anything runs or is saved: without its resources the game would show
// a black screen (and still pay and save the daily bonus). A data folder that
// cannot be written only warns: the game runs, its saves are lost.
// A dialog only where a person is there to close it: a scripted run logs the box and goes on.
bool Check_Start(const Desktop_Options& options, bool dialogs) {
  const std::string missing = Missing_Resources(Resource_Dir(options));
  if (!missing.empty()) {
    const std::string text = "The game cannot start: " + missing + ". Give the folder with --resources DIR.";
    std::fprintf(stderr, "maze: %s\n", text.c_str());
    engine::log("===>> %s", text.c_str());
    if (dialogs) engine::MessageBox(engine::showSdlMessageDialog).show(text, "Maze Tower");
    return false;
  }
  const std::string problem = Data_Folder_Problem(Data_Dir(options));
  if (!problem.empty()) {
    std::fprintf(stderr, "maze: warning: %s; progress and settings will not be saved\n", problem.c_str());
    engine::log("===>> Warning: %s; progress and settings will not be saved", problem.c_str());
  }
  return true;
}

// Seconds since 1970 of the simulated clock's start: the given time, else now,
// so that headless and windowed runs on one data folder agree on the day.
int64_t Clock_Start_Micros(const Desktop_Options& options) {
  if (options.clockSeconds >= 0) return static_cast<int64_t>(options.clockSeconds) * 1000000;
  return engine::WallClock().nowMicros();
}

}  // namespace

void Prepare_Game(engine::Director& director, const Desktop_Options& options) {
  auto& files = director.getFileUtils();
  files.setResourceRoot(Resource_Dir(options));
  files.setWritablePath(Data_Dir(options));
  std::string storage = files.getWritablePath();
  if (!storage.empty() && storage.back() == '/') storage.pop_back();
  // The desktop host answers as a phone's would: storage folder, language, sign-in, store, ads.
  // The sandbox host speaks the language the player chose in the game.
  Set_Host_Language_Source([] { return G.Option.Get_Language(); });
  Desktop_Host_Setting host{storage, options.language, options.offline, options.purchasesFail, ""};
  // An autoplay plays in a scratch folder of its own; the sandbox writes nothing either.
  host.Writes_Files = options.autoplay.empty();
  Install_Desktop_Host(host);
  Set_Online_Server(options.serverUrl);
  Install_Game_Screens();
  if (!options.stageDir.empty()) Set_Stage_Dir(options.stageDir);
  std::string code_fault;  // main refused a bad code before the start
  if (options.daily) {
    Civil_Date date;
    Parse_Date(options.dailyDate, date);
    Open_Daily_At_Start(date);
  } else if (!options.stageCode.empty())
    Open_Stage_Code_At_Start(options.stageCode, storage + "/Code", options.editor, code_fault);
  else if (options.editor)
    Open_Editor_At_Start(options.stage);
  else if (options.stage > 0)
    Open_Stage_At_Start(options.stage);
  engine::log("===>> Resources %s, saves in %s, language %s", files.getResourceRoot().c_str(),
              files.getWritablePath().c_str(), G.Language_My);
}

namespace {
// A headless frame takes no time of its own, so the simulated clock would run
// ahead of the network: a frame waits while a transfer is in flight, and a
// script sees the same order of events on any machine. Each transfer ends
// within its own timeouts; the cap only guards against a client that hangs.
constexpr int kTransferWaitCapSeconds = 120;

void Wait_For_Transfers(engine::Director& director) {
  engine::HttpClient& http = director.getHttpClient();
  if (http.transfersInFlight() == 0) return;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(kTransferWaitCapSeconds);
  while (http.transfersInFlight() > 0) {
    if (std::chrono::steady_clock::now() > give_up) {
      engine::log("===>> Headless: a transfer is still in flight after %d s; the frames go on", kTransferWaitCapSeconds);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool Load_Script(const Desktop_Options& options, std::unique_ptr<Script_Player>& player) {
  if (options.script.empty()) return true;
  FILE* f = std::fopen(options.script.c_str(), "rb");
  if (!f) {
    std::fprintf(stderr, "maze: cannot read script %s\n", options.script.c_str());
    return false;
  }
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  std::vector<Script_Command> commands;
  std::string error;
  if (!Parse_Script(text, commands, error)) {
    std::fprintf(stderr, "maze: %s: %s\n", options.script.c_str(), error.c_str());
    return false;
  }
  player = std::make_unique<Script_Player>(std::move(commands));
  return true;
}

bool Save_Frame(engine::Director& director, const std::string& file) {
  director.drawScene();
  if (!director.getRenderer() || !director.getRenderer()->saveFrame(file)) {
    engine::log("===>> Cannot save the screenshot %s", file.c_str());
    return false;
  }
  engine::log("===>> Screenshot saved: %s", file.c_str());
  return true;
}

// The window's events into the game, and F11 for full screen.
class Window_Input : public engine::WindowInput {
 public:
  Window_Input(engine::Director& d, engine::DesktopWindow& w, AppDelegate& a) : WindowInput(d, a), window_(w) {}
  void keyReleased(engine::KeyCode key) override {
    if (key == engine::KeyCode::F11) {
      window_.toggleFullscreen();
      return;
    }
    WindowInput::keyReleased(key);
  }

 private:
  engine::DesktopWindow& window_;
};

// How the one frame loop steps. Headless: a simulated clock moved 1/60 s a
// frame, drawing only for screenshots. In a window: events pumped first, the
// wall clock's time (capped), a draw every frame, then a pause to the frame rate.
struct Step_Policy {
  bool Draws = false;
  // With no frame count, the run ends once its script has played out.
  bool Ends_With_Script = false;
  std::function<bool()> Begin_Frame = [] { return true; };  // false ends the run
  std::function<float()> Advance;                             // seconds this frame moves the game on
  std::function<bool(long frame, engine::Director&)> Before_Step = [](long, engine::Director&) { return true; };
  std::function<void()> End_Frame = [] {};
};

// Returns 1 when a screenshot could not be saved, else 0.
int Run_Frames(engine::Director& director, Script_Player* player, const Desktop_Options& options,
               const Step_Policy& policy) {
  long frame = 0;
  int status = 0;
  while (!director.isEnded()) {
    if (!policy.Begin_Frame()) break;
    if (options.frames >= 0 && frame >= options.frames) break;
    if (policy.Ends_With_Script && options.frames < 0 && player && player->Finished()) break;
    std::string shot = player ? player->Before_Frame(director) : std::string();
    if (!policy.Before_Step(frame, director)) break;
    director.mainLoop(policy.Advance(), policy.Draws);
    if (!shot.empty() && !Save_Frame(director, shot)) status = 1;
    ++frame;
    policy.End_Frame();
  }
  if (!options.screenshot.empty() && !Save_Frame(director, options.screenshot)) status = 1;
  return status;
}

}  // namespace

int Run_Headless(const Desktop_Options& options) {
  std::unique_ptr<Script_Player> player;
  if (!Load_Script(options, player)) return 2;
  if (!Check_Start(options, false)) return 1;
  int w = options.width > 0 ? options.width : static_cast<int>(engine::kDesignWidth);
  int h = options.height > 0 ? options.height : static_cast<int>(engine::kDesignHeight);
  engine::DirectorServices services;
  engine::installSdlServices(services);
  auto clock = std::make_unique<engine::SimulatedClock>(Clock_Start_Micros(options));
  engine::SimulatedClock* sim = clock.get();
  services.clock = std::move(clock);
  services.renderer = engine::createOffscreenRenderer(w, h);
  engine::Director director(std::move(services));
  director.setFrameSize(static_cast<float>(w), static_cast<float>(h));
  Prepare_Game(director, options);
  if (!options.autoplay.empty()) return Run_Autoplay(options.autoplay, options.report, options.golden);
  AppDelegate app;
  director.setApplicationDelegate(&app);
  // Host answers that came before the game (the device language among them)
  // are in place before the splash loads the records.
  director.runPostedWork();
  app.applicationDidFinishLaunching();
  Step_Policy policy;
  policy.Ends_With_Script = true;
  policy.Advance = [sim, &director] {
    Wait_For_Transfers(director);
    sim->advanceMicros(16667);
    return static_cast<float>(kFrameSeconds);
  };
  return Run_Frames(director, player.get(), options, policy);
}

int Run_Window(const Desktop_Options& options) {
  Start_Up_Log start_up;
  std::unique_ptr<Script_Player> player;
  if (!Load_Script(options, player)) return 2;
  // A message box waits for a click, which no script gives: a scripted run only logs its boxes.
  const bool dialogs = options.script.empty();
  if (!Check_Start(options, dialogs)) return 1;
  start_up.Phase("resources");
  // The picture codec first: the window's icon is decoded before the engine starts. The text service asks
  // fontconfig nothing until the first text is drawn.
  engine::DirectorServices services;
  engine::installSdlServices(services, dialogs);
  start_up.Phase("codecs");
  engine::WindowOptions wo;
  wo.title = "Maze Tower";
  wo.width = options.width > 0 ? options.width : kDefaultWidth;
  wo.height = options.height > 0 ? options.height : kDefaultHeight;
  wo.fullscreen = options.fullscreen;
  // The window comes back where and as the player left it; flags given now win: --size opens a window of
  // that size (full screen only with --fullscreen). The window is fitted to the display when it opens.
  const std::string data_dir =
      options.dataDir.empty() ? engine::FileUtils::defaultWritablePath("maze-tower") : options.dataDir;
  engine::WindowPlacement remembered;
  if (Load_Window_Placement(data_dir, remembered)) {
    wo.hasPosition = true;
    wo.x = remembered.x;
    wo.y = remembered.y;
    if (options.width <= 0) {
      wo.width = remembered.width;
      wo.height = remembered.height;
      wo.fullscreen = options.fullscreen || remembered.fullscreen;
    }
  }
  {
    engine::Image icon;
    std::string root = options.resourcesDir.empty() ? Default_Resource_Dir() : options.resourcesDir;
    if (icon.initWithImageFile(root + "/IMG/icon.png")) wo.icon = std::move(icon);
  }
  auto window = engine::DesktopWindow::open(wo);
  if (!window) {
    std::fprintf(stderr, "maze: no display to open a window on; run with --headless\n");
    return 1;
  }
  start_up.Phase("window");
  services.renderer = window->shareRenderer();
  engine::Director director(std::move(services));
  // Real sound in a window; with no sound device this falls back to silence with a log line.
  director.setAudio(engine::createMixerAudio(&director.getFileUtils()));
  start_up.Phase("sound");
  director.setFrameSize(window->pixelSize().width, window->pixelSize().height);
  Prepare_Game(director, options);
  start_up.Phase("game");
  AppDelegate app;
  director.setApplicationDelegate(&app);
  Window_Input input(director, *window, app);
  app.applicationDidFinishLaunching();
  start_up.Phase("splash (the sprite sheet's list and the records)");
  Step_Policy policy;
  policy.Draws = true;
  auto last = std::chrono::steady_clock::now();
  auto frame_start = last;
  policy.Begin_Frame = [&window, &input] { return window->pumpEvents(input); };
  policy.Advance = [&last, &frame_start] {
    frame_start = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(frame_start - last).count();
    last = frame_start;
    // A stall (a dragged window) must not throw timers far ahead.
    return static_cast<float>(std::min(dt, 0.25));
  };
  policy.End_Frame = [&director, &frame_start, &start_up] {
    if (start_up.Frame_Shown(director)) {
      // The splash shows nothing while it waits; the rest of its first frame and more make what the first
      // screen draws first, so that its first frame does not: the sprite sheet's texture, fontconfig's start.
      if (engine::Renderer* renderer = director.getRenderer()) director.getTextureCache().prepareFor(*renderer);
      director.getFonts().prepare();
      start_up.Prepared();
    }
    std::this_thread::sleep_until(frame_start + std::chrono::duration<double>(director.getAnimationInterval()));
  };
  bool grab_failed = false;
  if (player) {
    Script_Window scripted;
    scripted.Key = [&input](engine::KeyCode key) {
      input.keyPressed(key);
      input.keyReleased(key);
    };
    scripted.Resize = [&window](int width, int height) { window->resize(width, height); };
    scripted.Grab = [&window, &grab_failed](const std::string& file) {
      engine::Image shown;
      if (!window->grabShown(shown) || !shown.saveToFile(file)) {
        engine::log("===>> Cannot save what the window shows to %s", file.c_str());
        grab_failed = true;
        return;
      }
      engine::log("===>> Window capture saved: %s", file.c_str());
    };
    player->Set_Window(std::move(scripted));
  }
  int status = Run_Frames(director, player.get(), options, policy);
  if (grab_failed) status = 1;
  Save_Window_Placement(data_dir, window->placement());
  return status;
}
