// A customer-service answer applied to the game the moment it arrives, on
// whatever screen is up by then: the model's grant (online/model/cs_grant.h)
// on the global context's record and state files, and the banner hidden when
// ads were switched off.
#pragma once

#include "online/model/cs_grant.h"

CS_Outcome Apply_CS_Answer(const CS_Answer& answer);
