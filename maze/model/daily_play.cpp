/*
 * Holds the maker, the last stage made and the stage in play as function-local statics, built on
 * first use and shared by every caller. Making a stage fills the cache and hands out a copy.
 * Starting a play takes its own copy, so replacing the cached stage leaves the maze in play as it
 * was.
 */
#include "maze/model/daily_play.h"

#include <memory>

#include "engine/log.h"

namespace {

Daily_Stage_Maker& Maker() {
  static Daily_Stage_Maker maker;
  return maker;
}

std::unique_ptr<Daily_Play_Stage>& Playing() {
  static std::unique_ptr<Daily_Play_Stage> playing;
  return playing;
}

// Making a stage takes a few frames' time: the day's is kept once made.
std::unique_ptr<Daily_Play_Stage>& Last_Made() {
  static std::unique_ptr<Daily_Play_Stage> made;
  return made;
}

}  // namespace

void Set_Daily_Stage_Maker(Daily_Stage_Maker maker) {
  Maker() = std::move(maker);
  // A stage from the previous maker must not answer for the new one, even on the same date.
  Last_Made().reset();
}

bool Has_Daily_Stage_Maker() { return static_cast<bool>(Maker()); }

bool Make_Daily_Play_Stage(const Civil_Date& date, Daily_Play_Stage& out, std::string& error) {
  if (Last_Made() && Last_Made()->Date == date) {
    out = *Last_Made();
    return true;
  }
  if (!Maker()) {
    error = "no daily stage maker is installed";
    return false;
  }
  // The maker fills a local, so a failure leaves both `out` and the cache unchanged.
  Daily_Play_Stage made;
  if (!Maker()(date, made, error)) return false;
  Last_Made() = std::make_unique<Daily_Play_Stage>(made);
  out = std::move(made);
  return true;
}

void Start_Daily_Play(const Daily_Play_Stage& stage) {
  Playing() = std::make_unique<Daily_Play_Stage>(stage);
  engine::log("===>> Daily maze %s : %d x %d, target %d s", Format_Date(stage.Date).c_str(), stage.Cols, stage.Rows,
              stage.Target_Time);
}

void Stop_Daily_Play() { Playing().reset(); }

// The pointer holds until the next Start_Daily_Play or Stop_Daily_Play.
const Daily_Play_Stage* Get_Daily_Play() { return Playing().get(); }
