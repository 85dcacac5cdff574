// Texts crossing to a UTF-16 host: every character survives the round trip,
// and malformed input becomes U+FFFD instead of reaching the host.
#include <gtest/gtest.h>

#include <string>

#include "host/utf_text.h"

namespace {

TEST(UtfText, CharactersOfEveryLengthRoundTrip) {
  const std::string texts[] = {"", "plain", "é", "한국어", "🚀 rocket", std::string("nul\0inside", 10)};
  for (const std::string& text : texts) EXPECT_EQ(Utf16_To_Utf8(Utf8_To_Utf16(text)), text) << text;
  EXPECT_EQ(Utf8_To_Utf16("🚀"), std::u16string(u"\xD83D\xDE80"));
}

TEST(UtfText, MalformedInputBecomesReplacementCharacters) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"\xC3", u"\xFFFD"},                 // cut short
      {"a\x80z", u"a\xFFFDz"},             // a stray continuation byte
      {"\xC0\xAF", u"\xFFFD\xFFFD"},       // an overlong "/"
      {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},  // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},  // past the last plane
  };
  for (const auto& [utf8, utf16] : cases) EXPECT_EQ(Utf8_To_Utf16(utf8), utf16);
  EXPECT_EQ(Utf16_To_Utf8(u"x\xD800y"), "x\xEF\xBF\xBDy");  // half a pair
}

}  // namespace
