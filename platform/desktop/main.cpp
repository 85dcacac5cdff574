// The desktop program: the game in a window, or headless for tests and tools.
#include <cstdio>
#include <string>

#include "app/globals.h"
#include "app/launch.h"
#include "host/version.h"
#include "desktop_run.h"
#include "editor/model/stage_code.h"
#include "engine/log.h"
#include "monkey.h"
#include "options.h"

int main(int argc, char** argv) {
  Desktop_Options options;
  std::string error;
  if (!Parse_Options(argc, argv, options, error)) {
    std::fprintf(stderr, "maze: %s\n%s", error.c_str(), Usage_Text());
    return 2;
  }
  if (options.help) {
    std::fputs(Usage_Text(), stdout);
    return 0;
  }
  if (options.version) {
    // The name it was started by: "maze" in the build, "maze-tower" once installed.
    std::printf("%s %s\n", Program_Name(argc > 0 ? argv[0] : nullptr).c_str(), Project_Version());
    return 0;
  }
  if (!options.stageCode.empty()) {
    const Stage_Code_Result code = Stage_Code_Decode(options.stageCode);
    if (!code.Ok()) {
      std::fprintf(stderr, "maze: --stage-code: %s\n", code.Fault.c_str());
      return 2;
    }
  }
  if (!options.logFile.empty()) engine::setLogFile(options.logFile);
  if (options.monkeyEvents > 0) return Run_Monkey(options);
  return options.headless ? Run_Headless(options) : Run_Window(options);
}
