// The one purchase in flight, shared by every shop, on the screen floor: a
// press starts it and asks the host, the director's clock steps its wait
// frame by frame, and the host's answer settles it on whatever screen is up by
// then, with the toast that tells the player. The rules themselves (the wait,
// the overdue purchases, the credit) are the model's Purchase_Queue, which the
// global context holds.
#pragma once

#include "online/model/purchase_queue.h"

// Asks the host for the offer in `slot`, worth `jewels`; false (and a log
// line) while another purchase is in flight.
bool Purchase_Start(int slot, int jewels);
// The slot in flight, -1 when none.
int Purchase_Pending_Slot();
// The host's answer, on the frame thread: a success credits, saves and thanks;
// anything else tells the player the purchase failed. An answer settles the
// oldest overdue purchase first (a success credits it; a failure, already told,
// changes nothing). An answer with nothing in flight or overdue is logged and
// changes nothing.
void Purchase_Answered(int result);
