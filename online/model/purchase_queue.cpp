/*
 * Runs a purchase from request to settlement. Start fills the single in-flight place, and then
 * either Answer settles it or Step_Micros gives up on it after the wait and moves it to the
 * overdue list. Answer takes from that list before it looks at the purchase in flight. Serial_ and
 * Last_Result_ change together, which is how a shop that polls notices an outcome.
 */
#include "online/model/purchase_queue.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "progress/game_info.h"

bool Purchase_Queue::Start(int slot, int jewels) {
  if (In_Flight_.Slot >= 0) {
    engine::log("===>> Popup_Shop : a purchase is in flight; the press is ignored");
    return false;
  }
  In_Flight_ = Purchase_Request{slot, jewels};
  Waited_Micros_ = 0;
  return true;
}

Purchase_Settlement Purchase_Queue::Step(double dt_seconds) {
  // Written as a negation so that NaN also counts as no time, along with zero and negative steps.
  if (!(dt_seconds > 0)) return Step_Micros(0);
  // Beyond the longest step a second is as good as a day (and no cast overflows).
  const double micros = std::min(dt_seconds * 1e6, static_cast<double>(kPurchaseLongestStepMicros));
  return Step_Micros(std::llround(micros));
}

Purchase_Settlement Purchase_Queue::Step_Micros(int64_t elapsed_micros) {
  Purchase_Settlement settlement;
  if (In_Flight_.Slot < 0) return settlement;
  // One long gap adds at most a second, so 60 s of waiting takes at least 60 steps; a negative
  // step adds nothing.
  Waited_Micros_ += std::clamp<int64_t>(elapsed_micros, 0, kPurchaseLongestStepMicros);
  if (Waited_Micros_ < static_cast<int64_t>(kPurchaseWaitSeconds * 1e6)) return settlement;

  const Purchase_Request request = In_Flight_;
  engine::log("===>> Purchase : no answer for slot %d after %.0f s; it counts as failed until a late answer comes",
              request.Slot, kPurchaseWaitSeconds);
  // Makes room before the push, so the list never exceeds eight: a ninth overdue purchase drops
  // the oldest.
  if (Overdue_.size() >= kPurchaseMostOverdue) {
    engine::log("===>> Purchase : slot %d waits no longer for a late answer", Overdue_.front().Slot);
    Overdue_.erase(Overdue_.begin());
  }
  Overdue_.push_back(request);
  In_Flight_ = Purchase_Request{};
  Waited_Micros_ = 0;
  Last_Result_ = kPurchaseFailure;
  ++Serial_;
  settlement.Settled = true;
  settlement.Told = Purchase_Told::Failed;
  settlement.Request = request;
  return settlement;
}

Purchase_Settlement Purchase_Queue::Answer(int result, Game_Info& info) {
  Purchase_Settlement settlement;
  // An overdue purchase goes first even when another is in flight. If slot 0 timed out and slot 2
  // was then started, the next answer settles slot 0 and the one after it slot 2.
  const bool overdue = !Overdue_.empty();
  if (!overdue && In_Flight_.Slot < 0) {
    engine::log("===>> Purchase : answer %d with no purchase in flight; nothing is credited", result);
    return settlement;
  }
  if (result != kPurchaseSuccess && result != kPurchaseFailure)
    engine::log("===>> Purchase : unknown answer %d counts as a failure", result);
  const bool success = result == kPurchaseSuccess;
  Purchase_Request request;
  if (overdue) {
    // The host answers its purchases in the order they were asked: the oldest
    // overdue one is settled first. Its player was told it failed; a success
    // is credited now, a failure changes nothing.
    request = Overdue_.front();
    Overdue_.erase(Overdue_.begin());
    if (!success) {
      engine::log("===>> Purchase : the late answer for slot %d is a failure; nothing is credited", request.Slot);
      // Taken without Settled: Step_Micros already announced this failure, so Serial_ and
      // Last_Result_ stay as they are.
      settlement.Taken = true;
      settlement.Request = request;
      return settlement;
    }
    engine::log("===>> Purchase : the late answer for slot %d is a success", request.Slot);
  } else {
    request = In_Flight_;
    In_Flight_ = Purchase_Request{};
    Waited_Micros_ = 0;
  }
  Last_Result_ = result;
  // A purchase that timed out and later succeeds moves the serial twice, once for each outcome.
  ++Serial_;
  if (success) return Credit(request, info);
  engine::log("결제 요청 살패!!");
  settlement.Taken = settlement.Settled = true;
  settlement.Told = Purchase_Told::Failed;
  settlement.Request = request;
  return settlement;
}

Purchase_Settlement Purchase_Queue::Credit(const Purchase_Request& request, Game_Info& info) {
  engine::log("결제 요청 성공!! [%d]", request.Slot);
  const int before = info.Get_Jewel();
  info.Add_Jewel(request.Jewels);
  info.Save();
  Purchase_Settlement settlement;
  settlement.Taken = settlement.Settled = true;
  settlement.Told = Purchase_Told::Thanks;
  settlement.Request = request;
  settlement.Credited = info.Get_Jewel() - before;
  return settlement;
}
