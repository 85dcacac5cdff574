// The one purchase in flight, shared by every shop: a press starts it, and the
// host's answer settles it on whatever screen is up by then, so that jewels are
// credited exactly once even when the shop that asked is gone.
//
// A purchase the host leaves unanswered for kPurchaseWaitSeconds of the game's
// running time fails with the failure toast, and the shops take presses again.
// It stays overdue: the host answers its purchases in the order they were
// asked, so the next answer settles the oldest overdue purchase first, and a
// late success is credited then, once.
#pragma once

constexpr int kPurchaseSuccess = 1;
constexpr int kPurchaseFailure = 2;
// Frame-loop time, not wall time: while the game is in the background (the
// store's own screen in front of it) the wait does not run.
constexpr double kPurchaseWaitSeconds = 60;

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
