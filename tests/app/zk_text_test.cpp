// The text table: the file's rules (tabs, backslashes, counts), the two message
// boxes, a language switch, and the shipped "Text_Data.txt" and terms texts.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "progress/zk_text.h"
#include "engine/sdl/ttf_fonts.h"
#include "tests/support/global_records_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/log_capture.h"

namespace {

// Writes small text files into a temporary resource folder, loads them into a ZK_TEXT and checks
// what its lookups return. Set_Country is the moment the file is read, so Put_Texts has to come
// before it, and text_ keeps its contents between loads, which several tests rely on. Message
// boxes are recorded by the director rather than shown, so errors can be checked through Boxes. A
// second fixture points the same engine at the real assets and holds them to the limits that the
// small files establish. The last tests cover the few texts used as number formats, which are
// checked at load time and filled in by Format_Number.
class TextTableTest : public Global_Records_Test {
 protected:
  // Members are constructed before this body runs, so the temporary folder already exists when it
  // becomes the resource root.
  TextTableTest() { engine_.director().getFileUtils().setResourceRoot(resources_.path()); }

  // A text file: the count line, the heading, then the lines as given (CR LF).
  void Put_Texts(const std::string& count, const std::vector<std::string>& lines) {
    // The count is passed as text and independently of the lines, so tests can give one that is
    // too small, too large or zero.
    std::string file = "Count\t" + count + "\r\nNo\tKorean\tJapanese\r\n";
    for (const std::string& l : lines) file += l + "\r\n";
    Write_Bytes(resources_.file("Text_Data.txt"), file);
  }
  const std::vector<engine::ShownMessage>& Boxes() { return engine_.director().getMessageBox().shown(); }

  Temp_Dir resources_;
  ZK_TEXT text_;
};

TEST_F(TextTableTest, LanguageNumberPicksTheColumn) {
  // The column is the language number plus one, as the text number comes first: language 2 picks
  // "C" from 40, A, B, C.
  Put_Texts("2", {"40\tA\tB\tC", "41\tx\ty\tz"});
  text_.Set_Country(2);
  EXPECT_STREQ(text_.Get_Text(40), "C");
  EXPECT_STREQ(text_.Get_Text(41), "z");
  text_.Set_Country(0);
  EXPECT_STREQ(text_.Get_Text(40), "A");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TextTableTest, RunsOfTabsAreOneSeparator) {
  Put_Texts("1", {"40\tA\t\tB\tC"});
  text_.Set_Country(1);
  EXPECT_STREQ(text_.Get_Text(40), "B");  // no empty field: C moved one column left
  text_.Set_Country(2);
  EXPECT_STREQ(text_.Get_Text(40), "C");
}

struct Backslash_Case {
  const char* field;
  const char* stored;
};

void PrintTo(const Backslash_Case& c, std::ostream* os) { *os << c.field; }

class BackslashTest : public TextTableTest, public ::testing::WithParamInterface<Backslash_Case> {};

// Two characters are replaced by two, so the length stays the same and the character after the
// backslash is lost whatever it is: ab\cd loses its c. A second backslash counts as that next
// character and does not start a new pair. A backslash at the very end yields just the space.
TEST_P(BackslashTest, BackslashBecomesASpaceAndTheNextCharacterALineFeed) {
  Put_Texts("1", {std::string("7\t") + GetParam().field});
  text_.Set_Country(0);
  EXPECT_STREQ(text_.Get_Text(7), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Texts, BackslashTest,
                         ::testing::Values(Backslash_Case{"ab\\cd", "ab \nd"}, Backslash_Case{"ab\\ncd", "ab \ncd"},
                                           Backslash_Case{"a\\\\b", "a \nb"}, Backslash_Case{"end\\", "end "},
                                           Backslash_Case{"\\n\\n", " \n \n"}, Backslash_Case{"plain", "plain"}),
    Printed_Case_Name());

TEST_F(TextTableTest, LanguageSwitchKeepsTextsTheNewColumnLacks) {
  Put_Texts("2", {"40\tK40\tJ40\tF40\tR40\tP40\tD40\tS40\tT40\tI40\tN40\tV40\tC40\tW40\tE40", "41\tK41"});
  text_.Set_Country(0);
  text_.Set_Country(13);
  EXPECT_STREQ(text_.Get_Text(40), "E40");
  EXPECT_STREQ(text_.Get_Text(41), "K41");
}

TEST_F(TextTableTest, NumbersOutsideTheTableAndBadLinesAreSkipped) {
  const std::string beyond = std::to_string(kTextCount), last = std::to_string(kTextCount - 1);
  // The only good line is the sixth, so it is reached only if none of the five before it ends the
  // reading. The line "5" has a valid number but no text, and leaves entry 5 empty.
  Put_Texts("6", {beyond + "\tbeyond", "-1\tbefore", "x5\tnot a number", "", "5", last + "\tlast"});
  text_.Set_Country(0);
  EXPECT_STREQ(text_.Get_Text(kTextCount - 1), "last");
  EXPECT_STREQ(text_.Get_Text(5), "");
  // A number outside the table gives an empty string and not null, so callers can use the result
  // as text directly.
  EXPECT_STREQ(text_.Get_Text(kTextCount), "");
  EXPECT_STREQ(text_.Get_Text(-1), "");
  EXPECT_STREQ(text_.Get_Text(1000), "");
}

TEST_F(TextTableTest, CountLimitsTheLinesReadAndALargerCountStopsAtTheEnd) {
  Put_Texts("1", {"1\tone", "2\ttwo"});
  text_.Set_Country(0);
  EXPECT_STREQ(text_.Get_Text(1), "one");
  EXPECT_STREQ(text_.Get_Text(2), "");
  Put_Texts("999999999", {"2\ttwo"});
  // Setting the language already in use still reads the file again, which is how text 2 changes
  // from empty to "two".
  text_.Set_Country(0);
  EXPECT_STREQ(text_.Get_Text(2), "two");
}

TEST_F(TextTableTest, LoneCarriageReturnsDoNotStallAHugeCount) {
  // The count is larger than 32 bits can hold, and the carriage returns in the middle have no line
  // feed. A reader that failed to move past them would go round up to the count, so the reading
  // has to be bounded by the file and still find text 2 behind them.
  Write_Bytes(resources_.file("Text_Data.txt"), "Count\t9999999999\r\nNo\r\n1\tone\r\r\r2\ttwo\r\n");
  text_.Set_Country(0);
  EXPECT_STREQ(text_.Get_Text(1), "one");
  EXPECT_STREQ(text_.Get_Text(2), "two");
}

TEST_F(TextTableTest, LongFieldsAreCutTo511Bytes) {
  // An overlong field is shortened, not rejected; the shipped file is held to the same 511 bytes
  // further down.
  Put_Texts("1", {"3\t" + std::string(600, 'w')});
  text_.Set_Country(0);
  EXPECT_EQ(std::string(text_.Get_Text(3)), std::string(511, 'w'));
}

TEST_F(TextTableTest, MissingFileShowsItsPathAndKeepsTheTexts) {
  Put_Texts("1", {"6\tPaused"});
  text_.Set_Country(0);
  // Removed only after a successful load, so there is a text that the failed load could have
  // wiped.
  std::remove(resources_.file("Text_Data.txt").c_str());
  text_.Set_Country(1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "파일 없다");
  EXPECT_NE(Boxes()[0].message.find("Text_Data.txt"), std::string::npos);
  EXPECT_STREQ(text_.Get_Text(6), "Paused");
}

TEST_F(TextTableTest, ZeroCountShowsTheCountBoxAndReadsNothing) {
  // The line after the heading is valid, so the empty result shows that a zero count stops the
  // reading rather than being ignored.
  Put_Texts("0", {"6\tPaused"});
  text_.Set_Country(0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].message, "텍스트 정보 (txt) 총 수가 0 에러입니다");
  EXPECT_EQ(Boxes()[0].title, "텍스트 파일 정보 오류");
  EXPECT_STREQ(text_.Get_Text(6), "");
}

// ---- The shipped resources ----

// Text numbers the screens show.
std::vector<int> Texts_In_Use() {
  std::vector<int> n = {5, 6, 25, 26, 27, 28, 29, 30, 31, 32, 33, 38, 39, 40, 41, 59, 98, 101, 107, 109, 110, 111, 119, 120};
  // The names of the fourteen languages, text 9 for language 0 up to text 22 for language 13.
  for (int i = 9; i <= 22; ++i) n.push_back(i);
  for (int i = 121; i <= 128; ++i) n.push_back(i);
  for (int i = 70; i <= 74; ++i) n.push_back(i);  // the daily maze
  n.push_back(80);  // the stage's opening tour
  n.push_back(81);  // the result's best time
  n.push_back(82);
  for (int i = 133; i <= 137; ++i) n.push_back(i);  // the first-play cue and notes
  n.push_back(138);  // the option screen's reduced motion
  return n;
}

// The conversions a printf format asks for, in order ("d" for %d, "5.2f" style
// flags dropped); %% asks for none.
std::vector<std::string> Conversions(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') continue;
    size_t j = i + 1;
    // Both percent signs are consumed here, so in "100%% +%d" only the d is reported.
    if (j < s.size() && s[j] == '%') {
      i = j;
      continue;
    }
    while (j < s.size() && std::string("-+ #0123456789.*").find(s[j]) != std::string::npos) ++j;
    while (j < s.size() && std::string("hlLqjzt").find(s[j]) != std::string::npos) ++j;
    // Flags, width, precision and length have been skipped by now, so "%-3d" gives "d". A space is
    // also a printf flag, so "50% off" gives "o". A percent sign with nothing behind it gives
    // "(end)", which matches no expected conversion.
    out.push_back(j < s.size() ? s.substr(j, 1) : std::string("(end)"));
    i = j;
  }
  return out;
}

// The leading bits of the first byte say how many bytes must follow: 0xEA starts with 1110, so two
// more are needed, each starting with 10. A following-type byte in first place gives -1 and fails.
bool Valid_Utf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // Catches a character cut off by the end of the string: a three-byte start at index 0 of a
    // two-byte string gives 0 + 2 >= 2. It also keeps the loop below within the string.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) >> 6) != 0x2) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// A line end at the very end adds no empty line, so "a" and "b", each with its line end, give two
// lines. Single carriage returns or line feeds stay inside the line, where the callers look for
// them.
std::vector<std::string> Split_Crlf(const std::string& file) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < file.size()) {
    size_t end = file.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(file.substr(start));
      break;
    }
    lines.push_back(file.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Follows the table's own rule that a run of tabs is one separator, so the fields counted here are
// the ones the loader would see. Leading and trailing tabs add nothing.
std::vector<std::string> Split_Tabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == '\t') ++i;
    size_t start = i;
    while (i < line.size() && line[i] != '\t') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

class ShippedTextTest : public Global_Records_Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("MAZE_SOURCE_DIR");
    // Skipping in SetUp also keeps the test body from running, so no test reads assets_ while it
    // is empty.
    if (!source) GTEST_SKIP() << "MAZE_SOURCE_DIR is not set (ctest sets it)";
    assets_ = std::string(source) + "/assets";
    engine_.director().getFileUtils().setResourceRoot(assets_);
  }
  std::string assets_;
};

TEST_F(ShippedTextTest, FileIsCrLfUtf8WithFifteenFieldsOnEveryLine) {
  std::string file = Read_Bytes(assets_ + "/Text_Data.txt");
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(Valid_Utf8(file));
  std::vector<std::string> lines = Split_Crlf(file);
  ASSERT_GE(lines.size(), 2u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << "bare line end on line " << i + 1;
    EXPECT_LT(lines[i].size(), 9024u) << "line " << i + 1;
  }
  std::vector<std::string> header = Split_Tabs(lines[0]);
  ASSERT_GE(header.size(), 2u);
  // The count line and the heading are not counted, so 12 lines need a count of 10. A smaller
  // count would silently drop the last texts, as the loader stops there.
  EXPECT_EQ(std::stoul(header[1]), lines.size() - 2);
  std::set<int> numbers;
  for (size_t i = 2; i < lines.size(); ++i) {
    std::vector<std::string> fields = Split_Tabs(lines[i]);
    // The text number and fourteen languages. With one translation missing in the middle, the
    // later ones would move a column to the left and show up in the wrong language.
    EXPECT_EQ(fields.size(), 15u) << "line " << i + 1 << ": " << lines[i].substr(0, 40);
    if (fields.empty()) continue;
    // insert reports false in second when the number is already in the set.
    EXPECT_TRUE(numbers.insert(std::atoi(fields[0].c_str())).second) << "text " << fields[0] << " twice";
    // Anything longer would be cut at load, possibly in the middle of a multi-byte character.
    for (const std::string& f : fields) EXPECT_LE(f.size(), 511u) << "text " << fields[0];
  }
}

TEST_F(ShippedTextTest, EveryTextInUseIsThereInEveryLanguage) {
  for (int language = 0; language < 14; ++language) {
    // A new table for each language, because a switch keeps the texts that the new column lacks; a
    // reused one would hide a missing translation behind the previous language's text.
    ZK_TEXT table;
    table.Set_Country(static_cast<uint8_t>(language));
    for (int n : Texts_In_Use()) EXPECT_STRNE(table.Get_Text(n), "") << "text " << n << ", language " << language;
  }
  // Rules out the missing-file and zero-count messages for all fourteen loads.
  EXPECT_TRUE(engine_.director().getMessageBox().shown().empty());
}

TEST_F(ShippedTextTest, FormatsMatchWhatTheScreensPass) {
  // Texts 27, 31 and 32 are printf formats given one int; every other text is
  // shown as it is or passed as %s, so a conversion there would print literally.
  const std::set<int> one_int = {27, 31, 32};
  for (int language = 0; language < 14; ++language) {
    ZK_TEXT table;
    table.Set_Country(static_cast<uint8_t>(language));
    for (int n = 0; n < kTextCount; ++n) {
      std::vector<std::string> conv = Conversions(table.Get_Text(n));
      // Left empty for ordinary texts, which may contain no conversion at all. The three formats
      // must have exactly one d, so a format missing from a language fails here as well.
      std::vector<std::string> expected;
      if (one_int.count(n)) expected = {"d"};
      EXPECT_EQ(conv, expected) << "text " << n << ", language " << language << ": " << table.Get_Text(n);
    }
  }
}

TEST_F(ShippedTextTest, LanguageNamesAreWrittenInTheirOwnLanguage) {
  // All fourteen tables are kept at once because each name is compared across columns: text 22 in
  // column 0 must equal text 22 in column 13, the language it names.
  ZK_TEXT own[14];
  for (int language = 0; language < 14; ++language) own[language].Set_Country(static_cast<uint8_t>(language));
  for (int name = 0; name < 14; ++name)
    for (int language = 0; language < 14; ++language)
      EXPECT_STREQ(own[language].Get_Text(9 + name), own[name].Get_Text(9 + name))
          << "name of language " << name << " in column " << language;
}

// Covers the basic alphabet, the accented letters from 0xC0 to 0x24F without the multiplication
// and division signs (0xD7, 0xF7) that lie among them, and the additional block from 0x1E00, which
// Vietnamese needs.
bool Is_Latin_Letter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
         (c >= 0x1E00 && c <= 0x1EFF);
}

// A word of one language must not mix two typefaces: every Latin letter of a
// label comes from one face, whichever that is.
TEST_F(ShippedTextTest, NoLabelDrawsItsLatinLettersFromTwoFaces) {
  engine::TtfFontService fonts;
  engine::TextStyle style;
  style.fontName = "Arial";
  style.fontSize = 30;
  for (int language = 0; language < 14; ++language) {
    ZK_TEXT table;
    table.Set_Country(static_cast<uint8_t>(language));
    for (int n = 0; n < kTextCount; ++n) {
      // The key joins file and index because one font file can hold several faces. Only Latin
      // letters are entered, so a label may still take its Korean or Japanese characters from
      // another face, and one without Latin letters leaves the set empty.
      std::set<std::string> latin_faces;
      for (const auto& [c, face] : fonts.facesForText(table.Get_Text(n), style))
        if (Is_Latin_Letter(c)) latin_faces.insert(face.file + "#" + std::to_string(face.index));
      EXPECT_LE(latin_faces.size(), 1u) << "text " << n << ", language " << language << ": " << table.Get_Text(n);
    }
  }
}

TEST_F(ShippedTextTest, TermsTextsEndWithTheEndLine) {
  for (const char* name : {"Terms_Use.txt", "Terms_Person.txt"}) {
    std::string file = Read_Bytes(assets_ + "/" + name);
    ASSERT_FALSE(file.empty()) << name;
    EXPECT_TRUE(Valid_Utf8(file)) << name;
    std::vector<std::string> lines = Split_Crlf(file);
    ASSERT_GE(lines.size(), 2u) << name;
    // Split_Crlf drops a final line end, so the mark may be followed by one or by none; an extra
    // blank line after it would fail.
    EXPECT_EQ(lines.back(), "[END]") << name;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << name << " line " << i + 1;
      EXPECT_LT(lines[i].size(), 19024u) << name << " line " << i + 1;
    }
  }
}

}  // namespace

namespace {

// A translated format text, and what the screen shows for the number 5.
struct Format_Case {
  // Used as the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  const char* text;
  const char* shown;
};

class NumberFormatTest : public TextTableTest, public ::testing::WithParamInterface<Format_Case> {};

// A text with a single plain int conversion is filled in; any other is shown literally, followed
// by a space and the number, so the player still sees the value. This matters because a
// translation is data: passed to printf with an int, "%s" would treat 5 as an address and "%n"
// would write through it.
TEST_P(NumberFormatTest, AFormatTextIsFilledInOnlyWhenItTakesOneNumber) {
  const Format_Case& c = GetParam();
  for (int n : {27, 31, 32}) {
    Put_Texts("1", {std::to_string(n) + "\t" + c.text});
    text_.Set_Country(0);
    EXPECT_EQ(text_.Format_Number(n, 5), c.shown) << "text " << n;
  }
}

// "%ld" is refused because an int is passed, not a long, and "%999999d" because of its width. In
// "100%% +%d" the doubled sign is no conversion, so the text still takes one number and becomes
// "100% +5".
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberFormatTest,
    ::testing::Values(Format_Case{"Plain", "+%d Bonus", "+5 Bonus"}, Format_Case{"Integer", "Jewels: %i", "Jewels: 5"},
                      Format_Case{"WidthAndFlags", "[%-3d]", "[5  ]"}, Format_Case{"Percent", "100%% +%d", "100% +5"},
                      Format_Case{"TextConversion", "Jewels: %s", "Jewels: %s 5"},
                      Format_Case{"WritesMemory", "%n%d", "%n%d 5"}, Format_Case{"TwoNumbers", "%d + %d", "%d + %d 5"},
                      Format_Case{"NoNumber", "Bonus", "Bonus 5"}, Format_Case{"LongNumber", "%ld", "%ld 5"},
                      Format_Case{"HugeWidth", "%999999d", "%999999d 5"}, Format_Case{"PercentAtTheEnd", "%d %", "%d % 5"},
                      Format_Case{"PositionalArgument", "%1$d", "%1$d 5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTableTest, ABadFormatIsLoggedWhenLoaded) {
  LogCapture log;
  // Both texts contain %s, but only number 31 is ever filled in, so only that one deserves a
  // message. The capture has to exist before the load, since that is when the check is made.
  Put_Texts("2", {"31\tJewels: %s", "40\t%s is not a format here"});
  text_.Set_Country(0);
  EXPECT_EQ(log.countContaining("Text 31"), 1) << log.all();
  EXPECT_EQ(log.countContaining("Text 40"), 0) << "only the texts the game fills in are formats";
}

TEST_F(TextTableTest, ALanguageSwitchChecksTheNewFormat) {
  Put_Texts("1", {"27\t+%d Bonus\t+%s Bonus"});
  text_.Set_Country(0);
  EXPECT_EQ(text_.Format_Number(27, 50), "+50 Bonus");
  text_.Set_Country(1);
  // The second column's %s fails the check, so the text appears unfilled with 50 behind it. Going
  // back to the first column works again, so the verdict belongs to the text loaded last and does
  // not stick to the number.
  EXPECT_EQ(text_.Format_Number(27, 50), "+%s Bonus 50");
  text_.Set_Country(0);
  EXPECT_EQ(text_.Format_Number(27, 50), "+50 Bonus");
}

// With no text there is nothing to put before the number, so the space that the fallback otherwise
// adds is left out as well.
TEST_F(TextTableTest, AnUnloadedFormatShowsTheNumberAlone) { EXPECT_EQ(text_.Format_Number(32, 1), "1"); }

}  // namespace
