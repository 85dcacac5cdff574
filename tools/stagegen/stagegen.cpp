// Makes the game's stage files from the plan: every stage on the editor's
// own grid (the model under its screen), its two files made as the editor's
// "저장" makes them, checked as the game reads them, then written into the
// stage folder of the assets.
//
//   stagegen [--plan FILE] [--out DIR] [--stages A-B] [--log FILE] [--verbose]
//
// Defaults: the plan tools/stagegen/plan.txt and the folder assets/stages of
// the source tree. Prints one line per stage and the time taken; exits 1 when
// a stage cannot be made (the others are still made).
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/model/stage_plan.h"
#include "engine/atomic_file.h"
#include "engine/log.h"
#include "maze/stage_file.h"

namespace {

struct Options {
  std::string Plan = std::string(MAZE_SOURCE_DIR) + "/tools/stagegen/plan.txt";
  std::string Out = std::string(MAZE_SOURCE_DIR) + "/assets/stages";
  int First = 1, Last = 1 << 30;
  std::string Log;
  bool Verbose = false;
};

int Usage() {
  std::fprintf(stderr, "usage: stagegen [--plan FILE] [--out DIR] [--stages A-B] [--log FILE] [--verbose]\n");
  return 2;
}

bool Parse_Range(const char* text, int& first, int& last) {
  char dash = 0;
  int n = std::sscanf(text, "%d%c%d", &first, &dash, &last);
  if (n == 1) {
    last = first;
    return first > 0;
  }
  return n == 3 && dash == '-' && first > 0 && last >= first;
}

bool Read_Text(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--plan" && more)
      o.Plan = argv[++i];
    else if (a == "--out" && more)
      o.Out = argv[++i];
    else if (a == "--stages" && more) {
      if (!Parse_Range(argv[++i], o.First, o.Last)) return Usage();
    } else if (a == "--log" && more)
      o.Log = argv[++i];
    else if (a == "--verbose")
      o.Verbose = true;
    else
      return Usage();
  }

  std::string text, error;
  std::vector<Stage_Plan> plans;
  if (!Read_Text(o.Plan, text)) {
    std::fprintf(stderr, "stagegen: cannot read the plan %s\n", o.Plan.c_str());
    return 1;
  }
  if (!Parse_Stage_Plan(text, plans, error)) {
    std::fprintf(stderr, "stagegen: %s: %s\n", o.Plan.c_str(), error.c_str());
    return 1;
  }

  mkdir(o.Out.c_str(), 0755);
  engine::setLogQuiet(!o.Verbose);
  if (!o.Log.empty()) engine::setLogFile(o.Log);

  Edit_Grid grid;
  int made = 0, failed = 0;
  auto started = std::chrono::steady_clock::now();
  for (const Stage_Plan& p : plans) {
    if (p.Stage < o.First || p.Stage > o.Last) continue;
    Stage_Build b;
    if (!Build_Planned_Stage(grid, p, b)) {
      std::fprintf(stderr, "stagegen: stage %d (plan line %d): %s\n", p.Stage, p.Line, b.Error.c_str());
      ++failed;
      continue;
    }
    // The game's resources are for everyone to read.
    std::string why;
    const bool written =
        engine::writeFileAtomically(o.Out + "/" + Maze_File_Name(p.Stage), b.Maze.data(), b.Maze.size(), &why, 0644) &&
        engine::writeFileAtomically(o.Out + "/" + Maze_Color_File_Name(p.Stage), b.Color.data(), b.Color.size(), &why,
                                    0644);
    if (!written) {
      std::fprintf(stderr, "stagegen: stage %d: cannot write into %s: %s\n", p.Stage, o.Out.c_str(), why.c_str());
      ++failed;
      continue;
    }
    ++made;
    const Stage_Check& c = b.Check;
    const Stage_Measure& m = b.Measure;
    std::printf("stage %3d  %2dx%-2d cell %3d  views %d  rot %d  exits %-9s shape %-22s leads %d  runs %3d  cells %4d  clear %6.1f s  "
                "time %3d  decisions %3d  deepest %2d  score %5.2f\n",
                p.Stage, p.Cols, p.Rows, b.Cell, b.Views, p.Rotation, p.Exits.c_str(), p.Shape.c_str(), p.Leads, c.Runs,
                c.Steps, c.Clear_Time, b.Time, m.Decisions, m.Deepest_Dead_End, m.Score);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("made %d stages, %d failed, in %.2f s\n", made, failed, seconds);
  return failed ? 1 : 0;
}
