#include "maze/stage_retry.h"

#include "app/globals.h"
#include "maze/daily_play.h"

namespace {
// 0: no mark; a stage of the tower by its number; a daily maze by minus its date.
int Retry_Mark = 0;

int Current_Stage_Key() {
  if (const Daily_Play_Stage* daily = Get_Daily_Play())
    return -(daily->Date.Year * 10000 + daily->Date.Month * 100 + daily->Date.Day);
  return G.Info.Get_Stage_Select();
}
}  // namespace

void Mark_Stage_Retry() { Retry_Mark = Current_Stage_Key(); }

bool Take_Stage_Retry() {
  const bool same = Retry_Mark != 0 && Retry_Mark == Current_Stage_Key();
  Retry_Mark = 0;
  return same;
}
