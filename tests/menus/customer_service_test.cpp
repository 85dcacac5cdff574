// The customer-service exchange end to end against the reference server on
// 127.0.0.1: the request document, every result code, grants credited once,
// and hostile or broken answers.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>

#include "engine/atomic_file.h"
#include "engine/event.h"
#include "engine/http.h"
#include "online/model/online_setting.h"
#include "tests/menus/option_fixture.h"
#include "tests/support/log_capture.h"
#include "tools/reference_server/reference_server.h"

namespace {

// Each test runs one or more real HTTP exchanges between the option screen and a server started
// inside the test. Serve loads the server's data and points the game at it, Open shows the screen,
// and Ask presses the button and steps frames until the request is no longer pending. The results
// are then read from the alarm, the balance, the saved files, the log and the server's own list of
// requests. Anything the screen or server needs, such as a stored id or a starting balance, is put
// in place before Open. The table tests replace the server's normal answers with fixed ones.
constexpr const char* kGameId = "0a1b2c3d4e5";

class CS_Test : public Option_Test {
 protected:
  void SetUp() override {
    Option_Test::SetUp();
    Online_Setting_Info setting;
    setting.Game_Id = kGameId;
    Set_Online_Setting(setting);
  }
  void TearDown() override {
    // The server stops and the online settings are reset before the base fixture is taken down.
    // These settings are global, so a test that sets no server of its own depends on the one
    // before it having cleared them.
    server_.Stop();
    Set_Online_Server("");
    Set_Online_Setting(Online_Setting_Info());
    Option_Test::TearDown();
  }

  // Serves a data document whose members after "game_id" are `members`.
  void Serve(const std::string& members) {
    // The game id written here is the one SetUp gives the game, so both sides agree on it. The
    // members are pasted in as raw JSON, and the comma is added only when there are some.
    std::string data = std::string("{\"game_id\":\"") + kGameId + "\"" + (members.empty() ? "" : ", " + members) + "}";
    std::string error;
    ASSERT_TRUE(server_.Set_Data(data, ".", &error)) << error << "\n" << data;
    // Port 0 lets the system pick a free port, so the address can only be read from Base_Url once
    // Start has returned.
    ASSERT_GT(server_.Start("127.0.0.1", 0), 0);
    Set_Online_Server(server_.Base_Url());
  }

  // Presses the customer-service button and runs frames until the answer has been handled.
  void Ask() {
    Press(Option_Button::Customer_Service);
    // The deadline keeps a lost answer from hanging the run: after ten seconds the loop gives up
    // and the caller's expectations fail instead.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine_.director().getHttpClient().pending() > 0 && std::chrono::steady_clock::now() < give_up) {
      engine_.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // When nothing was sent, as when the player is offline, the loop above does not run and this
    // is the only frame that Ask steps itself.
    engine_.step();
  }

  Popup_Alarm& Alarm() { return option_->Get_Popup_Alarm(); }
  std::string Stored_Id() { return Read_Data_File("id.txt"); }
  // Builds the expected content of "id.txt": the id padded with zero bytes to 13. "U000001" has 7
  // characters and gets 6 zeros; an id of 12 still gets one. An id longer than 13 must not be
  // passed, because the unsigned subtraction would wrap.
  static std::string Id_File(const std::string& id) { return id + std::string(13 - id.size(), '\0'); }
  // Reads the balance from the file rather than from memory, so a test can tell a saved credit
  // from one only held in G.Info. It sits in bytes 4 to 7, lowest byte first: 2C 01 00 00 gives 44
  // + 256 = 300. A missing or short file gives -1, which can't be taken for an empty balance.
  int Saved_Jewels() {
    const std::string bytes = Read_Data_File("Game.txt");
    if (bytes.size() < 8) return -1;
    uint32_t v = 0;
    // The inner cast to uint8_t comes first because char may be signed: a byte of 0x80 or more
    // would otherwise be widened with its upper bits set and spoil the higher bytes.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[4 + i])) << (8 * i);
    return static_cast<int>(v);
  }
  // Presses the button, leaves the screen with the back key before the answer
  // comes, and runs frames until it has come.
  void Ask_And_Leave() {
    Press(Option_Button::Customer_Service);
    // The key goes in before any frame is stepped here, so the screen is left while the request is
    // still pending. The tests that use this delay the server's answer to keep that order.
    engine_.key(engine::KeyCode::BACK);
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine_.director().getHttpClient().pending() > 0 && std::chrono::steady_clock::now() < give_up) {
      engine_.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // The test framework builds a new fixture for each test, so the request list, the counts and the
  // numbering of issued ids start afresh every time.
  Reference_Server server_;
};

TEST_F(CS_Test, AFreshInstallSendsTheEmptyIdAndKeepsTheIssuedOne) {
  Serve("");
  Open();
  Ask();
  ASSERT_EQ(server_.Count("cs"), 1);
  // The first three characters of a recorded request stand before the document itself, so they are
  // cut off here and in the later comparisons.
  const std::string sent = server_.Requests()[0].substr(3);
  EXPECT_EQ(sent, std::string("{\"gid\":\"") + kGameId + "\", \"csid\":\"\"}");
  // 8 characters up to the game id, 11 for the id and 13 for the rest make 32.
  EXPECT_EQ(sent.size(), 32u);
  EXPECT_EQ(Stored_Id(), Id_File("U000001"));
  EXPECT_EQ(option_->Get_Id_Label()->getString(), "User ID(U000001)");
  ASSERT_TRUE(Alarm().Get_Visible());
  EXPECT_EQ(Alarm().Get_Type(), 0);
  EXPECT_EQ(Alarm().Get_Label()->getString(), G.Text.Get_Text(110));
  // Yes on the first alarm opens the type held in Get_Next, here 1, in the same popup; Yes on that
  // one closes it and gives the menu back.
  Alarm().Callback_Yes(nullptr);
  EXPECT_EQ(Alarm().Get_Type(), 1);
  EXPECT_EQ(Alarm().Get_Label()->getString(), G.Text.Get_Text(111));
  Alarm().Callback_Yes(nullptr);
  EXPECT_TRUE(Menu_Enabled());

  // The next exchange sends the id and asks for no second one.
  Ask();
  EXPECT_EQ(server_.Requests()[1].substr(3), std::string("{\"gid\":\"") + kGameId + "\", \"csid\":\"U000001\"}");
  EXPECT_EQ(Stored_Id(), Id_File("U000001"));
}

TEST_F(CS_Test, AGrantQueuedForTheIdIsCreditedOnceAndSaved) {
  // Two grants wait, but only the first is for the stored id. The balance must go from 5 to 35;
  // the 500 for the other id must not be added.
  Serve(R"("grants": [{"csid": "U000007", "item": "gold", "value": 30}, {"csid": "U000008", "item": "gold", "value": 500}])");
  Write_Data_File("id.txt", Id_File("U000007"));
  G.Info.Set_Jewel(5);
  Open();
  Ask();
  ASSERT_TRUE(Alarm().Get_Visible());
  EXPECT_EQ(Alarm().Get_Next(), kAlarmGold);
  // The server counts the grant delivered once it has answered: credited and
  // saved then, before the player has read a thing.
  EXPECT_EQ(G.Info.Get_Jewel(), 35);
  EXPECT_EQ(Saved_Jewels(), 35);
  engine_.tap(Centre_Of(Alarm().Get_Yes()));
  engine_.step();
  EXPECT_EQ(Alarm().Get_Label()->getString(), "30");
  EXPECT_EQ(G.Info.Get_Jewel(), 35);
  // The balance was already 35 before either tap. Reading the alarms only shows the amount, so a
  // player who closes the game here loses nothing and one who taps on is not paid twice.
  engine_.tap(Centre_Of(Alarm().Get_Yes()));
  engine_.step();

  // Asked again, the server has nothing more for this id.
  Ask();
  ASSERT_TRUE(Alarm().Get_Visible());
  EXPECT_EQ(Alarm().Get_Next(), 1);
  Alarm().Callback_Yes(nullptr);
  Alarm().Callback_Yes(nullptr);
  // Loading again replaces the balance in memory with the saved one, so the last check covers what
  // the next start would see.
  G.Info.Load();
  EXPECT_EQ(G.Info.Get_Jewel(), 35);
}

struct No_Ad_Case {
  const char* name;
  int value;
  int no_ad;
  bool hides_banner;
};

class CS_No_Ad_Test : public CS_Test, public ::testing::WithParamInterface<No_Ad_Case> {};

TEST_P(CS_No_Ad_Test, ANoAdGrantSwitchesAdsAndStoresTheFlag) {
  const No_Ad_Case& c = GetParam();
  // The flag starts at the opposite of the expected value, so a grant that did nothing would fail
  // the test.
  G.No_Ad = 1 - c.no_ad;
  Serve(std::string(R"("grants": [{"csid": "*", "item": "noad", "value": )") + std::to_string(c.value) + "}]");
  Write_Data_File("id.txt", Id_File("U000002"));
  Open();
  Ask();
  EXPECT_EQ(G.No_Ad, c.no_ad);
  // The flag is stored as four bytes, the value first and then three zeros: 01 00 00 00 when ads
  // are off.
  EXPECT_EQ(Read_Data_File("root_S.txt"), std::string(1, static_cast<char>(c.no_ad)) + std::string(3, '\0'));
  EXPECT_EQ(host_->Called("HideADMob"), c.hides_banner);
  Alarm().Callback_Yes(nullptr);
  EXPECT_EQ(Alarm().Get_Label()->getString(), "0") << "a no-ads grant has no amount";
}

// Any amount above zero is stored as 1, so 5 does not end up in the flag; zero and negative
// amounts switch ads back on, and the banner is not hidden then.
INSTANTIATE_TEST_SUITE_P(Values, CS_No_Ad_Test,
                         ::testing::Values(No_Ad_Case{"One", 1, 1, true}, No_Ad_Case{"Many", 5, 1, true},
                                           No_Ad_Case{"Zero", 0, 0, false}, No_Ad_Case{"Negative", -1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One answer of the server, and what the player sees of it.
struct Answer_Case {
  const char* name;
  const char* members;   // of the server's data document
  bool alarm;            // the first alarm shows
  int next;              // the type its Yes opens
  const char* second;    // the second alarm's text: "" for text 111, else the amount
  int jewels_after;      // from 5
  const char* id_after;  // in "id.txt"; "" when none
  const char* logged;    // a part of a log line, or ""
};

class CS_Answer_Test : public CS_Test, public ::testing::WithParamInterface<Answer_Case> {};

TEST_P(CS_Answer_Test, TheAnswerIsAppliedAsItsResultSays) {
  const Answer_Case& c = GetParam();
  LogCapture log;
  Serve(c.members);
  G.Info.Set_Jewel(5);
  Open();
  Ask();
  EXPECT_TRUE(Menu_Enabled() || Alarm().Get_Visible()) << "the buttons come back with the answer";
  // This one is an ASSERT because the taps below only make sense on an alarm that is in the
  // expected state.
  ASSERT_EQ(Alarm().Get_Visible(), c.alarm);
  if (c.alarm) {
    EXPECT_EQ(Alarm().Get_Type(), 0);
    EXPECT_EQ(Alarm().Get_Next(), c.next);
    engine_.tap(Centre_Of(Alarm().Get_Yes()));
    engine_.step();
    // An empty second text selects text 111, the plain closing message; otherwise the alarm shows
    // the granted amount as a bare number.
    EXPECT_EQ(Alarm().Get_Label()->getString(), *c.second ? std::string(c.second) : G.Text.Get_Text(111));
    engine_.tap(Centre_Of(Alarm().Get_Yes()));
    engine_.step();
    EXPECT_FALSE(Alarm().Get_Visible());
  }
  EXPECT_TRUE(Menu_Enabled());
  EXPECT_EQ(G.Info.Get_Jewel(), c.jewels_after);
  EXPECT_EQ(Stored_Id(), *c.id_after ? Id_File(c.id_after) : std::string());
  EXPECT_EQ(option_->Get_Id_Label()->getString(), *c.id_after ? "User ID(" + std::string(c.id_after) + ")" : "");
  if (*c.logged) {
    EXPECT_GT(log.countContaining(c.logged), 0) << log.all();
  }
}

// Of several items in one grant only the first counts: 30 and 70 on a balance of 5 leave 35, not
// 105. An id of 12 characters is the longest accepted, since the 13 bytes of the file must keep a
// closing zero. A result the game doesn't know shows no alarm but still gives the buttons back,
// and an answer with status 500 is read like any other.
INSTANTIATE_TEST_SUITE_P(
    ResultCodes, CS_Answer_Test,
    ::testing::Values(
        Answer_Case{"NewId", R"("cs_answers": ["{\"result\":100,\"csid\":\"AB12\"}"])", true, 1, "", 5, "AB12", ""},
        Answer_Case{"NewIdOfTwelve", R"("cs_answers": ["{\"result\":100,\"csid\":\"ABCDEFGHIJKL\"}"])", true, 1, "",
                    5, "ABCDEFGHIJKL", ""},
        Answer_Case{"NewIdMissing", R"("cs_answers": ["{\"result\":100}"])", true, 1, "", 5, "", ""},
        Answer_Case{"Grant", R"("cs_answers": ["{\"result\":200,\"items\":[[\"gold\",30],[\"gold\",70]]}"])", true, 2,
                    "30", 35, "", ""},
        Answer_Case{"NothingWaits", R"("cs_answers": ["{\"result\":404}"])", true, 1, "", 5, "", ""},
        Answer_Case{"OtherGame", R"("cs_answers": ["{\"result\":999}"])", true, 1, "", 5, "", ""},
        Answer_Case{"UnknownResult", R"("cs_answers": ["{\"result\":300}"])", false, 0, "", 5, "", "result 300"},
        Answer_Case{"ServerError500StillRead", R"("cs_status": 500, "cs_answers": ["{\"result\":404}"])", true, 1, "",
                    5, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Three outcomes are told apart. An answer that can't be parsed, has no whole-number result or
// carries a refused id shows no alarm and is logged. A grant whose items can't be used still opens
// the amount alarm, with 0, and leaves the balance at 5. A usable amount is first limited to
// 99999999 either way and the balance is then kept between 0 and kJewelCap, so a debit of 100
// shows "-100" but takes 5 down to 0.
INSTANTIATE_TEST_SUITE_P(
    HostileAnswers, CS_Answer_Test,
    ::testing::Values(
        Answer_Case{"IdOfThirteenIsRefused", R"("cs_answers": ["{\"result\":100,\"csid\":\"ABCDEFGHIJKLM\"}"])", false,
                    0, "", 5, "", "refused an issued id of 13 bytes"},
        Answer_Case{"IdWithABlankIsRefused", R"("cs_answers": ["{\"result\":100,\"csid\":\"AB CD\"}"])", false, 0, "",
                    5, "", "refused"},
        Answer_Case{"EmptyIdIsRefused", R"("cs_answers": ["{\"result\":100,\"csid\":\"\"}"])", false, 0, "", 5, "",
                    "refused"},
        Answer_Case{"HugeGrantIsKeptAtTheCap",
                    R"("cs_answers": ["{\"result\":200,\"items\":[[\"gold\",2147483647]]}"])", true, 2, "99999999",
                    kJewelCap, "", "amount of 2147483647 is kept at 99999999"},
        Answer_Case{"HugeDebitIsKeptAtTheCap",
                    R"("cs_answers": ["{\"result\":200,\"items\":[[\"gold\",-2147483648]]}"])", true, 2,
                    "-99999999", 0, "", "amount of -2147483648 is kept at -99999999"},
        Answer_Case{"NegativeGrantBeyondTheJewelsLeavesZero",
                    R"("cs_answers": ["{\"result\":200,\"items\":[[\"gold\",-100]]}"])", true, 2, "-100", 0, "", ""},
        Answer_Case{"GrantWithoutItems", R"("cs_answers": ["{\"result\":200}"])", true, 2, "0", 5, "", ""},
        Answer_Case{"EmptyItems", R"("cs_answers": ["{\"result\":200,\"items\":[]}"])", true, 2, "0", 5, "",
                    "not a list"},
        Answer_Case{"ItemsNotAList", R"("cs_answers": ["{\"result\":200,\"items\":{\"gold\":30}}"])", true, 2, "0", 5,
                    "", "not a list"},
        Answer_Case{"AmountAsText", R"("cs_answers": ["{\"result\":200,\"items\":[[\"gold\",\"30\"]]}"])", true, 2, "0",
                    5, "", "not a name and a whole number"},
        Answer_Case{"AmountWithAFraction", R"("cs_answers": ["{\"result\":200,\"items\":[[\"gold\",30.5]]}"])", true, 2,
                    "0", 5, "", "not a name and a whole number"},
        Answer_Case{"AmountBeyond32Bits", R"("cs_answers": ["{\"result\":200,\"items\":[[\"gold\",99999999999]]}"])",
                    true, 2, "0", 5, "", "not a name and a whole number"},
        Answer_Case{"ItemWithoutValue", R"("cs_answers": ["{\"result\":200,\"items\":[[\"gold\"]]}"])", true, 2, "0", 5,
                    "", "not a name and a whole number"},
        Answer_Case{"UnknownItem", R"("cs_answers": ["{\"result\":200,\"items\":[[\"crown\",3]]}"])", true, 2, "0", 5,
                    "", "grants nothing"},
        Answer_Case{"TrailingBytesAfterTheLastBrace",
                    R"("cs_answers": ["{\"result\":200,\"items\":[[\"gold\",30]]}"], "cs_suffix": "\r\n\u0001xyz")", true,
                    2, "30", 35, "", ""},
        Answer_Case{"ResultAsText", R"("cs_answers": ["{\"result\":\"200\"}"])", false, 0, "", 5, "",
                    "no whole-number \"result\""},
        Answer_Case{"NoResult", R"("cs_answers": ["{\"items\":[[\"gold\",30]]}"])", false, 0, "", 5, "",
                    "no whole-number \"result\""},
        Answer_Case{"NotAnObject", R"("cs_answers": ["[{\"result\":200}]"])", false, 0, "", 5, "",
                    "JSON parsing error!"},
        Answer_Case{"NotJson", R"("cs_answers": ["result=200}"])", false, 0, "", 5, "", "JSON parsing error!"},
        Answer_Case{"NotBase64", R"("cs_raw": "{\"result\":200,\"items\":[[\"gold\",30]]}")", false, 0, "", 5, "",
                    "JSON parsing error!"},
        Answer_Case{"EmptyBody", R"("cs_raw": "")", false, 0, "", 5, "", "JSON parsing error!"},
        Answer_Case{"DeeplyNested", R"("hostile_cs": "deep_nesting")", false, 0, "", 5, "", "JSON parsing error!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CS_Test, AnIdWithAQuoteCannotBreakTheNextRequest) {
  Serve(R"("cs_answers": ["{\"result\":100,\"csid\":\"a\\\",\\\"x\"}"])");
  Open();
  Ask();
  // Once both layers of escaping are undone the id is a","x. Put unescaped into the next request
  // it would end the csid string early and start another member, so the request below must carry
  // the backslashes.
  ASSERT_EQ(Stored_Id(), Id_File("a\",\"x"));
  Alarm().Callback_Yes(nullptr);
  Alarm().Callback_Yes(nullptr);
  Ask();
  ASSERT_EQ(server_.Count("cs"), 2);
  // The server parsed the request and looked the id up: nothing waits for it.
  EXPECT_EQ(Alarm().Get_Next(), 1);
  EXPECT_EQ(server_.Requests()[1].substr(3), std::string("{\"gid\":\"") + kGameId + "\", \"csid\":\"a\\\",\\\"x\"}");
}

TEST_F(CS_Test, NoServerListeningTellsThePlayerAndGivesTheButtonsBack) {
  Serve("");
  // The address is taken while the server runs and used after it has stopped, which gives a
  // well-formed address where nothing listens.
  const std::string address = server_.Base_Url();
  server_.Stop();
  Set_Online_Server(address);
  LogCapture log;
  Open();
  Ask();
  ASSERT_TRUE(Alarm().Get_Visible());
  EXPECT_EQ(Alarm().Get_Type(), kAlarmOffline);
  EXPECT_GT(log.countContaining("===>> Error:0"), 0) << log.all();
  Alarm().Callback_Yes(nullptr);
  EXPECT_TRUE(Menu_Enabled());
  EXPECT_EQ(Stored_Id(), "");
}

TEST_F(CS_Test, AnAnswerClosedMidBodyIsTheTransportErrorNotAParseError) {
  Serve(R"("cs_answers": ["{\"result\":200,\"items\":[[\"gold\",30]]}"], "cs_cut_at": 12)");
  G.Info.Set_Jewel(5);
  LogCapture log;
  Open();
  Ask();
  ASSERT_TRUE(Alarm().Get_Visible());
  EXPECT_EQ(Alarm().Get_Type(), kAlarmOffline);
  // The status line had arrived with 200, but the connection closed after 12 bytes of the body.
  // The transport error has to be handled before any parsing, so the log holds no parse error and
  // the balance stays at 5.
  EXPECT_GT(log.countContaining("===>> Error:200  [Transferred a partial file]"), 0) << log.all();
  EXPECT_EQ(log.countContaining("JSON parsing error"), 0) << log.all();
  EXPECT_EQ(G.Info.Get_Jewel(), 5);
}

TEST_F(CS_Test, OfflineNothingIsSentAndThePlayerIsTold) {
  Serve("");
  host_->Online = false;
  Open();
  Ask();
  // The server is running and reachable here, so a count of 0 shows that the game itself held the
  // request back.
  EXPECT_EQ(server_.Count("cs"), 0);
  ASSERT_TRUE(Alarm().Get_Visible());
  EXPECT_EQ(Alarm().Get_Type(), kAlarmOffline);
  Alarm().Callback_Yes(nullptr);
  EXPECT_TRUE(Menu_Enabled());
}

// Online but with no server set: the service is not there, the connection is fine.
TEST_F(CS_Test, WithoutAServerThePlayerIsToldTheServiceIsNotAvailable) {
  Open();
  Ask();
  ASSERT_TRUE(Alarm().Get_Visible());
  EXPECT_EQ(Alarm().Get_Type(), kAlarmNoService);
  EXPECT_EQ(Alarm().Get_Label()->getString(), G.Text.Get_Text(128));
  // This also fails if the text table gave the same words for both numbers, which the check above
  // would not notice.
  EXPECT_NE(Alarm().Get_Label()->getString(), G.Text.Get_Text(123));
  Alarm().Callback_Yes(nullptr);
  EXPECT_TRUE(Menu_Enabled());
}

// The player leaves while the answer is on its way: the grant the server has
// already counted as delivered is credited and saved all the same.
TEST_F(CS_Test, AGrantThatComesAfterTheScreenHasGoneIsCreditedAndSaved) {
  // The answer waits long enough for the screen to be replaced first.
  Serve(R"("cs_delay_ms": 300, "grants": [{"csid": "*", "item": "gold", "value": 30}])");
  Write_Data_File("id.txt", Id_File("U000003"));
  G.Info.Set_Jewel(5);
  LogCapture log;
  Open();
  Ask_And_Leave();
  EXPECT_STREQ(Running_Name(), "Tower");
  // The log line proves that the answer really came after the screen was replaced. Without it the
  // test could pass through the ordinary path. The checks that follow use G.Info and the saved
  // file, because the alarm belongs to the screen that has gone.
  EXPECT_GT(log.countContaining("after the screen closed"), 0) << log.all();
  EXPECT_EQ(G.Info.Get_Jewel(), 35);
  EXPECT_EQ(Saved_Jewels(), 35);

  // Asked again on the next visit, nothing more waits for the id.
  Open();
  Ask();
  EXPECT_EQ(Alarm().Get_Next(), 1);
  EXPECT_EQ(G.Info.Get_Jewel(), 35);
}

TEST_F(CS_Test, AnIdIssuedAfterTheScreenHasGoneIsKept) {
  Serve(R"("cs_delay_ms": 300)");
  Open();
  Ask_And_Leave();
  EXPECT_STREQ(Running_Name(), "Tower");
  EXPECT_EQ(Stored_Id(), Id_File("U000001"));
  Open();
  // The label belongs to a newly opened screen, so its text shows that the id was picked up from
  // storage and not only kept by the screen that asked.
  EXPECT_EQ(option_->Get_Id_Label()->getString(), "User ID(U000001)");
}

// "id.txt" cannot be written: the screen does not say the check is complete
// but that something went wrong, and keeps no id.
TEST_F(CS_Test, AnIssuedIdThatCannotBeStoredIsToldAsAnError) {
  Serve("");
  LogCapture log;
  Open();
  // The switch is global and is on only around Ask: opening the screen is not affected, and it
  // must be off again before the second exchange, which has to store its id.
  engine::setAtomicWriteFailureForTests(true);
  Ask();
  engine::setAtomicWriteFailureForTests(false);
  ASSERT_TRUE(Alarm().Get_Visible());
  EXPECT_EQ(Alarm().Get_Type(), kAlarmError);
  EXPECT_EQ(Alarm().Get_Label()->getString(), G.Text.Get_Text(127));
  EXPECT_EQ(Stored_Id(), "");
  EXPECT_EQ(option_->Get_Id_Label()->getString(), "");
  EXPECT_GT(log.countContaining("\"id.txt\" could not be written"), 0) << log.all();
  Alarm().Callback_Ok(nullptr);
  EXPECT_TRUE(Menu_Enabled());

  // The next exchange asks for an id again and keeps it.
  Ask();
  EXPECT_EQ(server_.Requests()[1].substr(3), std::string("{\"gid\":\"") + kGameId + "\", \"csid\":\"\"}");
  EXPECT_EQ(Alarm().Get_Type(), 0);
  // The server had already issued U000001 in the failed exchange, so the retry gets the next
  // number rather than the lost one.
  EXPECT_EQ(Stored_Id(), Id_File("U000002"));
}

}  // namespace
