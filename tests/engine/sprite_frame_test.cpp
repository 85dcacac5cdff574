/*
 * Writes small frame lists to a temporary folder, loads them into a sprite frame cache and checks
 * the frames, the log lines and the result of the load. The fixture saves one plain sheet, and
 * most tests write a list beside it and then ask the cache for frames by name. A bad frame line
 * costs only itself, while a list without a usable sheet fails as a whole. Log checks need their
 * capture object created before the load they watch.
 */
#include "engine/sprite_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_test_helpers.h"
#include "engine/files.h"

namespace {

using drawing_test::LogCapture;
using drawing_test::TempFolder;
using engine::Rect;

// A 64 x 32 sheet in IMG/, found through the search path like the game's.
class SpriteFrameTest : public ::testing::Test {
 protected:
  // Both caches are handed pointers to members declared above them, so the order of the
  // declarations matters: the objects pointed to are built first and destroyed last.
  SpriteFrameTest() : textures_(&files_), cache_(&textures_, &files_) {
    files_.setResourceRoot(dir_.path());
    files_.setSearchPaths({"IMG"});
    // The folder has to exist before the sheet is saved into it.
    std::filesystem::create_directories(dir_.file("IMG"));
    engine::Image(64, 32, {10, 20, 30, 255}).saveToFile(dir_.file("IMG/sheet.png"));
  }

  // Overwrites the same list file on each call. It does not empty the cache, so tests that load in
  // a loop call removeAll first.
  bool load(const std::string& list) {
    dir_.write("IMG/frames.plist", list);
    return cache_.addSpriteFramesWithFile("frames.plist");
  }

  void expectRect(const std::string& name, Rect expected) {
    auto frame = cache_.getSpriteFrameByName(name);
    // A failed assertion here leaves only this helper, not the calling test, but it keeps the null
    // frame from being read.
    ASSERT_NE(frame, nullptr) << name;
    EXPECT_EQ(frame->rect.origin, expected.origin) << name;
    EXPECT_EQ(frame->rect.size, expected.size) << name;
  }

  TempFolder dir_;
  engine::FileUtils files_;
  engine::TextureCache textures_;
  engine::SpriteFrameCache cache_;
};

TEST_F(SpriteFrameTest, ReadsFramesOnTheSheetBesideTheList) {
  // One list mixes the layouts the reader accepts: Windows line ends, a blank line, comments on
  // their own and after a frame, tabs, repeated spaces and a last line without a line end. The
  // frame at 63, 31 covers the sheet's last pixel.
  ASSERT_TRUE(
      load("# the game's pictures\r\n"
           "texture sheet.png\r\n"
           "\r\n"
           "frame img_dir.png 0 0 16 16   # arrow\r\n"
           "\tframe  btn_blue.png\t16 8 48 24\r\n"
           "frame last.png 63 31 1 1"));
  // The names come back in alphabetical order, not in the order of the list.
  EXPECT_EQ(cache_.frameNames(), (std::vector<std::string>{"btn_blue.png", "img_dir.png", "last.png"}));
  expectRect("img_dir.png", Rect(0, 0, 16, 16));
  expectRect("btn_blue.png", Rect(16, 8, 48, 24));
  expectRect("last.png", Rect(63, 31, 1, 1));
  auto a = cache_.getSpriteFrameByName("img_dir.png");
  auto b = cache_.getSpriteFrameByName("btn_blue.png");
  ASSERT_NE(a->texture, nullptr);
  // Frames of one list share a single texture object, the same one the texture cache holds under
  // the sheet's name.
  EXPECT_EQ(a->texture, b->texture);
  EXPECT_EQ(a->texture, textures_.getTextureForKey("sheet.png"));
  EXPECT_EQ(a->texture->width(), 64);
  EXPECT_EQ(a->texture->height(), 32);
}

TEST_F(SpriteFrameTest, ALaterFrameOfTheSameNameReplacesTheEarlier) {
  ASSERT_TRUE(load("texture sheet.png\nframe a 0 0 4 4\nframe a 8 8 2 2\n"));
  EXPECT_EQ(cache_.frameNames().size(), 1u);
  expectRect("a", Rect(8, 8, 2, 2));
}

TEST_F(SpriteFrameTest, MalformedLinesAreSkippedWithTheFileAndLineNumber) {
  // Wrong counts of numbers, text or trailing letters in a number, zero sizes, a negative origin,
  // a fraction, an unknown first word, a texture line with no name or two, and a number too large
  // for 32 bits.
  const char* bad[] = {
      "frame bad 1 2 3",     "frame bad 1 2 3 4 5",
      "frame bad x 0 4 4",   "frame bad 0 0 0 4",
      "frame bad 0 0 4 0",   "frame bad -1 0 4 4",
      "frame bad 0 0 4.5 4", "frame bad 0 0 4 4px",
      "sprite bad 0 0 4 4",  "texture",
      "texture a.png b.png", "frame bad 0 0 99999999999 4",
  };
  for (const char* line : bad) {
    // Without this, the frame ok from the round before could hide a failure.
    cache_.removeAll();
    LogCapture logs;
    ASSERT_TRUE(load(std::string("texture sheet.png\n") + line + "\nframe ok 0 0 4 4\n")) << line;
    EXPECT_EQ(cache_.frameNames(), std::vector<std::string>{"ok"}) << line;
    EXPECT_TRUE(logs.has({"frames.plist:2", line})) << line << "\n" << logs.all();
  }
}

TEST_F(SpriteFrameTest, AFrameOutsideTheSheetIsRejected) {
  // Each frame crosses an edge of the 64 x 32 sheet: 60 + 8 is 68, 30 + 4 is 34. With 2147483647 +
  // 1 the right edge no longer fits in a 32-bit int, and the frame must still be refused.
  const char* outside[] = {"frame out 60 0 8 8", "frame out 0 30 4 4", "frame out 64 0 1 1",
                           "frame out 2147483647 0 1 1", "frame out 0 0 65 32"};
  for (const char* line : outside) {
    cache_.removeAll();
    LogCapture logs;
    // The frame whole ends exactly at 64 and 32, which shows that touching the edges is allowed.
    ASSERT_TRUE(load(std::string("texture sheet.png\nframe whole 0 0 64 32\n") + line + "\n")) << line;
    EXPECT_EQ(cache_.getSpriteFrameByName("out"), nullptr) << line;
    EXPECT_NE(cache_.getSpriteFrameByName("whole"), nullptr) << line;
    EXPECT_TRUE(logs.has({"frames.plist:3", "outside"})) << line << "\n" << logs.all();
  }
}

TEST_F(SpriteFrameTest, AFrameBeforeAnyTextureLineIsSkipped) {
  LogCapture logs;
  // The texture line applies only to frames after it, yet its late arrival is enough for the load
  // to succeed.
  ASSERT_TRUE(load("frame early 0 0 4 4\ntexture sheet.png\nframe late 0 0 4 4\n"));
  EXPECT_EQ(cache_.frameNames(), std::vector<std::string>{"late"});
  EXPECT_TRUE(logs.has({"frames.plist:1", "early"})) << logs.all();
}

TEST_F(SpriteFrameTest, AnUnknownNameGivesNull) {
  ASSERT_TRUE(load("texture sheet.png\nframe known 0 0 4 4\n"));
  EXPECT_EQ(cache_.getSpriteFrameByName("unknown"), nullptr);
  EXPECT_EQ(cache_.getSpriteFrameByName(""), nullptr);
  // Names are compared exactly, so a trailing space makes a different name.
  EXPECT_EQ(cache_.getSpriteFrameByName("known "), nullptr);
}

TEST_F(SpriteFrameTest, AListThatCannotBeUsedFailsWithALogLine) {
  dir_.write("IMG/not_a_picture.png", "plain text");
  struct FailCase {
    const char* name;
    const char* list;  // null: no list file at all
    const char* logged;
  };
  const FailCase cases[] = {
      {"missing list", nullptr, "frames.plist"},
      {"empty list", "", "frames.plist"},
      {"no texture line", "frame a 0 0 4 4\n", "names no texture"},
      {"missing sheet", "texture absent.png\nframe a 0 0 4 4\n", "absent.png"},
      {"sheet not a picture", "texture not_a_picture.png\nframe a 0 0 4 4\n", "not_a_picture.png"},
  };
  for (const FailCase& c : cases) {
    cache_.removeAll();
    // Removes the list of the previous case, so that the case with a null list really finds no
    // file.
    std::filesystem::remove(dir_.file("IMG/frames.plist"));
    LogCapture logs;
    bool loaded = c.list ? load(c.list) : cache_.addSpriteFramesWithFile("frames.plist");
    EXPECT_FALSE(loaded) << c.name;
    EXPECT_EQ(cache_.getSpriteFrameByName("a"), nullptr) << c.name;
    EXPECT_TRUE(logs.has({"===>> ", c.logged})) << c.name << "\n" << logs.all();
  }
}

TEST_F(SpriteFrameTest, AListInAnotherFolderFindsItsSheetThere) {
  std::filesystem::create_directories(dir_.file("other"));
  engine::Image(8, 8).saveToFile(dir_.file("other/small.png"));
  // This folder is not on the search path, so the bare sheet name can be found only by looking
  // beside the list.
  dir_.write("other/small.plist", "texture small.png\nframe s 0 0 8 8\n");
  ASSERT_TRUE(cache_.addSpriteFramesWithFile(dir_.file("other/small.plist")));
  auto frame = cache_.getSpriteFrameByName("s");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->texture->width(), 8);
}

}  // namespace
