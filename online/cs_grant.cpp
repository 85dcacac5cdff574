/*
 * Hands Grant_CS_Answer the global record plus setters for the id and the no-ad flag, then acts on
 * its outcome by hiding the banner.
 */
#include "online/cs_grant.h"

#include <string>

#include "app/globals.h"
#include "host/host_bridge.h"

CS_Outcome Apply_CS_Answer(const CS_Answer& answer) {
  const CS_Grant_Target target{
      G.Info,
      [](const std::string& id) { return G.Set_UUID(id.c_str()); },
      [](bool no_ad) {
        G.No_Ad = no_ad ? 1 : 0;
        G.Save_AD();
      },
  };
  const CS_Outcome outcome = Grant_CS_Answer(answer, target);
  if (outcome.Ads_Off) HideADMob();
  return outcome;
}
