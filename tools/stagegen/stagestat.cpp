// The difficulty measure of stages, one line a stage, then the median score
// of every band of 50 stages and the rules of the curve the pack keeps.
//
//   stagestat [--csv] [--dir DIR] [RANGE]
//
// DIR defaults to assets/stages of the source tree, RANGE to 1-400 ("37",
// "1-50", "1-5,9"). --csv prints one header line and one row a stage, nothing
// else (docs/stages_curve.py draws the curve from it). One stage alone also
// lists its quickest way and every dead end off it. Exits 1 when a stage
// cannot be measured, 2 on a bad command line.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/log.h"
#include "maze/autoplay.h"
#include "maze/stage_file.h"
#include "measure/stage_curve.h"
#include "measure/stage_measure.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: stagestat [--csv] [--dir DIR] [RANGE]   (RANGE like 37, 1-50 or 1-5,9; default 1-400)\n");
  return 2;
}

void Print_Csv_Header() {
  std::printf(
      "stage,cols,rows,turned,move_exits,warp_exits,escape_exits,stops,cells,swipes,decisions,dead_ends,"
      "deepest_dead_end,wrong_turn_swipes,moves,warps,clear_time,target_time,slack,score\n");
}

void Print_Csv(int stage, const Stage_Measure& m) {
  std::printf("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%zu,%d,%d,%d,%d,%.2f,%d,%.2f,%.3f\n", stage, m.Cols, m.Rows, m.Turned ? 1 : 0,
              m.Move_Exits, m.Warp_Exits, m.Escape_Exits, m.Reachable_Stops, m.Reachable_Cells, m.Swipes, m.Decisions,
              m.Dead_Ends.size(), m.Deepest_Dead_End, m.Wrong_Turn_Swipes, m.Moves, m.Warps, m.Clear_Time, m.Target_Time, m.Slack, m.Score);
}

void Print_Line(int stage, const Stage_Measure& m) {
  std::printf(
      "stage %3d  %2dx%-2d%s  stops %4d  swipes %3d  decisions %3d  dead ends %3zu deepest %2d  moves %d warps %d  "
      "clear %6.1f s  target %3d s (x%.2f)  score %5.2f\n",
      stage, m.Cols, m.Rows, m.Turned ? " turned" : "       ", m.Reachable_Stops, m.Swipes, m.Decisions,
      m.Dead_Ends.size(), m.Deepest_Dead_End, m.Moves, m.Warps, m.Clear_Time, m.Target_Time, m.Slack, m.Score);
}

// The way stop by stop (cell as column,row) and the dead ends off each stop.
void Print_Way(const Stage_Measure& m) {
  static const char* kDirection[] = {"up", "down", "left", "right"};
  std::printf("\nquickest way, %zu stops:", m.Way.size());
  for (size_t k = 0; k < m.Way.size(); ++k)
    std::printf("%s(%d,%d)", k % 12 == 0 ? "\n  " : " ", m.Way[k] % m.Cols, m.Way[k] / m.Cols);
  std::printf("\ndead ends off it (stop, swipe, depth in swipes, stops inside):\n");
  for (const Stage_Dead_End& d : m.Dead_Ends)
    std::printf("  stop %3d (%d,%d) %-5s depth %2d, %3d stops\n", d.Stop, m.Way[static_cast<size_t>(d.Stop)] % m.Cols,
                m.Way[static_cast<size_t>(d.Stop)] / m.Cols, kDirection[d.Direction & 3], d.Depth, d.Stops);
}

void Print_Summary(const std::vector<Stage_Measure>& pack) {
  Stage_Curve curve = Measure_Curve(pack);
  std::printf("\n| Stages | median score | rests' median | median decisions | median deepest dead end | median slack |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const Curve_Band& b : curve.Bands)
    std::printf("| %d-%d | %.1f | %.1f | %.0f | %.0f | %.2f |\n", b.First, b.Last, b.Median_Score, b.Rest_Median_Score,
                b.Median_Decisions, b.Median_Deepest, b.Median_Slack);
  std::vector<std::string> faults = Curve_Faults(curve);
  if (faults.empty()) std::printf("\nthe curve keeps every rule\n");
  for (const std::string& f : faults) std::printf("curve: %s\n", f.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  bool csv = false;
  std::string dir = std::string(MAZE_SOURCE_DIR) + "/assets/stages", range = "1-400";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--csv")
      csv = true;
    else if (a == "--dir" && i + 1 < argc)
      dir = argv[++i];
    else if (!a.empty() && a[0] != '-')
      range = a;
    else
      return Usage();
  }
  std::vector<int> stages;
  std::string error;
  if (!Parse_Stage_Range(range, stages, error)) {
    std::fprintf(stderr, "stagestat: %s\n", error.c_str());
    return 2;
  }
  engine::setLogQuiet(true);
  if (csv) Print_Csv_Header();
  int failed = 0;
  std::vector<Stage_Measure> pack;
  for (int stage : stages) {
    Stage_Measure m = Measure_Stage_Files(dir + "/" + Maze_File_Name(stage), dir + "/" + Maze_Color_File_Name(stage));
    if (!m.Ok()) {
      std::fprintf(stderr, "stagestat: stage %d: %s\n", stage, m.Fault.c_str());
      ++failed;
      continue;
    }
    if (csv)
      Print_Csv(stage, m);
    else
      Print_Line(stage, m);
    if (!csv && stages.size() == 1) Print_Way(m);
    pack.push_back(m);
  }
  // The bands and their rules only mean something for the whole pack in order.
  if (!csv && failed == 0 && stages.size() == static_cast<size_t>(kCurveStages)) {
    bool whole = true;
    for (size_t i = 0; i < stages.size(); ++i) whole = whole && stages[i] == static_cast<int>(i) + 1;
    if (whole) Print_Summary(pack);
  }
  return failed ? 1 : 0;
}
