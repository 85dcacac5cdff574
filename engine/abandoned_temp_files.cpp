/*
 * Finds leftover temporary files by name alone, then deletes those whose writer has ended.
 * atomicTempFileOwner is the filter: it yields a pid only for a name of the exact pattern, and
 * removeAbandonedTempFiles checks that pid against the running processes before it unlinks
 * anything.
 */
#include "engine/abandoned_temp_files.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

// An empty range fails, so a name with two dots in a row, such as "a..7.9f.tmp", is not taken for
// a temporary file.
bool All_Of(const std::string& text, size_t from, size_t to, bool (*pred)(char)) {
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i)
    if (!pred(text[i])) return false;
  return true;
}

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }
bool Is_Hex(char c) { return Is_Digit(c) || (c >= 'a' && c <= 'f'); }

// Running, or at least there: a process of another user answers EPERM.
bool Is_Alive(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

// Reads the name backwards, because the record's own name may contain dots: "a.dat.1234.7.9f.tmp"
// gives 1234. A dot at position 0 is refused at each stage, which also keeps the next search from
// starting below zero.
long atomicTempFileOwner(const std::string& name) {
  static const char kEnd[] = ".tmp";
  const size_t end_size = sizeof kEnd - 1;
  if (name.size() <= end_size || name.compare(name.size() - end_size, end_size, kEnd) != 0) return 0;
  // From the end: ".<hex>", ".<n>", ".<pid>", and a record's name before them.
  size_t hex_end = name.size() - end_size;
  size_t hex_dot = name.rfind('.', hex_end - 1);
  if (hex_dot == std::string::npos || hex_dot == 0 || !All_Of(name, hex_dot + 1, hex_end, Is_Hex)) return 0;
  size_t n_dot = name.rfind('.', hex_dot - 1);
  if (n_dot == std::string::npos || n_dot == 0 || !All_Of(name, n_dot + 1, hex_dot, Is_Digit)) return 0;
  size_t pid_dot = name.rfind('.', n_dot - 1);
  if (pid_dot == std::string::npos || pid_dot == 0 || !All_Of(name, pid_dot + 1, n_dot, Is_Digit)) return 0;
  // Nine digits also fit a 32-bit long, so strtol cannot overflow.
  if (n_dot - pid_dot - 1 > 9) return 0;  // no pid has more digits
  long pid = std::strtol(name.c_str() + pid_dot + 1, nullptr, 10);
  // A pid of 0 must not get through: kill would take it as the caller's whole process group.
  return pid > 0 ? pid : 0;
}

int removeAbandonedTempFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return 0;
  // Names are gathered first and the folder closed, as deleting entries during readdir may upset
  // the listing.
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(dir)) {
    if (atomicTempFileOwner(entry->d_name) != 0) names.push_back(entry->d_name);
  }
  ::closedir(dir);
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  const long self = static_cast<long>(::getpid());
  int removed = 0;
  for (const std::string& name : names) {
    long pid = atomicTempFileOwner(name);
    if (pid == self || Is_Alive(pid)) continue;
    std::string path = prefix + name;
    struct stat st {};
    // A folder of that name is no file of the writer; a link is removed as itself.
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) {
      ++removed;
      log("===>> Removed %s, left by process %ld that ended while writing it", path.c_str(), pid);
    } else {
      // A failed removal is logged and not counted, and the loop goes on with the next file.
      log("===>> Cannot remove %s, left by process %ld: %s", path.c_str(), pid, std::strerror(errno));
    }
  }
  return removed;
}

}  // namespace engine
