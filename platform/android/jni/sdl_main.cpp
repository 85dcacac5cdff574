// The entry SDL's Android activity calls on its game thread, with the
// activity's arguments. A phone passes none: the resources are the app's
// assets, the records go to the app's files folder, and the game runs until
// the app closes. The flags are for a run off the phone (the tests):
//   --resources DIR  --files DIR  --fonts DIR  --server URL  --size WxH
//   --frames N  --fixed-step  --clock SECONDS
#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "activity_frames.h"
#include "engine/log.h"
#include "host/frame_thread.h"
#include "phone_run.h"

namespace {

std::atomic<bool> g_Running{false};

bool Parse_Number(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end != text && *end == '\0';
}

// False (and a log line) on a flag the run does not know or a bad value.
bool Parse_Arguments(int argc, char* argv[], Phone_Run_Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--fixed-step") {
      options.Fixed_Step = true;
      continue;
    }
    const char* value = i + 1 < argc ? argv[++i] : nullptr;
    long long number = 0;
    if (!value) {
      engine::log("===>> Phone: %s needs a value", flag.c_str());
      return false;
    }
    if (flag == "--resources") {
      options.Resources = value;
    } else if (flag == "--files") {
      options.Files = value;
    } else if (flag == "--fonts") {
      options.Fonts = value;
    } else if (flag == "--server") {
      options.Server = value;
    } else if (flag == "--frames" && Parse_Number(value, number) && number >= 0) {
      options.Frames = static_cast<long>(number);
    } else if (flag == "--clock" && Parse_Number(value, number) && number >= 0) {
      options.Clock_Seconds = number;
    } else if (flag == "--size" && std::sscanf(value, "%dx%d", &options.Width, &options.Height) == 2 &&
               options.Width > 0 && options.Height > 0 && options.Width <= 16384 && options.Height <= 16384) {
    } else {
      engine::log("===>> Phone: the argument %s %s is not understood", flag.c_str(), value);
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
  if (g_Running.exchange(true)) {
    engine::log("===>> Phone: the game runs already; a second start is refused");
    return 2;
  }
  Phone_Run_Options options;
  int status = 2;
  if (Parse_Arguments(argc, argv, options)) {
#ifdef __ANDROID__
    if (options.Files.empty() && SDL_AndroidGetInternalStoragePath()) options.Files = SDL_AndroidGetInternalStoragePath();
#endif
    if (options.Files.empty()) {
      engine::log("===>> Phone: no folder for the records (--files)");
    } else {
      options.Before_Frame = Activity_Before_Frame;
      // The thread SDL runs the game on is the one the host's answers are handed to.
      Host_Bind_Frame_Thread();
      status = Run_Phone(options);
    }
  }
  engine::log("===>> Phone: run ended with status %d", status);
  g_Running = false;
  return status;
}
