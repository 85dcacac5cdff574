// The one global context of the game: screen metrics, the progress record, the
// text table, the options, the host's answers and the small utilities every
// screen uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/types.h"
#include "online/model/client_setting_info.h"
#include "online/model/purchase_queue.h"
#include "app/zk_banner.h"
#include "progress/game_info.h"
#include "progress/zk_option.h"
#include "progress/zk_text.h"

namespace engine {
class Director;
}
class Scene_Stage;

class Game_Globals {
 public:
  Game_Globals();
  ~Game_Globals();
  Game_Globals(const Game_Globals&) = delete;
  Game_Globals& operator=(const Game_Globals&) = delete;

  char View_Name[64];
  float Screen_Center_X = 0, Screen_Center_Y = 0;
  float Screen_Width = 0, Screen_Height = 0;
  float Scale_X = 0, Scale_Y = 0;
  float Design_Left = 0;
  float Design_Top = 0;
  char Text_Buffer[512];
  Game_Info Info;
  bool Time_Reset = false;
  ZK_TEXT Text;
  ZK_Option Option;
  Scene_Stage* Current_Stage_Scene = nullptr;
  bool Music_Was_Playing = false;
  int Ad_Countdown = 3;
  // Fields marked host are written by the host's answers, which reach the frame thread first
  // (host/host_callbacks.h): every field here is read and written on the frame thread alone.
  int Interstitial_Closed = 0;  // host
  int Ad_Next_Stage = 0;
  int No_Ad = 0;
  int Video_Reward_Given = 0;   // host
  int Banner_Ad_Shown = 0;
  char Storage_Directory[512];               // host (set on the frame thread)
  int GooglePlay_Connecting = -10;     // host
  int GooglePlay_DisConnecting = -10;  // host
  int Play_LogIn = 0;
  int GooglePlay_Touch = -1;            // host
  int Auto_LogIn = 0;
  int Google_Billing_Result = -1;       // host
  // The one purchase in flight, whichever shop asked, and those that waited too long for the
  // host (frame thread; online/purchase.h).
  Purchase_Queue Purchases;
  char Cloud_Date[128];                              // host (set on the frame thread)
  int Cloud_Date_Received = 0;          // host
  int Cloud_Save_Result = -1;           // host
  int Cloud_Load_Result = -1;           // host
  char UUID[16];
  Client_Setting_Info Client_Setting;
  // The banner and the configuration download. Made once and never destroyed: a node torn down
  // by the static context's destructor at exit would run against the engine's statics of other
  // files, already gone by then.
  ZK_Banner& RB;
  bool Daily_Bonus_Given = false;
  int Country_KR = 0;                   // host
  char Language_My[64];                              // host (set on the frame thread)

  void Init_Define();
  unsigned Sound_Play(const char* file, bool loop = false);
  void Music_Pause();
  void Music_Resume();
  void Set_GooglePlay_LogIn(int value);
  int Get_GooglePlay_LogIn() const { return Play_LogIn; }
  void Set_GooglePlay_Auto_LogIn(int value) { Auto_LogIn = value; }
  int Get_GooglePlay_Auto_LogIn() const { return Play_LogIn == 0 ? 1 : Auto_LogIn; }
  void Google_Cloud_Date_Save();
  void Google_Cloud_Date_Load();
  void Load_AD();
  void Save_AD();
  // False (and a log line) when "id.txt" could not be written; the id is then not kept.
  bool Set_UUID(const char* text);
  const char* Get_UUID();
  void Set_Bit(uint8_t& byte, int bit, int value) const;
  int Get_Bit(uint8_t byte, int bit) const;

  // Puts every field back to its start value (tests and a fresh launch).
  void Reset();
};


extern Game_Globals G;

// The previous time-step reading in milliseconds; 0 before the first call.
extern int32_t g_Tic_Time_Old;

void Calculation_Resolution(engine::Director* director);
float Get_Time_Delta();
float Vec2Angle(const engine::Vec2& a, const engine::Vec2& b);
void g_Get_Line(const char* source, int length, int* position, char* destination, int size);
std::string g_Get_File_Path(const char* name);
std::string g_Get_Storage_Path(const char* name);
