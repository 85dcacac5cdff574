// File utilities: the resource search path, the writable folder and whole-file reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  // The resource root; search paths are folders under it (or absolute).
  void setResourceRoot(const std::string& root);
  const std::string& getResourceRoot() const { return resourceRoot_; }
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
  // The full path of a resource found on the search path (or the root), or empty.
  std::string fullPathForFilename(const std::string& name) const;

  // The writable folder, ending in "/"; created (mode 0700) when first set.
  void setWritablePath(const std::string& dir);
  const std::string& getWritablePath() const { return writablePath_; }
  // The desktop default: $XDG_DATA_HOME/<app> or ~/.local/share/<app>.
  static std::string defaultWritablePath(const std::string& appName);

  bool isFileExist(const std::string& path) const;
  // The whole file, or empty when it cannot be read (a log line says why).
  std::vector<uint8_t> getDataFromFile(const std::string& path) const;
  std::string getStringFromFile(const std::string& path) const;
  // Creates the folder and its parents.
  static bool createDirectories(const std::string& dir, unsigned mode = 0700);

 private:
  std::string resourceRoot_;
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
};

}  // namespace engine
