// Checks of the built assets: the sprite sheet holds every picture the game asks for,
// its frames are real pictures laid out without bleeding, and the sound effects are
// short, clean 16-bit WAVs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/image.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "tests/support/case_names.h"

namespace fs = std::filesystem;

namespace {

// Checks the built resource folder named by MAZE_RESOURCES; two of the sheet tests also read the
// source tree named by MAZE_SOURCE_DIR. The sprite sheet tests share one set of engine caches,
// filled before the first of them and deleted after the last. They look frames up by name and turn
// each rectangle they measure into a whole-pixel box that indexes the sheet's image. The sound
// tests bypass the engine: a file's bytes are parsed into format fields and samples, and those are
// measured.
constexpr int kPadding = 2;  // the packer's padding around each frame

// An unset variable comes back as an empty string, since a std::string must not be built from a
// null pointer. Callers therefore need only test empty().
std::string envDir(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Binary mode keeps the bytes as they are, which the WAV parser depends on. A file that cannot be
// opened gives an empty string, which parseWav refuses as shorter than 12 bytes.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The sheet as the game loads it: resource root plus the search folder "IMG". It is
// read once for the whole suite.
class SpriteSheet : public ::testing::Test {
 protected:
  // Without a resource folder this returns with the pointers still null and loaded_ false. SetUp
  // then fails each test before its body can use them.
  static void SetUpTestSuite() {
    std::string resources = envDir("MAZE_RESOURCES");
    if (resources.empty()) return;
    files_ = new engine::FileUtils;
    files_->setResourceRoot(resources);
    // The sheet is asked for by bare file name below, so the search folder has to be set before it
    // is loaded.
    files_->setSearchPaths({"IMG"});
    textures_ = new engine::TextureCache(files_);
    frames_ = new engine::SpriteFrameCache(textures_, files_);
    loaded_ = frames_->addSpriteFramesWithFile("IMG_00.plist");
  }

  static void TearDownTestSuite() {
    // Deletion runs in the reverse order of creation, because the frame cache was given pointers
    // to the other two. Deleting null does nothing, so an early return from the setup is fine
    // here.
    delete frames_;
    delete textures_;
    delete files_;
    frames_ = nullptr;
    textures_ = nullptr;
    files_ = nullptr;
  }

  void SetUp() override {
    // This check comes first so that an unset variable is reported as such and not as a missing
    // sheet.
    ASSERT_FALSE(envDir("MAZE_RESOURCES").empty()) << "MAZE_RESOURCES must name the built resource folder";
    ASSERT_TRUE(loaded_) << "no sheet IMG_00.plist under " << envDir("MAZE_RESOURCES") << "/IMG";
  }

  // The tests take null to mean that the sheet has no such frame. Names that do not come from
  // frameNames() are checked for null before the frame is used.
  static std::shared_ptr<engine::SpriteFrame> frame(const std::string& name) {
    return frames_->getSpriteFrameByName(name);
  }

  // These are static because the framework builds a new fixture object for every test, while the
  // sheet is loaded once.
  static engine::FileUtils* files_;
  static engine::TextureCache* textures_;
  static engine::SpriteFrameCache* frames_;
  static bool loaded_;
};

engine::FileUtils* SpriteSheet::files_ = nullptr;
engine::TextureCache* SpriteSheet::textures_ = nullptr;
engine::SpriteFrameCache* SpriteSheet::frames_ = nullptr;
bool SpriteSheet::loaded_ = false;

// A rectangle in sheet pixels, where x + w and y + h are the first column and row outside the
// frame.
struct Box {
  int x, y, w, h;
};

Box boxOf(const engine::SpriteFrame& f) {
  return {static_cast<int>(f.rect.origin.x), static_cast<int>(f.rect.origin.y),
          static_cast<int>(f.rect.size.width), static_cast<int>(f.rect.size.height)};
}

// Picture names in string literals of the game's sources. Format strings and paths
// ("%d", "/") are files of other kinds, not sheet frames.
std::set<std::string> pngNamesInSources(const fs::path& root) {
  // The group captures the name without its quotes. A character outside the class breaks the
  // match, so "btn_blue.png" is found and "%d.png" is not. The search runs over raw text, so a
  // quoted name inside a comment counts too.
  static const std::regex literal("\"([A-Za-z0-9_.\\-]+\\.png)\"");
  std::set<std::string> names;
  for (const char* module : {"app", "maze", "progress", "menus", "online", "editor"}) {
    fs::path dir = root / module;
    // A missing module folder is skipped here, as the directory iterator would throw on it.
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::string text = readText(entry.path());
      // The matches point into text, so it has to stay a named variable that outlives the
      // iterators.
      for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
        names.insert((*it)[1].str());
      }
    }
  }
  return names;
}

// Reads one name a line and drops blank lines and those starting with #. An unreadable file gives
// an empty list, which the caller's count of 53 catches.
std::vector<std::string> namesFromList(const fs::path& path) {
  std::vector<std::string> names;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // getline cuts only at the newline. A carriage return left at the end would become part of the
    // name, and no frame would match it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') names.push_back(line);
  }
  return names;
}

TEST_F(SpriteSheet, HoldsEveryPictureTheSourcesAskFor) {
  std::string source = envDir("MAZE_SOURCE_DIR");
  ASSERT_FALSE(source.empty()) << "MAZE_SOURCE_DIR must name the source tree";
  for (const std::string& name : pngNamesInSources(source)) {
    EXPECT_NE(frame(name), nullptr) << "the code asks for " << name << ", which the sheet lacks";
  }
}

TEST_F(SpriteSheet, HoldsEveryPictureTheScreensUse) {
  std::string source = envDir("MAZE_SOURCE_DIR");
  ASSERT_FALSE(source.empty()) << "MAZE_SOURCE_DIR must name the source tree";
  std::vector<std::string> names = namesFromList(fs::path(source) / "assets/art/names.txt");
  ASSERT_EQ(names.size(), 53u) << "assets/art/names.txt should list the 53 screen pictures";
  for (const std::string& name : names) {
    EXPECT_NE(frame(name), nullptr) << name << " is missing from the sheet";
    // The last four characters, ".png", are cut off and replaced: btn_blue.png is looked for as
    // btn_blue.svg.
    EXPECT_TRUE(fs::exists(fs::path(source) / "assets/art" / (name.substr(0, name.size() - 4) + ".svg")))
        << name << " has no SVG source";
  }
}

TEST_F(SpriteSheet, EveryFrameShowsSomething) {
  for (const std::string& name : frames_->frameNames()) {
    auto f = frame(name);
    const engine::Image& sheet = f->texture->image();
    Box b = boxOf(*f);
    int opaque = 0;
    for (int y = b.y; y < b.y + b.h; ++y) {
      // Any alpha above zero counts, so a frame made only of faint pixels still passes.
      for (int x = b.x; x < b.x + b.w; ++x) opaque += sheet.pixel(x, y).a > 0 ? 1 : 0;
    }
    EXPECT_GT(opaque, 0) << name << " is fully transparent";
  }
}

// Frames with their padding never overlap, so no frame samples another.
TEST_F(SpriteSheet, PaddedFramesDoNotOverlap) {
  std::vector<std::string> names = frames_->frameNames();
  for (size_t i = 0; i < names.size(); ++i) {
    Box a = boxOf(*frame(names[i]));
    // Starting at i + 1 compares each pair once and never a frame with itself.
    for (size_t j = i + 1; j < names.size(); ++j) {
      Box b = boxOf(*frame(names[j]));
      // One separating direction is enough. With a at x 10 and 100 wide, 10 + 100 + 2 = 112 must
      // not exceed b.x - 2, so b may start at 114 or later.
      bool apart = a.x + a.w + kPadding <= b.x - kPadding || b.x + b.w + kPadding <= a.x - kPadding ||
                   a.y + a.h + kPadding <= b.y - kPadding || b.y + b.h + kPadding <= a.y - kPadding;
      EXPECT_TRUE(apart) << names[i] << " and " << names[j] << " are closer than twice the padding";
    }
  }
}

// The padding repeats each frame's border, so filtered edges keep the picture's colour.
TEST_F(SpriteSheet, PaddingRepeatsTheBorderPixels) {
  auto same = [](engine::Color4B a, engine::Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  for (const std::string& name : frames_->frameNames()) {
    auto f = frame(name);
    const engine::Image& sheet = f->texture->image();
    Box b = boxOf(*f);
    int bad = 0;
    // Both padding rings are compared with the nearest border row or column. For a frame at y 20
    // and 50 high, rows 70 and 71 must equal row 69. The corner squares of the padding are not
    // compared, as x and y stay within the frame's span.
    for (int d = 1; d <= kPadding; ++d) {
      for (int x = b.x; x < b.x + b.w; ++x) {
        bad += !same(sheet.pixel(x, b.y - d), sheet.pixel(x, b.y));
        bad += !same(sheet.pixel(x, b.y + b.h - 1 + d), sheet.pixel(x, b.y + b.h - 1));
      }
      for (int y = b.y; y < b.y + b.h; ++y) {
        bad += !same(sheet.pixel(b.x - d, y), sheet.pixel(b.x, y));
        bad += !same(sheet.pixel(b.x + b.w - 1 + d, y), sheet.pixel(b.x + b.w - 1, y));
      }
    }
    EXPECT_EQ(bad, 0) << name << ": padding pixels differ from the frame's border";
  }
}

// Sizes that the screens' layouts are built on.
struct FixedSize {
  const char* name;
  int width;
  int height;  // 0: any
};

TEST_F(SpriteSheet, PicturesHaveTheSizesTheLayoutsAssume) {
  const FixedSize sizes[] = {
      {"btn_stage_dis.png", 136, 136},  // door number at (68, 81.6), doors 161 apart
      {"btn_stage_new.png", 136, 136},
      {"btn_stage_clear.png", 136, 136},
      {"img_dir.png", 110, 0},          // scaled by cell width / 110
      {"img_goal.png", 100, 0},         // exits and the figure are scaled by cell width / 100
      {"img_goal_link.png", 100, 0},
      {"img_goal_portal.png", 100, 0},
      {"img_unit.png", 100, 0},
      {"popup_small.png", 680, 440},    // the terms box takes touches in 680 x 440
      {"img_line.png", 720, 0},         // spans the design width
  };
  for (const FixedSize& s : sizes) {
    auto f = frame(s.name);
    // This has to stop the test, because a null frame would be dereferenced on the next line.
    ASSERT_NE(f, nullptr) << s.name;
    Box b = boxOf(*f);
    EXPECT_EQ(b.w, s.width) << s.name;
    if (s.height > 0) {
      EXPECT_EQ(b.h, s.height) << s.name;
    }
  }
}

// The bottom bar lays out five buttons of the options button's width with gaps of 25.
TEST_F(SpriteSheet, BottomBarButtonsFitTheDesignWidth) {
  auto blue = frame("btn_blue.png");
  auto more = frame("btn_moregame.png");
  ASSERT_NE(blue, nullptr);
  ASSERT_NE(more, nullptr);
  int w = boxOf(*blue).w;
  // Five buttons and four gaps of 25 leave 620 of the 720, so a button may be at most 124 wide.
  EXPECT_LE(5 * w + 4 * 25, 720);
  EXPECT_EQ(boxOf(*more).w, w) << "the more-games button is laid out with the options button's width";
  EXPECT_LE(boxOf(*blue).h, 150) << "the bottom bar is 150 high";
}

// A 16-bit PCM WAV read chunk by chunk.
struct Wav {
  int format = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<int16_t> samples;
};

// Reads a little-endian number of up to four bytes, highest byte first: 44 AC in hex becomes
// 0xAC44, or 44100. The cast to uint8_t keeps bytes from 0x80 up from being sign-extended over the
// rest. The caller makes sure the bytes exist.
uint32_t le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

// Walks the chunks after the 12-byte header and stops at the first data chunk. It fails on a chunk
// that runs past the end, on data before a format, on samples that are not 16-bit and on a file
// without data. After a failure, out may be partly filled.
bool parseWav(const std::string& bytes, Wav& out) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return false;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    std::string id = bytes.substr(at, 4);
    uint32_t size = le(bytes, at + 4, 4);
    size_t body = at + 8;
    // Comparing with the bytes that remain avoids an overflowing sum, and the loop condition
    // guarantees that body is not past the end.
    if (size > bytes.size() - body) return false;
    if (id == "fmt " && size >= 16) {
      out.format = static_cast<int>(le(bytes, body, 2));
      out.channels = static_cast<int>(le(bytes, body + 2, 2));
      out.rate = static_cast<int>(le(bytes, body + 4, 4));
      out.bits = static_cast<int>(le(bytes, body + 14, 2));
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat || out.bits != 16) return false;
      // The bound i + 1 < size leaves out an odd last byte. The cast restores the sign, so 0xFFFF
      // becomes -1.
      for (size_t i = 0; i + 1 < size; i += 2) out.samples.push_back(static_cast<int16_t>(le(bytes, body + i, 2)));
      return true;
    }
    // Chunks start at even offsets, and the filler byte is not part of the stored size: a 5-byte
    // chunk takes up 6.
    at = body + size + (size & 1);
  }
  return false;
}

class SoundEffect : public ::testing::TestWithParam<const char*> {};

TEST_P(SoundEffect, IsShortCleanAndBelowFullScale) {
  std::string resources = envDir("MAZE_RESOURCES");
  ASSERT_FALSE(resources.empty()) << "MAZE_RESOURCES must name the built resource folder";
  fs::path path = fs::path(resources) / "IMG" / GetParam();
  Wav wav;
  ASSERT_TRUE(parseWav(readText(path), wav)) << path << " is not a readable 16-bit WAV";
  EXPECT_EQ(wav.format, 1) << "PCM";
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.rate, 44100);
  // front() and back() below are undefined on an empty vector, so the test must end here.
  ASSERT_FALSE(wav.samples.empty());
  EXPECT_LT(static_cast<double>(wav.samples.size()) / wav.rate, 1.0) << "longer than a second";
  int peak = 0;
  for (int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // With the next check, this lets the peak lie between 1639 and 32111.
  EXPECT_LT(peak, 0.98 * 32767) << "clips";
  EXPECT_GT(peak, 0.05 * 32767) << "too quiet to hear";
  // Starting and ending at silence keeps the effect from clicking.
  EXPECT_LT(std::abs(static_cast<int>(wav.samples.front())), 328);
  // The limit of 328 is about one percent of full scale.
  EXPECT_LT(std::abs(static_cast<int>(wav.samples.back())), 328);
}

INSTANTIATE_TEST_SUITE_P(All, SoundEffect,
                         ::testing::Values("SOUND_BUTTON.wav", "SOUND_BLOCK.wav", "SOUND_MAZE.wav", "SOUND_POPUP.wav",
                                           "SOUND_RESULT_STAR.wav", "SOUND_STAGE_SELECT.wav"),
    Printed_Case_Name());

TEST(Icon, IsA256SquarePicture) {
  std::string resources = envDir("MAZE_RESOURCES");
  ASSERT_FALSE(resources.empty()) << "MAZE_RESOURCES must name the built resource folder";
  engine::Image icon;
  ASSERT_TRUE(icon.initWithImageFile((fs::path(resources) / "IMG" / "icon.png").string()));
  EXPECT_EQ(icon.width(), 256);
  EXPECT_EQ(icon.height(), 256);
  EXPECT_GT(icon.pixel(128, 128).a, 0);
}

}  // namespace
