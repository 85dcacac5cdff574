/*
 * Keeps the online settings in one shared state and serves them to the other online code. The
 * first Get_Online_Setting with file services present finds the shipped resource, parses it,
 * reports odd shapes and installs it. Installed settings are held as a base, and Apply derives the
 * copy in use from that base plus an optional server override. Both setters therefore end in
 * Apply, and either may be called first.
 */
#include "online/model/online_setting.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cctype>

#include "engine/files.h"
#include "engine/log.h"
#include "online/model/json_reader.h"
#include "progress/model_services.h"

namespace {

const char kResourceName[] = "Online_Setting.json";
constexpr size_t kKeyLength = 64;
constexpr size_t kGameIdLength = 11;
constexpr size_t kConfigIdLength = 23;

struct Setting_State {
  Online_Setting_Info base;      // as loaded or set
  Online_Setting_Info current;   // base with the override applied
  std::string server_override;
  bool has_override = false;
  bool loaded = false;
};

Setting_State& State() {
  // Built on the first call, so the state is ready however early another function here asks for
  // it.
  static Setting_State state;
  return state;
}

std::string Without_Trailing_Slash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

void Apply() {
  Setting_State& s = State();
  // Starting again from the base lets a removed override give way to the configured server. The
  // trailing slashes go last, so an override is trimmed as well.
  s.current = s.base;
  if (s.has_override) s.current.Server_Base = s.server_override;
  s.current.Server_Base = Without_Trailing_Slash(s.current.Server_Base);
}

bool Is_Lower_Hex(const std::string& text) {
  for (unsigned char c : text)
    if (!std::isdigit(c) && (c < 'a' || c > 'f')) return false;
  return true;
}

// Shapes the server relies on; a wrong one is reported but used as it is.
// The key itself never reaches the log.
void Check_Shapes(const Online_Setting_Info& s) {
  if (s.Game_Id.size() != kGameIdLength || !Is_Lower_Hex(s.Game_Id))
    engine::log("===>> Setting game_id should be %zu lowercase hex characters", kGameIdLength);
  // The expected length is the sum of the parts, 11 + 1 + 11 = 23, and the comparison covers the
  // first 12 characters.
  if (s.Config_Id.size() != kConfigIdLength || s.Config_Id.compare(0, kGameIdLength + 1, s.Game_Id + "_") != 0)
    engine::log("===>> Setting config_id should be the game id, \"_\" and 11 hex characters");
  bool key_ok = s.Scramble_Key.size() == kKeyLength;
  for (unsigned char c : s.Scramble_Key) key_ok = key_ok && c >= 0x20 && c < 0x7f && c != ';';
  if (!key_ok) engine::log("===>> Setting scramble_key should be %zu printable characters without ';'", kKeyLength);
}

void Read_String(const rapidjson::Value& object, const char* name, std::string& out) {
  auto it = object.FindMember(name);
  // A missing member or one of another type leaves `out` as it was; passing the length keeps a NUL
  // inside the text.
  if (it != object.MemberEnd() && it->value.IsString()) out.assign(it->value.GetString(), it->value.GetStringLength());
}

template <size_t N>
void Read_Strings(const rapidjson::Value& object, const char* name, std::array<std::string, N>& out) {
  auto it = object.FindMember(name);
  if (it == object.MemberEnd() || !it->value.IsArray()) return;
  // Elements past N are ignored, and a short array or a non-string element leaves its slot
  // unchanged: two products given for four slots replace slots 0 and 1.
  for (rapidjson::SizeType i = 0; i < it->value.Size() && i < N; ++i)
    if (it->value[i].IsString()) out[i] = it->value[i].GetString();
}

}  // namespace

bool Parse_Online_Setting(const std::string& json, Online_Setting_Info& out) {
  rapidjson::Document doc;
  Json_Parse_Result parsed = Parse_Json_Limited(doc, json);
  if (!parsed.ok || !doc.IsObject()) {
    engine::log("===>> Online settings are not a JSON object (%s at %zu)",
                parsed.ok ? "not an object" : parsed.error.c_str(), parsed.offset);
    return false;
  }
  Read_String(doc, "server", out.Server_Base);
  Read_String(doc, "config_id", out.Config_Id);
  Read_String(doc, "game_id", out.Game_Id);
  Read_String(doc, "scramble_key", out.Scramble_Key);
  // The end mark may be written out in the file; it is not part of the key.
  if (!out.Scramble_Key.empty() && out.Scramble_Key.back() == ';') out.Scramble_Key.pop_back();
  Read_Strings(doc, "achievements", out.Achievement_Id);
  Read_Strings(doc, "products", out.Store_Product);
  return true;
}

bool Load_Online_Setting(const std::string& path) {
  engine::FileUtils files;
  std::string text = files.getStringFromFile(path);
  // Parsing fills a copy of the base, so members the file lacks keep their present values and a
  // failed parse leaves the installed settings untouched.
  Online_Setting_Info parsed = State().base;
  if (text.empty() || !Parse_Online_Setting(text, parsed)) {
    engine::log("===>> Cannot use the online settings file %s", path.c_str());
    return false;
  }
  Check_Shapes(parsed);
  Set_Online_Setting(parsed);
  engine::log("===>> Online settings from %s, server [%s]", path.c_str(), State().current.Server_Base.c_str());
  return true;
}

const Online_Setting_Info& Get_Online_Setting() {
  // The returned reference points into the shared state, so a later setter call changes what its
  // holder reads.
  Setting_State& s = State();
  engine::FileUtils* files = Get_Model_Services().Files;
  if (!s.loaded && files) {
    // Set before the attempt, so a missing or unusable file is not looked up again on each call.
    // Without file services the flag stays false and a later call tries again.
    s.loaded = true;
    std::string path = files->fullPathForFilename(kResourceName);
    if (path.empty())
      engine::log("===>> No %s among the resources; the game stays offline", kResourceName);
    else
      Load_Online_Setting(path);
  }
  return s.current;
}

void Set_Online_Setting(const Online_Setting_Info& setting) {
  Setting_State& s = State();
  s.base = setting;
  s.loaded = true;
  Apply();
}

void Set_Online_Server(const std::string& url) {
  Setting_State& s = State();
  // `loaded` is left alone: an override given before the first read does not stop the resource
  // from being read, and Apply puts it over the new base afterwards.
  s.has_override = !url.empty();
  s.server_override = url;
  Apply();
}

const std::string& Get_Achievement_Id(int k) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  if (k < 1 || k > kAchievementCount) return none;
  return Get_Online_Setting().Achievement_Id[static_cast<size_t>(k - 1)];
}
