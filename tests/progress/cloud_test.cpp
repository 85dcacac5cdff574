// The cloud snapshot: its 424 bytes, the round trip through the host, short
// and overlong deliveries and hostile values.
#include <cstring>
#include <string>
#include <utility>

#include "progress/cloud_bridge.h"
#include "progress/game_info.h"
#include "progress/pn_packet.h"
#include "tests/progress/records_fixture.h"

namespace {

class CloudTest : public Records_Test {
 protected:
  // The game's side as its context links it: the ad switch the snapshot carries, and the
  // record a whole delivery loads into.
  CloudTest() {
    Set_Cloud_Save_Sender([this](PN_Packet& p) {
      sent_.assign(reinterpret_cast<const char*>(p.GetPacketBuffer()), static_cast<size_t>(p.GetPacketSize()));
      ++sends_;
    });
    Set_Cloud_Load_Receiver([this](PN_Packet& p) { Info.Load_Cloud(p); });
    Game_Info_Links links;
    links.Get_No_Ad = [this] { return No_Ad; };
    links.Set_No_Ad = [this](int no_ad) { No_Ad = no_ad; };
    Game_Info::Set_Links(std::move(links));
  }
  ~CloudTest() override {
    Set_Cloud_Save_Sender(nullptr);
    Set_Cloud_Load_Receiver(nullptr);
  }

  void Fill_Record() {
    Info.Set_Stage(57);
    Info.Set_Jewel(31);
    Info.Set_Stage_Select(56);
    Info.Set_Review(1);
    Info.Set_Stage_Star(1, 3);
    Info.Set_Stage_Star(56, 2);
    Info.Set_Stage_Star(400, 1);
    No_Ad = 1;
  }

  void Deliver(const std::string& bytes) {
    Cloud_Load_Delivered(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
  }

  std::string sent_;
  int sends_ = 0;
  int No_Ad = 0;
};

TEST_F(CloudTest, SnapshotIs424BytesInTheRecordsOrder) {
  Fill_Record();
  Info.Save_Cloud();
  ASSERT_EQ(sends_, 1);
  ASSERT_EQ(sent_.size(), 424u);
  EXPECT_EQ(sent_.substr(0, 4), std::string("\xA4\x01\0\0", 4));  // 420 bytes of data, id 0
  EXPECT_EQ(sent_.substr(4, 12), Le32(57) + Le32(31) + Le32(56));
  EXPECT_EQ(sent_[16], 1);       // stage 400 in the slot of stage 0
  EXPECT_EQ(sent_[17], 3);       // stage 1
  EXPECT_EQ(sent_[16 + 56], 2);  // stage 56
  EXPECT_EQ(sent_.substr(416), Le32(1) + Le32(1));
  EXPECT_EQ(log_.countContaining("===>> Cloud_Save : Stage : 57, Jewel : 31, Stage_Select : 56"), 1);
}

TEST_F(CloudTest, RoundTripRestoresTheRecordAndSavesIt) {
  Fill_Record();
  Info.Save_Cloud();
  std::string snapshot = sent_;
  Info = Game_Info();
  No_Ad = 0;

  Deliver(snapshot);
  EXPECT_EQ(Info.Get_Stage(), 57);
  EXPECT_EQ(Info.Get_Jewel(), 31);
  EXPECT_EQ(Info.Get_Stage_Select(), 56);
  EXPECT_EQ(Info.Get_Review(), 1);
  EXPECT_EQ(Info.Get_Stage_Star(1), 3);
  EXPECT_EQ(Info.Get_Stage_Star(56), 2);
  EXPECT_EQ(Info.Get_Stage_Star(400), 1);
  EXPECT_EQ(No_Ad, 1);
  EXPECT_FALSE(log_.contains("사이즈 다름"));
  EXPECT_EQ(log_.countContaining("===>> : [0]패킷 받음 (424, 424)"), 1);
  // Saved at once, in the file's own order; the ad flag stays in memory only.
  std::string file = Read_Bytes(Data_File("Game.txt"));
  ASSERT_EQ(file.size(), 416u);
  EXPECT_EQ(file.substr(0, 412), snapshot.substr(4, 412));
  EXPECT_EQ(file.substr(412), Le32(1));
  EXPECT_FALSE(File_Exists(Data_File("root_S.txt")));

  Info.Save_Cloud();
  EXPECT_EQ(sent_, snapshot);
}

// The packet itself reads only what its header holds; the bridge hands it
// nothing but whole snapshots.
TEST_F(CloudTest, APacketOfTwelveDataBytesFillsOnlyTheFirstThreeValues) {
  Info.Set_Stage_Star(5, 2);
  Info.Set_Review(1);
  No_Ad = 1;
  std::string bytes = std::string("\x0C\0\0\0", 4) + Le32(20) + Le32(8) + Le32(19);
  PN_Packet packet;
  packet.CopyToBuffer(bytes.data(), static_cast<int>(bytes.size()));
  Info.Load_Cloud(packet);
  EXPECT_EQ(Info.Get_Stage(), 20);
  EXPECT_EQ(Info.Get_Jewel(), 8);
  EXPECT_EQ(Info.Get_Stage_Select(), 19);
  EXPECT_EQ(Info.Get_Stage_Star(5), 2);
  EXPECT_EQ(Info.Get_Review(), 1);
  EXPECT_EQ(No_Ad, 1);
}

TEST_F(CloudTest, HostileValuesAreRepairedBeforeTheyAreSaved) {
  PN_Packet p;
  p << 99999 << -40 << 77777;
  for (int i = 0; i < 400; ++i) p << static_cast<unsigned char>(i == 10 ? 200 : (i == 3 ? 1 : 0));
  p << 1 << 0;
  std::string bytes(reinterpret_cast<const char*>(p.GetPacketBuffer()), static_cast<size_t>(p.GetPacketSize()));
  Deliver(bytes);
  EXPECT_EQ(Info.Get_Stage(), 4);  // one past the only valid star
  EXPECT_EQ(Info.Get_Stage_Select(), 4);
  EXPECT_EQ(Info.Get_Jewel(), 0);
  EXPECT_EQ(Info.Get_Stage_Star(10), 0);
  std::string file = Read_Bytes(Data_File("Game.txt"));
  ASSERT_EQ(file.size(), 416u);
  EXPECT_EQ(file.substr(0, 12), Le32(4) + Le32(0) + Le32(4));
  EXPECT_TRUE(log_.contains("Cloud snapshot : stage reached 99999"));
}

// Only a whole snapshot is loaded. A header claiming more than was delivered
// would read the missing part as zeros; a short packet whose header matches
// its length would overwrite jewels, stage and selection and keep the stars;
// a padded one is not the snapshot that was saved. In each case the record,
// its file and the ad flag stay, and the load answers failed.
TEST_F(CloudTest, AnythingButOneWholeSnapshotIsRefusedAndTheRecordKept) {
  struct Cut {
    const char* name;
    std::string bytes;
  };
  Fill_Record();
  Info.Save_Cloud();
  const std::string whole = sent_;
  const Cut cuts[] = {
      {"65535 claimed, 16 given", std::string("\xFF\xFF\0\0", 4) + Le32(9) + Le32(2) + Le32(8)},
      {"snapshot cut after the stars", whole.substr(0, 420)},
      {"header cut in two", whole.substr(0, 3)},
      {"nothing", std::string()},
      {"an empty packet of 4 bytes", std::string(4, '\0')},
      {"16 bytes claiming 12", std::string("\x0C\0\0\0", 4) + Le32(9) + Le32(2) + Le32(8)},
      {"434 bytes claiming 424", whole + std::string(10, '\0')},
      {"600 bytes claiming 424", whole + std::string(600 - 424, '\x7F')},
      {"424 bytes claiming 421", std::string("\xA1\x01", 2) + whole.substr(2)},
      {"424 bytes claiming 419", std::string("\x9F\x01", 2) + whole.substr(2)},
  };
  for (const Cut& cut : cuts) {
    Fill_Record();
    Info.Save();
    const std::string file = Read_Bytes(Data_File("Game.txt"));
    log_.clear();
    Deliver(cut.bytes);
    EXPECT_EQ(Info.Get_Stage(), 57) << cut.name;
    EXPECT_EQ(Info.Get_Stage_Select(), 56) << cut.name;
    EXPECT_EQ(Info.Get_Stage_Star(1), 3) << cut.name;
    EXPECT_EQ(Info.Get_Stage_Star(400), 1) << cut.name;
    EXPECT_EQ(No_Ad, 1) << cut.name;
    EXPECT_EQ(Read_Bytes(Data_File("Game.txt")), file) << cut.name;
    EXPECT_EQ(log_.countContaining("the snapshot is refused"), 1) << cut.name;
    EXPECT_FALSE(log_.contains("패킷 받음")) << cut.name;
    EXPECT_EQ(Cloud_Load_Answer(0), 1) << cut.name << ": the host's success becomes a failure";
    EXPECT_EQ(Cloud_Load_Answer(0), 0) << cut.name << ": only the answer to that load";
  }
}

TEST_F(CloudTest, OnlyExactlyOneSnapshotIsWhole) {
  Fill_Record();
  Info.Save_Cloud();
  const auto* bytes = reinterpret_cast<const uint8_t*>(sent_.data());
  EXPECT_TRUE(Cloud_Snapshot_Is_Whole(bytes, 424));
  EXPECT_FALSE(Cloud_Snapshot_Is_Whole(bytes, 423));
  EXPECT_FALSE(Cloud_Snapshot_Is_Whole(nullptr, 424));
  std::string padded = sent_ + "x";
  EXPECT_FALSE(Cloud_Snapshot_Is_Whole(reinterpret_cast<const uint8_t*>(padded.data()), 425));
}

// A refused load that the host never answers is forgotten when the next load is asked.
TEST_F(CloudTest, ARefusalIsForgottenWhenTheNextLoadIsAsked) {
  Deliver(std::string(4, '\0'));
  EXPECT_TRUE(Cloud_Load_Refused());
  Cloud_Load_Asked();
  EXPECT_FALSE(Cloud_Load_Refused());
  EXPECT_EQ(Cloud_Load_Answer(0), 0);
}

TEST_F(CloudTest, AWholeDeliveryKeepsTheHostsAnswer) {
  Fill_Record();
  Info.Save_Cloud();
  Deliver(sent_);
  EXPECT_EQ(Cloud_Load_Answer(0), 0);
  EXPECT_EQ(Cloud_Load_Answer(1), 1);
}

TEST_F(CloudTest, WithoutAHostTheSnapshotIsDroppedWithALogLine) {
  Set_Cloud_Save_Sender(nullptr);
  Info.Save_Cloud();
  EXPECT_EQ(sends_, 0);
  EXPECT_EQ(log_.countContaining("no host cloud save"), 1);
}

}  // namespace
