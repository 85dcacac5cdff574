/*
 * Makes a uniquely named folder and deletes it at the end, sparing the fallback /tmp itself.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>

Temp_Dir::Temp_Dir() {
  char pattern[] = "/tmp/maze-test-XXXXXX";
  char* made = mkdtemp(pattern);
  path_ = made ? made : "/tmp";
}

Temp_Dir::~Temp_Dir() {
  std::error_code ec;
  if (path_ != "/tmp") std::filesystem::remove_all(path_, ec);
}
