#include "online/purchase.h"

#include <algorithm>
#include <cstdint>

#include "app/globals.h"
#include "app/host_answers.h"
#include "engine/director.h"
#include "engine/log.h"
#include "host/host_bridge.h"

namespace {
constexpr int kThanksText = 101;
constexpr int kFailedText = 127;
// A frame longer than this (the game was in the background, the host's store
// screen in front of it) counts as this long: the wait is the game's own time.
constexpr int64_t kLongestFrameMicros = 1000000;
// Overdue purchases kept for a late answer, oldest first.
constexpr size_t kMostOverdue = 8;

// Counts the purchases started in this process, so that a watch of an earlier one ends.
int& Started() {
  static int started = 0;
  return started;
}

void Time_Out() {
  const Purchase_Request request{G.Purchase_Slot, G.Purchase_Jewels};
  engine::log("===>> Purchase : no answer for slot %d after %.0f s; it counts as failed until a late answer comes",
              request.Slot, kPurchaseWaitSeconds);
  if (G.Purchase_Overdue.size() >= kMostOverdue) {
    engine::log("===>> Purchase : slot %d waits no longer for a late answer", G.Purchase_Overdue.front().Slot);
    G.Purchase_Overdue.erase(G.Purchase_Overdue.begin());
  }
  G.Purchase_Overdue.push_back(request);
  G.Google_Billing_Result = -1;
  G.Purchase_Slot = -1;
  G.Purchase_Jewels = 0;
  G.Purchase_Result = kPurchaseFailure;
  ++G.Purchase_Serial;
  Toast(G.Text.Get_Text(kFailedText));
}

// Once a frame on the frame thread, while purchase `started` is the one in flight.
void Watch(engine::Director* director, int started, int64_t last_micros, int64_t waited_micros) {
  director->getMainThreadQueue().post([director, started, last_micros, waited_micros] {
    if (engine::Director::getInstance() != director) return;
    if (Started() != started || G.Purchase_Slot < 0) return;
    const int64_t now = director->getClock().nowMicros();
    const int64_t waited = waited_micros + std::clamp<int64_t>(now - last_micros, 0, kLongestFrameMicros);
    if (waited >= static_cast<int64_t>(kPurchaseWaitSeconds * 1e6)) {
      Time_Out();
      return;
    }
    Watch(director, started, now, waited);
  });
}

}  // namespace

bool Purchase_Start(int slot, int jewels) {
  if (G.Purchase_Slot >= 0) {
    engine::log("===>> Popup_Shop : a purchase is in flight; the press is ignored");
    return false;
  }
  G.Purchase_Slot = slot;
  G.Purchase_Jewels = jewels;
  G.Google_Billing_Result = 0;
  const int started = ++Started();
  if (engine::Director* director = engine::Director::getInstance())
    Watch(director, started, director->getClock().nowMicros(), 0);
  InAppBuyItem(slot);
  return true;
}

int Purchase_Pending_Slot() { return G.Purchase_Slot; }

void Purchase_Answered(int result) {
  const bool overdue = !G.Purchase_Overdue.empty();
  // The stored answer stays for whoever reads it; no shop waits on it.
  if (!overdue && G.Purchase_Slot < 0) {
    engine::log("===>> Purchase : answer %d with no purchase in flight; nothing is credited", result);
    return;
  }
  G.Google_Billing_Result = -1;
  if (result != kPurchaseSuccess && result != kPurchaseFailure)
    engine::log("===>> Purchase : unknown answer %d counts as a failure", result);
  Purchase_Request request;
  if (overdue) {
    // The host answers its purchases in the order they were asked: the oldest
    // overdue one is settled first. Its player was told it failed; a success
    // is credited now, a failure changes nothing.
    request = G.Purchase_Overdue.front();
    G.Purchase_Overdue.erase(G.Purchase_Overdue.begin());
    if (result != kPurchaseSuccess) {
      engine::log("===>> Purchase : the late answer for slot %d is a failure; nothing is credited", request.Slot);
      return;
    }
    engine::log("===>> Purchase : the late answer for slot %d is a success", request.Slot);
  } else {
    request = Purchase_Request{G.Purchase_Slot, G.Purchase_Jewels};
    G.Purchase_Slot = -1;
    G.Purchase_Jewels = 0;
  }
  G.Purchase_Result = result;
  ++G.Purchase_Serial;
  if (result == kPurchaseSuccess) {
    engine::log("결제 요청 성공!! [%d]", request.Slot);
    G.Info.Add_Jewel(request.Jewels);
    G.Info.Save();
    Toast(G.Text.Get_Text(kThanksText));
    return;
  }
  engine::log("결제 요청 살패!!");
  Toast(G.Text.Get_Text(kFailedText));
}

namespace {
// The host's purchase answers are settled here whenever these rules are part of the program:
// a program without them can start no purchase.
[[maybe_unused]] const bool kSettlerInstalled = (Set_Purchase_Settler(Purchase_Answered), true);
}  // namespace
