// The one UTF-8 decoder: well-formed characters of every length, malformed bytes skipped and counted.
#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A table of texts goes through the decoder, which returns the characters it kept and reports
// through a pointer how many bytes it dropped. A second test sends single characters through the
// encoder and back.
struct Decode_Case {
  const char* name;
  std::string text;
  std::u32string characters;
  size_t skipped;
};

class Utf8DecodeTest : public ::testing::TestWithParam<Decode_Case> {};

TEST_P(Utf8DecodeTest, KeepsCharactersAndCountsSkippedBytes) {
  const Decode_Case& c = GetParam();
  // Starts at a number that no case expects, so the decoder must write the count itself, even when
  // it is 0.
  size_t skipped = 99;
  EXPECT_EQ(engine::utf8::decode(c.text, &skipped), c.characters);
  EXPECT_EQ(skipped, c.skipped);
}

// The last number counts bytes, not characters: a character cut short after two bytes counts 2.
// Decoding goes on behind the bad bytes, so "a\x80z" still gives "az". A hex escape swallows every
// hex digit that follows it, which is why a letter such as z can stand right after one.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8DecodeTest,
    ::testing::Values(Decode_Case{"Empty", "", U"", 0}, Decode_Case{"Ascii", "maze", U"maze", 0},
                      Decode_Case{"EveryLength", "a\xC3\xA9\xED\x95\x9C\xF0\x9F\x9A\x80", U"a\u00E9\uD55C\U0001F680", 0},
                      Decode_Case{"CutShort", "ok\xE2\x82", U"ok", 2},
                      Decode_Case{"StrayContinuation", "a\x80z", U"az", 1},
                      Decode_Case{"Overlong", "\xC0\xAF!", U"!", 2},
                      Decode_Case{"Surrogate", "\xED\xA0\x80", U"", 3},
                      Decode_Case{"PastTheLastPlane", "\xF4\x90\x80\x80", U"", 4}),
    [](const ::testing::TestParamInfo<Decode_Case>& info) { return std::string(info.param.name); });

TEST(Utf8Test, EncodingThenDecodingGivesBackEveryCharacter) {
  // The values sit on the edges where the encoded length changes: 0x7F is the last character of
  // one byte and 0x80 the first of two, 0x7FF and 0x800 part two from three, and 0x10000 is the
  // first of four.
  const char32_t characters[] = {0x0, 0x7F, 0x80, 0x7FF, 0x800, 0xFFFD, 0x10000, 0x10FFFF};
  for (char32_t c : characters) {
    std::string bytes;
    engine::utf8::append(bytes, c);
    size_t i = 0;
    char32_t back = 0;
    ASSERT_TRUE(engine::utf8::next(bytes, i, back)) << std::hex << static_cast<uint32_t>(c);
    EXPECT_EQ(back, c);
    // The index must end exactly behind the bytes appended, as a caller reading a longer text goes
    // on from there.
    EXPECT_EQ(i, bytes.size());
  }
}

}  // namespace
