/*
 * Tests the file system and answers in text: an empty string means no problem was found, anything
 * else is a message to show. One check only looks for a short list of resource files; the other
 * creates the data folder and a short-lived file in it.
 */
#include "start_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {
// Without these the game shows a black screen at best.
const char* const kNeeded[] = {"IMG/IMG_00.plist", "IMG/IMG_00.png", "IMG/Text_Data.txt", "IMG/Maze_01.txt"};

// Makes each parent in turn, as mkdir adds one level: "/a/b" tries "/a", then "/a/b". The loop
// runs one step past the end so that the last part is made without a closing slash.
bool Make_Folders(const std::string& folder) {
  std::string path;
  for (size_t i = 0; i <= folder.size(); ++i) {
    if (i < folder.size() && folder[i] != '/') continue;
    path = folder.substr(0, i);
    if (path.empty()) continue;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // EEXIST is also what a plain file of that name gives, so the result must still be checked to be
  // a folder.
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

std::string Missing_Resources(const std::string& root) {
  if (root.empty()) return "no resource folder is given";
  struct stat st {};
  if (::stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return "the resource folder " + root + " does not exist";
  std::vector<std::string> missing;
  for (const char* name : kNeeded)
    if (::access((root + "/" + name).c_str(), R_OK) != 0) missing.push_back(name);
  if (missing.empty()) return "";
  std::string text = "the resource folder " + root + " lacks";
  for (size_t i = 0; i < missing.size(); ++i) text += (i ? ", " : " ") + missing[i];
  return text;
}

std::string Data_Folder_Problem(const std::string& folder) {
  if (folder.empty()) return "no data folder is known";
  if (!Make_Folders(folder)) return "the data folder " + folder + " cannot be created: " + std::strerror(errno);
  const std::string probe = folder + "/.write-test";
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return "the data folder " + folder + " cannot be written: " + std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return "";
}
