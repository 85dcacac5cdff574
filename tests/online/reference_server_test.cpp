// The reference server's answers, read with the game's own codec: the
// customer-service exchange, the configuration query, the pictures.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "online/model/base64.h"
#include "tests/support/headless.h"
#include "tools/reference_server/reference_server.h"

namespace {

// Starts a Reference_Server on a loopback port for each fixture test and asks it over HTTP,
// comparing the answers byte for byte. The server remembers issued ids and delivered grants
// between requests, so the order of calls within a test decides each answer, while the next test
// begins with a new server. The two tests without the fixture need no running server: one compares
// the two base64 codecs, the other loads data documents. The last test swaps the data below for a
// file that it rewrites between requests.
const char kData[] = R"({
  "config_id": "0a1b2c3d4e5_f6a7b8c9d0e", "game_id": "0a1b2c3d4e5",
  "config": {"adbanner": [{"adimgurl": "${SERVER}/banner/pic.png"}]},
  "grants": [{"csid": "U000001", "item": "gold", "value": 30}, {"item": "noad", "value": 1}],
  "pictures_dir": "pictures"
})";

class ReferenceServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.path() + "/pictures");
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
    // server starts.
    std::ofstream(dir_.file("pictures/pic.png"), std::ios::binary) << "\x89PNG picture bytes";
    // It lies one level above the pictures folder, where a path that climbs out with ".." would
    // land.
    std::ofstream(dir_.file("secret.txt"), std::ios::binary) << "secret";
    std::string error;
    ASSERT_TRUE(server_.Set_Data(kData, dir_.path(), &error)) << error;
    // Port 0 lets the system pick a free port; Port() then tells the client which one it is.
    ASSERT_GT(server_.Start("127.0.0.1", 0), 0);
  }

  // GETs the path with the base64 of `query`, as the game sends it (no percent-encoding).
  httplib::Result Get(const std::string& path, const std::string& query) {
    httplib::Client client("127.0.0.1", server_.Port());
    return client.Get((path + "?q=" + base64_encode(query)).c_str());
  }
  // The ids are pasted into the JSON unescaped, so they must hold no quotes or backslashes. A
  // failed connection gives "no answer", which no expectation matches.
  std::string Ask_Service(const std::string& csid, const std::string& gid = "0a1b2c3d4e5") {
    auto res = Get("/quillmark/cs.php", "{\"gid\":\"" + gid + "\", \"csid\":\"" + csid + "\"}");
    return res ? base64_decode(res->body) : "no answer";
  }

  // Declared before the server and so destroyed after it.
  Temp_Dir dir_;
  Reference_Server server_;
};

TEST_F(ReferenceServerTest, CustomerServiceIssuesAnIdThenDeliversGrantsOnce) {
  // The first id issued is the one the data's gold grant already names.
  EXPECT_EQ(Ask_Service(""), R"({"result":100,"csid":"U000001"})");
  EXPECT_EQ(Ask_Service("U000001"), R"({"result":200,"items":[["gold",30]]})");
  // The second grant is for anyone.
  EXPECT_EQ(Ask_Service("OTHER"), R"({"result":200,"items":[["noad",1]]})");
  // Both grants are spent by now: the gold went to this id, the noad to OTHER.
  EXPECT_EQ(Ask_Service("U000001"), R"({"result":404})");
  EXPECT_EQ(Ask_Service("", "fffffffffff"), R"({"result":999})");
  // The foreign game id above used up no number, so the count goes on from 1 to 2.
  EXPECT_EQ(Ask_Service(""), R"({"result":100,"csid":"U000002"})");
  // The refused request counts too.
  EXPECT_EQ(server_.Count("cs"), 6);
}

TEST_F(ReferenceServerTest, ConfigurationQueryIsReadAsSentWithPlusAndSlash) {
  // These bytes encode to a text holding "+" and "/", which a form decoder would turn into a blank.
  std::string query = "cfg=ab\xfb\xef\xbe\xff\xff\xff";
  // "cfg=ab" fills two groups of three bytes, so fb ef be forms a group of its own and gives
  // "++++", and ff ff ff gives "////".
  ASSERT_NE(base64_encode(query).find('+'), std::string::npos);
  ASSERT_NE(base64_encode(query).find('/'), std::string::npos);
  auto res = Get("/quillmark/config.php", query);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  // No configuration has this id, hence the 404, but the log holds the decoded query, which shows
  // that each byte arrived.
  EXPECT_EQ(server_.Requests().back(), "config " + query);

  res = Get("/quillmark/config.php", "cfg=0a1b2c3d4e5_f6a7b8c9d0e");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // ${SERVER} has become the running server's address, and the blanks of the source JSON are gone.
  EXPECT_EQ(base64_decode(res->body), "{\"adbanner\":[{\"adimgurl\":\"" + server_.Base_Url() + "/banner/pic.png\"}]}");
}

TEST_F(ReferenceServerTest, PicturesComeOnlyFromTheirFolder) {
  httplib::Client client("127.0.0.1", server_.Port());
  auto pic = client.Get("/banner/pic.png");
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->status, 200);
  EXPECT_EQ(pic->get_header_value("Content-Type"), "image/png");
  for (const char* path : {"/banner/..%2Fsecret.txt", "/banner/../secret.txt", "/banner/nothing.png"}) {
    auto res = client.Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 404) << path;
    // Two of the paths hold this word themselves, so an error page that repeats the path would
    // fail here too.
    EXPECT_EQ(res->body.find("secret"), std::string::npos) << path;
  }
}

TEST(ReferenceServerCodec, AgreesWithTheGamesCodec) {
  std::string bytes;
  // 37 is odd, so any 256 steps in a row yield each byte value once.
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i * 37);
  for (size_t n = 0; n <= 7; ++n) {
    // Lengths 293 to 300 cover all three remainders of division by 3, and so each form of padding.
    std::string part = bytes.substr(0, 293 + n);
    EXPECT_EQ(Server_Base64_Encode(part), base64_encode(part)) << n;
    EXPECT_EQ(Server_Base64_Decode(base64_encode(part)), part) << n;
  }
}

TEST(ReferenceServerData, TheExampleLoadsAndABrokenDocumentIsRefused) {
  Reference_Server server;
  std::string error;
  const char* source = std::getenv("MAZE_SOURCE_DIR");
  // Must end the test here, since building a std::string from a null pointer is undefined.
  ASSERT_NE(source, nullptr) << "MAZE_SOURCE_DIR is not set";
  EXPECT_TRUE(server.Load_Data_File(std::string(source) + "/tools/reference_server/example_data.json", &error)) << error;
  EXPECT_FALSE(server.Set_Data("{\"config\": ", ".", &error));
  EXPECT_NE(error.find("not a JSON object"), std::string::npos) << error;
  EXPECT_FALSE(server.Load_Data_File("/nonexistent.json", &error));
}

}  // namespace

namespace {

// A user queues a grant for an id by editing the data file while the server runs.
TEST_F(ReferenceServerTest, GrantsAddedToTheDataFileReachTheirIdOnce) {
  const std::string data = dir_.file("data.json");
  // Replaces the whole file each time, so a call has to list the old grants it wants to keep.
  auto write = [&](const std::string& grants) {
    std::ofstream(data, std::ios::binary | std::ios::trunc)
        << R"({"game_id": "0a1b2c3d4e5", "grants": [)" << grants << "]}";
  };
  write(R"({"csid": "U000001", "item": "gold", "value": 10})");
  std::string error;
  // Takes the place of the fixture's data while the server runs; later edits are picked up without
  // another load.
  ASSERT_TRUE(server_.Load_Data_File(data, &error)) << error;
  EXPECT_EQ(Ask_Service("U000001"), R"({"result":200,"items":[["gold",10]]})");
  EXPECT_EQ(Ask_Service(""), R"({"result":100,"csid":"U000001"})");

  // The delivered grant stays in the file; one more like it and one for the new id are added.
  write(R"({"csid": "U000001", "item": "gold", "value": 10}, {"csid": "U000002", "item": "noad", "value": 1},
           {"csid": "U000001", "item": "gold", "value": 10})");
  EXPECT_EQ(Ask_Service("U000002"), R"({"result":200,"items":[["noad",1]]})");
  // The file now lists two equal gold grants for this id and one was delivered before, so one is
  // left: this request gets it and the next gets 404.
  EXPECT_EQ(Ask_Service("U000001"), R"({"result":200,"items":[["gold",10]]})");
  EXPECT_EQ(Ask_Service("U000001"), R"({"result":404})");
  EXPECT_EQ(Ask_Service(""), R"({"result":100,"csid":"U000002"})") << "issued ids keep counting";
}

}  // namespace
