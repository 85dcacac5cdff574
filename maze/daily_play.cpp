#include "maze/daily_play.h"

#include <memory>

#include "app/globals.h"
#include "engine/log.h"
#include "maze/stage.h"
#include "maze/stage_file.h"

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

const Daily_Play_Stage* Get_Daily_Play() { return Playing().get(); }

bool Load_Daily_Stage_Model(const Daily_Play_Stage& daily, Stage& target, Stage_File& file) {
  file = Stage_File();
  if (!Read_Stage_Bytes(daily.Maze, daily.Color, "daily maze " + Format_Date(daily.Date), file)) {
    target.Set_Model({}, {});
    return false;
  }
  *G.Info.Get_MAP_INFO() = file.Header;
  target.Set_Model(std::move(file.Blocks), std::move(file.Objects));
  file.Blocks.clear();
  file.Objects.clear();
  return true;
}

Daily_Clear Record_Daily_Play_Clear(const Daily_Play_Stage& daily, int seconds, Daily_Record& record) {
  Load_Daily_Record(record);
  Daily_Clear clear = Record_Daily_Clear(record, daily.Date, seconds);
  if (!clear.Counted) {
    engine::log("===>> Daily maze %s : cleared after a later date; the record stays as it was",
                Format_Date(daily.Date).c_str());
    return clear;
  }
  Save_Daily_Record(record);
  if (clear.First_Of_Day) {
    G.Info.Add_Jewel(1);
    engine::log("===>> Daily maze %s : first clear of the day, one jewel", Format_Date(daily.Date).c_str());
  }
  return clear;
}
