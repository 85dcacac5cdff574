// The configuration exchange from the splash's start to the end of the
// download, against the reference server on 127.0.0.1.
#include <string>

#include "app/zk_banner.h"
#include "tests/online/online_test_support.h"

namespace {

// Runs the download of the configuration against a local server and checks what the game keeps of
// it. Serve hands the server a data document, Init_ZK_Banner starts the request, and frames run
// until Get_DownLoad is back at 0; the results are then read from G.Client_Setting,
// G.Ad_Countdown, the banner list, the calls the host recorded and the log. Serve has to come
// before the start. The tables vary the numbers, the links and the ways a transfer can fail, and
// the tests at the end use the link check, removeSlash and ZK_Banner without any download.
const char kThreeBanners[] = R"({
  "goldBonusPercent": 12, "adshowplaycount": 5, "allowautologin": true, "allowfbanNativead": false,
  "adbanner": [
    {"adlink_andro": "${SERVER}\/games\/one", "adlink_ios": "ios-one", "adimgurl": "${SERVER}/banner/one.png"},
    {"adlink_andro": "", "adlink_ios": "ios-two", "adimgurl": "${SERVER}/banner/two.png"},
    {"adlink_andro": "market:\\/\\/details?id=three", "adlink_ios": "ios-three", "adimgurl": "three.png"}
  ]})";

// The config is pasted in as raw JSON, not as a quoted string. Anything in extra follows it
// directly and so has to begin with a comma, as in , "config_status": 500.
std::string Data(const std::string& config, const std::string& extra = "") {
  return std::string("{\"config_id\": \"") + kTestConfigId + "\", \"game_id\": \"" + kTestGameId +
         "\", \"config\": " + config + extra + "}";
}

class BannerExchangeTest : public Online_Fixture {
 protected:
  // Starts as the splash does and waits for the download to settle.
  void Start_And_Settle() {
    G.RB.Init_ZK_Banner();
    // A failed download also ends at 0, so settling says nothing about success; the tests have to
    // check the results. A failed assertion leaves only this helper, and the test itself runs on.
    ASSERT_TRUE(Run_Until([] { return G.RB.Get_DownLoad() == 0; })) << "the download never settled";
  }
};

TEST_F(BannerExchangeTest, TheDocumentFillsTheSettingsAndTheBannerList) {
  Serve(Data(kThreeBanners));
  G.RB.Init_ZK_Banner();
  // The start returns while the transfer is still under way; the answer is taken in by the frames
  // that follow.
  EXPECT_EQ(G.RB.Get_DownLoad(), 1);
  ASSERT_TRUE(Run_Until([] { return G.RB.Get_DownLoad() == 0; }));

  // Comparing the whole list proves that exactly one request was made, and with the right id.
  EXPECT_EQ(server_.Requests(), std::vector<std::string>{std::string("config cfg=") + kTestConfigId});
  EXPECT_EQ(G.Client_Setting.Gold_Bonus_Percent, 12);
  EXPECT_EQ(G.Client_Setting.Ad_Show_Play_Count, 5);
  // The countdown to the next ad starts at the full play count.
  EXPECT_EQ(G.Ad_Countdown, 5);
  EXPECT_EQ(G.Client_Setting.Allow_Auto_Login, 1);
  EXPECT_EQ(G.Client_Setting.Allow_Native_Ad, 0);
  // The element without an Android link leaves no gap: the third is stored second.
  ASSERT_EQ(G.RB.Get_Banner_Count(), 2);
  ASSERT_EQ(host_->Count("setConfigJSONOnJAVA"), 1);
  for (int select : {0, 1}) {
    // The choice is drawn at random; draw until it falls on the banner looked at.
    while (G.RB.Get_Banner_Select() != select) G.RB.Select_Banner();
    // Copied before the other fields are asked for.
    const std::string android = G.RB.Get_Address_Android();
    if (select == 0) {
      // The placeholder has become the server's own address, and JSON's escaped slash has been
      // read as a plain one.
      EXPECT_EQ(android, server_.Base_Url() + "/games/one");
      EXPECT_STREQ(G.RB.Get_Address_IOS(), "ios-one");
    } else {
      EXPECT_EQ(android, "market://details?id=three");  // the literal backslash-slash pairs are reduced
      EXPECT_STREQ(G.RB.Get_Address_IOS(), "ios-three");
      EXPECT_STREQ(G.RB.Get_Address_IMG(), "three.png");
    }
  }
}

TEST_F(BannerExchangeTest, TheHostGetsTheDecodedDocumentTrailingBytesAndAll) {
  // The suffix puts a line break, a byte of value 1 and a word behind the closing brace of the
  // document.
  Serve(Data(R"({"adshowplaycount": 2})", R"(, "config_suffix": "\r\n\u0001trailing")"));
  Start_And_Settle();
  // The bytes behind the document do not keep its settings from being read.
  EXPECT_EQ(G.Ad_Countdown, 2);
  // This must also be the last call the host received. The hex escape ends before the t, which is
  // no hex digit, so it stands for one byte of value 1.
  ASSERT_EQ(host_->Calls.back(), "setConfigJSONOnJAVA({\"adshowplaycount\":2}\r\n\x01trailing)");
}

TEST_F(BannerExchangeTest, AnAdBannerThatIsNotAnArrayKeepsTheCount) {
  Serve(Data(R"({"goldBonusPercent": 4, "adbanner": {"adlink_andro": "x"}})"));
  // Gives the count a known value, so that keeping it can be told from changing it.
  G.RB.Set_Banner_Count(0);
  Start_And_Settle();
  EXPECT_EQ(G.RB.Get_Banner_Count(), 0);
  EXPECT_EQ(G.RB.Get_Address_Android(), nullptr);
  // The unusable banner entry does not cost the document its other settings.
  EXPECT_EQ(G.Client_Setting.Gold_Bonus_Percent, 4);
}

// A number of the document, and what the game keeps of it.
struct Number_Case {
  const char* name;
  const char* document;
  // The value expected after the download; it is 3, the default, where the document gives no
  // usable number.
  int gold_percent;
  int play_count;     // also the ad countdown
  const char* logged; // a part of the log line, or ""
};

// GoogleTest finds this by the argument's type and prints the name in place of the raw bytes.
void PrintTo(const Number_Case& c, std::ostream* os) { *os << c.name; }

class ConfigurationNumberTest : public BannerExchangeTest, public ::testing::WithParamInterface<Number_Case> {};

TEST_P(ConfigurationNumberTest, IsKeptWithinWhatTheGameCanUse) {
  const Number_Case& c = GetParam();
  Serve(Data(c.document));
  Start_And_Settle();
  EXPECT_EQ(G.Client_Setting.Gold_Bonus_Percent, c.gold_percent);
  EXPECT_EQ(G.Client_Setting.Ad_Show_Play_Count, c.play_count);
  // The countdown has to take the limited value, not the one in the document.
  EXPECT_EQ(G.Ad_Countdown, c.play_count);
  EXPECT_EQ(host_->Count("setConfigJSONOnJAVA"), 1) << "the document itself is still good";
  if (*c.logged) {
    EXPECT_TRUE(Logged(c.logged)) << log_.all();
  }
}

// The percentage is kept within 0 to 100 and the play count within 1 to 1000. Too small a number
// becomes the lower limit, so -2147483648 gives 0 and 1, and too large a one the upper, so
// 2147483647 gives 100 and 1000. The case of 18446744073709551615 would turn into -1 in a signed
// 64-bit integer and end at 1, yet it has to give 1000. Members that are missing or not whole,
// such as 2.5, leave the default 3 and log nothing.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ConfigurationNumberTest,
    ::testing::Values(
        Number_Case{"InRange", R"({"goldBonusPercent": 40, "adshowplaycount": 250})", 40, 250, ""},
        Number_Case{"LeastInt", R"({"goldBonusPercent": -2147483648, "adshowplaycount": -2147483648})", 0, 1,
                    "\"adshowplaycount\" of -2147483648 kept at 1"},
        Number_Case{"ZeroCount", R"({"adshowplaycount": 0})", 3, 1, "kept at 1"},
        Number_Case{"GreatestInt", R"({"goldBonusPercent": 2147483647, "adshowplaycount": 2147483647})", 100, 1000,
                    "\"goldBonusPercent\" of 2147483647 kept at 100"},
        Number_Case{"Beyond32Bits", R"({"adshowplaycount": -99999999999})", 3, 1, "of -99999999999 kept at 1"},
        Number_Case{"Beyond64Bits", R"({"adshowplaycount": 18446744073709551615})", 3, 1000,
                    "of 18446744073709551615 kept at 1000"},
        Number_Case{"NotAWholeNumber", R"({"goldBonusPercent": 1e300, "adshowplaycount": 2.5})", 3, 3, ""}),
    [](const ::testing::TestParamInfo<Number_Case>& info) { return std::string(info.param.name); });

struct Link_Case {
  const char* name;
  const char* link;
  bool opened;
};

void PrintTo(const Link_Case& c, std::ostream* os) { *os << c.link; }

class BannerLinkTest : public ::testing::TestWithParam<Link_Case> {};

// The check is a static function of the address alone, so it needs no server, list or host.
TEST_P(BannerLinkTest, OnlyWebAndStoreAddressesMayBeOpened) {
  EXPECT_EQ(ZK_Banner::Is_Openable_Link(GetParam().link), GetParam().opened);
}

// Accepted are http, https and market, in capitals too, with something behind the scheme: a web
// address needs its two slashes and a host. The query case shows that ?, =, &, % and # may appear,
// while a blank, backquote, pipe, quote, line break or byte beyond ASCII refuses the whole
// address.
INSTANTIATE_TEST_SUITE_P(
    Links, BannerLinkTest,
    ::testing::Values(Link_Case{"Http", "http://link.test/app", true},
                      Link_Case{"HttpsWithQuery", "https://link.test/a?b=1&c=%20#d", true},
                      Link_Case{"SchemeInCapitals", "HTTPS://Link.test", true},
                      Link_Case{"Store", "market://details?id=three", true},
                      Link_Case{"Script", "javascript:alert(1)", false},
                      Link_Case{"File", "file:///etc/passwd", false},
                      Link_Case{"Intent", "intent://scan/#Intent;scheme=zxing;end", false},
                      Link_Case{"Data", "data:text/html,x", false},
                      Link_Case{"Blank", "http://x.test/$(rm -rf ~)", false},
                      Link_Case{"Backquote", "http://x.test/`id`", false},
                      Link_Case{"Pipe", "http://x.test/a|b", false},
                      Link_Case{"Quote", "http://x.test/\"q\"", false},
                      Link_Case{"LineBreak", "http://x.test/a\nb", false},
                      Link_Case{"NoHost", "http:///no-host", false},
                      Link_Case{"NoSlashes", "http:no-slashes", false},
                      Link_Case{"StoreWithNothing", "market:", false},
                      Link_Case{"NoScheme", "://x.test", false},
                      Link_Case{"Relative", "link.test/app", false},
                      Link_Case{"NotAscii", "http://x.test/\xc3\xa9", false}),
    [](const ::testing::TestParamInfo<Link_Case>& info) { return std::string(info.param.name); });

TEST_F(BannerExchangeTest, BannersWhoseLinksMayNotBeOpenedAreDroppedWithALogLine) {
  // The raw string needs its own delimiter, because the first link ends in a bracket followed by a
  // quote, which would close a plain one.
  Serve(Data(R"json({"adbanner": [
    {"adlink_andro": "javascript:alert(document.cookie)", "adimgurl": "a.png"},
    {"adlink_andro": "https://link.test/kept", "adimgurl": "b.png"},
    {"adlink_andro": "file:///data/data/game/Game.txt", "adimgurl": "c.png"},
    {"adlink_andro": "http://link.test/x;$(reboot) now", "adimgurl": "d.png"}]})json"));
  Start_And_Settle();
  // Of the four entries only the second stays, and it moves to the front of the list together with
  // its own picture.
  ASSERT_EQ(G.RB.Get_Banner_Count(), 1);
  EXPECT_STREQ(G.RB.Get_Address_Android(), "https://link.test/kept");
  EXPECT_STREQ(G.RB.Get_Address_IMG(), "b.png");
  // Each dropped link is named in the log, and the line checked next gives their total.
  EXPECT_TRUE(Logged("is dropped (javascript:alert(document.cookie))")) << log_.all();
  EXPECT_TRUE(Logged("3 banners dropped for their links")) << log_.all();
}

struct Failure_Case {
  const char* name;
  // Served beside a document that is good in itself, so whatever goes wrong comes from this
  // addition.
  std::string extra;     // added to the data document
  const char* logged;    // a part of the log line that explains it
};

void PrintTo(const Failure_Case& c, std::ostream* os) { *os << c.name; }

class ExchangeFailureTest : public BannerExchangeTest, public ::testing::WithParamInterface<Failure_Case> {};

TEST_P(ExchangeFailureTest, EndsTheDownloadWithTheDefaultsAndNoBanner) {
  const Failure_Case& c = GetParam();
  Serve(Data(kThreeBanners, c.extra));
  Start_And_Settle();
  EXPECT_EQ(G.RB.Get_Banner_Count(), 0);
  // The document says 12; finding 3 shows that nothing of it was taken over.
  EXPECT_EQ(G.Client_Setting.Gold_Bonus_Percent, 3);
  EXPECT_EQ(G.Client_Setting.Ad_Show_Play_Count, 3);
  EXPECT_EQ(G.Ad_Countdown, 3);
  EXPECT_EQ(host_->Count("setConfigJSONOnJAVA"), 0);
  EXPECT_TRUE(Logged(c.logged)) << log_.all();
  // A transfer that failed must be reported as such, and its partial body must not reach the
  // parser. Only the cases that expect a JSON error may log one.
  if (std::string(c.logged).find("JSON") == std::string::npos) {
    EXPECT_FALSE(Logged("JSON parse error")) << log_.all();
  }
}

// The status in these lines is still 200, because the headers had arrived before the transfer
// failed. The cuts close the connection after 20 bytes of the body and after none. The padded size
// of 16777217 is one byte more than 16 MiB.
INSTANTIATE_TEST_SUITE_P(
    Transfers, ExchangeFailureTest,
    ::testing::Values(Failure_Case{"ClosedMidBody", R"(, "config_cut_at": 20)",
                                   "===>> Error:200  [Transferred a partial file]"},
                      Failure_Case{"ClosedAfterTheHeaders", R"(, "config_cut_at": 0)",
                                   "===>> Error:200  [Transferred a partial file]"},
                      Failure_Case{"BeyondTheSizeLimit", R"(, "config_pad_to": 16777217)",
                                   "===>> Error:200  [response too large]"}),
    [](const ::testing::TestParamInfo<Failure_Case>& info) { return std::string(info.param.name); });

// In the cut and the broken object the 9 can be read before the error is reached, yet the
// percentage has to stay 3, so a faulty document is dropped as a whole. The last case sends
// readable JSON without its Base64 wrapping, and that fails in the parser as well.
INSTANTIATE_TEST_SUITE_P(
    Answers, ExchangeFailureTest,
    ::testing::Values(Failure_Case{"Status500", R"(, "config_status": 500)", "===>> Error:500  ["},
                      Failure_Case{"NotJson", R"(, "config_body": "this is no document")", "JSON parse error"},
                      Failure_Case{"CutShort", R"(, "config_body": "{\"goldBonusPercent\": 9")", "JSON parse error"},
                      Failure_Case{"BrokenObject", R"(, "config_body": "{\"goldBonusPercent\": 9,}")",
                                   "JSON parse error"},
                      Failure_Case{"NotBase64", R"(, "config_raw": "{\"goldBonusPercent\": 9}")",
                                   "JSON parse error"}),
    [](const ::testing::TestParamInfo<Failure_Case>& info) { return std::string(info.param.name); });

TEST_F(BannerExchangeTest, AnotherConfigurationIsNotFound) {
  Serve(Data(kThreeBanners));
  Online_Setting_Info setting = Get_Online_Setting();
  // The server knows only the test's id. The setting has to be replaced before the start, since
  // the request is made from it.
  setting.Config_Id = "0a1b2c3d4e5_00000000000";
  Set_Online_Setting(setting);
  Start_And_Settle();
  EXPECT_EQ(G.RB.Get_Banner_Count(), 0);
  EXPECT_EQ(G.Ad_Countdown, 3);
  EXPECT_TRUE(Logged("===>> Error:404")) << log_.all();
}

TEST_F(BannerExchangeTest, NoServerListeningEndsTheDownload) {
  Serve(Data(kThreeBanners));
  // Stopped only after Serve, so the game still has an address to try but finds nobody there.
  server_.Stop();
  Start_And_Settle();
  EXPECT_EQ(G.RB.Get_Banner_Count(), 0);
  // No answer came at all, so the line carries 0 where an HTTP status would stand.
  EXPECT_TRUE(Logged("===>> Error:0")) << log_.all();
}

TEST_F(BannerExchangeTest, OfflineOrWithoutAServerNothingIsAsked) {
  Serve(Data(kThreeBanners));
  host_->Online = false;
  G.RB.Init_ZK_Banner();
  // No request was begun, so the state is 0 at once, without running a frame.
  EXPECT_EQ(G.RB.Get_DownLoad(), 0);
  EXPECT_FALSE(G.RB.Get_Online());

  host_->Online = true;
  Set_Online_Server("");
  G.RB.Init_ZK_Banner();
  EXPECT_EQ(G.RB.Get_DownLoad(), 0);
  EXPECT_TRUE(Logged("No configuration server is set"));
  // Gives a request that was started by mistake the time to reach the server before the counts are
  // read.
  engine_.step(5);
  // Covers both attempts, the one offline and the one without a server.
  EXPECT_EQ(server_.Count("config"), 0);
  EXPECT_EQ(host_->Count("setConfigJSONOnJAVA"), 0);
}

TEST_F(BannerExchangeTest, EscapedSlashesArriveAsSlashes) {
  Set_Online_Server("");
  G.RB.Init_ZK_Banner();
  // Handed straight to the parser. In a raw string the backslash stays in the text, so the JSON
  // reader is what turns each escaped pair into a slash.
  G.RB.readJSON(R"({"adbanner": [{"adlink_andro": "http:\/\/a.test\/app", "adimgurl": "http:\/\/a.test\/p.png"}]})");
  ASSERT_EQ(G.RB.Get_Banner_Count(), 1);
  EXPECT_STREQ(G.RB.Get_Address_Android(), "http://a.test/app");
  EXPECT_STREQ(G.RB.Get_Address_IMG(), "http://a.test/p.png");
  EXPECT_EQ(G.RB.Get_Address_IOS(), nullptr);  // a missing string reads as empty
}

TEST(RemoveSlash, EveryBackslashSlashPairBecomesASlash) {
  // A run of backslashes before a slash goes completely: taking one away from \\/ leaves \/, which
  // is a pair again and becomes /. Backslashes with no slash behind them stay, as in a\b/c. The
  // literals double each backslash, so the text is half as long as it looks.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},           {"http:\\/\\/a\\/b", "http://a/b"}, {"\\\\/", "/"},  {"a\\b/c", "a\\b/c"},
      {"\\", "\\"},       {"\\\\\\/x", "/x"},                {"a\\\\", "a\\\\"}, {"\\/\\\\/\\", "//\\"},
      {"/\\//", "///"}, {"\\a\\/", "\\a/"}};
  for (auto [in, out] : cases) EXPECT_EQ(removeSlash(in), out) << in;
}

// A million pairs are reduced in one pass (the old repeated search froze the splash).
TEST(RemoveSlash, AMillionPairsBecomeAMillionSlashes) {
  std::string link;
  for (int i = 0; i < 1000000; ++i) link += "\\/";
  // Two million characters go in and exactly one million slashes must come out.
  EXPECT_EQ(removeSlash(link), std::string(1000000, '/'));
}

TEST(BannerList, AddressesNeedAListAConnectionAndAFilledField) {
  ZK_Banner banner;
  EXPECT_EQ(banner.Get_Address_Android(), nullptr);  // no list
  // The plain pointer is kept to change Online later; the ownership passes to Host_Install on the
  // next line.
  Recording_Host* host = new Recording_Host();
  Host_Install(std::unique_ptr<Host>(host));
  Set_Online_Server("");
  banner.Init_ZK_Banner();  // online, no server
  banner.Set_Banner(0, "a", "i", "p");  // no list yet: nothing
  // The list has to exist before it can be filled, and the count is set after that.
  banner.Set_Banner_List(2);
  banner.Set_Banner(0, "a", "", "p");
  banner.Set_Banner_Count(1);
  EXPECT_STREQ(banner.Get_Address_Android(), "a");
  EXPECT_EQ(banner.Get_Address_IOS(), nullptr);  // empty field
  banner.Set_Banner_List(0);
  // Asking for a list of no entries also takes the count back from 1 to 0.
  EXPECT_EQ(banner.Get_Banner_Count(), 0);
  EXPECT_EQ(banner.Get_Address_Android(), nullptr);
  banner.Set_Banner_Count(1);
  host->Online = false;
  banner.CHK_Online();
  EXPECT_EQ(banner.Get_Address_Android(), nullptr);  // offline
  // The installed host is shared by the whole program, so it is taken out again before other tests
  // run.
  Host_Install(nullptr);
}

}  // namespace
