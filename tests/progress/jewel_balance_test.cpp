// The jewel balance: every credit and spend goes through Add_Jewel, which keeps
// the count within 0 and the cap, even on a balance an unchecked credit of an
// earlier version left at the 32-bit limit.
#include <climits>
#include <string>

#include "progress/game_info.h"
#include "progress/record_check.h"
#include "tests/progress/records_fixture.h"

namespace {

struct Jewel_Case {
  const char* name;
  int balance;
  int amount;
  int after;
  bool logged;  // the sum fell outside and was kept in
};

class JewelBalanceTest : public Records_Test, public ::testing::WithParamInterface<Jewel_Case> {};

TEST_P(JewelBalanceTest, TheBalanceStaysWithinZeroAndTheCap) {
  const Jewel_Case& c = GetParam();
  Info.Set_Jewel(c.balance);
  EXPECT_EQ(Info.Add_Jewel(c.amount), c.after);
  EXPECT_EQ(Info.Get_Jewel(), c.after);
  EXPECT_EQ(Record_Invariant_Fault(Info), "");
  EXPECT_EQ(log_.countContaining("the balance is kept at"), c.logged ? 1 : 0) << log_.all();
}

INSTANTIATE_TEST_SUITE_P(
    Credits, JewelBalanceTest,
    ::testing::Values(Jewel_Case{"Purchase", 10, 300, 310, false}, Jewel_Case{"HintSpend", 1, -1, 0, false},
                      Jewel_Case{"SpendOnNothing", 0, -1, 0, true},
                      Jewel_Case{"ReachesTheCapExactly", kJewelCap - 750, 750, kJewelCap, false},
                      Jewel_Case{"PurchaseOnALargeBalance", kJewelCap - 100, 750, kJewelCap, true},
                      Jewel_Case{"HugeGrantOnASmallBalance", 5, INT_MAX, kJewelCap, true},
                      Jewel_Case{"CreditOnTheLimitAnOldGrantLeft", INT_MAX, 1, kJewelCap, true},
                      Jewel_Case{"PurchaseOnTheLimitAnOldGrantLeft", INT_MAX - 2, 5, kJewelCap, true},
                      Jewel_Case{"MostNegativeGrant", 5, INT_MIN, 0, true},
                      Jewel_Case{"NegativeGrantWithinTheBalance", 10, -4, 6, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A count above the cap can only come from outside (an earlier version's
// unchecked grant, or a changed file): it is brought to the cap when read, so
// the next credit cannot wrap and the next start keeps it.
TEST_F(Records_Test, ARecordAboveTheCapIsBroughtToTheCapWhenRead) {
  Info.Set_Jewel(INT_MAX);
  Info.Save();
  Info = Game_Info();
  Info.Load();
  EXPECT_EQ(Info.Get_Jewel(), kJewelCap);
  EXPECT_EQ(log_.countContaining("jewels 2147483647 above"), 1) << log_.all();
  Info.Add_Jewel(5);
  Info.Save();
  Info = Game_Info();
  Info.Load();
  EXPECT_EQ(Info.Get_Jewel(), kJewelCap);
}

TEST(JewelInvariantTest, ABalanceAboveTheCapIsNamed) {
  Game_Info info;
  info.Set_Jewel(kJewelCap + 1);
  EXPECT_NE(Record_Invariant_Fault(info).find("above"), std::string::npos) << Record_Invariant_Fault(info);
  info.Set_Jewel(kJewelCap);
  EXPECT_EQ(Record_Invariant_Fault(info), "");
}

}  // namespace
