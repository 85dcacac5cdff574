// A customer-service answer on the record and the state files alone: grants
// credited and saved (within the jewel cap), issued ids stored, ads switched,
// and nothing taken from an answer that cannot be kept.
#include "online/model/cs_grant.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/files.h"
#include "online/model/cs_exchange.h"
#include "progress/game_info.h"
#include "progress/model_services.h"
#include "tests/support/log_capture.h"
#include "tests/support/model_services_fixture.h"

namespace {

// Hands hand-built CS_Answer values to Grant_CS_Answer and compares the outcome it returns with
// what really changed: the record in memory, the files on disk and the calls that reached the two
// callbacks. Target() ties these together, with the callbacks noting each call in the fixture's
// vectors. Gold, issued ids and the ad switch each have a table of cases run through a class
// derived from this fixture; the plain tests cover repeated answers, a missing callback and
// answers that grant nothing.
class CS_Grant_Model_Test : public ::testing::Test {
 protected:
  // The id kept as the game keeps it: "id.txt", written whole or not at all.
  CS_Grant_Target Target() {
    // The callbacks capture this fixture, so a target must not be used after its test.
    return CS_Grant_Target{
        info,
        [this](const std::string& id) {
          // Noted before the write, so an attempt that fails still shows up as asked for.
          stored_ids.push_back(id);
          // The result tells the caller whether the id was kept.
          return engine::writeFileAtomically(Record_Path("id.txt"), id.data(), id.size());
        },
        [this](bool no_ad) { ad_switches.push_back(no_ad); },
    };
  }
  // Reads into a fresh record, so it reports what reached the disk and not what the test's own
  // record holds.
  int Saved_Jewels() {
    Game_Info saved;
    saved.Load();
    return saved.Get_Jewel();
  }
  // The base of the other builders, with both flags set; a test clears one to get an answer that
  // must be turned down.
  static CS_Answer Answer(int result) {
    CS_Answer answer;
    answer.Parsed = answer.Has_Result = true;
    answer.Result = result;
    return answer;
  }
  static CS_Answer Item(const char* item, int value) {
    CS_Answer answer = Answer(kCsGrant);
    answer.Has_Item = true;
    answer.Item = item;
    answer.Value = value;
    return answer;
  }
  static CS_Answer New_Id(const std::string& id) {
    CS_Answer answer = Answer(kCsNewId);
    answer.Has_Csid = true;
    answer.Csid = id;
    return answer;
  }

  // Declared first, so it is set up before the record below and outlives it.
  Model_Services_Fixture services;
  LogCapture log{LogCapture::Echo::Silent};
  Game_Info info;
  std::vector<std::string> stored_ids;
  std::vector<bool> ad_switches;
};

struct Gold_Case {
  // Becomes part of the test's name, so it may hold no blanks and must be unique in its table.
  const char* name;
  int balance;
  int gold;
  int balance_after;
};

class CS_Gold_Model_Test : public CS_Grant_Model_Test, public ::testing::WithParamInterface<Gold_Case> {};

TEST_P(CS_Gold_Model_Test, AGrantIsCreditedWithinZeroAndTheCapAndSaved) {
  const Gold_Case& c = GetParam();
  info.Set_Jewel(c.balance);
  const CS_Outcome outcome = Grant_CS_Answer(Item("gold", c.gold), Target());
  EXPECT_EQ(outcome.Told, CS_Told::Granted);
  EXPECT_EQ(outcome.Gold, c.gold);
  // Gold is what the server sent, Credited what the balance really moved by: 30 sent at one below
  // the cap credits 1, and -10 on a balance of 3 credits -3.
  EXPECT_EQ(outcome.Credited, c.balance_after - c.balance);
  EXPECT_EQ(info.Get_Jewel(), c.balance_after);
  EXPECT_EQ(Saved_Jewels(), c.balance_after);
  EXPECT_TRUE(ad_switches.empty());
  EXPECT_TRUE(stored_ids.empty());
}

// The huge grant would overflow an int if it were simply added to 5, so the limit has to be
// applied without forming that sum in an int.
INSTANTIATE_TEST_SUITE_P(Grants, CS_Gold_Model_Test,
                         ::testing::Values(Gold_Case{"Ordinary", 10, 250, 260},
                                           Gold_Case{"AtTheCapCreditsNothingMore", kJewelCap, 30, kJewelCap},
                                           Gold_Case{"JustBelowTheCapFillsIt", kJewelCap - 1, 30, kJewelCap},
                                           Gold_Case{"HugeGrantStopsAtTheCap", 5, INT_MAX, kJewelCap},
                                           Gold_Case{"TakenBackBeyondTheBalanceLeavesZero", 3, -10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CS_Grant_Model_Test, TwoAnswersOfOneGrantCreditItTwiceAsTheServerSentItTwice) {
  // Each answer is a delivery the server counted: neither is dropped nor merged.
  Grant_CS_Answer(Item("gold", 100), Target());
  // Each Target() is new, but both work on the same record, so the amounts add up.
  Grant_CS_Answer(Item("gold", 100), Target());
  EXPECT_EQ(info.Get_Jewel(), 200);
  EXPECT_EQ(Saved_Jewels(), 200);
}

struct Id_Case {
  const char* name;
  std::string id;
  bool write_fails;
  CS_Told told;
  bool stored;
  // Tells a refused id, which never reaches the callback, from a failed write, which does.
  bool store_asked;
};

class CS_Id_Model_Test : public CS_Grant_Model_Test, public ::testing::WithParamInterface<Id_Case> {};

TEST_P(CS_Id_Model_Test, AnIssuedIdIsKeptOnlyWhenItCanBeStoredWhole) {
  const Id_Case& c = GetParam();
  engine::setAtomicWriteFailureForTests(c.write_fails);
  const CS_Outcome outcome = Grant_CS_Answer(New_Id(c.id), Target());
  // The switch is not part of the fixture, so it has to be turned off by hand or later writes
  // would fail as well.
  engine::setAtomicWriteFailureForTests(false);
  EXPECT_EQ(outcome.Told, c.told);
  EXPECT_EQ(outcome.Id_Stored, c.stored);
  EXPECT_EQ(stored_ids.size(), c.store_asked ? 1u : 0u);
  // After a failed write there must be no file at all, not even a partial one.
  EXPECT_EQ(services.Files().isFileExist(services.Data_File("id.txt")), c.stored);
  EXPECT_EQ(info.Get_Jewel(), 0);
}

// Only the failed write is told as Failed; an id refused for its form is told as Nothing, as if
// none had come.
INSTANTIATE_TEST_SUITE_P(
    Ids, CS_Id_Model_Test,
    ::testing::Values(Id_Case{"Stored", "U000001", false, CS_Told::Checked, true, true},
                      Id_Case{"TheFileCannotBeWritten", "U000001", true, CS_Told::Failed, false, true},
                      Id_Case{"TooLongIsRefused", "U0000000000001", false, CS_Told::Nothing, false, false},
                      Id_Case{"ABlankIsRefused", "U 1", false, CS_Told::Nothing, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CS_Grant_Model_Test, AnIdWithNowhereToBeKeptIsToldAsAFailure) {
  CS_Grant_Target target = Target();
  target.Store_Id = nullptr;
  // An empty callback ends like one that returns false, and the log gets a line about it.
  EXPECT_EQ(Grant_CS_Answer(New_Id("U000001"), target).Told, CS_Told::Failed);
  EXPECT_EQ(log.countContaining("could not be stored"), 1) << log.all();
}

struct Ad_Case {
  const char* name;
  int value;
  // Expected both in the outcome and as the callback's argument: true for values above zero, false
  // for zero and below.
  bool no_ad;
};

class CS_Ad_Model_Test : public CS_Grant_Model_Test, public ::testing::WithParamInterface<Ad_Case> {};

TEST_P(CS_Ad_Model_Test, ANoAdGrantSwitchesAndKeepsTheAdSwitch) {
  const Ad_Case& c = GetParam();
  const CS_Outcome outcome = Grant_CS_Answer(Item("noad", c.value), Target());
  EXPECT_EQ(outcome.Told, CS_Told::Granted);
  EXPECT_EQ(outcome.Gold, 0);
  EXPECT_EQ(outcome.Ads_Off, c.no_ad);
  // Exactly one call is expected, also for zero and negative values, which switch the ads back on
  // and still count as Granted.
  EXPECT_EQ(ad_switches, std::vector<bool>{c.no_ad});
  EXPECT_EQ(info.Get_Jewel(), 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, CS_Ad_Model_Test,
                         ::testing::Values(Ad_Case{"One", 1, true}, Ad_Case{"More", 5, true},
                                           Ad_Case{"Zero", 0, false}, Ad_Case{"Negative", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Answers that grant nothing change nothing, whatever the server sends.
TEST_F(CS_Grant_Model_Test, AnswersThatGrantNothingChangeNothing) {
  struct Case {
    CS_Answer answer;
    CS_Told told;
  };
  // A complete gold grant apart from one cleared flag, so a credit here would mean the flag was
  // not looked at.
  CS_Answer unparsed = Item("gold", 100);
  unparsed.Parsed = false;
  CS_Answer no_result = Item("gold", 100);
  no_result.Has_Result = false;
  // A grant without an item and one with an unknown item are still told as Granted, although
  // nothing is credited.
  const Case cases[] = {
      {unparsed, CS_Told::Nothing},          {no_result, CS_Told::Nothing},
      {Answer(12345), CS_Told::Nothing},     {Answer(kCsNothing), CS_Told::Checked},
      {Answer(kCsOtherGame), CS_Told::Checked}, {Answer(kCsGrant), CS_Told::Granted},
      {Item("hat", 100), CS_Told::Granted},
  };
  // A balance other than zero, so that a reset would show as well as a credit.
  info.Set_Jewel(7);
  for (const Case& c : cases) {
    const CS_Outcome outcome = Grant_CS_Answer(c.answer, Target());
    EXPECT_EQ(outcome.Told, c.told) << c.answer.Result << " " << c.answer.Item;
    EXPECT_EQ(outcome.Gold, 0);
  }
  EXPECT_EQ(info.Get_Jewel(), 7);
  // Set_Jewel alone writes nothing, so a file here would mean that one of the answers had caused a
  // save.
  EXPECT_FALSE(services.Files().isFileExist(services.Data_File("Game.txt")));
  EXPECT_TRUE(ad_switches.empty());
  EXPECT_TRUE(stored_ids.empty());
}

}  // namespace
