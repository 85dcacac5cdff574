// What a customer-service answer changes for the player, on plain calls: an
// issued id is stored, granted jewels are credited to the progress record and
// saved, ads are switched as granted. The server counts a grant as delivered
// once it has answered, so nothing here waits for the player; the screen that
// asked, when it is still up, only tells what came of it.
#pragma once

#include <functional>
#include <string>

class Game_Info;
struct CS_Answer;

// What the player is to be told of an answer.
enum class CS_Told {
  Nothing,  // an answer that means nothing (logged)
  Checked,  // the check is complete; nothing was granted
  Granted,  // the check is complete; a grant was delivered
  Failed,   // the answer could not be kept (an issued id that could not be stored)
};

struct CS_Outcome {
  CS_Told Told = CS_Told::Nothing;
  int Gold = 0;            // the jewels the server granted, for the player to see
  int Credited = 0;        // what the balance moved by (less than granted at the jewel cap or at 0)
  bool Id_Stored = false;  // an issued id is now kept
  bool Ads_Off = false;    // a grant switched ads off: the banner is to go
};

// Where a grant lands: the progress record and the state files kept beside it.
struct CS_Grant_Target {
  Game_Info& Info;
  // Keeps an issued id ("id.txt"); false when it could not be written, and then it is not kept.
  std::function<bool(const std::string& id)> Store_Id;
  // Switches ads off (true) or on and keeps the switch ("root_S.txt").
  std::function<void(bool no_ad)> Store_No_Ad;
};

CS_Outcome Grant_CS_Answer(const CS_Answer& answer, const CS_Grant_Target& target);
