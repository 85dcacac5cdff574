/*
 * Checks which font face each character gets and what the rendered image then holds. Most tests
 * pass text and a style to one shared service and measure the resulting pixels with an ink box,
 * comparing images with each other where exact sizes depend on the font. Tests that count a report
 * made once per service build their own instance, since earlier tests may already have used up the
 * report in the shared one. The expected families, such as Liberation Sans and the CJK ones, must
 * be installed on the machine that runs this.
 */
#include "engine/fonts.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/ttf_fonts.h"
#include "tests/support/log_capture.h"
#include "tests/support/case_names.h"

namespace {

using engine::Color4B;
using engine::FontFace;
using engine::Image;
using engine::TextHAlignment;
using engine::TextStyle;
using engine::TtfFontService;


// Where the ink is (alpha above half), in image pixels.
struct Ink {
  // Edges are inclusive, and -1 means no ink was found. A width taken as right - left is therefore
  // one less than the number of columns.
  int left = -1, top = -1, right = -1, bottom = -1, pixels = 0;
  float centreX() const { return (left + right) / 2.f; }
};

// Scans rows y0 up to but not including y1, so one line of a label can be measured alone. A
// negative y1 means down to the bottom of the image.
Ink inkIn(const Image& image, int y0 = 0, int y1 = -1) {
  Ink ink;
  if (y1 < 0) y1 = image.height();
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y).a < 128) continue;
      // The first inked pixel replaces the -1 defaults, which would otherwise win every minimum.
      // Rows are visited from the top down, so top is final here and bottom is simply the latest
      // row with ink.
      if (ink.pixels++ == 0) ink.left = ink.right = x, ink.top = y;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.bottom = y;
    }
  }
  return ink;
}

TextStyle style(float size = 32) {
  TextStyle s;
  s.fontName = "Arial";
  s.fontSize = size;
  return s;
}

// One service for the whole program: it is what the game does, and opening
// faces is the slow part.
TtfFontService& service() {
  // Built on first use and kept until the program ends, so whatever the service remembers carries
  // over from one test to the next.
  static TtfFontService fonts;
  return fonts;
}

// Checks with the face file itself, not through the service, that it has the glyph.
bool faceHasGlyph(const FontFace& face, char32_t c) {
  // The size does not affect which glyphs a face has. The index picks the face inside a collection
  // file that holds several.
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), 16, face.index);
  bool has = font && TTF_GlyphIsProvided32(font, c) != 0;
  if (font) TTF_CloseFont(font);
  return has;
}

struct LanguageCase {
  const char* language;
  const char* text;
  const char* familyPart;  // expected in the family of the non-ASCII characters; null for any
};

// Each language is a separate named test, so a missing font shows up under the name of its
// language.
class LanguageTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageTest, EveryCharacterHasAFaceWithItsGlyphAndInkIsDrawn) {
  const LanguageCase& c = GetParam();
  // Starts before the first service call so that problems logged while choosing faces are counted
  // as well as those logged while drawing.
  LogCapture logs;
  std::vector<std::pair<char32_t, FontFace>> faces = service().facesForText(c.text, style());
  ASSERT_FALSE(faces.empty());
  for (const auto& [ch, face] : faces) {
    // Fatal, because an empty face has no file for the glyph check to open.
    ASSERT_FALSE(face.empty()) << c.language << ": no face for U+" << std::hex << static_cast<unsigned>(ch);
    EXPECT_TRUE(faceHasGlyph(face, ch)) << c.language << ": " << face.file << " lacks U+" << std::hex
                                        << static_cast<unsigned>(ch);
    // ASCII letters, digits and spaces may come from the primary face even in a CJK sentence, so
    // the family is checked only for the other characters.
    if (c.familyPart && ch >= 0x80) {
      EXPECT_NE(face.family.find(c.familyPart), std::string::npos)
          << c.language << ": U+" << std::hex << static_cast<unsigned>(ch) << " from " << face.family;
    }
  }

  Image image = service().renderText(c.text, style());
  ASSERT_FALSE(image.empty()) << c.language;
  Ink ink = inkIn(image);
  // A short sentence at 32 px covers far more than a few stray pixels.
  EXPECT_GT(ink.pixels, 500) << c.language;
  // Ink must span more than three quarters of the width. The pixel count alone would accept a
  // label with only its first few characters drawn.
  EXPECT_GT(ink.right - ink.left, image.width() * 3 / 4) << c.language;
  EXPECT_EQ(logs.countContaining("===>>"), 0) << c.language << ": " << (logs.lines().empty() ? "" : logs.lines()[0]);
}

// A null family accepts any font. The English and Indonesian samples are plain ASCII, so a family
// given there would never be compared; the Thai and Vietnamese ones only need a face that has the
// glyphs.
INSTANTIATE_TEST_SUITE_P(
    Fourteen, LanguageTest,
    testing::Values(LanguageCase{"Korean", "오늘은 날씨가 정말 좋네요.", "KR"},
                    LanguageCase{"Japanese", "今日はとても良い天気ですね。", "JP"},
                    LanguageCase{"French", "Où est la bibliothèque, s'il vous plaît ?", "Liberation Sans"},
                    LanguageCase{"Russian", "Сегодня прекрасная погода.", "Liberation Sans"},
                    LanguageCase{"Portuguese", "Não sei onde está a estação.", "Liberation Sans"},
                    LanguageCase{"German", "Grüße aus München, schönes Wetter heute.", "Liberation Sans"},
                    LanguageCase{"Spanish", "¿Dónde está la estación? ¡Mañana!", "Liberation Sans"},
                    LanguageCase{"Thai", "วันนี้อากาศดีมากครับ ที่นี่สวยงาม", nullptr},
                    LanguageCase{"Italian", "Perché non andiamo al caffè più vicino?", "Liberation Sans"},
                    LanguageCase{"Indonesian", "Selamat pagi, apa kabar hari ini?", nullptr},
                    LanguageCase{"Vietnamese", "Hôm nay trời đẹp quá, chúng ta đi chơi nhé.", nullptr},
                    LanguageCase{"SimplifiedChinese", "我们今天一起去公园玩吧。", "SC"},
                    LanguageCase{"TraditionalChinese", "我們今天一起去公園玩吧。", "TC"},
                    LanguageCase{"English", "The quick brown fox jumps over the lazy dog.", nullptr}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.language); });

TEST(FontsTest, ArialResolvesToTheMetricCompatibleLiberationSans) {
  FontFace face = service().resolveFont("Arial");
  EXPECT_EQ(face.family, "Liberation Sans");
  EXPECT_NE(face.file.find("LiberationSans-Regular"), std::string::npos) << face.file;
}

TEST(FontsTest, LatinLettersOfAMixedLabelStayInThePrimaryFace) {
  auto faces = service().facesForText("Stage 안녕", style());
  // Five letters, one space and two Hangul syllables make eight entries. Entry 5 is the space,
  // whose face is left open, and entries 6 and 7 are the syllables.
  ASSERT_EQ(faces.size(), 8u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(faces[i].second.family, "Liberation Sans");
  EXPECT_NE(faces[6].second.family.find("CJK"), std::string::npos);
  EXPECT_EQ(faces[6].second, faces[7].second);
}

// The primary face lacks some precomposed Vietnamese letters: one face that has
// them all draws the whole label instead of a fallback per missing letter.
TEST(FontsTest, ALabelWhoseLettersThePrimaryLacksIsDrawnByOneFace) {
  const char* texts[] = {"Hôm nay trời đẹp quá, chúng ta đi chơi nhé.", "Cửa hàng ngọc", "Tặng %d"};
  for (const char* text : texts) {
    auto faces = service().facesForText(text, style());
    ASSERT_FALSE(faces.empty()) << text;
    for (const auto& [ch, face] : faces) {
      // Comparing every entry with the first one proves that a single face is used without naming
      // it, as the choice depends on the installed fonts. Spaces and the ASCII characters in "%d"
      // are included.
      EXPECT_EQ(face, faces[0].second) << text << ": U+" << std::hex << static_cast<unsigned>(ch) << " from "
                                       << face.family;
      EXPECT_TRUE(faceHasGlyph(face, ch)) << text;
    }
  }
}

// "ID" beside a CJK full stop or a Korean ending keeps the face of the label's other Latin letters.
TEST(FontsTest, LatinLettersBesideCjkInOneWordKeepThePrimaryFace) {
  for (const char* text : {"User ID를 알려 주세요.", "您的User ID。"}) {
    for (const auto& [ch, face] : service().facesForText(text, style())) {
      // isalpha is defined only for values that fit an unsigned char, so the range test has to
      // come first.
      if (ch < 0x80 && std::isalpha(static_cast<int>(ch))) {
        EXPECT_EQ(face.family, "Liberation Sans") << text << ": " << static_cast<char>(ch);
      }
    }
  }
}

// A Thai cluster is shaped as one piece: marks take no room of their own, and a
// tone mark sits low on a bare consonant but is lifted over an upper vowel
// (unshaped, the font draws it at one height whatever is under it).
TEST(FontsTest, ThaiMarksAreShapedOntoTheirConsonant) {
  // Returns the height and width of the ink. At 64 px the shift of a tone mark is several pixels,
  // enough to tell it from rounding.
  auto measure = [](const std::string& text) {
    Ink ink = inkIn(service().renderText(text, style(64)));
    // These consonants sit on the baseline, so the lowest ink is the baseline.
    return std::pair<int, int>(ink.bottom - ink.top, ink.right - ink.left);
  };
  auto [base, baseWidth] = measure("ท");
  auto [toneAlone, toneWidth] = measure("ท่");
  auto [vowel, vowelWidth] = measure("ที");
  auto [stacked, stackedWidth] = measure("ที่");
  EXPECT_GT(toneAlone, base);
  EXPECT_GT(stacked, vowel);
  // If the tone mark stayed at one height, both clusters would be equally tall. The margin of 3
  // pixels demands a real lift over the vowel.
  EXPECT_LT(toneAlone, stacked - 3);
  // A mark with an advance of its own would widen the cluster, so each width must stay within 2
  // pixels of the bare consonant.
  for (int width : {toneWidth, vowelWidth, stackedWidth}) EXPECT_NEAR(width, baseWidth, 2);
}

TEST(FontsTest, LineBreaksAddLinesOfThePrimaryLineHeight) {
  Image one = service().renderText("Hello", style());
  Image two = service().renderText("Hello\nHello", style());
  Image three = service().renderText("Hello\nHello\nHello", style());
  EXPECT_EQ(two.width(), one.width());
  // The height added by one more line. At 32 px it must lie between 32 and 44.8, and the third
  // line must add exactly the same amount.
  const int pitch = two.height() - one.height();
  EXPECT_GT(pitch, 32);
  EXPECT_LT(pitch, 32 * 1.4);
  EXPECT_EQ(three.height() - two.height(), pitch);
  // Both lines are drawn: ink in the top and in the bottom half.
  EXPECT_GT(inkIn(two, 0, two.height() / 2).pixels, 50);
  // The bottom half must have ink too, as a taller image alone would not prove that the second
  // line was drawn.
  EXPECT_GT(inkIn(two, two.height() / 2).pixels, 50);
}

TEST(FontsTest, OutlineGrowsTheImageAndDrawsUnderTheFill) {
  TextStyle plain = style();
  plain.color = {255, 255, 255, 255};
  TextStyle outlined = plain;
  outlined.outlineSize = 3;
  outlined.outlineColor = {255, 0, 0, 255};
  Image a = service().renderText("HI", plain);
  Image b = service().renderText("HI", outlined);
  // An outline of 3 adds 3 pixels on each side, so 6 in each direction.
  EXPECT_EQ(b.width(), a.width() + 6);
  EXPECT_EQ(b.height(), a.height() + 6);

  // Across the middle row: the outline colour at the edges of each stem, the fill inside.
  const int y = b.height() / 2;
  // The loop stops at the first nearly solid pixel from the left, which skips the faint smoothed
  // rim where the colours would not be pure.
  int firstInk = -1;
  for (int x = 0; x < b.width() && firstInk < 0; ++x)
    if (b.pixel(x, y).a > 200) firstInk = x;
  ASSERT_GE(firstInk, 0);
  Color4B edge = b.pixel(firstInk, y);
  EXPECT_GT(edge.r, 200);
  EXPECT_LT(edge.g, 60);
  // Four pixels in is past the 3 pixel outline and within the stem of the H. Red is 255 in both
  // colours, so green is what separates the white fill from the red outline.
  Color4B inside = b.pixel(firstInk + 4, y);
  EXPECT_GT(inside.g, 200) << "fill must be drawn over the outline";
}

TEST(FontsTest, FillHasTheStyleColour) {
  TextStyle s = style(48);
  s.color = {10, 200, 30, 255};
  Image image = service().renderText("H", s);
  int opaque = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y).a == 255) {
        ++opaque;
        // Only fully opaque pixels are compared, leaving the smoothed edges out of the test.
        EXPECT_EQ(image.pixel(x, y), s.color);
      }
  EXPECT_GT(opaque, 100);
}

// Scaled or placed between pixels, text is sampled with linear filtering, which mixes each pixel with its
// neighbours weighted by alpha only: a clear pixel must hold the colour its ink meets (the outline's, else the
// fill's), or thin strokes come out darker than the text.
TEST(FontsTest, ClearPixelsHoldTheColourOfTheInkTheyMeet) {
  TextStyle plain = style(30);
  plain.color = {240, 230, 120, 255};
  TextStyle outlined = plain;
  outlined.outlineSize = 2;
  outlined.outlineColor = {20, 60, 200, 255};
  for (const TextStyle& s : {plain, outlined}) {
    // With an outline the clear area touches the outline and never the fill, so the expected
    // colour changes with the style.
    const Color4B edge = s.outlineSize > 0 ? s.outlineColor : s.color;
    Image image = service().renderText("Espa\xc3\xb1ol", s);
    ASSERT_FALSE(image.empty());
    int clear = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const Color4B c = image.pixel(x, y);
        if (c.a != 0) continue;
        ++clear;
        // The alpha is replaced by 255 to match the opaque style colour, which leaves just the
        // three colour channels to compare.
        ASSERT_EQ(Color4B(c.r, c.g, c.b, 255), edge) << "at " << x << ", " << y;
      }
    // Without a clear pixel the loop would have checked nothing and still passed.
    EXPECT_GT(clear, 0);
  }
}

TEST(FontsTest, SizeIsInDesignUnitsTimesThePixelScale) {
  TextStyle doubled = style(20);
  doubled.pixelScale = 2;
  Image scaled = service().renderText("Scale", doubled);
  Image direct = service().renderText("Scale", style(40));
  Image small = service().renderText("Scale", style(20));
  EXPECT_EQ(scaled.width(), direct.width());
  EXPECT_EQ(scaled.height(), direct.height());
  // 20 times a scale of 2 must equal a direct 40 exactly. Against the real 20 px text a few pixels
  // are allowed, because glyph widths are rounded at each size.
  EXPECT_NEAR(scaled.width(), 2 * small.width(), 3);
}

struct AlignCase {
  TextHAlignment alignment;
  // The edge cases are 0.02 and 0.98 rather than 0 and 1 because the centre of the letter lies
  // half its width in from the edge.
  float expectedCentre;  // of the short line, as a fraction of the image width
};

class AlignmentTest : public testing::TestWithParam<AlignCase> {};

TEST_P(AlignmentTest, ShortLineIsPlacedUnderTheLongOne) {
  TextStyle s = style();
  s.alignment = GetParam().alignment;
  Image image = service().renderText("WWWWWWWWWW\nI", s);
  // Both lines have the same height, so cutting the image in half separates them.
  Ink longLine = inkIn(image, 0, image.height() / 2);
  Ink shortLine = inkIn(image, image.height() / 2);
  ASSERT_GT(longLine.pixels, 0);
  ASSERT_GT(shortLine.pixels, 0);
  // Shows that the long line sets the image width, which is what makes a fraction of that width a
  // fair measure for the short line.
  EXPECT_GT(longLine.right - longLine.left, image.width() * 9 / 10);
  // In an image 300 pixels wide, the left case expects a centre at 6, give or take 18.
  EXPECT_NEAR(shortLine.centreX(), GetParam().expectedCentre * image.width(), image.width() * 0.06f);
}

INSTANTIATE_TEST_SUITE_P(Alignments, AlignmentTest,
                         testing::Values(AlignCase{TextHAlignment::LEFT, 0.02f}, AlignCase{TextHAlignment::CENTER, 0.5f},
                                         AlignCase{TextHAlignment::RIGHT, 0.98f}),
                         [](const testing::TestParamInfo<AlignCase>& info) {
                           switch (info.param.alignment) {
                             case TextHAlignment::LEFT: return std::string("left");
                             case TextHAlignment::CENTER: return std::string("centre");
                             // Leaves the switch for the return below it, which also gives the
                             // lambda a value on every path.
                             case TextHAlignment::RIGHT: break;
                           }
                           return std::string("right");
                         });

struct BadTextCase {
  const char* name;
  std::string bytes;
  std::string drawable;  // the same text without the bad bytes
};

// Each case is drawn next to its clean counterpart, so no image size has to be written down.
class MalformedUtf8Test : public testing::TestWithParam<BadTextCase> {};

TEST_P(MalformedUtf8Test, BadBytesAreSkippedWithALogLine) {
  LogCapture logs;
  Image bad = service().renderText(GetParam().bytes, style());
  Image good = service().renderText(GetParam().drawable, style());
  // One line for the whole text, even where several bytes are bad as in \xFF\xFE. The clean text
  // is drawn under the same capture and must add none.
  EXPECT_EQ(logs.countContaining("malformed UTF-8"), 1);
  EXPECT_EQ(bad.width(), good.width());
  EXPECT_EQ(bad.height(), good.height());
}

// Some literals are split because a hex escape takes in every hex digit that follows: "\x80abc"
// would be read as one oversized escape. With nothing but garbage, the result must match that of
// an empty text.
INSTANTIATE_TEST_SUITE_P(
    Hostile, MalformedUtf8Test,
    testing::Values(BadTextCase{"TruncatedAtEnd", "abc\xC3", "abc"},
                    BadTextCase{"LoneContinuation", "\x80" "abc", "abc"},
                    BadTextCase{"Overlong", "a\xC0\xAF" "b", "ab"},
                    BadTextCase{"Surrogate", "a\xED\xA0\x80" "b", "ab"},
                    BadTextCase{"PastUnicode", "a\xF4\x90\x80\x80" "b", "ab"},
                    BadTextCase{"InvalidLeadBytes", "\xFF\xFE" "ok", "ok"},
                    BadTextCase{"CutInsideHangul", "\xEC\x95" "b", "b"},
                    BadTextCase{"OnlyGarbage", "\xFF\xC3", ""}),
    [](const testing::TestParamInfo<BadTextCase>& info) { return std::string(info.param.name); });

TEST(FontsTest, ControlCharactersAndNulAreNotDrawn) {
  // The explicit length of 5 keeps the zero byte and what follows it; without it the string would
  // end after the first letter.
  Image withControls = service().renderText(std::string("a\0b\r\x01", 5), style());
  Image plain = service().renderText("ab", style());
  EXPECT_EQ(withControls.width(), plain.width());
}

TEST(FontsTest, MissingFontFileGivesAnEmptyImageAndOneLogLine) {
  // A new service has reported nothing yet, so the count below does not depend on which tests ran
  // before.
  TtfFontService fresh;
  LogCapture logs;
  TextStyle s = style();
  s.fontName = "/nonexistent/folder/NoSuchFont.ttf";
  EXPECT_TRUE(fresh.renderText("Hello", s).empty());
  // A different text with the same font, so the single log line belongs to the font and not to the
  // text.
  EXPECT_TRUE(fresh.renderText("Hello again", s).empty());
  EXPECT_EQ(logs.countContaining("NoSuchFont.ttf"), 1);
}

TEST(FontsTest, UnknownFamilyFallsBackToAnInstalledFont) {
  TextStyle s = style();
  s.fontName = "No Such Family Anywhere";
  // Checks for ink only, since the font that steps in depends on the machine.
  EXPECT_GT(inkIn(service().renderText("Hello", s)).pixels, 100);
}

TEST(FontsTest, CharacterNoFontHasIsLeftOutAndReportedOnce) {
  TtfFontService fresh;
  LogCapture logs;
  Image with = fresh.renderText("ab\xF4\x8F\xBF\xBD", style());  // U+10FFFD, private use
  // The undrawable character now comes first, to show that it takes no room at either end. The
  // literal is split because a and b are hex digits and would extend the escape.
  Image again = fresh.renderText("\xF4\x8F\xBF\xBD" "ab", style());
  Image plain = service().renderText("ab", style());
  EXPECT_EQ(with.width(), plain.width());
  EXPECT_EQ(again.width(), plain.width());
  EXPECT_EQ(logs.countContaining("U+10FFFD"), 1);
}

TEST(FontsTest, EmptyTextAndUnusableSizesGiveEmptyImages) {
  EXPECT_TRUE(service().renderText("", style()).empty());
  // A lone line break has nothing to draw and gives no image, although it would separate two
  // lines.
  EXPECT_TRUE(service().renderText("\n", style()).empty());
  LogCapture logs;
  // Zero, negative, huge and not a number. The last needs its own case because every ordered
  // comparison with NaN is false, so a simple test for too small or too large lets it through.
  for (float size : {0.f, -12.f, 1e9f, std::numeric_limits<float>::quiet_NaN()})
    EXPECT_TRUE(service().renderText("Hello", style(size)).empty()) << size;
  // One line for each of the four sizes; unlike a missing font file, a bad size is reported every
  // time.
  EXPECT_EQ(logs.countContaining("out of range"), 4);
}

TEST(FontsTest, SpacesKeepTheirWidth) {
  Image spaces = service().renderText("   ", style());
  EXPECT_GT(spaces.width(), 10);
  // The image has width but no ink, so blank text still takes up room in a layout.
  EXPECT_EQ(inkIn(spaces).pixels, 0);
}

}  // namespace
