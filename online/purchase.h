// The one purchase in flight, shared by every shop: a press starts it, and the
// host's answer settles it on whatever screen is up by then, so that jewels are
// credited exactly once even when the shop that asked is gone.
#pragma once

constexpr int kPurchaseSuccess = 1;
constexpr int kPurchaseFailure = 2;

// Asks the host for the offer in `slot`, worth `jewels`; false (and a log
// line) while another purchase is in flight.
bool Purchase_Start(int slot, int jewels);
// The slot in flight, -1 when none.
int Purchase_Pending_Slot();
// The host's answer, on the frame thread: a success credits, saves and thanks;
// anything else tells the player the purchase failed. An answer with nothing
// in flight is logged and changes nothing.
void Purchase_Answered(int result);
