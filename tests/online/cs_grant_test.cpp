// What a customer-service answer changes, applied where it arrives: grants
// credited and saved at once (saturating on any balance), ids stored, ads
// switched, and an id that cannot be stored told as an error.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/atomic_file.h"
#include "online/model/cs_exchange.h"
#include "online/cs_grant.h"
#include "tests/online/online_test_support.h"

namespace {

// Passes hand-built answers to Apply_CS_Answer and checks the returned outcome, the state in G and
// the bytes in the data folder. No frame runs between the call and the checks, so a save put off
// until later would fail them. Gold builds a complete grant that a test can alter, and
// Saved_Jewels reads the balance back from Game.txt. The write failure switch lives outside the
// fixture, so TearDown turns it off for the tests that follow.
class CS_Grant_Test : public Online_Fixture {
 protected:
  void TearDown() override {
    engine::setAtomicWriteFailureForTests(false);
    Online_Fixture::TearDown();
  }
  std::string Read_Data_File(const char* name) {
    std::ifstream in(engine_.dataDir() + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The balance is bytes 4 to 7 of Game.txt, lowest byte first: 04 01 00 00 reads as 4 + 1 * 256 =
  // 260. A missing or short file gives -1, which no case expects.
  int Saved_Jewels() {
    const std::string bytes = Read_Data_File("Game.txt");
    if (bytes.size() < 8) return -1;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[4 + i])) << (8 * i);
    return static_cast<int>(v);
  }
  static CS_Answer Gold(int value) {
    CS_Answer answer;
    answer.Parsed = answer.Has_Result = answer.Has_Item = true;
    answer.Result = kCsGrant;
    answer.Item = "gold";
    answer.Value = value;
    return answer;
  }
  // Hides the base fixture's log_: the tests here read this capture, while Logged() still reads
  // the other.
  LogCapture log_{LogCapture::Echo::Silent};
};

struct Gold_Case {
  const char* name;
  int jewels;
  int gold;
  int jewels_after;
};

class CS_Gold_Test : public CS_Grant_Test, public ::testing::WithParamInterface<Gold_Case> {};

TEST_P(CS_Gold_Test, AGoldGrantIsCreditedAndSavedAsItArrives) {
  const Gold_Case& c = GetParam();
  G.Info.Set_Jewel(c.jewels);
  const CS_Outcome outcome = Apply_CS_Answer(Gold(c.gold));
  EXPECT_EQ(outcome.Told, CS_Told::Granted);
  EXPECT_EQ(outcome.Gold, c.gold) << "the player is shown what the server granted";
  EXPECT_EQ(G.Info.Get_Jewel(), c.jewels_after);
  EXPECT_EQ(Saved_Jewels(), c.jewels_after);
}

// Results are held between 0 and kJewelCap: 3 - 10 gives 0, and 5 + INT_MAX, which would overflow
// an int, gives the cap.
INSTANTIATE_TEST_SUITE_P(Grants, CS_Gold_Test,
                         ::testing::Values(Gold_Case{"Ordinary", 10, 250, 260},
                                           Gold_Case{"NegativeWithinTheCount", 10, -4, 6},
                                           Gold_Case{"NegativeBeyondTheCountLeavesZero", 3, -10, 0},
                                           Gold_Case{"HugeGrantStaysPositive", 5, INT_MAX, kJewelCap},
                                           Gold_Case{"GrantOnALargeBalanceKeepsTheCap", kJewelCap - 1, 30, kJewelCap},
                                           Gold_Case{"MostNegativeGrantLeavesZero", 5, INT_MIN, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CS_Grant_Test, AnIssuedIdIsStored) {
  CS_Answer answer;
  answer.Parsed = answer.Has_Result = answer.Has_Csid = true;
  answer.Result = kCsNewId;
  answer.Csid = "U000001";
  const CS_Outcome outcome = Apply_CS_Answer(answer);
  EXPECT_EQ(outcome.Told, CS_Told::Checked);
  EXPECT_TRUE(outcome.Id_Stored);
  // The file is 13 bytes long: seven characters of id, then six zero bytes.
  EXPECT_EQ(Read_Data_File("id.txt"), std::string("U000001") + std::string(6, '\0'));
}

// The id could not be written: nothing says the check is complete, the
// player is told of an error, and the next exchange asks for an id again.
TEST_F(CS_Grant_Test, AnIdThatCannotBeStoredIsToldAsAFailure) {
  CS_Answer answer;
  answer.Parsed = answer.Has_Result = answer.Has_Csid = true;
  answer.Result = kCsNewId;
  answer.Csid = "U000001";
  engine::setAtomicWriteFailureForTests(true);
  const CS_Outcome outcome = Apply_CS_Answer(answer);
  engine::setAtomicWriteFailureForTests(false);
  EXPECT_EQ(outcome.Told, CS_Told::Failed);
  EXPECT_FALSE(outcome.Id_Stored);
  // An id that did not reach the file is not kept in memory either.
  EXPECT_EQ(G.Get_UUID(), nullptr);
  EXPECT_EQ(log_.countContaining("could not be stored"), 1) << log_.all();
}

TEST_F(CS_Grant_Test, ANoAdGrantSwitchesAdsOffAtOnce) {
  CS_Answer answer = Gold(1);
  answer.Item = "noad";
  const CS_Outcome outcome = Apply_CS_Answer(answer);
  EXPECT_EQ(outcome.Told, CS_Told::Granted);
  EXPECT_EQ(outcome.Gold, 0);
  EXPECT_EQ(G.No_Ad, 1);
  // The length 4 is needed, because a plain literal would end at the first zero byte and leave a
  // one-byte string.
  EXPECT_EQ(Read_Data_File("root_S.txt"), std::string("\x01\0\0\0", 4));
  EXPECT_TRUE(host_->Called("HideADMob"));
}

}  // namespace
