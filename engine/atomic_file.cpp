/*
 * Writes a file in stages that each must succeed before the next: temporary file, bytes,
 * permissions, sync, rename. The target path is touched only by the rename, so earlier failures
 * just unlink the temporary file. A process-wide flag can force that failure path, and a separate
 * reader fills a caller's buffer.
 */
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/log.h"
#include "engine/save_sync.h"

namespace engine {
namespace {
std::atomic<bool> g_failBeforeRename{false};
constexpr int kTempAttempts = 16;

bool writeAll(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    // write may accept only part of the bytes, so the loop advances by n: 100 bytes with 60 taken
    // leaves 40 for the next pass.
    ssize_t n = ::write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The temporary file gets a name no one can guess ahead and is created
// exclusively without following links, so a file or a symlink planted there
// is never written through; only this process can read it until the rename.
int openUniqueTemp(const std::string& path, std::string* temp) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    uint64_t salt = std::random_device{}();
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.%llx.tmp", static_cast<long>(::getpid()), counter++,
                  static_cast<unsigned long long>(salt));
    *temp = path + suffix;
    int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only a name collision is worth another salt; other errors, such as a missing folder, would
    // recur and go straight back with errno set.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

void syncFolder(const std::string& path) {
  size_t slash = path.find_last_of('/');
  // "saves/a.bin" gives "saves/", "/a.bin" gives "/", and a bare "a.bin" gives ".".
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  // The rename has already happened by now, so a folder that cannot be opened is not reported as a
  // failed write.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

bool writeFileAtomically(const std::string& path, const void* data, size_t size, std::string* error, unsigned mode) {
  std::string temp;
  int fd = openUniqueTemp(path, &temp);
  if (fd < 0) {
    const int openErrno = errno;
    log("===>> Cannot write %s: %s", path.c_str(), std::strerror(openErrno));
    if (error) *error = std::strerror(openErrno);
    return false;
  }
  // fchmod ignores the umask, and running it before fsync lets the sync cover the mode too.
  bool ok = writeAll(fd, static_cast<const uint8_t*>(data), size) &&
            (mode == 0600 || ::fchmod(fd, static_cast<mode_t>(mode & 0777)) == 0) && ::fsync(fd) == 0;
  // Saved at once because close may overwrite errno.
  int savedErrno = errno;
  ::close(fd);
  if (ok && g_failBeforeRename) {
    ok = false;
    savedErrno = EIO;
  }
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    // ok still true here means rename itself failed; its errno must be taken before unlink can
    // change it.
    if (ok) savedErrno = errno;
    ::unlink(temp.c_str());
    log("===>> Cannot write %s: %s; the previous file is kept", path.c_str(), std::strerror(savedErrno));
    if (error) *error = std::strerror(savedErrno);
    return false;
  }
  syncFolder(path);
  syncSavedFiles();
  return true;
}

// A longer file is cut without notice: 10 bytes with capacity 4 returns 4.
long readFileInto(const std::string& path, void* out, size_t capacity) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  size_t n = std::fread(out, 1, capacity, f);
  std::fclose(f);
  return static_cast<long>(n);
}

void setAtomicWriteFailureForTests(bool fail) { g_failBeforeRename = fail; }

}  // namespace engine
