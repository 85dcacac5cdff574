#include "online/purchase.h"

#include <cstdint>

#include "app/globals.h"
#include "app/host_answers.h"
#include "engine/director.h"
#include "engine/log.h"
#include "host/host_bridge.h"

namespace {
constexpr int kThanksText = 101;
constexpr int kFailedText = 127;

// Counts the purchases started in this process, so that a watch of an earlier one ends.
int& Started() {
  static int started = 0;
  return started;
}

// What a settlement tells the player.
void Tell(const Purchase_Settlement& settlement) {
  if (settlement.Taken || settlement.Settled) G.Google_Billing_Result = -1;
  if (settlement.Told == Purchase_Told::Thanks) Toast(G.Text.Get_Text(kThanksText));
  if (settlement.Told == Purchase_Told::Failed) Toast(G.Text.Get_Text(kFailedText));
}

// Once a frame on the frame thread, while purchase `started` is the one in
// flight: the director's clock steps its wait.
void Watch(engine::Director* director, int started, int64_t last_micros) {
  director->getMainThreadQueue().post([director, started, last_micros] {
    if (engine::Director::getInstance() != director) return;
    if (Started() != started || G.Purchases.Pending_Slot() < 0) return;
    const int64_t now = director->getClock().nowMicros();
    const Purchase_Settlement settlement = G.Purchases.Step_Micros(now - last_micros);
    if (settlement.Settled) {
      Tell(settlement);
      return;
    }
    Watch(director, started, now);
  });
}

}  // namespace

bool Purchase_Start(int slot, int jewels) {
  if (!G.Purchases.Start(slot, jewels)) return false;
  G.Google_Billing_Result = 0;
  const int started = ++Started();
  if (engine::Director* director = engine::Director::getInstance())
    Watch(director, started, director->getClock().nowMicros());
  InAppBuyItem(slot);
  return true;
}

int Purchase_Pending_Slot() { return G.Purchases.Pending_Slot(); }

// The stored answer stays for whoever reads it when it settles nothing; no shop waits on it.
void Purchase_Answered(int result) { Tell(G.Purchases.Answer(result, G.Info)); }

namespace {
// The host's purchase answers are settled here whenever these rules are part of the program:
// a program without them can start no purchase.
[[maybe_unused]] const bool kSettlerInstalled = (Set_Purchase_Settler(Purchase_Answered), true);
}  // namespace
