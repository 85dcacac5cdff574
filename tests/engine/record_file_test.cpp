// A record kept with its last good copy, and the temporary files a killed
// writer leaves: which file a record is read from, what is written back, and
// which leftovers a start removes.
#include "engine/record_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/abandoned_temp_files.h"
#include "engine/atomic_file.h"
#include "tests/support/log_capture.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing file and an empty one give
// the same result here.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// googletest builds a new fixture for each test, so each one works in its own new directory. The
// log capture is a member and therefore already runs while SetUp does.
class RecordCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it chose over the X's, so it needs a writable buffer that outlives
    // the call.
    std::string pattern = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/record_XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // The overload with an error code reports a failed removal through that code instead of
    // throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string In(const std::string& name) const { return dir_ + "/" + name; }
  void Put(const std::string& name, const std::string& bytes) const {
    // The unnamed stream is closed at the end of this statement, so the bytes are written out
    // before the caller goes on to read the file.
    std::ofstream(In(name), std::ios::binary) << bytes;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    DIR* d = opendir(dir_.c_str());
    // If the directory did not open, the condition is null at once and the list stays empty.
    while (dirent* e = d ? readdir(d) : nullptr)
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    if (d) closedir(d);
    // readdir promises no order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }
  // A four-byte record whose reader accepts only letters.
  engine::RecordRead Read_Letters(std::string& out) {
    // A dash is not in a..z, so the check below can never accept this filling: a value still
    // "----" means that no file was taken.
    char bytes[4] = {'-', '-', '-', '-'};
    // The check looks at exactly four bytes, so its 4 and the size of the array must change
    // together.
    engine::RecordRead read = engine::readRecordFile(In("R.txt"), bytes, sizeof bytes, [](const uint8_t* b) {
      return std::all_of(b, b + 4, [](uint8_t c) { return c >= 'a' && c <= 'z'; });
    });
    out.assign(bytes, sizeof bytes);
    return read;
  }

  std::string dir_;
  LogCapture log_;
};

TEST_F(RecordCopyTest, ASaveWritesTheRecordAndItsCopy) {
  ASSERT_TRUE(engine::writeRecordFile(In("R.txt"), "abcd", 4));
  EXPECT_EQ(Read(In("R.txt")), "abcd");
  EXPECT_EQ(Read(In("R.txt.bak")), "abcd");
  // The full listing also shows that the save left no temporary file behind.
  EXPECT_EQ(Names(), (std::vector<std::string>{"R.txt", "R.txt.bak"}));
}

TEST_F(RecordCopyTest, ASaveThatFailsLeavesBothFilesAsTheyWere) {
  ASSERT_TRUE(engine::writeRecordFile(In("R.txt"), "abcd", 4));
  // The failure is switched on outside the fixture, so it has to be switched off by hand. The save
  // is checked with EXPECT because an ASSERT would leave the test before that happens.
  engine::setAtomicWriteFailureForTests(true);
  EXPECT_FALSE(engine::writeRecordFile(In("R.txt"), "wxyz", 4));
  engine::setAtomicWriteFailureForTests(false);
  EXPECT_EQ(Read(In("R.txt")), "abcd");
  EXPECT_EQ(Read(In("R.txt.bak")), "abcd");
}

// What is on disk before the read, and what the read makes of it.
struct Read_Case {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* record;  // nullptr: no file
  const char* backup;
  engine::RecordSource source;
  const char* value;          // what the reader gets ("----": untouched)
  const char* record_after;   // nullptr: still no file
  const char* backup_after;
  const char* logged;         // "" for no log line
};

// googletest finds this by the argument's type and prints the case's name on a failure instead of
// the struct's raw bytes.
void PrintTo(const Read_Case& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter; the googletest base already comes in through
// RecordCopyTest, and a second one would clash.
class RecordReadTest : public RecordCopyTest, public ::testing::WithParamInterface<Read_Case> {};

TEST_P(RecordReadTest, TakesTheFirstFileThatReads) {
  const Read_Case& c = GetParam();
  // Null leaves the file out while "" creates an empty one, which is how RecordMissing differs
  // from RecordEmpty.
  if (c.record) Put("R.txt", c.record);
  if (c.backup) Put("R.txt.bak", c.backup);
  std::string value;
  engine::RecordRead read = Read_Letters(value);
  EXPECT_EQ(read.source, c.source);
  EXPECT_EQ(read.recordExisted, c.record != nullptr);
  EXPECT_EQ(value, c.value);
  // A file that is not there reads as "", so an expected null is compared as "".
  EXPECT_EQ(Read(In("R.txt")), c.record_after ? c.record_after : "");
  EXPECT_EQ(Read(In("R.txt.bak")), c.backup_after ? c.backup_after : "");
  // With no text expected, the log must hold no line with the "===>>" mark at all.
  if (*c.logged) {
    EXPECT_GT(log_.countContaining(c.logged), 0) << log_.all();
  } else {
    EXPECT_EQ(log_.countContaining("===>>"), 0) << log_.all();
  }
}

using engine::RecordSource;
// A good record wins even over a differing good copy, and the copy is then rewritten: "abcd"
// beside "wxyz" leaves "abcd" in both. "ab#d" has the right size but fails the letter check, so
// "wxyz" is returned and written to both. With "ab#d" and "abc" neither reads, and both files stay
// as they are.
INSTANTIATE_TEST_SUITE_P(
    Files, RecordReadTest,
    ::testing::Values(
        Read_Case{"Neither", nullptr, nullptr, RecordSource::None, "----", nullptr, nullptr, ""},
        Read_Case{"BothGood", "abcd", "abcd", RecordSource::Record, "abcd", "abcd", "abcd", ""},
        Read_Case{"RecordNewerThanItsCopy", "abcd", "wxyz", RecordSource::Record, "abcd", "abcd", "abcd", ""},
        Read_Case{"RecordWithoutCopy", "abcd", nullptr, RecordSource::Record, "abcd", "abcd", "abcd", ""},
        Read_Case{"RecordGoodCopyBroken", "abcd", "ab", RecordSource::Record, "abcd", "abcd", "abcd",
                  "R.txt.bak is not of its size; it is made again"},
        Read_Case{"RecordEmpty", "", "wxyz", RecordSource::Backup, "wxyz", "wxyz", "wxyz",
                  "R.txt is not of its size (0 bytes); restored from its last good copy"},
        Read_Case{"RecordLonger", "abcde", "wxyz", RecordSource::Backup, "wxyz", "wxyz", "wxyz", "restored"},
        Read_Case{"RecordRefused", "ab#d", "wxyz", RecordSource::Backup, "wxyz", "wxyz", "wxyz",
                  "R.txt is holding values out of range (4 bytes); restored"},
        Read_Case{"RecordMissing", nullptr, "wxyz", RecordSource::Backup, "wxyz", "wxyz", "wxyz", "missing"},
        Read_Case{"BothBroken", "ab#d", "abc", RecordSource::None, "----", "ab#d", "abc",
                  "its last good copy is not of its size; it starts fresh"},
        Read_Case{"RecordBrokenNoCopy", "\x01\x02", nullptr, RecordSource::None, "----", "\x01\x02", nullptr,
                  "its last good copy is missing; it starts fresh"}),
    [](const ::testing::TestParamInfo<Read_Case>& info) { return std::string(info.param.name); });

// A process that has ended: its pid names no running process (until it is used again).
long Ended_Pid() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return static_cast<long>(child);
}

TEST_F(RecordCopyTest, TheNameOfATemporaryFileGivesItsWriter) {
  EXPECT_EQ(engine::atomicTempFileOwner("Game.txt.1234.0.9f3a.tmp"), 1234);
  EXPECT_EQ(engine::atomicTempFileOwner("a.b.77.12.0.tmp"), 77);
  // Zero means that the name is not a writer's. Here, for example, "1.2.3.tmp" has no name before
  // its numbers, "9G" is not hexadecimal, "1..9f" has an empty field, 12345678901 does not fit in
  // 32 bits, and 0 is no process.
  for (const char* other : {"Game.txt.tmp", "Game.txt", ".1.2.3.tmp", "Game.txt.x1.0.9f.tmp", "Game.txt.1.0.9G.tmp",
                            "Game.txt.1..9f.tmp", "Game.txt.12345678901.0.9f.tmp", "Game.txt.0.0.9f.tmp", "1.2.3.tmp"})
    EXPECT_EQ(engine::atomicTempFileOwner(other), 0) << other;
}

TEST_F(RecordCopyTest, OnlyTheTemporaryFilesOfEndedWritersAreRemoved) {
  const std::string dead = std::to_string(Ended_Pid());
  const std::string self = std::to_string(getpid());
  const std::string parent = std::to_string(getppid());  // running as long as this test is
  Put("Game.txt", "keep");
  Put("Game.txt." + dead + ".3.9f3a.tmp", "torn");
  Put("Option.txt." + dead + ".0.1.tmp", "");
  Put("Game.txt." + self + ".4.77.tmp", "mine");
  Put("Game.txt." + parent + ".0.ab.tmp", "live");
  Put("notes.tmp", "not the writer's");
  // A directory keeps its place even though its name fits an ended writer.
  ASSERT_EQ(mkdir(In("Dir." + dead + ".0.1.tmp").c_str(), 0700), 0);

  EXPECT_EQ(engine::removeAbandonedTempFiles(dir_), 2);
  std::vector<std::string> kept = {"Dir." + dead + ".0.1.tmp", "Game.txt", "Game.txt." + parent + ".0.ab.tmp",
                                   "Game.txt." + self + ".4.77.tmp", "notes.tmp"};
  // The pids differ from run to run and their digits decide the order, so the expected list is
  // sorted as Names sorts its own.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Names(), kept);
  // One line for each of the two files removed, the empty one included.
  EXPECT_EQ(log_.countContaining("left by process " + dead + " that ended while writing it"), 2) << log_.all();
}

}  // namespace
