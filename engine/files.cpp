#include "engine/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"

namespace engine {
namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// An empty folder means the current one, so the name stays relative to it.
std::string join(const std::string& dir, const std::string& name) { return withSlash(dir) + name; }

bool isRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads until end of file rather than trusting the size, which may change under us.
bool readAll(int fd, std::vector<uint8_t>& out) {
  uint8_t buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out.insert(out.end(), buffer, buffer + n);
  }
}

}  // namespace

// A relative root is taken from the working folder now: every path made from it is then
// absolute, and one found under the root is never looked up under it a second time.
void FileUtils::setResourceRoot(const std::string& root) {
  resourceRoot_ = root;
  if (root.empty() || isAbsolute(root)) return;
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd)) resourceRoot_ = join(cwd, root);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

bool FileUtils::hasResource(const std::string& path) const {
  if (isRegularFile(path)) return true;
  return !isAbsolute(path) && reader_.exists && reader_.exists(path);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return "";
  // An absolute name is never looked up under the root or the search folders.
  if (isAbsolute(name)) return isRegularFile(name) ? name : "";
  for (const std::string& folder : searchPaths_) {
    std::string dir = isAbsolute(folder) ? folder : join(resourceRoot_, folder);
    std::string candidate = join(dir, name);
    if (hasResource(candidate)) return candidate;
  }
  std::string candidate = join(resourceRoot_, name);
  if (hasResource(candidate)) return candidate;
  return "";
}

void FileUtils::setWritablePath(const std::string& dir) {
  if (dir.empty()) {
    log("===>> FileUtils: empty writable path ignored");
    return;
  }
  writablePath_ = withSlash(dir);
  // Files written later fail with their own log lines; keep the path either way.
  if (!createDirectories(writablePath_, 0700))
    log("===>> FileUtils: cannot create writable folder %s", writablePath_.c_str());
}

std::string FileUtils::defaultWritablePath(const std::string& appName) {
  // Relative values of XDG_DATA_HOME are invalid and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && isAbsolute(xdg)) return withSlash(join(xdg, appName));
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (home && *home) return withSlash(join(join(home, ".local/share"), appName));
  log("===>> FileUtils: no home folder; writing under /tmp");
  return withSlash(join("/tmp", appName));
}

bool FileUtils::isFileExist(const std::string& path) const {
  if (isAbsolute(path)) return isRegularFile(path);
  return !fullPathForFilename(path).empty();
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& path) const {
  std::vector<uint8_t> data;
  std::string full = isAbsolute(path) ? path : fullPathForFilename(path);
  if (full.empty()) {
    log("===>> FileUtils: file not found: %s", path.c_str());
    return data;
  }
  if (!isAbsolute(full) && reader_.read && !isRegularFile(full)) {
    if (!reader_.read(full, data)) data.clear();
    return data;
  }
  int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    log("===>> FileUtils: cannot open %s: %s", full.c_str(), std::strerror(errno));
    return data;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    log("===>> FileUtils: not a regular file: %s", full.c_str());
  } else if (!readAll(fd, data)) {
    log("===>> FileUtils: cannot read %s: %s", full.c_str(), std::strerror(errno));
    data.clear();
  }
  ::close(fd);
  return data;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
  std::vector<uint8_t> data = getDataFromFile(path);
  return std::string(data.begin(), data.end());
}

bool FileUtils::createDirectories(const std::string& dir, unsigned mode) {
  if (dir.empty()) return false;
  // Create each prefix ending before a "/", then the whole path.
  for (size_t pos = dir.find('/', 1); ; pos = dir.find('/', pos + 1)) {
    std::string prefix = dir.substr(0, pos);
    if (!prefix.empty() && prefix.back() != '/' &&
        ::mkdir(prefix.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
      log("===>> FileUtils: cannot create %s: %s", prefix.c_str(), std::strerror(errno));
      return false;
    }
    if (pos == std::string::npos) break;
  }
  if (isDirectory(dir)) return true;
  log("===>> FileUtils: %s exists and is not a folder", dir.c_str());
  return false;
}

}  // namespace engine
