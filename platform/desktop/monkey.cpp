/*
 * Drives the game with seeded random input and stops at the first rule its saved progress breaks.
 * A run launches a session on a simulated clock and an offscreen renderer, then repeats one cycle:
 * draw an event, feed it to the director's dispatcher while stepping frames, and check the record
 * in memory and on disk. When the game has ended itself, the next cycle first builds a new session
 * over the same save folder. Choices of event, place and length all come from one generator, so
 * their order of drawing is part of what a seed means.
 */
#include "monkey.h"

#include <cxxabi.h>
#include <stdlib.h>

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "app/globals.h"
#include "app/launch.h"
#include "desktop_run.h"
#include "engine/design_size.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_services.h"
#include "progress/game_info.h"
#include "progress/little_endian.h"
#include "progress/record_check.h"

namespace {

// Design units, the area touches fall in.
constexpr int kWidth = static_cast<int>(engine::kDesignWidth), kHeight = static_cast<int>(engine::kDesignHeight);
constexpr float kFrameSeconds = 1.0f / 60;
// At 60 frames a second a drag lasts at most half a second and a wait at most three seconds.
constexpr int kMaxDragFrames = 30;
constexpr int kMaxWaitFrames = 180;
constexpr float kMaxDragLength = 700;

// EVENT_KINDS is the count and sizes both tables below, so names and weights must follow this
// order.
enum Event_Kind { TAP, DRAG, BACK, WAIT, EVENT_KINDS };
const char* const kEventNames[EVENT_KINDS] = {"tap", "drag", "back", "wait"};
// Out of 100: touches most, the back key rarely enough that screens are explored before they are left.
constexpr int kEventWeights[EVENT_KINDS] = {45, 25, 5, 25};

// One start of the game, as a process start would be.
struct Session {
  // Borrowed: the director's services own the clock, so this pointer is good only while the
  // director lives.
  engine::SimulatedClock* clock = nullptr;
  std::unique_ptr<engine::Director> director;
  // Declared after the director, so it is destroyed before it.
  AppDelegate app;
};

std::string Demangled(const char* name) {
  int status = 0;
  // The demangler allocates its result with malloc, hence the free below; on failure the raw name
  // is used and freeing null does nothing.
  char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = status == 0 && plain ? plain : name;
  std::free(plain);
  return out;
}

// "Game.txt" on disk must hold what the record may hold, not only be whole.
std::string Game_File_Fault(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened counts as no fault, as before the first save.
  if (!in) return std::string();
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() != static_cast<size_t>(kGameFileSize)) return std::string();  // reported as not whole
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  // Three four-byte integers come first, at offsets 0, 4 and 8; one byte of stars per stage
  // follows from offset 12. Those bytes are unsigned, so only the upper limit needs a test.
  int32_t stage = Get_Int(b), jewel = Get_Int(b + 4), select = Get_Int(b + 8);
  if (jewel < 0) return "Game.txt holds " + std::to_string(jewel) + " jewels";
  if (stage < 1 || stage > kStageCount) return "Game.txt holds stage reached " + std::to_string(stage);
  if (select < 1 || select > kStageCount) return "Game.txt holds stage selected " + std::to_string(select);
  for (int i = 0; i < kStageCount; ++i)
    if (b[12 + i] > 3) return "Game.txt holds " + std::to_string(b[12 + i]) + " stars in slot " + std::to_string(i);
  return std::string();
}

class Monkey {
 public:
  explicit Monkey(const Desktop_Options& options) : options_(options), random_(options.monkeySeed) {}

  int Run() {
    Launch();
    for (long event = 0; event < options_.monkeyEvents; ++event) {
      if (session_->director->isEnded()) Launch();
      int kind = Pick_Event();
      // Taken before the event is played, because the event may change the screen and the report
      // should name the one it landed on.
      std::string screen = Screen_Name();
      ++screens_[screen];
      Play(kind);
      std::string fault = Fault();
      if (!fault.empty()) {
        std::printf("monkey: seed %llu, event %ld (%s on %s): %s\n", options_.monkeySeed, event + 1,
                    kEventNames[kind], screen.c_str(), fault.c_str());
        return 1;
      }
    }
    Print_Summary();
    session_.reset();
    return 0;
  }

 private:
  void Launch() {
    // On a relaunch the old director and application go first, and then the globals they used are
    // reset. The first launch has nothing to clear.
    if (session_) {
      session_.reset();
      G.Reset();
    }
    // Counted before the clock is moved: the first start is one day ahead, the second two. The
    // product below is widened to 64 bits first, since a day in microseconds, 86,400,000,000,
    // overflows an int.
    ++launches_;
    session_ = std::make_unique<Session>();
    engine::DirectorServices services;
    engine::installSdlServices(services);
    auto clock = std::make_unique<engine::SimulatedClock>();
    // The raw pointer must be kept before ownership moves into the services.
    session_->clock = clock.get();
    services.clock = std::move(clock);
    services.renderer = engine::createOffscreenRenderer(kWidth, kHeight);
    session_->director = std::make_unique<engine::Director>(std::move(services));
    engine::Director& director = *session_->director;
    director.setFrameSize(kWidth, kHeight);
    // Each start is a later day on the simulated clock, so the daily bonus comes into play.
    session_->clock->advanceMicros(static_cast<int64_t>(launches_) * 86400 * 1000000);
    Prepare_Game(director, options_);
    director.setApplicationDelegate(&session_->app);
    director.getMainThreadQueue().drain();
    session_->app.applicationDidFinishLaunching();
  }

  // Walks the weights, subtracting each one passed. A roll of 72 leaves 27 after tap and 2 after
  // drag, which is below 5, so it picks back.
  int Pick_Event() {
    int roll = std::uniform_int_distribution<int>(0, 99)(random_);
    for (int kind = 0; kind < EVENT_KINDS; ++kind) {
      if (roll < kEventWeights[kind]) return kind;
      roll -= kEventWeights[kind];
    }
    // Not reached while the weights add up to 100.
    return WAIT;
  }

  engine::Vec2 Random_Point() {
    // Braces fix the evaluation order, so x is drawn before y and a seed gives the same points.
    return {std::uniform_real_distribution<float>(0, kWidth)(random_),
            std::uniform_real_distribution<float>(0, kHeight)(random_)};
  }

  int Random_Frames(int most) { return std::uniform_int_distribution<int>(1, most)(random_); }

  void Step() {
    // An event can end the game halfway through its frames; the remaining steps then do nothing
    // and are not counted.
    if (session_->director->isEnded()) return;
    // One sixtieth of a second, rounded to whole microseconds.
    session_->clock->advanceMicros(16667);
    session_->director->mainLoop(kFrameSeconds, false);
    ++frames_;
  }

  void Play(int kind) {
    engine::EventDispatcher& events = session_->director->getEventDispatcher();
    switch (kind) {
      case TAP: {
        engine::Vec2 p = Random_Point();
        events.touchBegan(0, p);
        Step();
        events.touchEnded(0, p);
        Step();
        break;
      }
      case DRAG: {
        engine::Vec2 from = Random_Point();
        float angle = std::uniform_real_distribution<float>(0, 6.2831853f)(random_);
        float length = std::uniform_real_distribution<float>(5, kMaxDragLength)(random_);
        // The end may lie outside the design area, as only the start is confined to it.
        engine::Vec2 to = from + engine::Vec2(std::cos(angle), std::sin(angle)) * length;
        int frames = Random_Frames(kMaxDragFrames);
        events.touchBegan(0, from);
        // Moves in equal parts: with 4 frames the finger is at 1/4, 1/2, 3/4 and then exactly the
        // end. Each frame runs before its move, so the last move and the release reach the same
        // frame.
        for (int f = 1; f <= frames; ++f) {
          Step();
          events.touchMoved(0, from + (to - from) * (static_cast<float>(f) / frames));
        }
        events.touchEnded(0, to);
        Step();
        break;
      }
      case BACK:
        events.keyPressed(engine::KeyCode::BACK);
        events.keyReleased(engine::KeyCode::BACK);
        Step();
        break;
      default:
        for (int f = Random_Frames(kMaxWaitFrames); f > 0; --f) Step();
        break;
    }
  }

  std::string Screen_Name() const {
    engine::Scene* scene = session_->director->getRunningScene();
    if (!scene) return "(none)";
    // The scene's first child stands for the screen, and typeid on the dereferenced node yields
    // its actual class. A scene without children is named by its own class.
    const engine::Node* shown = scene->getChildrenCount() > 0 ? scene->getChildren().front() : scene;
    return Demangled(typeid(*shown).name());
  }

  // Returns the first fault found, or an empty string. Whole files are checked before the contents
  // of Game.txt, because that last check passes over a file of the wrong size.
  std::string Fault() const {
    std::string fault = Record_Invariant_Fault(G.Info);
    if (!fault.empty()) return fault;
    std::string folder = session_->director->getFileUtils().getWritablePath();
    fault = Record_File_Fault(folder);
    if (!fault.empty()) return fault;
    return Game_File_Fault(folder + "/Game.txt");
  }

  void Print_Summary() const {
    std::string seen;
    for (const auto& [name, count] : screens_) seen += (seen.empty() ? "" : ", ") + name + " " + std::to_string(count);
    std::printf("monkey: seed %llu: %ld events, %ld frames, %d launches, no broken invariant; events by screen: %s\n",
                options_.monkeySeed, options_.monkeyEvents, frames_, launches_, seen.c_str());
  }

  // A reference, so the options must outlive the monkey.
  const Desktop_Options& options_;
  std::mt19937_64 random_;
  std::unique_ptr<Session> session_;
  std::map<std::string, long> screens_;
  long frames_ = 0;
  int launches_ = 0;
};

}  // namespace

int Run_Monkey(const Desktop_Options& options) {
  // Without --data-dir the monkey plays in a folder of its own, never on a player's saves.
  Desktop_Options run = options;
  bool own_folder = run.dataDir.empty();
  if (own_folder) {
    // A writable array, because mkdtemp replaces the X's in place with the name it made.
    char pattern[] = "/tmp/maze-monkey-XXXXXX";
    if (!mkdtemp(pattern)) {
      std::fprintf(stderr, "maze: cannot make a folder for the monkey's saves\n");
      return 1;
    }
    run.dataDir = pattern;
  }
  // The temporary monkey is gone at the end of this statement, so no session is left when the
  // folder is removed.
  int status = Monkey(run).Run();
  if (own_folder && status == 0) {
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing; the run still counts as
    // passed.
    std::filesystem::remove_all(run.dataDir, ignored);
  } else if (status != 0) {
    std::printf("monkey: the saves are kept in %s\n", run.dataDir.c_str());
  }
  return status;
}
