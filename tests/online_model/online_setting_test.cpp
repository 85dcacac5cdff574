// The online settings: the shipped resource, reading a settings document, and
// the server address given on the command line.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "online/model/online_setting.h"
#include "tests/support/test_resources.h"

namespace {

// Checks the shipped settings file, the parsing of a document into a caller's struct, and the
// settings that Get_Online_Setting returns to the whole program. Those come from two sources,
// Set_Online_Setting and Set_Online_Server, and the second overrides the server address of the
// first. Both outlive a single test, so the fixture resets them after each one. Lower_Hex accepts
// an empty text, which is why its callers check lengths as well.
bool Lower_Hex(const std::string& s) {
  for (unsigned char c : s)
    if (!std::isdigit(c) && (c < 'a' || c > 'f')) return false;
  return true;
}

class OnlineSettingTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Both sources need clearing: a server left set here would still override the address in
    // whatever settings a later test installs.
    Set_Online_Server("");
    Set_Online_Setting(Online_Setting_Info());
  }
};

TEST_F(OnlineSettingTest, TheShippedSettingsHaveTheShapesTheServerExpects) {
  std::string resources = Test_Resource_Dir();
  ASSERT_FALSE(resources.empty()) << "MAZE_RESOURCES is not set";
  ASSERT_TRUE(Load_Online_Setting(resources + "/Online_Setting.json"));
  const Online_Setting_Info& s = Get_Online_Setting();
  EXPECT_TRUE(s.Server_Base.empty()) << "the game ships with no server and stays offline";
  EXPECT_EQ(s.Game_Id.size(), 11u);
  EXPECT_TRUE(Lower_Hex(s.Game_Id));
  ASSERT_EQ(s.Config_Id.size(), 23u);
  // Game_Id has 11 characters, so with the underscore the prefix is 12 long and the remaining 23 -
  // 12 = 11 characters must be hex digits.
  EXPECT_EQ(s.Config_Id.substr(0, 12), s.Game_Id + "_");
  EXPECT_TRUE(Lower_Hex(s.Config_Id.substr(12)));
  ASSERT_EQ(s.Scramble_Key.size(), 64u);
  // The semicolon is excluded because parsing treats it as the end of the key. The unsigned type
  // makes bytes from 0x80 up fail the range check as large values.
  for (unsigned char c : s.Scramble_Key) EXPECT_TRUE(c >= 0x20 && c < 0x7f && c != ';') << c;
  for (int k = 1; k <= kAchievementCount; ++k) {
    ASSERT_EQ(Get_Achievement_Id(k).size(), 18u) << k;
    // Of the 18 characters, the first 16 are shared by the whole set, so ids can differ only in
    // their last two.
    EXPECT_EQ(Get_Achievement_Id(k).substr(0, 16), Get_Achievement_Id(1).substr(0, 16)) << k;
  }
  EXPECT_TRUE(Get_Achievement_Id(0).empty());
  EXPECT_TRUE(Get_Achievement_Id(8).empty());
  for (const std::string& product : s.Store_Product) EXPECT_FALSE(product.empty());
}

TEST_F(OnlineSettingTest, ADocumentFillsWhatItNamesAndKeepsTheRest) {
  Online_Setting_Info s;
  s.Game_Id = "kept";
  s.Store_Product[3] = "kept too";
  // A list fills by position: the number 7 leaves entry 1 empty without shifting "a3" from entry
  // 2, and a products list of one entry leaves entry 3 alone. The unknown key "other" does not
  // make the document fail.
  ASSERT_TRUE(Parse_Online_Setting(
      R"({"server": "http://127.0.0.1:8080", "config_id": "c", "scramble_key": "abc;",
          "achievements": ["a1", 7, "a3"], "products": ["p0"], "other": 1})",
      s));
  EXPECT_EQ(s.Server_Base, "http://127.0.0.1:8080");
  EXPECT_EQ(s.Config_Id, "c");
  EXPECT_EQ(s.Game_Id, "kept");
  EXPECT_EQ(s.Scramble_Key, "abc");  // the end mark is not part of the key
  EXPECT_EQ(s.Achievement_Id[0], "a1");
  EXPECT_EQ(s.Achievement_Id[1], "");  // not a text
  EXPECT_EQ(s.Achievement_Id[2], "a3");
  EXPECT_EQ(s.Store_Product[0], "p0");
  EXPECT_EQ(s.Store_Product[3], "kept too");
}

TEST_F(OnlineSettingTest, ANonObjectIsRefused) {
  Online_Setting_Info s;
  s.Game_Id = "kept";
  // In turn: no text at all, a valid array, an object cut off before its value, and a valid
  // string. Being well-formed JSON is not enough; the root must be an object.
  for (const char* text : {"", "[1, 2]", "{\"server\": ", "\"text\""}) {
    EXPECT_FALSE(Parse_Online_Setting(text, s)) << text;
    EXPECT_EQ(s.Game_Id, "kept");
  }
  EXPECT_FALSE(Load_Online_Setting("/nonexistent/Online_Setting.json"));
}

TEST_F(OnlineSettingTest, TheCommandLineServerWinsUntilCleared) {
  Online_Setting_Info s;
  s.Server_Base = "http://from-the-file";
  Set_Online_Setting(s);
  // The trailing slash is dropped from the stored address.
  Set_Online_Server("http://127.0.0.1:9000/");
  EXPECT_EQ(Get_Online_Setting().Server_Base, "http://127.0.0.1:9000");
  s.Server_Base = "http://another-file";
  // Settings installed while the override is active are still remembered: clearing it below
  // reveals this second address, not the first.
  Set_Online_Setting(s);
  EXPECT_EQ(Get_Online_Setting().Server_Base, "http://127.0.0.1:9000");
  Set_Online_Server("");
  EXPECT_EQ(Get_Online_Setting().Server_Base, "http://another-file");
}

}  // namespace
