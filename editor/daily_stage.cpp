/*
 * Makes the maze of a calendar day by trying up to twelve candidate plans, whose shapes and seeds
 * are drawn from the date and the candidate number alone. Each plan is built and saved by the
 * editor model in a scratch folder, read back as bytes and measured; the candidate whose score
 * lies nearest the weekday's band is kept. The editor model works through the game's globals, so
 * these are saved before the storage folder is redirected and put back on every return.
 */
#include "editor/daily_stage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "engine/log.h"
#include "maze/stage_file.h"

namespace {

// Stage number the editor model saves the daily maze under, inside the scratch folder only.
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
  // Unsigned overflow wraps by design here. Each step can be undone, so two different inputs never
  // give the same result.
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// The factor 16 keeps the pairs of k and which apart while which stays below 16: k 1, which 2
// gives 18. Both halves are mixed before the XOR, since raw numbers would collide: 100 ^ 16 and
// 101 ^ 17 are both 116.
uint64_t Draw(const Civil_Date& date, int k, int which) {
  return Mix(Mix(static_cast<uint64_t>(Date_Key(date))) ^ Mix(static_cast<uint64_t>(k) * 16 + which));
}

// False means only that the file could not be opened; an empty file gives true and an empty
// vector.
bool Read_All(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Puts back what the editor model changes for the game: the storage folder,
// the current stage's header and the lrand48 state.
class Saved_Game_State {
 public:
  Saved_Game_State() : Header(*G.Info.Get_MAP_INFO()) {
    std::memcpy(Storage, G.Storage_Directory, sizeof Storage);
    // The lrand48 state can be read only by setting another: seed48 returns a pointer to the old
    // state in its own static buffer. The copy must be taken before the second call, which
    // overwrites that buffer while putting the state back.
    unsigned short probe[3] = {0, 0, 0};
    std::memcpy(Rand48, seed48(probe), sizeof Rand48);
    seed48(Rand48);
  }
  ~Saved_Game_State() {
    std::memcpy(G.Storage_Directory, Storage, sizeof Storage);
    *G.Info.Get_MAP_INFO() = Header;
    seed48(Rand48);
  }
  Saved_Game_State(const Saved_Game_State&) = delete;
  Saved_Game_State& operator=(const Saved_Game_State&) = delete;

 private:
  Map_Info Header;
  char Storage[sizeof G.Storage_Directory];
  unsigned short Rand48[3];
};

}  // namespace

// A weekday outside 0 to 6 gets Monday's plan, so the index stays inside the table.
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
  // Candidates 0 to 5 may draw a shape; 6 to 11 have none.
  p.Shape = k < kCandidates / 2 ? kShapes[Draw(date, k, 1) % shapes] : "none";
  // The low 31 bits plus one, so the seed is never 0.
  p.Seed = static_cast<long>(Draw(date, k, 2) & 0x7FFFFFFF) + 1;
  return p;
}

bool Make_Daily_Stage(const Civil_Date& date, Daily_Stage& out, const std::string& scratch_root) {
  out = Daily_Stage();
  out.Date = date;
  if (!Is_Valid_Date(date)) {
    out.Error = "not a date";
    return false;
  }
  // Must stand before the storage folder is changed below; its destructor then covers the early
  // return as well.
  Saved_Game_State saved;
  std::string root = scratch_root.empty() ? g_Get_File_Path("") : scratch_root;
  if (root.empty()) root = G.Storage_Directory;
  if (root.empty()) root = "/tmp";
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  std::string scratch = root + "/daily.XXXXXX";
  // mkdtemp writes the folder's final name over the X's, so it needs a writable buffer ending in a
  // zero.
  std::vector<char> name(scratch.begin(), scratch.end());
  name.push_back(0);
  if (!mkdtemp(name.data())) {
    out.Error = "no scratch folder in " + root;
    engine::log("===>> Daily maze : %s", out.Error.c_str());
    return false;
  }
  scratch = name.data();
  const std::string maze_dir = scratch + "/Maze";
  mkdir(maze_dir.c_str(), 0700);
  std::snprintf(G.Storage_Directory, sizeof G.Storage_Directory, "%s", scratch.c_str());

  const Daily_Weekday& day = Daily_Weekday_Plan(Weekday(date));
  std::unique_ptr<Game_Tool> tool = Game_Tool::create();
  // Negative means no candidate has been accepted yet, as a real distance is 0 or more.
  float best_distance = -1;
  for (int k = 0; k < kCandidates; ++k) {
    Stage_Plan plan = Daily_Candidate_Plan(date, k);
    Stage_Build build;
    if (!Build_Planned_Stage(*tool, plan, build)) {
      engine::log("===>> Daily maze %s : candidate %d refused (%s)", Format_Date(date).c_str(), k, build.Error.c_str());
      continue;
    }
    std::vector<uint8_t> maze, color;
    if (!Read_All(Editor_Maze_File_Path(kScratchStage), maze) ||
        !Read_All(Editor_Maze_Color_File_Path(kScratchStage), color)) {
      out.Error = "the saved files could not be read back";
      break;
    }
    Stage_Measure measure = Measure_Stage_Bytes(maze.data(), maze.size(), color.data(), color.size());
    if (!measure.Ok()) {
      engine::log("===>> Daily maze %s : candidate %d cannot be measured (%s)", Format_Date(date).c_str(), k,
                  measure.Fault.c_str());
      continue;
    }
    // How far the score lies outside the day's band. For Monday, 11 to 12.5, a score of 10 gives
    // 1, 13 gives 0.5 and 12 gives 0.
    const float distance = measure.Score < day.Low ? day.Low - measure.Score
                           : measure.Score > day.High ? measure.Score - day.High
                                                      : 0;
    // Strictly less, so on a tie the earlier candidate stays. The buffers are moved out only after
    // they have been measured.
    if (best_distance < 0 || distance < best_distance) {
      best_distance = distance;
      out.Plan = plan;
      out.Candidate = k;
      out.Maze = std::move(maze);
      out.Color = std::move(color);
      out.Check = build.Check;
      out.Measure = measure;
      out.Target_Time = build.Time;
    }
    // A score inside the band cannot be bettered, so the remaining candidates are not built.
    if (distance == 0) break;
  }
  const bool made = best_distance >= 0;
  // Files first, then the inner folder, then the outer one, because rmdir removes only empty
  // folders.
  std::remove(Editor_Maze_File_Path(kScratchStage).c_str());
  std::remove(Editor_Maze_Color_File_Path(kScratchStage).c_str());
  rmdir(maze_dir.c_str());
  rmdir(scratch.c_str());
  if (made)
    engine::log("===>> Daily maze %s : %s %d x %d, candidate %d, score %.2f, target %d s, digest %s",
                Format_Date(date).c_str(), day.Name, out.Plan.Cols, out.Plan.Rows, out.Candidate,
                static_cast<double>(out.Measure.Score), out.Target_Time, Daily_Stage_Digest(out).c_str());
  // A more exact error set in the loop is kept.
  if (!made && out.Error.empty()) out.Error = "no candidate of the day plays";
  if (!made) engine::log("===>> Daily maze %s : %s", Format_Date(date).c_str(), out.Error.c_str());
  return made;
}

// 64-bit FNV-1a over the maze bytes, a 0xFF byte and the colour bytes. The divider makes the split
// count: maze {1} with colour {2} hashes 1, 255, 2, but maze {1, 2} with no colour hashes 1, 2,
// 255. Date, plan and score do not enter the digest.
std::string Daily_Stage_Digest(const Daily_Stage& stage) {
  uint64_t h = 0xCBF29CE484222325ULL;
  auto add = [&h](const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) h = (h ^ b) * 0x100000001B3ULL;
  };
  add(stage.Maze);
  h = (h ^ 0xFF) * 0x100000001B3ULL;
  add(stage.Color);
  // Sixteen hex digits, padded with zeros, and the closing zero byte.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}
