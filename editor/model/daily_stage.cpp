#include "editor/model/daily_stage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/model/edit_grid.h"
#include "engine/log.h"

namespace {

// Stage number the daily maze's plan carries (it is saved nowhere).
constexpr int kScratchStage = 1;
constexpr int kCandidates = 12;

// Sizes and bands from the tower's curve: Monday plays like the tower's second
// band (stages 51-100), each day after a step harder, Sunday like its last band.
const Daily_Weekday kWeek[7] = {
    {"Monday", 10, 10, 0, "E", 11.0f, 12.5f},
    {"Tuesday", 13, 13, 0, "E", 12.5f, 13.5f},
    {"Wednesday", 14, 14, 0, "WE", 13.5f, 14.5f},
    {"Thursday", 16, 16, 0, "WE", 14.5f, 15.5f},
    {"Friday", 18, 18, 0, "EE", 15.5f, 16.5f},
    {"Saturday", 24, 22, 44, "MWE", 16.5f, 17.5f},
    {"Sunday", 28, 26, 44, "MWMWE", 17.5f, 19.0f},
};

// Shapes of excluded cells a day may draw from; "none" most often.
const char* const kShapes[] = {"none", "none", "none", "corners:1", "diamond", "circle", "holes:6", "pillars:3"};

// splitmix64: the sequence is this code's own, the same on every compiler and library.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

uint64_t Draw(const Civil_Date& date, int k, int which) {
  return Mix(Mix(static_cast<uint64_t>(Date_Key(date))) ^ Mix(static_cast<uint64_t>(k) * 16 + which));
}

// Puts back the C library's lrand48 sequence, which the plan draws from: the
// game's own draws go on as if no daily maze had been made.
class Saved_Rand48 {
 public:
  Saved_Rand48() {
    unsigned short probe[3] = {0, 0, 0};
    std::memcpy(State, seed48(probe), sizeof State);
    seed48(State);
  }
  ~Saved_Rand48() { seed48(State); }
  Saved_Rand48(const Saved_Rand48&) = delete;
  Saved_Rand48& operator=(const Saved_Rand48&) = delete;

 private:
  unsigned short State[3];
};

}  // namespace

const Daily_Weekday& Daily_Weekday_Plan(int weekday) { return kWeek[weekday < 0 || weekday > 6 ? 0 : weekday]; }

Stage_Plan Daily_Candidate_Plan(const Civil_Date& date, int k) {
  const Daily_Weekday& day = Daily_Weekday_Plan(Weekday(date));
  Stage_Plan p;
  p.Stage = kScratchStage;
  p.Cols = day.Cols;
  p.Rows = day.Rows;
  p.Cell = day.Cell;
  p.Exits = day.Exits;
  // Later candidates fall back to no shape, which every size can take.
  const size_t shapes = sizeof kShapes / sizeof kShapes[0];
  p.Shape = k < kCandidates / 2 ? kShapes[Draw(date, k, 1) % shapes] : "none";
  p.Seed = static_cast<long>(Draw(date, k, 2) & 0x7FFFFFFF) + 1;
  return p;
}

bool Make_Daily_Stage(const Civil_Date& date, Daily_Stage& out) {
  out = Daily_Stage();
  out.Date = date;
  if (!Is_Valid_Date(date)) {
    out.Error = "not a date";
    return false;
  }
  Saved_Rand48 saved;
  const Daily_Weekday& day = Daily_Weekday_Plan(Weekday(date));
  Edit_Grid grid;
  float best_distance = -1;
  for (int k = 0; k < kCandidates; ++k) {
    Stage_Plan plan = Daily_Candidate_Plan(date, k);
    Stage_Build build;
    if (!Build_Planned_Stage(grid, plan, build)) {
      engine::log("===>> Daily maze %s : candidate %d refused (%s)", Format_Date(date).c_str(), k, build.Error.c_str());
      continue;
    }
    Stage_Measure measure = Measure_Stage_Bytes(build.Maze.data(), build.Maze.size(), build.Color.data(), build.Color.size());
    if (!measure.Ok()) {
      engine::log("===>> Daily maze %s : candidate %d cannot be measured (%s)", Format_Date(date).c_str(), k,
                  measure.Fault.c_str());
      continue;
    }
    const float distance = measure.Score < day.Low ? day.Low - measure.Score
                           : measure.Score > day.High ? measure.Score - day.High
                                                      : 0;
    if (best_distance < 0 || distance < best_distance) {
      best_distance = distance;
      out.Plan = plan;
      out.Candidate = k;
      out.Maze = std::move(build.Maze);
      out.Color = std::move(build.Color);
      out.Check = build.Check;
      out.Measure = measure;
      out.Target_Time = build.Time;
    }
    if (distance == 0) break;
  }
  const bool made = best_distance >= 0;
  if (made)
    engine::log("===>> Daily maze %s : %s %d x %d, candidate %d, score %.2f, target %d s, digest %s",
                Format_Date(date).c_str(), day.Name, out.Plan.Cols, out.Plan.Rows, out.Candidate,
                static_cast<double>(out.Measure.Score), out.Target_Time, Daily_Stage_Digest(out).c_str());
  if (!made && out.Error.empty()) out.Error = "no candidate of the day plays";
  if (!made) engine::log("===>> Daily maze %s : %s", Format_Date(date).c_str(), out.Error.c_str());
  return made;
}

std::string Daily_Stage_Digest(const Daily_Stage& stage) {
  uint64_t h = 0xCBF29CE484222325ULL;
  auto add = [&h](const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) h = (h ^ b) * 0x100000001B3ULL;
  };
  add(stage.Maze);
  h = (h ^ 0xFF) * 0x100000001B3ULL;
  add(stage.Color);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}
