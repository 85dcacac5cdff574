/*
 * Condenses the measures of a pack into a curve, then checks that curve against the limits in the
 * header. Measure_Curve does all the reading of the pack; Curve_Faults sees only its result, so a
 * new rule needs its figures stored in Stage_Curve first. Stage numbers start at 1 and vector
 * indexes at 0, hence the shifts by one throughout.
 */
#include "measure/stage_curve.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {
std::string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A message longer than 239 characters is cut off by vsnprintf, not written past the buffer.
std::string Text(const char* format, ...) {
  char buffer[240];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}
}  // namespace

// Takes its own copy because it sorts. An even count averages the middle pair: 4, 1, 3, 2 gives
// 2.5.
float Median(std::vector<float> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5f * (v[n / 2 - 1] + v[n / 2]);
}

Stage_Curve Measure_Curve(const std::vector<Stage_Measure>& pack) {
  Stage_Curve c;
  c.Stages = static_cast<int>(pack.size());
  for (const Stage_Measure& m : pack) c.Score.push_back(m.Score);
  // The last band may be short: 120 stages give 1-50, 51-100 and 101-120. A band holds at least
  // one stage, which the min_element below relies on.
  for (int first = 1; first <= c.Stages; first += kCurveBandStages) {
    Curve_Band b;
    b.First = first;
    b.Last = std::min(c.Stages, first + kCurveBandStages - 1);
    std::vector<float> score, rest, decisions, deepest, slack;
    for (int s = b.First; s <= b.Last; ++s) {
      const Stage_Measure& m = pack[static_cast<size_t>(s - 1)];
      score.push_back(m.Score);
      // Turned stages count in the band's overall median as well as in the rests' own.
      if (m.Turned) rest.push_back(m.Score);
      decisions.push_back(static_cast<float>(m.Decisions));
      deepest.push_back(static_cast<float>(m.Deepest_Dead_End));
      slack.push_back(m.Slack);
    }
    b.Median_Score = Median(score);
    b.Rests = static_cast<int>(rest.size());
    b.Rest_Median_Score = Median(rest);
    b.Median_Decisions = Median(decisions);
    b.Median_Deepest = Median(deepest);
    b.Median_Slack = Median(slack);
    b.Lowest_Score = *std::min_element(score.begin(), score.end());
    c.Bands.push_back(b);
  }
  const int half = kCurveWindow / 2;
  for (int i = 0; i < c.Stages; ++i) {
    // The window shrinks at both ends of the pack: with 12 stages to each side, stage 1 takes the
    // median of stages 1 to 13.
    int from = std::max(0, i - half), to = std::min(c.Stages - 1, i + half);
    c.Rolling_Median.push_back(Median(std::vector<float>(c.Score.begin() + from, c.Score.begin() + to + 1)));
  }
  for (int s = 1; s <= c.Stages; ++s) {
    const Stage_Measure& m = pack[static_cast<size_t>(s - 1)];
    // Strictly after the opening, so stage 10 is still exempt and stage 11 is the first one
    // checked.
    if (s > kCurveFirstStages && m.Decisions < kCurveMinDecisions) c.Few_Decisions.push_back(s);
    // Zero means not found yet, so only the earliest stage is kept.
    if (m.Turned && !c.First_Turned) c.First_Turned = s;
    if (m.Move_Exits && !c.First_Move) c.First_Move = s;
    if (m.Warp_Exits && !c.First_Warp) c.First_Warp = s;
    if (m.Move_Exits && m.Warp_Exits && !c.First_Mixed) c.First_Mixed = s;
  }
  return c;
}

std::vector<std::string> Curve_Faults(const Stage_Curve& c) {
  std::vector<std::string> faults;
  for (size_t i = 1; i < c.Bands.size(); ++i) {
    const Curve_Band &a = c.Bands[i - 1], &b = c.Bands[i];
    if (b.Median_Score < a.Median_Score + kCurveBandStep)
      faults.push_back(Text("stages %d-%d: median score %.2f is not %.1f above the band before (%.2f)", b.First, b.Last,
                            b.Median_Score, kCurveBandStep, a.Median_Score));
    // A band without turned stages has a rest median of 0, which is no score, so the pair is
    // skipped unless both have some.
    if (a.Rests > 0 && b.Rests > 0 && b.Rest_Median_Score < a.Rest_Median_Score + kCurveRestStep)
      faults.push_back(Text("stages %d-%d: the rests' median score %.2f is not %.2f above the band before (%.2f)", b.First,
                            b.Last, b.Rest_Median_Score, kCurveRestStep, a.Rest_Median_Score));
  }
  // Starts below any real score so that the first stage sets the best.
  float best = -1e9f;
  int below = 0;
  bool deep_told = false, long_told = false;
  for (int i = 0; i < static_cast<int>(c.Rolling_Median.size()); ++i) {
    float r = c.Rolling_Median[static_cast<size_t>(i)];
    // Equalling the best also ends the run below it.
    if (r >= best) {
      best = r;
      below = 0;
      continue;
    }
    ++below;
    // Each kind of sag is told once for the whole curve, at the first stage that shows it. With a
    // best of 6.0, a median of 4.8 is 1.2 below and is reported; 5.0 is exactly at the limit and
    // passes.
    if (best - r > kCurveSagDepth && !deep_told) {
      faults.push_back(Text("stage %d: the rolling median %.2f sags %.2f below its best so far (%.2f)", i + 1, r,
                            best - r, best));
      deep_told = true;
    }
    // The count must exceed the limit, so the 31st stage in a row below the best is the one named.
    if (below > kCurveSagStages && !long_told) {
      faults.push_back(Text("stage %d: the rolling median has stayed below its best so far for %d stages", i + 1, below));
      long_told = true;
    }
  }
  for (int s : c.Few_Decisions)
    faults.push_back(Text("stage %d asks fewer than %d decisions", s, kCurveMinDecisions));
  const int order[] = {c.First_Turned, c.First_Move, c.First_Warp, c.First_Mixed};
  const char* names[] = {"turned stage", "move exit", "warp exit", "stage with moves and warps"};
  // Each mechanic is compared only with the one just before it in the list, and not at all if that
  // one is absent. First move at 60 and first warp at 40 is a fault; both at 60 is not.
  for (int k = 0; k < 4; ++k) {
    if (order[k] == 0) {
      faults.push_back(std::string("no ") + names[k] + " in the pack");
      continue;
    }
    if (k > 0 && order[k - 1] > 0 && order[k] < order[k - 1])
      faults.push_back(std::string("the first ") + names[k] + Text(" (stage %d)", order[k]) + " comes before the first " +
                       names[k - 1] + Text(" (stage %d)", order[k - 1]));
  }
  return faults;
}
