// The customer-service answer as the option screen reads it: an odd first byte
// hands the rest over as the HTTP body (base64), an even one as the decoded
// answer. An id read from an answer must go back into the next request without
// changing that document's shape.
#include <string>

#include "fuzz/fuzz_support.h"
#include "online/model/base64.h"
#include "online/model/cs_exchange.h"
#include "online/model/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Fuzz_Prepare();
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  CS_Answer answer = Read_CS_Answer(data[0] & 1 ? base64_decode(rest) : rest);
  if (!answer.Parsed && (answer.Has_Result || answer.Has_Csid || answer.Has_Item))
    Fuzz_Fail("members read from an answer that did not parse");
  if (!answer.Has_Csid) return 0;

  std::string request = CS_Request_Document("0a1b2c3d4e5", answer.Csid);
  rapidjson::Document doc;
  if (!Parse_Json_Limited(doc, request).ok || !doc.IsObject() || doc.MemberCount() != 2)
    Fuzz_Fail("an id from an answer broke the request document: " + request);
  auto csid = doc.FindMember("csid");
  if (csid == doc.MemberEnd() || !csid->value.IsString() ||
      std::string(csid->value.GetString(), csid->value.GetStringLength()) != answer.Csid)
    Fuzz_Fail("the request does not carry the id it was given: " + request);
  return 0;
}
