// The atomic writer against files planted in its folder: a link where a
// temporary file used to be named is never written through, the new file is
// private, and no temporary file stays behind after a success or a failure.
#include "engine/atomic_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

std::string Read(const std::string& path) {
  // Stream buffer iterators take the bytes as they are, white space included. A file that cannot
  // be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's final name over the six X's, so it needs a string it can change.
    std::string pattern = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/atomic_XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    engine::setLogQuiet(true);
  }
  void TearDown() override {
    // These switches outlive the fixture object. Resetting them here keeps a test that stops early
    // from passing its settings on to the next.
    engine::setAtomicWriteFailureForTests(false);
    engine::setLogQuiet(false);
    // With an error code to fill, remove_all reports a failure there instead of throwing out of
    // the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string In(const std::string& name) const { return dir_ + "/" + name; }
  bool Write(const std::string& name, const std::string& bytes) {
    return engine::writeFileAtomically(In(name), bytes.data(), bytes.size());
  }
  // Sorted, because readdir promises no order. A folder that cannot be opened gives an empty list.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    DIR* d = opendir(dir_.c_str());
    while (dirent* e = d ? readdir(d) : nullptr)
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    if (d) closedir(d);
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
};

TEST_F(AtomicFileTest, ALinkPlantedAtTheOldTemporaryNameIsNotFollowed) {
  std::ofstream(In("victim")) << "keep me";
  ASSERT_EQ(::symlink(In("victim").c_str(), In("Game.txt.tmp").c_str()), 0);
  ASSERT_TRUE(Write("Game.txt", "record"));
  EXPECT_EQ(Read(In("victim")), "keep me");
  EXPECT_EQ(Read(In("Game.txt")), "record");
  // readlink adds no closing zero, so the buffer starts zeroed and its last byte is held back.
  char target[512] = {};
  ASSERT_GT(::readlink(In("Game.txt.tmp").c_str(), target, sizeof target - 1), 0);
  EXPECT_EQ(std::string(target), In("victim"));
}

TEST_F(AtomicFileTest, ALinkInThePlaceOfTheFileIsReplacedNotWrittenThrough) {
  std::ofstream(In("victim")) << "keep me";
  ASSERT_EQ(::symlink(In("victim").c_str(), In("Option.txt").c_str()), 0);
  ASSERT_TRUE(Write("Option.txt", "options"));
  EXPECT_EQ(Read(In("victim")), "keep me");
  // lstat looks at the link itself. stat would follow a link left in place and report the regular
  // file `victim`, and the check would pass wrongly.
  struct stat st {};
  ASSERT_EQ(::lstat(In("Option.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(Read(In("Option.txt")), "options");
}

TEST_F(AtomicFileTest, TheNewFileIsPrivateAndNothingElseIsLeftInTheFolder) {
  ::umask(0);  // the mode must not depend on the caller's mask
  ASSERT_TRUE(Write("Bonus.txt", "first"));
  // The second write has to replace an existing file, so the mode, content and folder checks below
  // cover that case too.
  ASSERT_TRUE(Write("Bonus.txt", "second"));
  ::umask(022);
  struct stat st {};
  ASSERT_EQ(::stat(In("Bonus.txt").c_str(), &st), 0);
  // With the mask at 0 the file has just the bits it was given. One created with the common 0666
  // would show up here as open to everyone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(Read(In("Bonus.txt")), "second");
  EXPECT_EQ(Names(), std::vector<std::string>{"Bonus.txt"});
}

TEST_F(AtomicFileTest, AFailureBeforeTheRenameKeepsTheOldFileAndLeavesNoTemporaryFile) {
  // The old content must be in place first, or there would be nothing for the failed write to
  // spare.
  ASSERT_TRUE(Write("Cloud.txt", "old"));
  engine::setAtomicWriteFailureForTests(true);
  EXPECT_FALSE(Write("Cloud.txt", "new"));
  engine::setAtomicWriteFailureForTests(false);
  EXPECT_EQ(Read(In("Cloud.txt")), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"Cloud.txt"});
}

TEST_F(AtomicFileTest, AFolderInThePlaceOfTheFileFailsCleanly) {
  // A regular file cannot be renamed over a folder, so the write has to fail, and the listing
  // below shows that only the folder remains.
  ASSERT_EQ(::mkdir(In("id.txt").c_str(), 0700), 0);
  EXPECT_FALSE(Write("id.txt", "U000001"));
  EXPECT_EQ(Names(), std::vector<std::string>{"id.txt"});
}

}  // namespace
