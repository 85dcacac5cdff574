/*
 * Checks how Image saves, loads and refuses pictures, and how readImageSize() reads dimensions
 * from a header alone. The tests that touch files work in a temporary folder of their own, and
 * most bad inputs are made by cutting or patching a PNG that Image has just saved. Failure cases
 * look at the return value and, through LogCapture, at the log line. Where an image already had
 * content, they also check that it survived the failed load.
 */
#include "engine/image.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drawing_test_helpers.h"

namespace {

using drawing_test::colourNear;
using drawing_test::LogCapture;
using drawing_test::TempFolder;
using engine::Color4B;
using engine::Image;

// Every pixel differs, alpha included, so a swapped channel or a flipped row shows.
Image patterned(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // In a 5 x 7 image no channel wraps: the last pixel (4, 6) becomes 160, 180, 110, 169.
      image.setPixel(x, y,
                     Color4B(static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 30),
                             static_cast<uint8_t>(100 + x + y), static_cast<uint8_t>(255 - x * 20 - y)));
    }
  }
  return image;
}

// Four flat 16 x 16 blocks: JPEG keeps flat blocks close to their colour.
const Color4B kBlocks[4] = {{220, 30, 30, 255}, {30, 200, 40, 255}, {20, 40, 210, 255}, {250, 250, 250, 255}};

Image blocks() {
  Image image(32, 32);
  for (int y = 0; y < 32; ++y) {
    // Integer division picks the block, left to right and then down: (20, 5) gives 0 * 2 + 1 = 1,
    // and (3, 30) gives 1 * 2 + 0 = 2.
    for (int x = 0; x < 32; ++x) image.setPixel(x, y, kBlocks[(y / 16) * 2 + x / 16]);
  }
  return image;
}

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(ImageTest, PngRoundTripKeepsEveryPixelAndItsAlpha) {
  TempFolder dir;
  // Unequal sides reveal a mix-up of width and height.
  Image original = patterned(5, 7);
  ASSERT_TRUE(original.saveToFile(dir.file("pattern.png")));
  Image loaded;
  ASSERT_TRUE(loaded.initWithImageFile(dir.file("pattern.png")));
  ASSERT_EQ(loaded.width(), 5);
  ASSERT_EQ(loaded.height(), 7);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_TRUE(colourNear(loaded.pixel(x, y), original.pixel(x, y))) << x << "," << y;
  }
}

TEST(ImageTest, JpegRoundTripKeepsFlatColoursCloseAndOpaque) {
  TempFolder dir;
  ASSERT_TRUE(blocks().saveToFile(dir.file("blocks.jpg")));
  Image loaded;
  ASSERT_TRUE(loaded.initWithImageFile(dir.file("blocks.jpg")));
  ASSERT_EQ(loaded.width(), 32);
  ASSERT_EQ(loaded.height(), 32);
  // Block centres, in the order of kBlocks. They lie away from the edges, where JPEG may blend
  // neighbouring colours; the tolerance of 12 allows for its loss elsewhere.
  const int centres[4][2] = {{8, 8}, {24, 8}, {8, 24}, {24, 24}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(colourNear(loaded.pixel(centres[i][0], centres[i][1]), kBlocks[i], 12)) << "block " << i;
  }
}

// The magic is measured as a C string, so it can't contain a zero byte.
struct SaveCase {
  const char* name;
  const char* magic;  // the first bytes of the file written; null: nothing is written
};

TEST(ImageTest, SaveChoosesTheFormatByExtensionWhateverItsCase) {
  // Only the last extension counts, so "i.png.txt" is refused. In "j.png/k" the dot belongs to the
  // folder, which leaves the file without an extension.
  const SaveCase cases[] = {
      {"a.png", "\x89PNG"},   {"b.PNG", "\x89PNG"},   {"c.jpg", "\xFF\xD8"}, {"d.JPG", "\xFF\xD8"},
      {"e.jpeg", "\xFF\xD8"}, {"f.JpEg", "\xFF\xD8"}, {"g.bmp", nullptr},    {"h", nullptr},
      {"i.png.txt", nullptr}, {"j.png/k", nullptr},
  };
  TempFolder dir;
  // The folder has to exist, or the save into it would fail for that reason and not for the
  // missing extension.
  std::filesystem::create_directories(dir.file("j.png"));
  for (const SaveCase& c : cases) {
    LogCapture logs;
    std::string path = dir.file(c.name);
    bool saved = patterned(4, 4).saveToFile(path);
    EXPECT_EQ(saved, c.magic != nullptr) << c.name;
    if (c.magic) {
      EXPECT_EQ(drawing_test::readBytes(path).substr(0, std::string(c.magic).size()), c.magic) << c.name;
    } else {
      EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
      EXPECT_TRUE(logs.has({"===>> ", path})) << c.name << "\n" << logs.all();
    }
  }
}

TEST(ImageTest, SavingFailsWithALogLineForAnEmptyImageOrAMissingFolder) {
  TempFolder dir;
  LogCapture logs;
  EXPECT_FALSE(Image().saveToFile(dir.file("empty.png")));
  EXPECT_TRUE(logs.has({"empty.png"})) << logs.all();
  EXPECT_FALSE(patterned(2, 2).saveToFile(dir.file("no/such/folder.png")));
  // The capture still holds the first failure's line, but that one names another file and can't
  // satisfy this check.
  EXPECT_TRUE(logs.has({"folder.png"})) << logs.all();
}

// A real BMP, which SDL_image could read but which is not a PNG or a JPEG.
std::vector<uint8_t> bmpBytes() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
  std::vector<uint8_t> out(4096);
  // The stream writes into a fixed buffer of 4096 bytes, ample for four pixels and the BMP
  // headers.
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  // The final 0 leaves the stream open, so its position can still be read as the length written.
  SDL_SaveBMP_RW(s, rw, 0);
  out.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

TEST(ImageTest, BadBytesFailWithALogLineAndLeaveTheImageAsItWas) {
  TempFolder dir;
  ASSERT_TRUE(patterned(6, 6).saveToFile(dir.file("good.png")));
  std::string png = drawing_test::readBytes(dir.file("good.png"));
  struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The empty vector may pass a null pointer with size zero, which must fail like the other
  // inputs.
  const BadCase cases[] = {
      {"nothing", {}},
      {"text", bytesOf("this is not a picture at all")},
      {"png signature only", bytesOf(png.substr(0, 8))},
      {"truncated png", bytesOf(png.substr(0, png.size() / 2))},
      {"bmp", bmpBytes()},
  };
  for (const BadCase& c : cases) {
    LogCapture logs;
    // Starts with a known size and colour, so a loader that cleared or resized the image before
    // failing would be caught.
    Image image(3, 2, {1, 2, 3, 4});
    EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size())) << c.name;
    EXPECT_EQ(image.width(), 3) << c.name;
    EXPECT_TRUE(colourNear(image.pixel(2, 1), {1, 2, 3, 4})) << c.name;
    EXPECT_TRUE(logs.has({"===>> Image"})) << c.name;
  }
}

TEST(ImageTest, AMissingFileFailsWithALogLineNamingIt) {
  TempFolder dir;
  LogCapture logs;
  Image image;
  EXPECT_FALSE(image.initWithImageFile(dir.file("absent.png")));
  EXPECT_TRUE(image.empty());
  EXPECT_TRUE(logs.has({"absent.png"})) << logs.all();
}

TEST(ImageTest, PixelsOutsideTheImageReadAsClearAndIgnoreWrites) {
  Image image(3, 2, {9, 9, 9, 9});
  // Covers one step past each edge: x = 3 and y = 2 are the first column and row outside a 3 x 2
  // image.
  const int outside[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}, {-100, 100}};
  for (const auto& p : outside) {
    image.setPixel(p[0], p[1], {255, 0, 0, 255});
    EXPECT_TRUE(colourNear(image.pixel(p[0], p[1]), {0, 0, 0, 0})) << p[0] << "," << p[1];
  }
  // A write without a bounds check could land inside: stored row by row, (3, 0) is the same place
  // as (0, 1).
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(colourNear(image.pixel(x, y), {9, 9, 9, 9})) << x << "," << y;
  }
}

TEST(ImageTest, ANonPositiveSizeMakesAnEmptyImage) {
  EXPECT_TRUE(Image(0, 4).empty());
  EXPECT_TRUE(Image(4, -1).empty());
  EXPECT_FALSE(Image(1, 1).empty());
}

}  // namespace

namespace {

// A PNG whose header claims another size (its checksum no longer matches, which
// only a decoder would notice).
std::string withDeclaredSize(std::string png, uint32_t w, uint32_t h) {
  // Width and height are big-endian at offsets 16 and 20, after the 8-byte signature and the
  // chunk's 4-byte length and 4-byte type. 16384 is written as 00 00 40 00. The input needs at
  // least 24 bytes; it is a copy, so the caller's PNG stays intact.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
  }
  return png;
}

}  // namespace

TEST(ImageSizeTest, TheHeaderGivesTheSizeOfPngAndJpegWithoutDecoding) {
  TempFolder dir;
  ASSERT_TRUE(patterned(5, 7).saveToFile(dir.file("p.png")));
  ASSERT_TRUE(blocks().saveToFile(dir.file("b.jpg")));
  std::string png = drawing_test::readBytes(dir.file("p.png"));
  std::string jpeg = drawing_test::readBytes(dir.file("b.jpg"));
  struct Size_Case {
    const char* name;
    std::string bytes;
    bool known;
    int width, height;
  };
  // The height ends at byte 24, so 24 bytes are enough for a PNG while 20 stop right before it.
  // Six bytes of JPEG reach no further than the start marker and the next segment's marker and
  // length.
  const Size_Case cases[] = {
      {"png", png, true, 5, 7},
      {"png header only", png.substr(0, 24), true, 5, 7},
      {"png declaring 16384 x 16384", withDeclaredSize(png, 16384, 16384), true, 16384, 16384},
      {"jpeg after its application segments", jpeg, true, 32, 32},
      {"png cut inside its header", png.substr(0, 20), false, 0, 0},
      {"jpeg cut before its frame header", jpeg.substr(0, 6), false, 0, 0},
      {"jpeg start marker only", "\xff\xd8", false, 0, 0},
      {"text", "plain text, not a picture", false, 0, 0},
  };
  for (const Size_Case& c : cases) {
    int w = 0, h = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(engine::readImageSize(bytes, c.bytes.size(), &w, &h), c.known) << c.name;
    if (c.known) {
      EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.width, c.height)) << c.name;
    }
  }
}

TEST(ImageSizeTest, APictureOverTheLimitsIsRefusedFromItsHeaderWithALogLine) {
  TempFolder dir;
  ASSERT_TRUE(patterned(5, 7).saveToFile(dir.file("p.png")));
  std::string png = drawing_test::readBytes(dir.file("p.png"));
  struct Limit_Case {
    const char* name;
    std::string bytes;
    int max_width, max_height;
  };
  // The saved picture is 5 x 7, so a maximum width of 4 or a maximum height of 6 is one too small.
  // A declared width of zero is refused although it is under the limit.
  const Limit_Case cases[] = {
      {"16384 x 16384 under the default limit", withDeclaredSize(png, 16384, 16384), engine::kMaxImageSide,
       engine::kMaxImageSide},
      {"wider than the caller allows", png, 4, 100},
      {"higher than the caller allows", png, 100, 6},
      {"zero wide", withDeclaredSize(png, 0, 7), 100, 100},
  };
  for (const Limit_Case& c : cases) {
    LogCapture logs;
    Image image(3, 2, {1, 2, 3, 4});
    EXPECT_FALSE(image.initWithImageData(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(),
                                         c.max_width, c.max_height))
        << c.name;
    EXPECT_EQ(image.width(), 3) << c.name;
    // The word "refused" tells this apart from a failure in the decoder.
    EXPECT_TRUE(logs.has({"===>> Image: refused"})) << c.name;
  }
  Image fits;
  // The limits are inclusive: a 5 x 7 picture fits 5 by 7 exactly.
  EXPECT_TRUE(fits.initWithImageData(reinterpret_cast<const uint8_t*>(png.data()), png.size(), 5, 7));
}

// A chunk that claims more bytes than the file holds made the PNG reader loop
// for ever; such a file, and one that stops before IEND, is refused before it.
TEST(ImageSizeTest, APngWhoseChunksRunPastItsEndIsRefusedBeforeDecoding) {
  TempFolder dir;
  ASSERT_TRUE(patterned(4, 4).saveToFile(dir.file("p.png")));
  // The cut at 33 bytes falls after the 8-byte signature and the 25-byte IHDR chunk (4 length, 4
  // type, 13 data, 4 checksum). The inserted string is given its length of 8 because it begins
  // with a zero byte, which would otherwise end it at once.
  std::string png = drawing_test::readBytes(dir.file("p.png"));
  // Signature and IHDR, then a tRNS chunk claiming 4112 bytes, as a fuzz run found.
  std::string overlong = png.substr(0, 33) + std::string("\x00\x00\x10\x10tRNS", 8) + png.substr(33);
  // IEND has no data and takes 12 bytes: length, type and checksum. Dropping 12 removes it whole;
  // dropping 2 leaves its checksum incomplete.
  const std::pair<const char*, std::string> cases[] = {
      {"chunk longer than the file", overlong},
      {"cut before IEND", png.substr(0, png.size() - 12)},
      {"cut inside IEND", png.substr(0, png.size() - 2)},
  };
  for (const auto& [name, bytes] : cases) {
    LogCapture logs;
    Image image;
    EXPECT_FALSE(image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) << name;
    EXPECT_TRUE(logs.has({"===>> Image: refused a PNG"})) << name << "\n" << logs.all();
  }
  Image whole;
  // The untouched file loads, so the refusals above come from the damage alone.
  EXPECT_TRUE(whole.initWithImageData(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
}

TEST(ImageTest, SavingOverALinkReplacesTheLinkAndLeavesItsTargetAlone) {
  TempFolder dir;
  { std::ofstream(dir.file("victim")) << "keep me"; }
  // The stream above was a temporary, so the victim file is already written and closed when the
  // link is made.
  ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file("banner.png").c_str()), 0);
  ASSERT_TRUE(patterned(4, 4).saveToFile(dir.file("banner.png")));
  EXPECT_EQ(drawing_test::readBytes(dir.file("victim")), "keep me");
  struct stat st {};
  // lstat() looks at the name itself. stat() would follow a surviving link to the victim and
  // report a regular file in either case.
  ASSERT_EQ(::lstat(dir.file("banner.png").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  Image loaded;
  EXPECT_TRUE(loaded.initWithImageFile(dir.file("banner.png")));
  EXPECT_EQ(loaded.width(), 4);
}
