/*
 * Runs a file lookup object against real folders and against callbacks that stand in for packaged
 * assets. The fixture builds a small tree in a temporary folder, sets the resource root and search
 * paths on one object, and each test then resolves, reads or creates paths through it. Expected
 * failures are judged by the returned value together with the number of captured log lines, so a
 * capture must be alive before the call it watches. The working folder and environment variables
 * belong to the whole process, so the tests that change them put them back.
 */
#include "engine/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/support/log_capture.h"

namespace {

using engine::FileUtils;

// A fresh folder under the temporary directory, removed with its contents at the end.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer that already
    // holds the whole pattern. On failure the path is left empty, which SetUp checks.
    std::string pattern = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/files_test_XXXXXX");
    path_ = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~TempDir() {
    std::error_code ignored;
    // The error_code overload reports failure through its argument instead of throwing, which
    // matters in a destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

  // Writes `content` to `relative`, creating its folders.
  std::string write(const std::string& relative, const std::string& content) const {
    std::string full = path_ + "/" + relative;
    FileUtils::createDirectories(full.substr(0, full.rfind('/')));
    std::ofstream(full, std::ios::binary) << content;
    return full;
  }

 private:
  std::string path_;
};

// Sets an environment variable for one scope, or removes it when the value is null, and restores
// the earlier state at the end.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    // Unset and set to an empty string are different states, so a flag records which one to
    // restore. The old text is copied before setenv, which may invalidate the pointer getenv
    // returned.
    hadOld_ = old != nullptr;
    if (old) old_ = old;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~ScopedEnv() {
    if (hadOld_) setenv(name_.c_str(), old_.c_str(), 1); else unsetenv(name_.c_str());
  }

 private:
  std::string name_, old_;
  bool hadOld_;
};


// Permission bits without the file type. A path that cannot be examined gives 0, so comparing with
// 0700 also proves that the folder exists.
unsigned modeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running. With an empty path the tree below
    // would be written at the top of the file system.
    ASSERT_FALSE(dir_.path().empty());
    root_ = dir_.path() + "/res";
    outside_ = dir_.path() + "/outside";
    dir_.write("res/first/both.txt", "first");
    dir_.write("res/second/both.txt", "second");
    dir_.write("res/second/only_second.txt", "second only");
    dir_.write("res/root_only.txt", "root");
    dir_.write("res/first/sub/nested.txt", "nested");
    dir_.write("outside/absolute.txt", "absolute");
    // A folder named like a file, placed in the first search path, to show that a lookup accepts
    // only files.
    FileUtils::createDirectories(root_ + "/first/folder.txt");
    files_.setResourceRoot(root_);
    // The three entries cover a folder relative to the root, an absolute folder, and a relative
    // one with a trailing slash that must not be doubled in results.
    files_.setSearchPaths({"first", outside_, "second/"});
  }

  // Declared first, so it is destroyed last, after the object that was given its paths.
  TempDir dir_;
  std::string root_, outside_;
  FileUtils files_;
};

TEST_F(FileUtilsTest, ResolvesThroughSearchPathsInOrderThenRoot) {
  struct Case {
    std::string name;
    std::string expected;  // relative to the temporary folder; empty when not found
  };
  // both.txt exists in first and second, and the earlier entry wins. root_only.txt is in no search
  // folder and is found under the root itself. The last three names give an empty path: one does
  // not exist, one is a folder, one is empty.
  const std::vector<Case> cases = {
      {"both.txt", "/res/first/both.txt"},
      {"only_second.txt", "/res/second/only_second.txt"},
      {"absolute.txt", "/outside/absolute.txt"},
      {"root_only.txt", "/res/root_only.txt"},
      {"sub/nested.txt", "/res/first/sub/nested.txt"},
      {"missing.txt", ""},
      {"folder.txt", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string expected = c.expected.empty() ? "" : dir_.path() + c.expected;
    EXPECT_EQ(files_.fullPathForFilename(c.name), expected) << c.name;
  }
}

TEST_F(FileUtilsTest, AbsoluteNamesAreUsedAsTheyAre) {
  std::string absolute = dir_.path() + "/outside/absolute.txt";
  EXPECT_EQ(files_.fullPathForFilename(absolute), absolute);
  EXPECT_EQ(files_.fullPathForFilename(dir_.path() + "/outside/nope.txt"), "");
  EXPECT_TRUE(files_.isFileExist(absolute));
  // The folder exists, but a folder does not count as a file.
  EXPECT_FALSE(files_.isFileExist(dir_.path() + "/outside"));
}

TEST_F(FileUtilsTest, ReadsWholeFilesThroughTheSearchPath) {
  EXPECT_EQ(files_.getStringFromFile("both.txt"), "first");
  EXPECT_TRUE(files_.isFileExist("only_second.txt"));
  EXPECT_FALSE(files_.isFileExist("missing.txt"));

  // Binary content with zero bytes and more than one read buffer comes back intact.
  std::string binary;
  // Since 7 is odd, i * 7 runs through all 256 byte values in every 256 steps, so zero bytes recur
  // throughout: at 0, 256, 512 and so on.
  for (int i = 0; i < 200000; ++i) binary.push_back(static_cast<char>(i * 7));
  std::string path = dir_.write("res/second/blob.bin", binary);
  std::vector<uint8_t> data = files_.getDataFromFile(path);
  ASSERT_EQ(data.size(), binary.size());
  EXPECT_TRUE(std::equal(data.begin(), data.end(), binary.begin(),
                         [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));
  // The first read used the full path. This one finds the same file by its bare name through the
  // "second/" entry.
  EXPECT_EQ(files_.getDataFromFile("blob.bin"), data);
}

TEST_F(FileUtilsTest, ARelativeRootIsTakenFromTheWorkingFolderSoItsPathsReadBack) {
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  // The working folder has to change before the root is set, because "res" has meaning only
  // relative to it.
  ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  FileUtils files;
  files.setResourceRoot("res");
  files.setSearchPaths({"first"});
  const std::string found = files.fullPathForFilename("both.txt");
  // Read back by the path found, as the sprite sheet reads its picture beside its frame list.
  const std::string text = files.getStringFromFile(found);
  // Restored before the results are compared, so that a failed comparison cannot leave later tests
  // running inside a folder about to be deleted.
  ASSERT_EQ(chdir(before), 0);
  EXPECT_EQ(found, dir_.path() + "/res/first/both.txt");
  EXPECT_EQ(text, "first");
}

TEST_F(FileUtilsTest, UnreadableFilesGiveEmptyDataAndALogLine) {
  // Three ways to fail: a name no search path has, an absolute path that does not exist, and a
  // folder.
  const std::vector<std::string> names = {"missing.txt", dir_.path() + "/outside/nope.txt", dir_.path() + "/outside"};
  for (const std::string& name : names) {
    LogCapture logs;
    EXPECT_TRUE(files_.getDataFromFile(name).empty()) << name;
    EXPECT_EQ(files_.getStringFromFile(name), "") << name;
    // One line for each of the two reads above. The assertion is fatal because the next line
    // indexes the first entry.
    ASSERT_EQ(logs.lines().size(), 2u) << name;
    EXPECT_EQ(logs.lines()[0].rfind("===>> FileUtils", 0), 0u) << logs.lines()[0];
  }
}

TEST_F(FileUtilsTest, EmptyFileIsReadAsEmptyWithoutComplaint) {
  std::string path = dir_.write("res/empty.txt", "");
  LogCapture logs;
  EXPECT_TRUE(files_.getDataFromFile(path).empty());
  // Empty data alone cannot tell an empty file from a failed read; the absence of a log line does.
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(FileUtilsTest, WritablePathIsCreatedPrivateAndEndsWithSlash) {
  std::string base = dir_.path() + "/data";
  files_.setWritablePath(base + "/app/saves");
  EXPECT_EQ(files_.getWritablePath(), base + "/app/saves/");
  // Each level that had to be made is private, not just the last one.
  for (const std::string& created : {base, base + "/app", base + "/app/saves"})
    EXPECT_EQ(modeOf(created), 0700u) << created;

  // A folder that already exists keeps its mode and the path keeps one slash.
  chmod((base + "/app/saves").c_str(), 0750);
  files_.setWritablePath(base + "/app/saves/");
  EXPECT_EQ(files_.getWritablePath(), base + "/app/saves/");
  EXPECT_EQ(modeOf(base + "/app/saves"), 0750u);
}

TEST_F(FileUtilsTest, CreateDirectoriesFailsWhereAFileIsInTheWay) {
  std::string file = dir_.write("outside/plain", "x");
  LogCapture logs;
  EXPECT_FALSE(FileUtils::createDirectories(file));
  // The first call has a file as the last part of the path, this one has it as a parent. Each logs
  // once, while a folder that already exists counts as success.
  EXPECT_FALSE(FileUtils::createDirectories(file + "/below"));
  EXPECT_EQ(logs.lines().size(), 2u);
  EXPECT_TRUE(FileUtils::createDirectories(dir_.path() + "/outside"));
}

// A phone's assets: a resource root of "" and relative search folders, the
// resources no plain files but what the reader has.
TEST(FileUtilsResourceReader, FindsAndReadsRelativeResourcesThePlainFilesLack) {
  const std::map<std::string, std::string> assets = {
      {"IMG/IMG_00.plist", "frames"}, {"IMG/Text_Data.txt", "texts"}, {"Online_Setting.json", "{}"}};
  std::vector<std::string> asked;
  FileUtils files;
  files.setSearchPaths({"IMG"});
  engine::ResourceReader reader;
  // Both callbacks refer to locals of this test, so those must outlive the last call on files.
  reader.exists = [&](const std::string& path) {
    asked.push_back(path);
    return assets.count(path) > 0;
  };
  reader.read = [&](const std::string& path, std::vector<uint8_t>& out) {
    auto it = assets.find(path);
    if (it == assets.end()) return false;
    out.assign(it->second.begin(), it->second.end());
    return true;
  };
  files.setResourceReader(reader);
  struct Case {
    std::string name, path, content;
  };
  // The first two resolve through the IMG folder. The third is found at the empty root, and its
  // path must come out without a leading slash.
  const std::vector<Case> cases = {
      {"IMG_00.plist", "IMG/IMG_00.plist", "frames"},
      {"Text_Data.txt", "IMG/Text_Data.txt", "texts"},
      {"Online_Setting.json", "Online_Setting.json", "{}"},
      {"missing.txt", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files.fullPathForFilename(c.name), c.path) << c.name;
    EXPECT_EQ(files.isFileExist(c.name), !c.path.empty()) << c.name;
    EXPECT_EQ(files.getStringFromFile(c.name), c.content) << c.name;
  }
  // An absolute name is a plain file or nothing: the reader is never asked for one.
  asked.clear();
  EXPECT_EQ(files.fullPathForFilename("/no/such/asset.txt"), "");
  EXPECT_TRUE(files.getDataFromFile("/no/such/asset.txt").empty());
  EXPECT_TRUE(asked.empty());
  // A resource the reader lists but cannot read gives nothing.
  reader.read = [](const std::string&, std::vector<uint8_t>& out) {
    // Bytes are stored before failure is reported, so the result is empty only if the return value
    // decides and the partial output is dropped.
    out.assign(3, 'x');
    return false;
  };
  files.setResourceReader(reader);
  EXPECT_TRUE(files.getDataFromFile("Text_Data.txt").empty());
}

TEST(FileUtilsDefaultPath, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // A trailing slash on the base does not produce a double one. An unset, empty or relative
  // XDG_DATA_HOME falls through to HOME with .local/share added.
  const std::vector<Case> cases = {
      {"/xdg/data", "/home/player", "/xdg/data/maze/"},
      {"/xdg/data/", "/home/player", "/xdg/data/maze/"},
      {nullptr, "/home/player", "/home/player/.local/share/maze/"},
      {"", "/home/player", "/home/player/.local/share/maze/"},
      // Relative values are not valid XDG folders.
      {"relative/data", "/home/player", "/home/player/.local/share/maze/"},
  };
  for (const Case& c : cases) {
    // Both variables are restored at the end of each round, so no case sees the values of the one
    // before.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(FileUtils::defaultWritablePath("maze"), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
