// What a customer-service answer changes for the player, applied the moment it
// arrives, on whatever screen is up by then: an issued id is stored, granted
// jewels are credited and saved, ads are switched as granted. The server
// counts a grant as delivered once it has answered, so nothing here waits for
// the player; the screen that asked, when it is still up, only tells what came
// of it.
#pragma once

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
  bool Id_Stored = false;  // an issued id is now in "id.txt"
};

CS_Outcome Apply_CS_Answer(const CS_Answer& answer);
