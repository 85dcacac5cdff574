// The parser every outside JSON document goes through: nesting is limited and
// a document nested beyond the limit is a parse error, not a crash.
#include "online/model/json_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "online/model/online_setting.h"
#include "tests/support/log_capture.h"

namespace {

// Builds JSON texts nested to a chosen depth and checks where Parse_Json_Limited stops accepting
// them. One table drives a shared test body over depths at the limit and beyond it, and over plain
// syntax errors, so the two kinds of refusal stay distinguishable. The later tests read values
// back from an accepted document and follow a refusal out through Parse_Online_Setting, which has
// to leave the caller's settings as they were.
std::string Nested(int depth, char open, const std::string& inner = "1") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open == '[' ? "[" : "{\"k\":";
  text += inner;
  for (int i = 0; i < depth; ++i) text += open == '[' ? ']' : '}';
  return text;
}

// The two flags separate three outcomes: accepted (true, false), refused for depth (false, true)
// and refused for syntax (false, false).
struct Depth_Case {
  const char* name;
  std::string text;
  bool ok;
  bool too_deep;
};

class JsonDepthTest : public ::testing::TestWithParam<Depth_Case> {};

TEST_P(JsonDepthTest, ParsesUpToTheLimitAndRefusesBeyond) {
  const Depth_Case& c = GetParam();
  rapidjson::Document doc;
  Json_Parse_Result r = Parse_Json_Limited(doc, c.text);
  EXPECT_EQ(r.ok, c.ok);
  EXPECT_EQ(r.too_deep, c.too_deep);
  // The error text goes with failure alone: an accepted document must leave it empty, and both
  // kinds of refusal must fill it.
  EXPECT_EQ(r.error.empty(), c.ok);
  if (!c.ok) {
    EXPECT_TRUE(doc.IsNull()) << "a refused document leaves nothing behind";
  }
}

// The number inside the innermost bracket adds no level, so Nested(kMaxJsonDepth, '[') sits
// exactly on the limit. The 300000 arrays are never closed, yet too_deep is expected, so the depth
// has to be noticed before the missing brackets are.
INSTANTIATE_TEST_SUITE_P(
    Documents, JsonDepthTest,
    ::testing::Values(Depth_Case{"arrays_at_the_limit", Nested(kMaxJsonDepth, '['), true, false},
                      Depth_Case{"arrays_one_level_beyond", Nested(kMaxJsonDepth + 1, '['), false, true},
                      Depth_Case{"objects_at_the_limit", Nested(kMaxJsonDepth, '{'), true, false},
                      Depth_Case{"objects_one_level_beyond", Nested(kMaxJsonDepth + 1, '{'), false, true},
                      Depth_Case{"300000_open_arrays", "{\"adbanner\":" + std::string(300000, '[') + "}", false, true},
                      Depth_Case{"a_million_closed_arrays", Nested(1000000, '['), false, true},
                      Depth_Case{"a_syntax_error", "{\"a\": [1, 2,}", false, false},
                      Depth_Case{"trailing_bytes_after_the_root", "{\"a\": 1} x", false, false}),
    [](const ::testing::TestParamInfo<Depth_Case>& info) { return std::string(info.param.name); });

TEST(JsonDepth, TheParsedDocumentHoldsItsValues) {
  rapidjson::Document doc;
  // The raw string hands the parser the two characters \/ untouched, which must come back as a
  // plain slash. ASSERT stops here on failure, because the lookups below need an object.
  ASSERT_TRUE(Parse_Json_Limited(doc, R"({"s": "t\/u", "n": -3, "b": true, "a": [[1.5], {"k": null}]})").ok);
  EXPECT_STREQ(doc["s"].GetString(), "t/u");
  EXPECT_EQ(doc["n"].GetInt(), -3);
  EXPECT_TRUE(doc["b"].GetBool());
  EXPECT_DOUBLE_EQ(doc["a"][0][0].GetDouble(), 1.5);
  EXPECT_TRUE(doc["a"][1]["k"].IsNull());
}

TEST(JsonDepth, ADeepSettingsFileIsRefusedWithALogLine) {
  LogCapture logs;
  Online_Setting_Info info;
  info.Game_Id = "kept";
  EXPECT_FALSE(Parse_Online_Setting("{\"server\":" + std::string(200000, '[') + "}", info));
  EXPECT_EQ(info.Game_Id, "kept");
  EXPECT_TRUE(logs.has({"Online settings are not a JSON object", "nested deeper than"})) << logs.all();
}

}  // namespace
