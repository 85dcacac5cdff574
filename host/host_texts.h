// The desktop sandbox host's own messages, in the game's fourteen languages. A phone's
// host would show its own texts in the device's language; the sandbox follows the
// language the player chose in the game, which the program tells it through a source.
#pragma once

#include <functional>
#include <string>

enum class Host_Message {
  More_Games,
  Store_Page,
  Fan_Page,
  Share,
  Rate,
  Open_Link,       // followed by the address
  Open_Page,       // followed by the address
  Signed_In,
  Best_Stage,      // followed by the stage number
  Best_Score,      // followed by the score
  Achievement_Unlocked,
  Achievements_Count,  // followed by the count
  Free_Jewel,  // the reward of the free-jewel button: the desktop has no video to show
  Count
};

constexpr int kHostLanguageCount = 14;  // the game's language numbers: 0 Korean ... 13 English
constexpr int kHostEnglish = 13;

// Where the game's language number comes from; without a source, or with a number out of
// range, the messages are English.
void Set_Host_Language_Source(std::function<int()> source);
std::string Host_Text(Host_Message message);

// The game's own text `number` in the player's language, for a host that shows one of the
// game's texts (a browser's share sheet); empty without a source.
void Set_Game_Text_Source(std::function<std::string(int number)> source);
std::string Game_Text(int number);
