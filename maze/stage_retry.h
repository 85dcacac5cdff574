// A stage played again at once (restart from the pause, again from the
// result) opens without its tour of the exits: the player has just seen it.
//   Mark_Stage_Retry();               the popup, before it leaves for the restart
//   if (Take_Stage_Retry()) ...       the controller, as it builds the stage
#pragma once

// The stage now selected, or the daily maze being played, is to be played again.
void Mark_Stage_Retry();
// Whether the stage about to open is the one marked; the mark goes either way.
bool Take_Stage_Retry();
