// JSON from outside the program (the server's documents, the settings file)
// is parsed without recursion and with a nesting limit, so that a document of
// a few hundred thousand "[" is a parse error instead of a stack overflow.
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstddef>
#include <string>

// Far deeper than any document the game reads (they nest three levels).
constexpr int kMaxJsonDepth = 64;

struct Json_Parse_Result {
  bool ok = false;
  bool too_deep = false;
  size_t offset = 0;
  std::string error;  // empty when ok
};

namespace json_reader_detail {

// Passes every event on to the document, refusing to open one level too many.
class Depth_Limited_Handler {
 public:
  Depth_Limited_Handler(rapidjson::Document& doc, int max_depth) : doc_(doc), max_depth_(max_depth) {}
  bool Null() { return doc_.Null(); }
  bool Bool(bool b) { return doc_.Bool(b); }
  bool Int(int i) { return doc_.Int(i); }
  bool Uint(unsigned u) { return doc_.Uint(u); }
  bool Int64(int64_t i) { return doc_.Int64(i); }
  bool Uint64(uint64_t u) { return doc_.Uint64(u); }
  bool Double(double d) { return doc_.Double(d); }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return doc_.RawNumber(s, n, copy); }
  bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc_.String(s, n, copy); }
  bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc_.Key(s, n, copy); }
  bool StartObject() { return Open() && doc_.StartObject(); }
  bool EndObject(rapidjson::SizeType members) {
    --depth_;
    return doc_.EndObject(members);
  }
  bool StartArray() { return Open() && doc_.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) {
    --depth_;
    return doc_.EndArray(elements);
  }
  bool Too_Deep() const { return too_deep_; }

 private:
  bool Open() {
    if (++depth_ <= max_depth_) return true;
    too_deep_ = true;
    return false;
  }
  rapidjson::Document& doc_;
  int max_depth_;
  int depth_ = 0;
  bool too_deep_ = false;
};

}  // namespace json_reader_detail

// Parses `size` bytes of `text` into `doc`; on failure `doc` is left null.
inline Json_Parse_Result Parse_Json_Limited(rapidjson::Document& doc, const char* text, size_t size,
                                            int max_depth = kMaxJsonDepth) {
  Json_Parse_Result result;
  rapidjson::Reader reader;
  auto generate = [&](rapidjson::Document& target) {
    json_reader_detail::Depth_Limited_Handler handler(target, max_depth);
    rapidjson::MemoryStream bytes(text, size);
    rapidjson::ParseResult parsed = reader.Parse<rapidjson::kParseIterativeFlag>(bytes, handler);
    result.too_deep = handler.Too_Deep();
    return !parsed.IsError();
  };
  doc.SetNull();
  doc.Populate(generate);
  if (!reader.HasParseError()) {
    result.ok = true;
    return result;
  }
  doc.SetNull();
  result.offset = reader.GetErrorOffset();
  if (result.too_deep)
    result.error = "nested deeper than " + std::to_string(max_depth) + " levels";
  else
    result.error = rapidjson::GetParseError_En(reader.GetParseErrorCode());
  return result;
}

inline Json_Parse_Result Parse_Json_Limited(rapidjson::Document& doc, const std::string& text,
                                            int max_depth = kMaxJsonDepth) {
  return Parse_Json_Limited(doc, text.data(), text.size(), max_depth);
}
