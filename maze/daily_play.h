// The daily maze as the stage screen plays it (the daily play itself is
// maze/model/daily_play.h): its stage installed into the screen, and its
// clear recorded and paid.
#pragma once

#include "maze/model/daily_play.h"
#include "progress/daily_record.h"

class Stage;
struct Stage_File;

// Installs the daily stage into `target` as Load_Stage_Model does a stage of the tower.
bool Load_Daily_Stage_Model(const Daily_Play_Stage& daily, Stage& target, Stage_File& file);

// A clear of the daily maze in `seconds`: the record updated and saved, and the
// date's first clear paid one jewel (saved with the progress record). What the
// rules made of it is returned; `record` receives the record after it.
Daily_Clear Record_Daily_Play_Clear(const Daily_Play_Stage& daily, int seconds, Daily_Record& record);
