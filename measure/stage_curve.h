// The difficulty curve of the whole pack from the measure of each stage, and
// the rules it keeps: it rises band by band of 50 stages, its rolling median
// never sags for long, the rests (turned stages) rise with it, every stage
// after the first few asks at least three decisions, and the mechanics come
// in their order (turned, move, warp, then moves and warps in one stage).
#pragma once

#include <string>
#include <vector>

#include "measure/stage_measure.h"

constexpr int kCurveStages = 400;
constexpr int kCurveBandStages = 50;
constexpr float kCurveBandStep = 0.5f;       // each band's median score above the band before's by this much
constexpr float kCurveRestStep = 0.25f;      // and the rests' median by this much
constexpr int kCurveWindow = 25;             // stages in the rolling median, centred on the stage
constexpr float kCurveSagDepth = 1.0f;       // how far the rolling median may fall below its best so far
constexpr int kCurveSagStages = 30;          // and for how many stages in a row it may stay below it
constexpr int kCurveFirstStages = 10;        // the opening, exempt from the decisions rule
constexpr int kCurveMinDecisions = 3;

struct Curve_Band {
  int First = 0, Last = 0;       // stage numbers
  float Median_Score = 0;
  int Rests = 0;                 // turned stages in the band
  float Rest_Median_Score = 0;
  float Median_Decisions = 0;
  float Median_Deepest = 0;      // deepest dead end, swipes
  float Median_Slack = 0;        // target time over the quickest clear
  float Lowest_Score = 0;
};

struct Stage_Curve {
  int Stages = 0;
  std::vector<Curve_Band> Bands;
  std::vector<float> Score;            // by stage, index 0 = stage 1
  std::vector<float> Rolling_Median;   // by stage
  std::vector<int> Few_Decisions;      // stages after the opening with fewer than three decisions
  int First_Turned = 0, First_Move = 0, First_Warp = 0, First_Mixed = 0;  // 0 = none
};

// The curve of `pack`, whose entry i is the measure of stage i + 1.
Stage_Curve Measure_Curve(const std::vector<Stage_Measure>& pack);
// The median of the values (0 for none).
float Median(std::vector<float> values);
// Every rule the curve breaks, in words; empty when it keeps them all.
std::vector<std::string> Curve_Faults(const Stage_Curve& curve);
