/*
 * Builds the customer-service request as JSON text and turns the decoded answer into a CS_Answer.
 * The reader parses once, then picks out the result, the id and the first item independently, so a
 * bad member leaves its own flag false without spoiling the others. Nothing is granted or stored
 * here; callers must look at the flags before using the values.
 */
#include "online/model/cs_exchange.h"

#include <algorithm>
#include <cstdio>

#include "engine/log.h"
#include "online/model/json_reader.h"
#include "progress/game_info.h"

bool Is_Acceptable_Cs_Id(const std::string& id) {
  if (id.empty() || id.size() > kCsIdMaxLength) return false;
  // Bytes above 0x7F fail whether char is signed or not: as negatives they fall below 0x21,
  // otherwise they exceed 0x7E.
  for (char c : id)
    if (c < 0x21 || c > 0x7E) return false;
  return true;
}

namespace {
void Append_Json_String(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}
}  // namespace

std::string CS_Request_Document(const std::string& game_id, const std::string& csid) {
  std::string doc = "{\"gid\":";
  Append_Json_String(doc, game_id);
  doc += ", \"csid\":";
  Append_Json_String(doc, csid);
  doc += '}';
  return doc;
}

namespace {
void Read_Item(const rapidjson::Value& doc, CS_Answer& answer) {
  auto items = doc.FindMember("items");
  if (items == doc.MemberEnd()) return;
  if (!items->value.IsArray() || items->value.Empty()) {
    engine::log("===>> CS : \"items\" is not a list of items; nothing is granted");
    return;
  }
  const rapidjson::Value& first = items->value[0];
  // The size test must precede the indexing. A number too large for an int fails IsInt, so that
  // item is refused rather than capped.
  if (!first.IsArray() || first.Size() < 2 || !first[0].IsString() || !first[1].IsInt()) {
    engine::log("===>> CS : the first item is not a name and a whole number; nothing is granted");
    return;
  }
  answer.Has_Item = true;
  answer.Item.assign(first[0].GetString(), first[0].GetStringLength());
  const int value = first[1].GetInt();
  // The cap works both ways, so a negative amount stays negative.
  answer.Value = std::max(-kJewelCap, std::min(kJewelCap, value));
  if (answer.Value != value)
    engine::log("===>> CS : an amount of %d is kept at %d (no balance holds more than %d)", value, answer.Value,
                kJewelCap);
}
}  // namespace

CS_Answer Read_CS_Answer(const std::string& text) {
  CS_Answer answer;
  // Cuts off whatever trails the last brace; without a brace the empty text fails to parse and
  // Parsed stays false.
  size_t last = text.rfind('}');
  std::string json = last == std::string::npos ? std::string() : text.substr(0, last + 1);
  rapidjson::Document doc;
  Json_Parse_Result parsed = Parse_Json_Limited(doc, json);
  if (!parsed.ok || !doc.IsObject()) {
    engine::log("===>> JSON parsing error! (%s at %zu, %zu bytes)", parsed.ok ? "not an object" : parsed.error.c_str(),
                parsed.offset, text.size());
    return answer;
  }
  answer.Parsed = true;
  auto result = doc.FindMember("result");
  if (result != doc.MemberEnd() && result->value.IsInt()) {
    answer.Has_Result = true;
    answer.Result = result->value.GetInt();
  } else {
    engine::log("===>> CS : the answer has no whole-number \"result\"");
  }
  auto csid = doc.FindMember("csid");
  if (csid != doc.MemberEnd() && csid->value.IsString()) {
    // Copied as sent: Is_Acceptable_Cs_Id is not applied at this point.
    answer.Has_Csid = true;
    answer.Csid.assign(csid->value.GetString(), csid->value.GetStringLength());
  }
  Read_Item(doc, answer);
  return answer;
}
