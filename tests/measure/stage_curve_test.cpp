// The rules of the pack's curve on made-up packs: a pack that rises keeps
// them all, and each way of flattening it or breaking its order is named.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "measure/stage_curve.h"

namespace {

// 400 stages whose score rises a unit every 50 stages, a rest every eighth
// stage from 33 a little below the rest, moves from 45, warps from 101, both from 110.
std::vector<Stage_Measure> Rising_Pack() {
  std::vector<Stage_Measure> pack(kCurveStages);
  for (int s = 1; s <= kCurveStages; ++s) {
    Stage_Measure& m = pack[static_cast<size_t>(s - 1)];
    m.Score = 8.0f + s / 50.0f;
    m.Decisions = s <= 10 ? 1 : 4;
    m.Turned = s >= 33 && s % 8 == 1;
    if (m.Turned) m.Score -= 3;
    m.Move_Exits = s >= 45 && s % 5 == 0;
    m.Warp_Exits = s >= 101 && s % 3 == 2;
    m.Slack = 2;
  }
  return pack;
}

bool Names(const std::vector<std::string>& faults, const std::string& part) {
  for (const std::string& f : faults)
    if (f.find(part) != std::string::npos) return true;
  return false;
}

TEST(Stage_Curve_Test, ARisingPackKeepsEveryRule) {
  std::vector<Stage_Measure> pack = Rising_Pack();
  Stage_Curve c = Measure_Curve(pack);
  ASSERT_EQ(c.Bands.size(), 8u);
  EXPECT_EQ(c.Bands[0].First, 1);
  EXPECT_EQ(c.Bands[7].Last, 400);
  EXPECT_EQ(c.First_Turned, 33);
  EXPECT_EQ(c.First_Move, 45);
  EXPECT_EQ(c.First_Warp, 101);
  EXPECT_EQ(c.First_Mixed, 110);
  std::vector<std::string> faults = Curve_Faults(c);
  EXPECT_TRUE(faults.empty()) << faults[0];
}

TEST(Stage_Curve_Test, EachWayOfBreakingTheCurveIsNamed) {
  struct Case {
    const char* name;
    std::function<void(std::vector<Stage_Measure>&)> change;
    const char* fault;  // nullptr: still keeps every rule
  } cases[] = {
      {"flat after 200", [](auto& p) { for (int s = 201; s <= 400; ++s) p[s - 1].Score = p[199].Score; }, "stages 251-300: median score"},
      {"a step of 0.4", [](auto& p) { for (int s = 351; s <= 400; ++s) p[s - 1].Score -= 0.6f; }, "stages 351-400: median score"},
      {"flat rests", [](auto& p) { for (auto& m : p) if (m.Turned) m.Score = 6; }, "rests' median"},
      {"a long dip", [](auto& p) { for (int s = 150; s <= 230; ++s) p[s - 1].Score -= 1.4f; }, "rolling median"},
      {"two decisions at 97", [](auto& p) { p[96].Decisions = 2; }, "stage 97 asks fewer than 3"},
      {"two decisions at 10", [](auto& p) { p[9].Decisions = 2; }, nullptr},
      {"warps before moves", [](auto& p) { p[39].Warp_Exits = 1; }, "the first warp exit (stage 40) comes before the first move exit"},
      {"no turned stage", [](auto& p) { for (auto& m : p) m.Turned = false; }, "no turned stage"},
  };
  for (const Case& c : cases) {
    std::vector<Stage_Measure> pack = Rising_Pack();
    c.change(pack);
    std::vector<std::string> faults = Curve_Faults(Measure_Curve(pack));
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << c.name << ": " << faults[0];
      continue;
    }
    EXPECT_TRUE(Names(faults, c.fault)) << c.name << ": " << (faults.empty() ? "no fault" : faults[0]);
  }
}

TEST(Stage_Curve_Test, MedianOfEvenAndOddCounts) {
  EXPECT_FLOAT_EQ(Median({}), 0);
  EXPECT_FLOAT_EQ(Median({3, 1, 2}), 2);
  EXPECT_FLOAT_EQ(Median({4, 1, 3, 2}), 2.5f);
}

}  // namespace
