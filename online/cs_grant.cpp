#include "online/cs_grant.h"

#include <string>

#include "app/globals.h"
#include "engine/log.h"
#include "host/host_bridge.h"
#include "online/model/cs_exchange.h"

namespace {

void Apply_Item(const std::string& item, int value, CS_Outcome& outcome) {
  if (item == "gold") {
    const int before = G.Info.Get_Jewel();
    G.Info.Add_Jewel(value);
    G.Info.Save();
    outcome.Gold = value;
    engine::log("===>> CS : a grant of %d jewels is credited and saved (%d, now %d)", value, before,
                G.Info.Get_Jewel());
  } else if (item == "noad") {
    G.No_Ad = value < 1 ? 0 : 1;
    if (G.No_Ad == 1) HideADMob();
    G.Save_AD();
  } else {
    engine::log("===>> CS : item \"%s\" grants nothing", item.c_str());
  }
}

}  // namespace

CS_Outcome Apply_CS_Answer(const CS_Answer& answer) {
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
        if (!G.Set_UUID(answer.Csid.c_str())) {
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
      if (answer.Has_Item) Apply_Item(answer.Item, answer.Value, outcome);
      outcome.Told = CS_Told::Granted;
      break;
    default:
      engine::log("===>> CS : result %d is not known; nothing is shown", answer.Result);
      break;
  }
  return outcome;
}
