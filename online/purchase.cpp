#include "online/purchase.h"

#include "app/globals.h"
#include "engine/log.h"
#include "host/host_bridge.h"

namespace {
constexpr int kThanksText = 101;
constexpr int kFailedText = 127;
}  // namespace

bool Purchase_Start(int slot, int jewels) {
  if (G.Purchase_Slot >= 0) {
    engine::log("===>> Popup_Shop : a purchase is in flight; the press is ignored");
    return false;
  }
  G.Purchase_Slot = slot;
  G.Purchase_Jewels = jewels;
  G.Google_Billing_Result = 0;
  InAppBuyItem(slot);
  return true;
}

int Purchase_Pending_Slot() { return G.Purchase_Slot; }

void Purchase_Answered(int result) {
  // The stored answer stays for whoever reads it; no shop waits on it.
  if (G.Purchase_Slot < 0) {
    engine::log("===>> Purchase : answer %d with no purchase in flight; nothing is credited", result);
    return;
  }
  G.Google_Billing_Result = -1;
  const int slot = G.Purchase_Slot;
  const int jewels = G.Purchase_Jewels;
  G.Purchase_Slot = -1;
  G.Purchase_Jewels = 0;
  G.Purchase_Result = result;
  ++G.Purchase_Serial;
  if (result == kPurchaseSuccess) {
    engine::log("결제 요청 성공!! [%d]", slot);
    G.Info.Add_Jewel(jewels);
    G.Info.Save();
    Toast(G.Text.Get_Text(kThanksText));
    return;
  }
  if (result != kPurchaseFailure) engine::log("===>> Purchase : unknown answer %d counts as a failure", result);
  engine::log("결제 요청 살패!!");
  Toast(G.Text.Get_Text(kFailedText));
}
