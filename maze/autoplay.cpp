/*
 * Plays stages by feeding swipes to the real stage scene while a simulated clock stands in for
 * real time. Run_Autoplay checks its arguments, sets up the shared director and G, sends each
 * stage or day through Autoplay_Stage, and then puts the frame size, save folder and note setting
 * back. Autoplay_Stage alternates between planning one swipe and stepping frames until the
 * character waits again or the result is up. A stage that cannot be finished comes back with a
 * Reason, and the run goes on to the next.
 */
#include "maze/autoplay.h"

#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "app/globals.h"
#include "engine/design_size.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "maze/model/autoplay_golden.h"
#include "maze/daily_play.h"
#include "maze/model/escape_plan.h"
#include "maze/scene_stage.h"
#include "maze/stage.h"
#include "progress/seen_notes.h"

namespace {
constexpr int64_t kFrameMicros = 16667;
// Autoplay_Stage moves the clock on with this: 2,500,000 becomes 3,000,000, and a clock already at
// 3,000,000 goes to 4,000,000, so time never runs backwards.
constexpr int64_t kMicrosPerSecond = 1000000;
constexpr float kFrameSeconds = kAutoplayFrameSeconds;
constexpr float kOpeningLimit = 120;     // simulated seconds until play must have begun
// Counted from the start of the stage, so the opening uses up part of it, and tested between runs,
// so a stage can pass it by up to one run's kRunLimit.
constexpr float kStageLimit = 900;       // simulated seconds a stage may take in all
constexpr float kRunLimit = 120;         // simulated seconds one swipe's run may take
constexpr int kSpareSwipes = 50;
const char* const kDirectionName[4] = {"up", "down", "left", "right"};

// ---------------------------------------------------------------------------
// Driving the headless director

class Frames {
 public:
  Frames(engine::Director& director, engine::SimulatedClock& clock) : director_(director), clock_(clock) {}
  // The clock moves before the loop runs, so whatever reads the time during the frame already sees
  // the new moment.
  void Step() {
    clock_.advanceMicros(kFrameMicros);
    director_.mainLoop(kFrameSeconds, false);
    elapsed_ += kFrameSeconds;
  }
  // Steps until `done` holds, for at most `seconds`; true when it held.
  template <class Done>
  bool Until(Done done, float seconds) {
    // The condition is tested before every step and once more after the last, so one that holds
    // already costs no frame and one met on the final frame still counts.
    for (float t = 0; t < seconds; t += kFrameSeconds) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  float Elapsed() const { return elapsed_; }

 private:
  engine::Director& director_;
  engine::SimulatedClock& clock_;
  float elapsed_ = 0;
};

// Sends a whole swipe from the screen's centre in one go, with no frame between the touches. The
// map must be loaded, since its Rotation goes into turning a maze direction into a screen one.
void Inject_Swipe(engine::Director& director, int direction) {
  const bool turned = G.Info.Get_MAP_INFO()->Rotation != 0;
  const engine::Vec2 from(G.Screen_Center_X, G.Screen_Center_Y);
  const engine::Vec2 to = from + Swipe_Vector(direction, turned) * kKeySwipeLength;
  engine::EventDispatcher& events = director.getEventDispatcher();
  events.touchBegan(0, from);
  events.touchMoved(0, (from + to) * 0.5f);
  events.touchMoved(0, to);
  events.touchEnded(0, to);
}

// "400 of 400 match the golden report FILE", or how many differ and which.
void Print_Golden_Total(std::FILE* out, size_t count, const std::vector<std::string>& differing,
                        const std::string& golden_file) {
  if (differing.empty()) {
    std::fprintf(out, "%zu of %zu match the golden report %s\n", count, count, golden_file.c_str());
    return;
  }
  std::string names;
  for (const std::string& name : differing) names += (names.empty() ? "" : ", ") + name;
  std::fprintf(out, "%zu of %zu differ from the golden report %s: %s\n", differing.size(), count,
               golden_file.c_str(), names.c_str());
}

std::string Format(const char* format, int a, int b = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace

bool Parse_Stage_Range(const std::string& text, std::vector<int>& stages, std::string& error) {
  stages.clear();
  if (text.empty()) {
    error = "the stage range is empty";
    return false;
  }
  size_t at = 0;
  while (at <= text.size()) {
    size_t comma = text.find(',', at);
    std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    int first = 0, last = 0;
    char dash = 0, rest = 0;
    // The count of fields read tells the shapes apart: 37 gives 1 and 1-400 gives 3, while 5- and
    // 37x give 2 and 1-400x gives 4. The character checks refuse what sscanf lets through, such as
    // leading spaces or the sign in -5. The empty part after a trailing comma reads nothing and is
    // refused too.
    int n = std::sscanf(part.c_str(), "%d%c%d%c", &first, &dash, &last, &rest);
    if (n == 1 && part.find_first_not_of("0123456789") == std::string::npos) {
      last = first;
    } else if (!(n == 3 && dash == '-' && part.find_first_not_of("0123456789-") == std::string::npos)) {
      error = "\"" + part + "\" is not a stage or a range of stages (like 37 or 1-400)";
      return false;
    }
    // 1--5 gets as far as this, read as 1 to -5, and fails because first is greater than last.
    if (first < 1 || last > kStageCount || first > last) {
      error = "\"" + part + "\" is outside the stages 1-400";
      return false;
    }
    // Stages are kept in the order written and repeats stay: 1-3,2 gives 1, 2, 3, 2.
    for (int s = first; s <= last; ++s) stages.push_back(s);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return true;
}

bool Parse_Daily_Range(const std::string& text, std::vector<Civil_Date>& dates, std::string& error) {
  dates.clear();
  size_t at = 0;
  while (at <= text.size()) {
    size_t comma = text.find(',', at);
    std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    const std::string prefix = "daily:";
    Civil_Date first;
    long days = 1;
    bool ok = part.compare(0, prefix.size(), prefix) == 0;
    if (ok) {
      std::string date = part.substr(prefix.size());
      size_t plus = date.find('+');
      if (plus != std::string::npos) {
        const std::string count = date.substr(plus + 1);
        // At most four digits, so stol cannot overflow; a count of 0 passes here and is refused by
        // days >= 1 below.
        ok = !count.empty() && count.size() <= 4 && count.find_first_not_of("0123456789") == std::string::npos;
        if (ok) days = std::stol(count);
        date = date.substr(0, plus);
      }
      ok = ok && days >= 1 && Parse_Date(date, first);
    }
    if (!ok) {
      error = "\"" + part + "\" is not a day of the daily maze (like daily:2027-01-04 or daily:2027-01-04+7)";
      return false;
    }
    // Counting in day numbers carries the list across month ends: daily:2027-01-30+3 gives 30
    // January, 31 January and 1 February.
    for (long d = 0; d < days; ++d) dates.push_back(Date_Of_Day(Day_Number(first) + d));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return true;
}

int Autoplay_Next_Swipe(Stage& stage) {
  if (!stage.Get_Character().Get_SPR()) return -1;
  return Plan_Escape_Swipe(stage.Get_Grid(), stage.Get_Character().Get_Walk());
}

Autoplay_Result Autoplay_Daily(const Civil_Date& date) {
  Daily_Play_Stage daily;
  std::string error;
  Autoplay_Result result;
  if (!Make_Daily_Play_Stage(date, daily, error)) {
    result.Daily = date;
    result.Reason = "the daily maze cannot be made: " + error;
    return result;
  }
  // The maze is played as stage 1 between Start_Daily_Play and Stop_Daily_Play; afterwards the
  // result is relabelled with stage 0 and the date, because Autoplay_Stage filled in the 1.
  Start_Daily_Play(daily);
  result = Autoplay_Stage(1);
  Stop_Daily_Play();
  result.Stage = 0;
  result.Daily = date;
  return result;
}

Autoplay_Result Autoplay_Stage(int number) {
  Autoplay_Result result;
  result.Stage = number;
  engine::Director* director = engine::Director::getInstance();
  auto* clock = director ? dynamic_cast<engine::SimulatedClock*>(&director->getClock()) : nullptr;
  if (!clock) {
    result.Reason = "the autoplay needs the headless director";
    return result;
  }
  Frames frames(*director, *clock);
  // The screens step by the clock's whole milliseconds, so where in a
  // millisecond a stage begins decides on which frame a run ends: each stage
  // begins on a whole second, and plays the same whatever ran before it.
  clock->setMicros((clock->nowMicros() / kMicrosPerSecond + 1) * kMicrosPerSecond);

  G.Info.Set_Stage_Select(number);
  std::unique_ptr<engine::Scene> scene = Scene_Stage::createScene();
  // The scene is about to be handed over to the director, so this plain pointer is kept to reach
  // the screen afterwards; it owns nothing.
  Scene_Stage* screen = G.Current_Stage_Scene;
  if (!screen) {
    result.Reason = "the stage scene could not be built";
    return result;
  }
  if (director->getRunningScene())
    director->replaceScene(std::move(scene));
  else
    director->runWithScene(std::move(scene));
  frames.Step();
  if (screen->Get_Load_Failed()) {
    result.Reason = "the stage files cannot be read";
    return result;
  }

  Stage& stage = screen->Get_Stage();
  Maze_Character& hero = stage.Get_Character();
  // Compares addresses only, without touching the screen, so the waits below ask it first: once
  // another scene is current, || stops before the stage is read.
  auto alive = [&] { return G.Current_Stage_Scene == screen; };
  auto waiting = [&] { return stage.Get_State() == STAGE_PLAY && hero.Get_State() == CHARACTER_WAIT; };
  auto finished = [&] { return stage.Get_State() == STAGE_RESULT; };
  auto fill = [&] {
    result.Clock = stage.Get_Stage_Clock();
    if (finished()) result.Stars = G.Info.Get_Star_Count();
  };

  if (!frames.Until([&] { return !alive() || waiting(); }, kOpeningLimit) || !alive()) {
    result.Reason = "the opening never reached play";
    fill();
    return result;
  }
  // Four swipes for each block plus the spares: a total of 100 gives 450. It ends a plan that
  // keeps circling without reaching an exit.
  const int swipe_limit = stage.Get_MAZE_BLOCK_Total() * 4 + kSpareSwipes;
  while (!finished()) {
    if (!alive()) {
      result.Reason = "the stage scene left the screen";
      break;
    }
    if (frames.Elapsed() > kStageLimit) {
      result.Reason = Format("still playing after %d simulated seconds", static_cast<int>(kStageLimit));
      break;
    }
    if (result.Swipes >= swipe_limit) {
      result.Reason = Format("no escape after %d swipes", result.Swipes);
      break;
    }
    const int cell = hero.Get_SPR() ? G.Info.Get_Block_Index(hero.Get_Position().x, hero.Get_Position().y) : -1;
    const int direction = Autoplay_Next_Swipe(stage);
    if (direction < 0) {
      result.Reason = Format("no way to an escape exit from cell %d", cell);
      break;
    }
    Inject_Swipe(*director, direction);
    ++result.Swipes;
    // No frame has passed since the touches, so a swipe that was accepted must have changed the
    // state already; a character still waiting means it was ignored.
    if (hero.Get_State() == CHARACTER_WAIT) {
      result.Reason = std::string("the swipe ") + kDirectionName[direction] + " was not taken" +
                      Format(" at cell %d", cell);
      break;
    }
    if (!frames.Until([&] { return !alive() || finished() || waiting(); }, kRunLimit)) {
      result.Reason = Format("a run from cell %d never ended", cell);
      break;
    }
  }
  // Each break above sets a Reason, so an empty one means the loop ended by reaching the result.
  result.Cleared = finished() && result.Reason.empty();
  fill();
  return result;
}

int Run_Autoplay(const std::string& range, const std::string& report_file, const std::string& golden_file) {
  return Run_Autoplay(range, report_file, stdout, golden_file);
}

int Run_Autoplay(const std::string& range, const std::string& report_file, std::FILE* out,
                 const std::string& golden_file) {
  std::vector<int> stages;
  std::vector<Civil_Date> days;
  std::string error;
  // The first six characters choose the parser for the whole list, so days and stages cannot be
  // mixed: daily:2027-01-04,5 is refused at the 5.
  const bool daily = range.compare(0, 6, "daily:") == 0;
  if (daily ? !Parse_Daily_Range(range, days, error) : !Parse_Stage_Range(range, stages, error)) {
    std::fprintf(stderr, "maze: --autoplay: %s\n", error.c_str());
    return 2;
  }
  engine::Director* director = engine::Director::getInstance();
  if (!director || !dynamic_cast<engine::SimulatedClock*>(&director->getClock())) {
    std::fprintf(stderr, "maze: --autoplay runs only with --headless\n");
    return 2;
  }
  Autoplay_Golden golden;
  if (!golden_file.empty() && !golden.Load(golden_file, error)) {
    std::fprintf(stderr, "maze: --golden: %s\n", error.c_str());
    return 2;
  }
  std::FILE* report = nullptr;
  if (!report_file.empty()) {
    // Opened last of the checks, because mode "w" empties an existing file: a bad range, director
    // or golden report leaves the old report alone.
    report = std::fopen(report_file.c_str(), "w");
    if (!report) {
      std::fprintf(stderr, "maze: cannot write the report %s: %s\n", report_file.c_str(), std::strerror(errno));
      return 2;
    }
  }

  // The player's own record stays untouched: the stages save into a folder of their own.
  engine::FileUtils& files = director->getFileUtils();
  const std::string saved_writable = files.getWritablePath();
  // mkdtemp writes the folder's name over the X's, so this has to be a writable array, and scratch
  // points into it.
  char pattern[] = "/tmp/maze-autoplay-XXXXXX";
  const char* scratch = mkdtemp(pattern);
  if (scratch) files.setWritablePath(scratch);
  if (files.getSearchPaths().empty()) files.setSearchPaths({"IMG"});
  if (!director->getSpriteFrameCache().getSpriteFrameByName("img_unit.png"))
    director->getSpriteFrameCache().addSpriteFramesWithFile("IMG_00.plist");
  // The autoplay draws nothing: it plays on the design area itself, so that a
  // frame of another shape (which moves every position) leaves the report as it is.
  const engine::Size frame = director->getFrameSize();
  director->setFrameSize(engine::kDesignWidth, engine::kDesignHeight);
  Calculation_Resolution(director);
  G.Info = Game_Info();
  G.Init_Define();
  engine::setLogQuiet(true);
  // Nor does it count as the player having seen the first-play notes.
  const bool notes_writable = Get_Seen_Notes_Writable();
  Set_Seen_Notes_Writable(false);

  int passed = 0, failed = 0;
  std::vector<std::string> differing;
  const size_t count = daily ? days.size() : stages.size();
  for (size_t k = 0; k < count; ++k) {
    const Autoplay_Result r = daily ? Autoplay_Daily(days[k]) : Autoplay_Stage(stages[k]);
    (r.Cleared ? passed : failed)++;
    const std::string line = Format_Autoplay_Line(r);
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
    if (report) std::fprintf(report, "%s\n", line.c_str());
    if (golden_file.empty()) continue;
    // An empty string means the line matches. A difference goes to out alone, so the report file
    // keeps just one line per stage and the total.
    const std::string difference = golden.Compare(line);
    if (difference.empty()) continue;
    std::fprintf(out, "%s\n", difference.c_str());
    differing.push_back(line.substr(0, line.find(':')));
  }
  std::fprintf(out, "%d passed, %d failed\n", passed, failed);
  if (report) {
    std::fprintf(report, "%d passed, %d failed\n", passed, failed);
    std::fclose(report);
  }
  if (!golden_file.empty()) Print_Golden_Total(out, count, differing, golden_file);

  engine::setLogQuiet(false);
  Set_Seen_Notes_Writable(notes_writable);
  director->setFrameSize(frame.width, frame.height);
  Calculation_Resolution(director);
  if (!saved_writable.empty()) files.setWritablePath(saved_writable);
  if (scratch) {
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  }
  // A stage can pass and still differ from its golden line, so either one makes the run return 1.
  return failed > 0 || !differing.empty() ? 1 : 0;
}
