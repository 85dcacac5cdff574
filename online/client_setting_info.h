// The four integers of the configuration document.
#pragma once

struct Client_Setting_Info {
  int Gold_Bonus_Percent = 3;   // "goldBonusPercent"
  int Ad_Show_Play_Count = 3;   // "adshowplaycount"
  int Allow_Auto_Login = 0;     // "allowautologin"
  int Allow_Native_Ad = 0;      // "allowfbanNativead"
};
