// The daily maze being played: the tower (or `--daily`) makes the day's
// stage and starts a daily play; every stage played while it lasts is that
// stage instead of the tower's selection, and its clear goes to the daily
// record rather than the progress record's stages. Leaving for the tower
// ends it.
//
// The stage itself is made by the stage generator, which sits above this
// module: the editor installs the maker at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "progress/civil_date.h"

struct Daily_Play_Stage {
  Civil_Date Date;
  std::vector<uint8_t> Maze;   // the two stage files' bytes
  std::vector<uint8_t> Color;
  int Cols = 0, Rows = 0;
  int Target_Time = 0;
};

using Daily_Stage_Maker = std::function<bool(const Civil_Date&, Daily_Play_Stage&, std::string& error)>;
void Set_Daily_Stage_Maker(Daily_Stage_Maker maker);
bool Has_Daily_Stage_Maker();
// The stage of `date`: the last one made when it is that date's, else a new one.
// False with `error` when no maker is installed or it failed.
bool Make_Daily_Play_Stage(const Civil_Date& date, Daily_Play_Stage& out, std::string& error);

void Start_Daily_Play(const Daily_Play_Stage& stage);
void Stop_Daily_Play();
// The stage being played as the daily maze, or null.
const Daily_Play_Stage* Get_Daily_Play();
