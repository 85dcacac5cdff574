// File utilities: the resource search path, the writable folder and whole-file reads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Resources that are no plain files, such as a phone app's assets: asked for a
// relative path after the plain files, so a resource root of "" with relative
// search folders finds them. Both calls come from the thread that reads.
struct ResourceReader {
  std::function<bool(const std::string& path)> exists;
  // The whole resource into `out`; false (with a log line of its own) when it cannot.
  std::function<bool(const std::string& path, std::vector<uint8_t>& out)> read;
};

class FileUtils {
 public:
  // The resource root; search paths are folders under it (or absolute).
  void setResourceRoot(const std::string& root);
  const std::string& getResourceRoot() const { return resourceRoot_; }
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
  // Installs (or with empty calls removes) the reader of resources that are no plain files.
  void setResourceReader(ResourceReader reader) { reader_ = std::move(reader); }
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
  ResourceReader reader_;

  // A plain file, or a relative path the reader has.
  bool hasResource(const std::string& path) const;
};

}  // namespace engine
