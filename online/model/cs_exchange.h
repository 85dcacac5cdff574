// The customer-service exchange's documents: the request the device sends
// ({"gid":"<game id>", "csid":"<id>"}) and what the answer holds. The option
// screen sends the one and acts on the other.
#pragma once

#include <cstddef>
#include <string>

constexpr const char* kCsPath = "/quillmark/cs.php?q=%s";
// The longest id "id.txt" and the id label hold.
constexpr size_t kCsIdMaxLength = 12;

// The result codes of an answer.
constexpr int kCsNewId = 100;
constexpr int kCsGrant = 200;
constexpr int kCsNothing = 404;
constexpr int kCsOtherGame = 999;

// An id the device keeps: 1 to 12 visible ASCII characters (no blank), so it
// fits "id.txt" and can be read out to support.
bool Is_Acceptable_Cs_Id(const std::string& id);

// Exactly {"gid":"G", "csid":"C"}, with one blank after the comma; quotes,
// backslashes and control characters inside the texts are escaped, so no id
// can change the document's shape.
std::string CS_Request_Document(const std::string& game_id, const std::string& csid);

struct CS_Answer {
  bool Parsed = false;      // a JSON object was found
  bool Has_Result = false;  // "result" is an integer
  int Result = 0;
  bool Has_Csid = false;    // "csid" is a string
  std::string Csid;
  bool Has_Item = false;    // the first element of "items" is [name, integer]
  std::string Item;
  // An amount beyond the jewel cap either way is kept at it, with a log line:
  // no balance could hold more.
  int Value = 0;
};

// Reads a decoded answer: the text up to and including its last "}" as one
// JSON object. Missing or mistyped members are absent, with a log line.
CS_Answer Read_CS_Answer(const std::string& text);
