/*
 * Reads a daily maze's bytes into the stage the screen plays, and books a clear of it in the
 * player's record, paying a jewel for the first one that day.
 */
#include "maze/daily_play.h"

#include "app/globals.h"
#include "engine/log.h"
#include "maze/stage.h"
#include "maze/stage_file.h"

bool Load_Daily_Stage_Model(const Daily_Play_Stage& daily, Stage& target, Stage_File& file) {
  file = Stage_File();
  if (!Read_Stage_Bytes(daily.Maze, daily.Color, "daily maze " + Format_Date(daily.Date), file)) {
    // A failed read empties the stage, so no earlier maze stays in it.
    target.Set_Model({}, {});
    return false;
  }
  *G.Info.Get_MAP_INFO() = file.Header;
  target.Set_Model(std::move(file.Blocks), std::move(file.Objects));
  // A moved-from container has unspecified contents, so both lists are emptied before `file` goes
  // back to the caller.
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
