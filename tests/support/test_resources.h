// Where the built resources are: $MAZE_RESOURCES, else the build's own folder
// (compiled into every test program), else empty.
#pragma once

#include <cstdlib>
#include <string>

inline std::string Test_Resource_Dir() {
  if (const char* env = std::getenv("MAZE_RESOURCES")) return env;
#ifdef MAZE_TEST_RESOURCES
  return MAZE_TEST_RESOURCES;
#else
  return "";
#endif
}
