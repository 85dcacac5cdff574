// What the global context links into the progress record: the state kept
// beside the record loaded with it, the first launch's language from the
// device (kept for the next start and shown at once), and the ad switch the
// cloud snapshot carries.
#include <cstring>
#include <string>

#include "app/host_answers.h"
#include "progress/cloud_bridge.h"
#include "progress/game_info.h"
#include "progress/pn_packet.h"
#include "progress/zk_text.h"
#include "tests/support/case_names.h"
#include "tests/support/global_records_fixture.h"

namespace {

// A 416-byte "Game.txt" with the given ints (no stars).
std::string Make_File(int32_t reached, int32_t jewels, int32_t selected, int32_t review) {
  return Le32(reached) + Le32(jewels) + Le32(selected) + std::string(400, '\0') + Le32(review);
}

class GameFileTest : public Global_Records_Test {
 protected:
  std::string Game_File() const { return Data_File("Game.txt"); }
};

TEST_F(GameFileTest, LoadAlsoLoadsTheCloudDateAndTheAdState) {
  Write_Bytes(Game_File(), Make_File(3, 0, 1, 0));
  Write_Bytes(Data_File("root_S.txt"), Le32(1));
  std::string date = "2024/05/06" + std::string(118, '\0');
  Write_Bytes(Data_File("Cloud.txt"), date);
  G.Info.Load();
  EXPECT_EQ(G.No_Ad, 1);
  EXPECT_STREQ(G.Cloud_Date, "2024/05/06");
}

struct Language_Case {
  const char* code;
  int language;
};

void PrintTo(const Language_Case& c, std::ostream* os) { *os << c.code; }

class FirstLaunchTest : public GameFileTest, public ::testing::WithParamInterface<Language_Case> {};

TEST_P(FirstLaunchTest, DeviceCodePicksTheLanguageAndKeepsItForTheNextStart) {
  std::strcpy(G.Language_My, GetParam().code);
  G.Option.Set_Language(0);
  G.Info.Load();
  EXPECT_EQ(G.Option.Get_Language(), GetParam().language);
  // The next start finds "Game.txt" and takes the language from the options file.
  std::string option = Read_Bytes(Data_File("Option.txt"));
  ASSERT_EQ(option.size(), 5u);
  EXPECT_EQ(Le32_At(option, 0), GetParam().language);
  EXPECT_FALSE(File_Exists(Game_File()));
  EXPECT_EQ(G.Info.Get_Stage(), 1);
  EXPECT_EQ(G.Info.Get_Stage_Select(), 1);
  EXPECT_EQ(G.Info.Get_Jewel(), 0);
  // The date file is created on the way, the ad file is not.
  EXPECT_TRUE(File_Exists(Data_File("Cloud.txt")));
  EXPECT_FALSE(File_Exists(Data_File("root_S.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FirstLaunchTest,
    ::testing::Values(Language_Case{"ko", 0}, Language_Case{"ja", 1}, Language_Case{"fr", 2}, Language_Case{"ru", 3},
                      Language_Case{"pt", 4}, Language_Case{"de", 5}, Language_Case{"es", 6}, Language_Case{"th", 7},
                      Language_Case{"it", 8}, Language_Case{"in", 9}, Language_Case{"vi", 10},
                      Language_Case{"zh-rCN", 11}, Language_Case{"zh-rTW", 12}, Language_Case{"en", 13},
                      Language_Case{"", 13}, Language_Case{"KO", 13}, Language_Case{"zh", 13},
                      Language_Case{"ko-KR", 13}, Language_Case{"zh-rtw", 13}),
    Printed_Case_Name());

// The table is loaded before the device language is known; a first launch must still show it at once.
TEST_F(GameFileTest, FirstLaunchShowsTheDeviceLanguageAtOnce) {
  engine_.director().getFileUtils().setSearchPaths({"IMG"});
  std::strcpy(G.Language_My, "fr");
  G.Text.Set_Country(0);
  ZK_TEXT french;
  french.Set_Country(2);
  ASSERT_STRNE(french.Get_Text(40), "");
  ASSERT_STRNE(G.Text.Get_Text(40), french.Get_Text(40));
  G.Info.Load();
  EXPECT_STREQ(G.Text.Get_Text(40), french.Get_Text(40));
}

// The snapshot carries the context's ad switch both ways.
TEST_F(GameFileTest, TheCloudSnapshotCarriesTheAdSwitch) {
  std::string sent;
  Set_Cloud_Save_Sender([&sent](PN_Packet& p) {
    sent.assign(reinterpret_cast<const char*>(p.GetPacketBuffer()), static_cast<size_t>(p.GetPacketSize()));
  });
  G.Info.Set_Stage(9);
  G.No_Ad = 1;
  G.Info.Save_Cloud();
  Install_Host_Answers();  // the host's own sender again
  ASSERT_EQ(sent.size(), 424u);
  EXPECT_EQ(sent.substr(420), Le32(1));
  G.Info = Game_Info();
  G.No_Ad = 0;
  Cloud_Load_Delivered(reinterpret_cast<const uint8_t*>(sent.data()), static_cast<int>(sent.size()));
  EXPECT_EQ(G.Info.Get_Stage(), 9);
  EXPECT_EQ(G.No_Ad, 1);
}

}  // namespace
