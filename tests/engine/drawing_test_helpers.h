// Shared by the image, texture, sprite frame, renderer and window tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/types.h"
#include "tests/support/log_capture.h"

namespace drawing_test {

// A fresh folder under the temporary directory, removed with its contents at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "render_test_XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& relative) const { return path_ + "/" + relative; }

  // Writes `content` to `relative`, making its folders; returns the full path.
  std::string write(const std::string& relative, const std::string& content) const {
    std::string full = file(relative);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << content;
    return full;
  }

 private:
  std::string path_;
};

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using ::LogCapture;

inline std::string describe(engine::Color4B c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

// Each channel within `tolerance` of the expected one.
inline ::testing::AssertionResult colourNear(engine::Color4B actual, engine::Color4B expected, int tolerance = 0) {
  const int a[4] = {actual.r, actual.g, actual.b, actual.a};
  const int e[4] = {expected.r, expected.g, expected.b, expected.a};
  for (int i = 0; i < 4; ++i) {
    if (std::abs(a[i] - e[i]) > tolerance)
      return ::testing::AssertionFailure()
             << "got " << describe(actual) << ", expected " << describe(expected) << " within " << tolerance;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace drawing_test
