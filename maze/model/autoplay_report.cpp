#include "maze/model/autoplay_report.h"

#include <cmath>
#include <cstdio>

std::string Format_Autoplay_Line(const Autoplay_Result& r) {
  char text[512];
  // The clock also in whole frames, which the golden report holds it to: the
  // tenths printed round either way as the float sum of the frames drifts.
  const long frames = std::lround(static_cast<double>(r.Clock) / kAutoplayFrameSeconds);
  const std::string outcome = r.Cleared ? std::string("cleared") : "failed (" + r.Reason + ")";
  const std::string name = r.Stage > 0 ? "stage " + std::to_string(r.Stage) : "daily " + Format_Date(r.Daily);
  std::snprintf(text, sizeof text, "%s: %s, clock %.1f s, %d star%s, %d swipe%s, %ld frame%s", name.c_str(),
                outcome.c_str(), static_cast<double>(r.Clock), r.Stars, r.Stars == 1 ? "" : "s", r.Swipes,
                r.Swipes == 1 ? "" : "s", frames, frames == 1 ? "" : "s");
  return text;
}
