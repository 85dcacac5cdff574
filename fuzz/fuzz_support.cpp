/*
 * Holds the state that lasts for the whole fuzzing process: each piece is made on first use and
 * reused for later inputs. Asking for the engine first quiets the log and sets the resource
 * folder, then makes the data folder and hands it over as the writable path. Files written there
 * stay from one input to the next until they are overwritten or removed.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <stdlib.h>

#include "engine/log.h"

void Fuzz_Prepare() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  engine::setLogQuiet(true);
  // The final 0 keeps a MAZE_RESOURCES already set in the environment.
  setenv("MAZE_RESOURCES", MAZE_FUZZ_RESOURCES, 0);
}

Headless_Engine& Fuzz_Engine() {
  Fuzz_Prepare();
  static std::unique_ptr<Headless_Engine> engine = [] {
    auto made = std::make_unique<Headless_Engine>(0, 0);
    made->director().getFileUtils().setWritablePath(Fuzz_Data_Dir());
    return made;
  }();
  return *engine;
}

const std::string& Fuzz_Data_Dir() {
  static const std::string dir = [] {
    // mkdtemp writes the final name into its argument, so each try needs its own writable array.
    char in_memory[] = "/dev/shm/maze-fuzz-XXXXXX";
    char on_disk[] = "/tmp/maze-fuzz-XXXXXX";
    const char* made = mkdtemp(in_memory);
    if (!made) made = mkdtemp(on_disk);
    if (!made) Fuzz_Fail("cannot make a data folder");
    return std::string(made);
  }();
  return dir;
}

std::string Fuzz_Write_Data_File(const std::string& name, const uint8_t* data, size_t size) {
  Fuzz_Engine();
  std::string path = Fuzz_Data_Dir() + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) Fuzz_Fail("cannot write " + path);
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path;
}

void Fuzz_Remove_Data_File(const std::string& name) { std::remove((Fuzz_Data_Dir() + "/" + name).c_str()); }

void Fuzz_Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::abort();
}
