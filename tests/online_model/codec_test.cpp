// The base64 codec of both exchanges and the scrambling pair beside it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "online/model/base64.h"
#include "online/model/online_setting.h"
#include "online/model/quillmark.h"

namespace {

// Checks the plain base64 pair first, then the quillmark pair, which XORs the bytes with a
// repeating key before encoding them. That key sits in the shared online setting, so the fixture
// sets it before each of its tests and clears it afterwards, and the test without a key clears it
// for itself. The helper below supplies each byte value once, in rising order, for the round
// trips.
std::string All_Bytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

TEST(Base64, EncodesTheStandardVectorsWithPadding) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (auto [plain, encoded] : cases) {
    EXPECT_EQ(base64_encode(reinterpret_cast<const unsigned char*>(plain), std::strlen(plain)), encoded) << plain;
    EXPECT_EQ(base64_decode(encoded), plain) << encoded;
  }
}

TEST(Base64, EncodesExactlyTheGivenLengthZerosIncluded) {
  const unsigned char bytes[] = {0xfb, 0xff, 0x00, 0x41};
  // The bits of fb ff 00 split into 62, 63, 60 and 0, which are "+", "/", "8" and "A"; the fourth
  // byte stays out.
  EXPECT_EQ(base64_encode(bytes, 3), "+/8A");
  EXPECT_EQ(base64_encode(bytes, 0), "");
  // The length 4 is needed because a string built from the literal alone would end at its zero
  // byte.
  EXPECT_EQ(base64_decode("+/8AQQ=="), std::string("\xfb\xff\x00\x41", 4));
}

TEST(Base64, EveryByteRoundTripsAtEveryTailLength) {
  std::string bytes = All_Bytes();
  // Lengths 250 to 256 meet each remainder of division by 3 at least twice.
  for (size_t cut = 250; cut <= bytes.size(); ++cut)
    EXPECT_EQ(base64_decode(base64_encode(bytes.substr(0, cut))), bytes.substr(0, cut)) << cut;
}

TEST(Base64, DecodingStopsAtThePaddingOrAForeignCharacter) {
  // A character carries 6 bits: the lone "Y" in "Zm9vY" cannot fill a byte, while "Ym" has 12 bits
  // and gives one, the "b".
  const std::pair<const char*, std::string> cases[] = {
      {"QQ==QUJD", "A"},          // nothing after the first "="
      {"Zm9v\r\n", "foo"},        // a trailing line break
      {"Zm9v\nYmFy", "foo"},      // a line break in the middle ends it
      {"Zm9v YmFy", "foo"},
      {"Zm9v-_8", "foo"},         // the URL-safe alphabet is foreign
      {"Zm9vY", "foo"},           // a single stray character gives nothing
      {"Zm9vYm", "foob"},
      {"", ""},
  };
  for (const auto& [text, bytes] : cases) EXPECT_EQ(base64_decode(text), bytes) << text;
}

TEST(Base64, AlphabetTest) {
  // The counter is an int because an unsigned char would wrap before 256 and loop forever.
  for (int c = 0; c < 256; ++c) {
    bool expected = std::isalnum(c) || c == '+' || c == '/';
    EXPECT_EQ(is_base64(static_cast<unsigned char>(c)), expected) << c;
  }
}

class QuillmarkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Online_Setting_Info setting;
    setting.Scramble_Key = "test key: 0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOP";
    // The wrap test below counts on this length.
    ASSERT_EQ(setting.Scramble_Key.size(), 64u);
    Set_Online_Setting(setting);
    key_ = setting.Scramble_Key;
  }
  void TearDown() override { Set_Online_Setting(Online_Setting_Info()); }
  std::string key_;
};

TEST_F(QuillmarkTest, ZeroLengthMeansATerminatedText) {
  const char* text = "cfg=0123abcd456_89abcdef012";
  EXPECT_EQ(quillmark_encode(text, 0), quillmark_encode(text, std::strlen(text)));
  EXPECT_NE(quillmark_encode(text, 0), base64_encode(std::string(text)));
}

TEST_F(QuillmarkTest, TheKeyStartsAgainAtByte64) {
  // XOR over zeros leaves the key itself.
  std::string zeros(130, '\0');
  // 130 bytes are two full rounds of the key and two bytes of a third.
  std::string keyed = base64_decode(quillmark_encode(zeros.data(), zeros.size()));
  EXPECT_EQ(keyed, key_ + key_ + key_.substr(0, 2));
}

TEST_F(QuillmarkTest, DecodeUndoesEncodeForAnyBytes) {
  std::string bytes = All_Bytes() + All_Bytes();
  // 63, 64 and 65 straddle the key's end. Zero is left out because it would mean a terminated
  // text.
  for (size_t length : {1u, 2u, 3u, 63u, 64u, 65u, 512u})
    EXPECT_EQ(quillmark_decode(quillmark_encode(bytes.data(), length)), bytes.substr(0, length)) << length;
}

TEST(QuillmarkNoKey, PassesUnscrambledWithoutAKey) {
  Set_Online_Setting(Online_Setting_Info());
  EXPECT_EQ(quillmark_encode("abc", 0), base64_encode(std::string("abc")));
  EXPECT_EQ(quillmark_decode("YWJj"), "abc");
}

}  // namespace
