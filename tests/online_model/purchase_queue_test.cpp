// The purchase rules on plain calls: the wait stepped by the game's running
// time, overdue purchases settled by late answers in the order they were
// asked, and every success credited to the record and saved exactly once.
#include "online/model/purchase_queue.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "progress/game_info.h"
#include "tests/support/log_capture.h"
#include "tests/support/model_services_fixture.h"

namespace {

class Purchase_Queue_Test : public ::testing::Test {
 protected:
  Purchase_Queue_Test() {
    info.Set_Jewel(10);
    info.Save();
  }
  // The balance "Game.txt" holds, as the next start reads it.
  int Saved_Jewels() {
    Game_Info saved;
    saved.Load();
    return saved.Get_Jewel();
  }
  // Starts a purchase and lets it wait out its time, one frame of 1/60 s at a time.
  void Start_And_Time_Out(int slot, int jewels) {
    ASSERT_TRUE(queue.Start(slot, jewels));
    for (int frame = 0; frame < 60 * 61 && queue.Pending_Slot() >= 0; ++frame) queue.Step(1.0 / 60);
    ASSERT_EQ(queue.Pending_Slot(), -1) << "slot " << slot << " never timed out";
  }

  Model_Services_Fixture services;
  LogCapture log{LogCapture::Echo::Silent};
  Game_Info info;
  Purchase_Queue queue;
};

// How the game's time passes while a purchase waits, and whether its wait has run out.
struct Wait_Case {
  const char* name;
  std::vector<double> steps;  // seconds, in order
  bool timed_out;
};

class Purchase_Wait_Test : public Purchase_Queue_Test, public ::testing::WithParamInterface<Wait_Case> {};

TEST_P(Purchase_Wait_Test, OnlyTheGamesRunningTimeCountsTowardsTheWait) {
  const Wait_Case& c = GetParam();
  ASSERT_TRUE(queue.Start(2, 55));
  int failures = 0;
  for (double dt : c.steps) {
    const Purchase_Settlement s = queue.Step(dt);
    if (s.Told == Purchase_Told::Failed) {
      ++failures;
      EXPECT_TRUE(s.Settled);
      EXPECT_EQ(s.Request.Slot, 2);
      EXPECT_EQ(s.Credited, 0);
    }
  }
  EXPECT_EQ(failures, c.timed_out ? 1 : 0);
  EXPECT_EQ(queue.Pending_Slot(), c.timed_out ? -1 : 2);
  EXPECT_EQ(queue.Overdue().size(), c.timed_out ? 1u : 0u);
  EXPECT_EQ(info.Get_Jewel(), 10) << "a wait never credits";
}

std::vector<double> Repeat(double dt, int count, std::vector<double> then = {}) {
  std::vector<double> steps(static_cast<size_t>(count), dt);
  steps.insert(steps.end(), then.begin(), then.end());
  return steps;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Purchase_Wait_Test,
    ::testing::Values(Wait_Case{"FramesJustShortOfTheWait", Repeat(1.0 / 60, 60 * 60 - 2), false},
                      Wait_Case{"FramesOfTheWholeWait", Repeat(1.0 / 60, 60 * 60 + 1), true},
                      Wait_Case{"SecondsUpToTheWait", Repeat(1, 60), true},
                      // Ten minutes behind the store's screen count as one second each time.
                      Wait_Case{"LongBackgroundStepsCountAsASecondEach", Repeat(600, 59), false},
                      Wait_Case{"ABackgroundStepThenTheRestOfTheWait", Repeat(1, 59, {600}), true},
                      Wait_Case{"AClockSetBackCountsAsNoTime", Repeat(-30, 200, Repeat(1, 59)), false},
                      Wait_Case{"NotANumberCountsAsNoTime", Repeat(std::numeric_limits<double>::quiet_NaN(), 10, Repeat(1, 59)), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame loop steps by its clock's microseconds: ten minutes in the background are one second.
TEST_F(Purchase_Queue_Test, ClockStepsCountAtMostASecondEach) {
  ASSERT_TRUE(queue.Start(0, 5));
  for (int i = 0; i < 59; ++i) EXPECT_FALSE(queue.Step_Micros(600 * 1000000LL).Settled) << i;
  EXPECT_FALSE(queue.Step_Micros(-1000000).Settled);
  EXPECT_FALSE(queue.Step_Micros(999999).Settled);
  EXPECT_EQ(queue.Step_Micros(1).Told, Purchase_Told::Failed) << "the wait is 60 s to the microsecond";
}

TEST_F(Purchase_Queue_Test, AnAnswerWithinTheWaitCreditsSavesAndFreesTheShops) {
  ASSERT_TRUE(queue.Start(1, 55));
  EXPECT_FALSE(queue.Start(3, 300)) << "one purchase at a time";
  for (int i = 0; i < 59; ++i) queue.Step(1);
  const Purchase_Settlement s = queue.Answer(kPurchaseSuccess, info);
  EXPECT_TRUE(s.Taken);
  EXPECT_TRUE(s.Settled);
  EXPECT_EQ(s.Told, Purchase_Told::Thanks);
  EXPECT_EQ(s.Credited, 55);
  EXPECT_EQ(info.Get_Jewel(), 65);
  EXPECT_EQ(Saved_Jewels(), 65);
  EXPECT_EQ(queue.Serial(), 1);
  EXPECT_EQ(queue.Last_Result(), kPurchaseSuccess);
  for (int i = 0; i < 120; ++i) EXPECT_FALSE(queue.Step(1).Settled) << "nothing is left to time out";
  EXPECT_TRUE(queue.Start(3, 300));
}

// The host answers in the order it was asked: each late answer settles the
// oldest overdue purchase, and the one in flight only after them.
TEST_F(Purchase_Queue_Test, LateAnswersSettleTheOverduePurchasesOldestFirstThenTheOneInFlight) {
  Start_And_Time_Out(0, 5);
  Start_And_Time_Out(1, 55);
  Start_And_Time_Out(3, 300);
  ASSERT_TRUE(queue.Start(2, 750));
  struct Step {
    int answer;
    int slot;
    Purchase_Told told;
    int balance;
  };
  const Step steps[] = {
      {kPurchaseFailure, 0, Purchase_Told::Nothing, 10},  // already told it failed
      {kPurchaseSuccess, 1, Purchase_Told::Thanks, 65},
      {kPurchaseSuccess, 3, Purchase_Told::Thanks, 365},
      {kPurchaseSuccess, 2, Purchase_Told::Thanks, 1115},  // the one in flight
  };
  for (const Step& step : steps) {
    const Purchase_Settlement s = queue.Answer(step.answer, info);
    EXPECT_TRUE(s.Taken) << step.slot;
    EXPECT_EQ(s.Request.Slot, step.slot);
    EXPECT_EQ(s.Told, step.told) << step.slot;
    EXPECT_EQ(info.Get_Jewel(), step.balance) << step.slot;
    EXPECT_EQ(Saved_Jewels(), step.balance) << step.slot;
  }
  EXPECT_EQ(queue.Pending_Slot(), -1);
  EXPECT_TRUE(queue.Overdue().empty());
}

TEST_F(Purchase_Queue_Test, ALateSuccessIsCreditedOnceAndARepeatIsAStrayAnswer) {
  Start_And_Time_Out(1, 55);
  const int serial = queue.Serial();
  EXPECT_EQ(queue.Answer(kPurchaseSuccess, info).Credited, 55);
  EXPECT_EQ(queue.Serial(), serial + 1) << "the shops see the late success";
  for (int repeat = 0; repeat < 3; ++repeat) {
    const Purchase_Settlement s = queue.Answer(kPurchaseSuccess, info);
    EXPECT_FALSE(s.Taken);
    EXPECT_FALSE(s.Settled);
    EXPECT_EQ(s.Told, Purchase_Told::Nothing);
  }
  EXPECT_EQ(info.Get_Jewel(), 65);
  EXPECT_EQ(Saved_Jewels(), 65);
  EXPECT_EQ(queue.Serial(), serial + 1);
  EXPECT_EQ(log.countContaining("no purchase in flight"), 3) << log.all();
}

// A failure, or an answer the rules do not know, frees the shops, tells the
// player once and credits nothing.
TEST_F(Purchase_Queue_Test, AFailureOrAnUnknownAnswerCreditsNothingAndFreesTheShops) {
  for (int answer : {kPurchaseFailure, 0, -1, 7}) {
    ASSERT_TRUE(queue.Start(0, 5)) << answer;
    const Purchase_Settlement s = queue.Answer(answer, info);
    EXPECT_TRUE(s.Settled) << answer;
    EXPECT_EQ(s.Told, Purchase_Told::Failed) << answer;
    EXPECT_EQ(queue.Pending_Slot(), -1) << answer;
    EXPECT_EQ(info.Get_Jewel(), 10) << answer;
  }
  EXPECT_EQ(log.countContaining("counts as a failure"), 3) << log.all();
}

TEST_F(Purchase_Queue_Test, AtMostEightOverduePurchasesWaitForALateAnswer) {
  for (int i = 0; i < 9; ++i) Start_And_Time_Out(i % 4, 1 + i);
  ASSERT_EQ(queue.Overdue().size(), kPurchaseMostOverdue);
  EXPECT_EQ(queue.Overdue().front().Jewels, 2) << "the oldest was let go";
  EXPECT_EQ(log.countContaining("waits no longer"), 1) << log.all();
  for (int i = 0; i < 9; ++i) queue.Answer(kPurchaseSuccess, info);
  EXPECT_EQ(info.Get_Jewel(), 10 + (2 + 3 + 4 + 5 + 6 + 7 + 8 + 9));
  EXPECT_EQ(Saved_Jewels(), info.Get_Jewel());
}

struct Cap_Case {
  const char* name;
  int balance;
  int jewels;
  int credited;
};

class Purchase_Cap_Test : public Purchase_Queue_Test, public ::testing::WithParamInterface<Cap_Case> {};

TEST_P(Purchase_Cap_Test, ASuccessAtTheCapCreditsWhatTheBalanceHolds) {
  const Cap_Case& c = GetParam();
  info.Set_Jewel(c.balance);
  ASSERT_TRUE(queue.Start(3, c.jewels));
  const Purchase_Settlement s = queue.Answer(kPurchaseSuccess, info);
  EXPECT_EQ(s.Told, Purchase_Told::Thanks);
  EXPECT_EQ(s.Request.Jewels, c.jewels);
  EXPECT_EQ(s.Credited, c.credited);
  EXPECT_EQ(info.Get_Jewel(), c.balance + c.credited);
  EXPECT_EQ(Saved_Jewels(), c.balance + c.credited);
}

INSTANTIATE_TEST_SUITE_P(Balances, Purchase_Cap_Test,
                         ::testing::Values(Cap_Case{"BelowTheCap", kJewelCap - 300, 300, 300},
                                           Cap_Case{"ReachingTheCap", kJewelCap - 10, 300, 10},
                                           Cap_Case{"AtTheCap", kJewelCap, 300, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
