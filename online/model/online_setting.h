// Settings of the online services that the game ships in the resource
// "Online_Setting.json": the configuration server, the identifiers the server
// knows the game by, the scrambling key, the achievement identifiers and the
// store products behind the four shop slots.
#pragma once

#include <array>
#include <string>

constexpr int kAchievementCount = 7;
constexpr int kStoreSlotCount = 4;

struct Online_Setting_Info {
  std::string Server_Base;    // "http://host:port", no trailing "/"; empty: no server, the game stays offline
  std::string Config_Id;      // 23 characters: the game id, "_", 11 lowercase hex characters
  std::string Game_Id;        // 11 lowercase hex characters
  std::string Scramble_Key;   // 64 printable ASCII characters without ";"
  std::array<std::string, kAchievementCount> Achievement_Id;  // 18 characters each
  std::array<std::string, kStoreSlotCount> Store_Product;     // host store products of slots 0-3
};

// The settings in use: the shipped resource, read on first use once the engine
// runs, with the server override applied.
const Online_Setting_Info& Get_Online_Setting();
// Replaces every setting (tests, or a program with its own source); the server override still applies.
void Set_Online_Setting(const Online_Setting_Info& setting);
// The desktop program's --server and the tests; an empty address removes the override.
void Set_Online_Server(const std::string& url);
// Reads a settings document; members it lacks keep the values `out` had.
// False, with a log line, when the text is not a JSON object.
bool Parse_Online_Setting(const std::string& json, Online_Setting_Info& out);
// Parses and installs a settings file; false (settings unchanged) when it cannot.
bool Load_Online_Setting(const std::string& path);
// The achievement identifier of achievement k (1-7); empty outside that range.
const std::string& Get_Achievement_Id(int k);
