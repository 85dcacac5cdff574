// The configuration and banner client against a hostile server on 127.0.0.1:
// deep nesting, huge banner lists, a link of a million escaped slashes and a
// picture whose header claims 16384 x 16384 pixels. Each ends in a log line,
// the defaults or a capped list, and no file of the game touched.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/image.h"
#include "engine/sprite.h"
#include "app/zk_banner.h"
#include "tests/online/online_test_support.h"
#include "tools/reference_server/hostile_cases.h"

namespace {

// Serves malformed or oversized documents and pictures to the banner client and checks that what
// it keeps stays bounded. Hostile builds a document from the test ids and one chosen member;
// Start_And_Settle loads it, and the picture tests then call Make_Banner and run frames until a
// texture or a log line appears. Files planted in the data folder beforehand are read back at the
// end to show whether they were touched.
std::string Hostile(const std::string& member, const std::string& value, const std::string& extra = "") {
  return std::string("{\"config_id\": \"") + kTestConfigId + "\", \"game_id\": \"" + kTestGameId + "\", \"" +
         member + "\": " + value + extra + "}";
}

class HostileServerTest : public Online_Fixture {
 protected:
  // Needs Serve first. Zero from Get_DownLoad means finished, not succeeded: the document that
  // fails to parse gets through this wait as well.
  void Start_And_Settle() {
    G.RB.Init_ZK_Banner();
    ASSERT_TRUE(Run_Until([] { return G.RB.Get_DownLoad() == 0; })) << "the download never settled";
  }
  std::string Data_File(const std::string& name) const { return engine_.dataDir() + "/" + name; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  bool Has_Picture() const { return G.RB.Get_Banner() && G.RB.Get_Banner()->getTexture(); }
  void TearDown() override {
    G.RB.Clean_Banner();
    Online_Fixture::TearDown();
  }
  engine::Node floors_;
};

TEST_F(HostileServerTest, ADocumentNestedThreeHundredThousandDeepIsAParseError) {
  // The value carries its own quotes, since Hostile pastes it in as raw JSON.
  Serve(Hostile("hostile_config", "\"deep_nesting\""));
  Start_And_Settle();
  EXPECT_TRUE(Logged("nested deeper than")) << log_.all().substr(0, 500);
  EXPECT_EQ(G.RB.Get_Banner_Count(), 0);
  EXPECT_EQ(G.Client_Setting.Ad_Show_Play_Count, 3);  // the defaults stay
  EXPECT_EQ(host_->Count("setConfigJSONOnJAVA"), 0);
}

TEST_F(HostileServerTest, MillionsOfElementsThatAreNoBannersAllocateNoRecord) {
  Serve(Hostile("hostile_config", "\"zero_banner_list\""));
  Start_And_Settle();
  EXPECT_EQ(G.RB.Get_Banner_Count(), 0);
  // The count alone could be 0 with records still allocated, so the list size is checked too.
  EXPECT_EQ(G.RB.Get_Banner_List_Size(), 0);
  EXPECT_EQ(G.RB.Get_Address_Android(), nullptr);
}

TEST_F(HostileServerTest, AThousandBannersAreCutToTheFirstFew) {
  Serve(Hostile("hostile_config", "\"many_banners\""));
  Start_And_Settle();
  EXPECT_EQ(G.RB.Get_Banner_Count(), ZK_Banner::kMaxBanners);
  EXPECT_EQ(G.RB.Get_Banner_List_Size(), ZK_Banner::kMaxBanners);
  EXPECT_TRUE(Logged("more than 16 banners"));
  // Select_Banner does the choosing, so it is called until record k comes up; link k in record k
  // shows that the first banners were kept, in their order.
  for (int k = 0; k < ZK_Banner::kMaxBanners; ++k) {
    while (G.RB.Get_Banner_Select() != k) G.RB.Select_Banner();
    EXPECT_EQ(std::string(G.RB.Get_Address_Android()), "http://ads.test/" + std::to_string(k));
  }
}

TEST_F(HostileServerTest, ALinkOfAMillionEscapedSlashesIsReducedAndCut) {
  Serve(Hostile("hostile_config", "\"slash_link\""));
  Start_And_Settle();
  ASSERT_EQ(G.RB.Get_Banner_Count(), 1);
  const std::string start = "http://ads.test/";
  // One byte is left for the terminating zero and start takes 16, so kBannerTextSize - 17 slashes
  // follow it.
  EXPECT_EQ(std::string(G.RB.Get_Address_Android()), start + std::string(kBannerTextSize - 1 - start.size(), '/'));
}

TEST_F(HostileServerTest, AHugePictureIsRefusedFromItsHeaderAndNeverCached) {
  std::ofstream(Data_File("Game.txt"), std::ios::binary) << "progress";
  Serve(Hostile("config",
                R"({"adbanner": [{"adlink_andro": "http://link.test/app", "adimgurl": "${SERVER}/banner/huge.png"}]})",
                R"(, "hostile_pictures": {"huge.png": [16384, 16384]})"));
  Start_And_Settle();
  G.RB.Make_Banner(&floors_);
  // At four bytes a pixel this size would need 1 GiB, so the refusal has to come before the pixels
  // are decoded. No texture will arrive, so the log line ends the wait.
  ASSERT_TRUE(Run_Until([this] { return Logged("refused a 16384 x 16384"); })) << log_.all();
  EXPECT_FALSE(Has_Picture());
  EXPECT_FALSE(std::filesystem::exists(Data_File("huge.png")));
  EXPECT_EQ(Read(Data_File("Game.txt")), "progress");
}

TEST_F(HostileServerTest, AHugePictureLeftInTheCacheIsRemovedAndDownloadedAgain) {
  // A cache written before pictures were checked.
  std::ofstream(Data_File("pic.png"), std::ios::binary) << Hostile_Png(16384, 16384);
  std::ofstream(Data_File("Game.txt"), std::ios::binary) << "progress";
  Serve(Hostile("config",
                R"({"adbanner": [{"adlink_andro": "http://link.test/app", "adimgurl": "${SERVER}/banner/pic.png"}]})",
                R"(, "generated_pictures": {"pic.png": [10, 200, 10]})"));
  Start_And_Settle();
  G.RB.Make_Banner(&floors_);
  ASSERT_TRUE(Run_Until([this] { return Has_Picture(); })) << log_.all();
  EXPECT_TRUE(Logged("is not a usable picture; it is removed"));
  EXPECT_EQ(server_.Count("banner"), 1);
  int w = 0, h = 0;
  std::string cached = Read(Data_File("pic.png"));
  ASSERT_TRUE(engine::readImageSize(reinterpret_cast<const uint8_t*>(cached.data()), cached.size(), &w, &h));
  // The file itself must now hold the new picture; a texture alone would not show that the cache
  // was rewritten.
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(420, 97));
  EXPECT_EQ(Read(Data_File("Game.txt")), "progress");
}

TEST_F(HostileServerTest, ALinkPlantedAtTheCacheNameIsReplacedAndItsTargetKept) {
  std::ofstream(Data_File("victim.txt"), std::ios::binary) << "keep me";
  // Writing through the link would put picture bytes into victim.txt, which is why the target is
  // compared afterwards.
  ASSERT_EQ(::symlink(Data_File("victim.txt").c_str(), Data_File("pic.png").c_str()), 0);
  Serve(Hostile("config",
                R"({"adbanner": [{"adlink_andro": "http://link.test/app", "adimgurl": "${SERVER}/banner/pic.png"}]})",
                R"(, "generated_pictures": {"pic.png": [10, 200, 10]})"));
  Start_And_Settle();
  G.RB.Make_Banner(&floors_);
  ASSERT_TRUE(Run_Until([this] { return Has_Picture(); })) << log_.all();
  EXPECT_EQ(Read(Data_File("victim.txt")), "keep me");
  // symlink_status looks at the link itself; is_regular_file on the plain path would follow it to
  // victim.txt and be true even with the link still there.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Data_File("pic.png"))));
}

}  // namespace
