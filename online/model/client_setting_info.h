// The four integers of the configuration document.
#pragma once

// What the game can use of the server's numbers; a value outside is taken at
// the nearest end. A play count of 0 or less would show an ad after every
// stage as 1 does, and a huge one would count down past the end of an int.
constexpr int kMinGoldBonusPercent = 0, kMaxGoldBonusPercent = 100;
constexpr int kMinAdShowPlayCount = 1, kMaxAdShowPlayCount = 1000;

struct Client_Setting_Info {
  int Gold_Bonus_Percent = 3;   // "goldBonusPercent"
  int Ad_Show_Play_Count = 3;   // "adshowplaycount"
  int Allow_Auto_Login = 0;     // "allowautologin"
  int Allow_Native_Ad = 0;      // "allowfbanNativead"
};
