/*
 * Turns an answer from customer service into changes to the player's state and a CS_Outcome that
 * says what came of it. An answer that failed to parse or has no result returns the default
 * outcome. Otherwise the result code picks a branch: an issued id goes through Store_Id, while a
 * granted item goes to Grant_Item, which reaches the balance or the ad switch through the target.
 */
#include "online/model/cs_grant.h"

#include "engine/log.h"
#include "online/model/cs_exchange.h"
#include "progress/game_info.h"

namespace {

void Grant_Item(const std::string& item, int value, const CS_Grant_Target& target, CS_Outcome& outcome) {
  if (item == "gold") {
    // The balance is read on both sides of the credit because the cap can cut it: with 30 granted
    // and room for 10, Gold is 30 and Credited 10.
    const int before = target.Info.Get_Jewel();
    target.Info.Add_Jewel(value);
    target.Info.Save();
    outcome.Gold = value;
    outcome.Credited = target.Info.Get_Jewel() - before;
    engine::log("===>> CS : a grant of %d jewels is credited and saved (%d, now %d)", value, before,
                target.Info.Get_Jewel());
  } else if (item == "noad") {
    // A value of 1 or more turns ads off; 0 or less turns them on again.
    const bool no_ad = value >= 1;
    if (target.Store_No_Ad) {
      target.Store_No_Ad(no_ad);
    } else {
      engine::log("===>> CS : the ad switch has nowhere to be kept; ads stay as they are");
      return;
    }
    outcome.Ads_Off = no_ad;
  } else {
    engine::log("===>> CS : item \"%s\" grants nothing", item.c_str());
  }
}

}  // namespace

CS_Outcome Grant_CS_Answer(const CS_Answer& answer, const CS_Grant_Target& target) {
  CS_Outcome outcome;
  if (!answer.Parsed || !answer.Has_Result) return outcome;
  switch (answer.Result) {
    case kCsNewId:
      if (answer.Has_Csid && !Is_Acceptable_Cs_Id(answer.Csid)) {
        // A longer or unprintable id would be cut or garbled in "id.txt": the
        // player would quote an id the server never issued. Keep none.
        engine::log("===>> CS : refused an issued id of %zu bytes that is not 1-12 visible characters",
                    answer.Csid.size());
        return outcome;
      }
      if (answer.Has_Csid) {
        // Storing comes before Told is set to Checked, so a failed write, or a target without
        // Store_Id, is reported as Failed.
        if (!target.Store_Id || !target.Store_Id(answer.Csid)) {
          engine::log("===>> CS : the issued id could not be stored; the player is told of an error");
          outcome.Told = CS_Told::Failed;
          return outcome;
        }
        outcome.Id_Stored = true;
      }
      outcome.Told = CS_Told::Checked;
      break;
    case kCsOtherGame:
    case kCsNothing:
      outcome.Told = CS_Told::Checked;
      break;
    case kCsGrant:
      if (answer.Has_Item) Grant_Item(answer.Item, answer.Value, target, outcome);
      outcome.Told = CS_Told::Granted;
      break;
    default:
      engine::log("===>> CS : result %d is not known; nothing is shown", answer.Result);
      break;
  }
  return outcome;
}
