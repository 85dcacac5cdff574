// The option screen: its buttons, the host answers it polls, the cloud round
// trip through the desktop sandbox, and the way back to the tower.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/desktop_host.h"
#include "host/host_callbacks.h"
#include "tests/menus/option_fixture.h"

namespace {

// Drives the option screen from request to answer. A press makes the screen call the host and turn
// its menu off; the test then plays the host by calling a callback such as GooglePlayConnectFinish
// or GoogleCloudSaveResult, and a step lets the screen poll the answer and show it. Answers wait
// in G, so the tests also cover ones that come early, late or not at all. Sound, sign, cloud and
// id cases run from tables. The sandbox tests install a Desktop_Host instead, which answers by
// itself while the engine runs.
struct Sound_Case {
  const char* name;
  uint8_t stored;
  uint8_t after;
  const char* icon_before;
  const char* icon_after;
};

class Option_Sound_Test : public Option_Test, public ::testing::WithParamInterface<Sound_Case> {};

TEST_P(Option_Sound_Test, OnePressSwitchesTheSoundSavesItAndShowsIt) {
  const Sound_Case& c = GetParam();
  G.Option.Set_Volume(c.stored);
  Open();
  EXPECT_EQ(option_->Get_Sound_Icon()->getSpriteFrame(), Frame(c.icon_before));
  Press(Option_Button::Sound);
  EXPECT_EQ(G.Option.Get_Volume(), c.after);
  EXPECT_EQ(option_->Get_Sound_Icon()->getSpriteFrame(), Frame(c.icon_after));
  // The language (13) as four bytes, then the volume: what the pause popup reads after a restart.
  EXPECT_EQ(Read_Data_File("Option.txt"), std::string("\15\0\0\0", 4) + static_cast<char>(c.after));
  // The running audio must follow the press at once, not just the saved option.
  EXPECT_FLOAT_EQ(engine_.audio().getEffectsVolume(), c.after ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, Option_Sound_Test,
    ::testing::Values(Sound_Case{"OffToOn", 0, 1, "icon_sound_off.png", "icon_sound.png"},
                      Sound_Case{"OnToOff", 1, 0, "icon_sound.png", "icon_sound_off.png"},
                      // Any value but 0 is on: the button must still switch it off.
                      Sound_Case{"OddOnValueToOff", 2, 0, "icon_sound.png", "icon_sound_off.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the host answers a press on the sign button, and what the screen makes of it.
struct Sign_Case {
  const char* name;
  int host_signed;       // what GoogleIsSigned answers when the screen opens
  const char* request;   // the host call the press makes
  bool sign_out;         // the answer comes through the sign-out callback
  int answer;            // the host's value; none when below 0
  bool signed_after;
  // The icon shows what the next press would do, so the sign-out picture goes with a player who is
  // signed in.
  const char* icon_after;
  // False where no answer comes: the buttons stay off as long as the host is silent.
  bool menu_after;
};

class Option_Sign_Test : public Option_Test, public ::testing::WithParamInterface<Sign_Case> {};

TEST_P(Option_Sign_Test, TheSignButtonWaitsForTheHostAndActsOnItsAnswerOnce) {
  const Sign_Case& c = GetParam();
  host_->Signed = c.host_signed;
  Open();
  Press(Option_Button::Sign);
  EXPECT_TRUE(host_->Called(c.request)) << c.request;
  EXPECT_FALSE(Menu_Enabled()) << "the buttons wait for the host";
  if (c.answer >= 0) {
    if (c.sign_out)
      GooglePlayDisconnectFinish(c.answer);
    else
      GooglePlayConnectFinish(c.answer);
  }
  // One step lets the screen poll the answer; another gives a second handling of the same answer
  // the chance to show.
  engine_.step(2);
  EXPECT_EQ(option_->Get_Signed(), c.signed_after);
  EXPECT_EQ(option_->Get_Sign_Icon()->getSpriteFrame(), Frame(c.icon_after));
  EXPECT_EQ(Menu_Enabled(), c.menu_after);
  if (c.answer >= 0) {
    // -10 means that no answer is waiting. Both values must be back at it, or the next poll would
    // take the old answer again.
    EXPECT_EQ(G.GooglePlay_Connecting, -10);
    EXPECT_EQ(G.GooglePlay_DisConnecting, -10);
  }
}

// Signing in succeeds on 1 alone, so 0 and 7 both leave the player signed out with the menu back
// on. Signing out does not look at the value: 1 and 0 both end signed out.
INSTANTIATE_TEST_SUITE_P(
    HostAnswers, Option_Sign_Test,
    ::testing::Values(
        Sign_Case{"SignInSucceeds", 0, "GoogleLogIn", false, 1, true, "icon_google_out.png", true},
        Sign_Case{"SignInFailsWithZero", 0, "GoogleLogIn", false, 0, false, "icon_google.png", true},
        Sign_Case{"SignInFailsWithAnotherValue", 0, "GoogleLogIn", false, 7, false, "icon_google.png", true},
        Sign_Case{"SignInNotAnsweredYet", 0, "GoogleLogIn", false, -1, false, "icon_google.png", false},
        Sign_Case{"SignOutAnswered", 1, "GoogleLogOut", true, 1, false, "icon_google.png", true},
        Sign_Case{"SignOutAnsweredWithZero", 1, "GoogleLogOut", true, 0, false, "icon_google.png", true},
        Sign_Case{"SignOutNotAnsweredYet", 1, "GoogleLogOut", true, -1, true, "icon_google_out.png", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The 1 is what a successful sign-in leaves behind. Were it still there after the opening, the
// first poll would show the player as signed in without any press.
TEST_F(Option_Test, AnAnswerThatCameBeforeTheScreenWasBuiltIsDropped) {
  G.GooglePlay_Connecting = 1;
  Open();
  Press(Option_Button::Language);
  engine_.step(2);
  EXPECT_FALSE(option_->Get_Signed());
  EXPECT_EQ(option_->Get_Sign_Icon()->getSpriteFrame(), Frame("icon_google.png"));
}

// An answer normally turns the menu back on. Under an open popup it may update just the signed
// state, or taps would reach the buttons beneath the list.
TEST_F(Option_Test, ASignInAnswerWhileAPopupIsOpenLeavesThePopupsButtonsOff) {
  Open();
  Press(Option_Button::Language);
  // The tower's automatic sign-in answering late, while the language list is up.
  GooglePlayConnectFinish(1);
  engine_.step(2);
  EXPECT_TRUE(option_->Get_Signed());
  EXPECT_FALSE(Menu_Enabled()) << "the screen's buttons stay off under the popup";
}

// What the host answers a cloud save or load, and which alarm the screen shows.
struct Cloud_Case {
  const char* name;
  Option_Button button;
  // The value handed to the save or load callback: 0 is success, and the failing cases use 3 and 1
  // to show that other values count as failure.
  int result;
  // The index into kAlarmTypes of the alarm expected after the answer: 4 saved, 5 save failed, 8
  // loaded, 9 load failed.
  int alarm;
};

class Option_Cloud_Test : public Option_Test, public ::testing::WithParamInterface<Cloud_Case> {};

// A save goes to the host on the press itself, while a load first needs a Yes to its question.
// From there both take the same path: the overlay is up and the menu off, the callback brings the
// result, and one step swaps the overlay for the alarm. Yes on that alarm closes it and gives the
// menu back.
TEST_P(Option_Cloud_Test, TheOverlayWaitsForTheHostThenTheResultAlarmShows) {
  const Cloud_Case& c = GetParam();
  Open();
  Press(c.button);
  if (c.button == Option_Button::Cloud_Load) {
    ASSERT_TRUE(option_->Get_Popup_Alarm().Get_Visible());
    EXPECT_EQ(option_->Get_Popup_Alarm().Get_Type(), kAlarmCloudLoadQuestion);
    EXPECT_FALSE(host_->Called("cloudload")) << "nothing is asked before the player agrees";
    engine_.tap(Centre_Of(option_->Get_Popup_Alarm().Get_Yes()));
    engine_.step();
    EXPECT_TRUE(host_->Called("cloudload"));
  } else {
    EXPECT_EQ(host_->Count("cloudsave"), 1);
  }
  EXPECT_TRUE(option_->Get_Util_Alarm_Connect()->Get_Visible());
  EXPECT_FALSE(Menu_Enabled());
  if (c.button == Option_Button::Cloud_Save)
    GoogleCloudSaveResult(c.result);
  else
    GoogleCloudLoadResult(c.result);
  engine_.step();
  EXPECT_FALSE(option_->Get_Util_Alarm_Connect()->Get_Visible());
  EXPECT_TRUE(option_->Get_Popup_Alarm().Get_Visible());
  EXPECT_EQ(option_->Get_Popup_Alarm().Get_Type(), c.alarm);
  // The text is looked up through the alarm type: a save answered with 3 gives type 5, so the
  // label must show the text numbered kAlarmTypes[5].Text.
  EXPECT_EQ(option_->Get_Popup_Alarm().Get_Label()->getString(), G.Text.Get_Text(kAlarmTypes[c.alarm].Text));
  engine_.tap(Centre_Of(option_->Get_Popup_Alarm().Get_Yes()));
  engine_.step();
  EXPECT_FALSE(option_->Get_Popup_Alarm().Get_Visible());
  EXPECT_TRUE(Menu_Enabled());
}

INSTANTIATE_TEST_SUITE_P(HostAnswers, Option_Cloud_Test,
                         ::testing::Values(Cloud_Case{"SaveSucceeds", Option_Button::Cloud_Save, 0, 4},
                                           Cloud_Case{"SaveFails", Option_Button::Cloud_Save, 3, 5},
                                           Cloud_Case{"LoadSucceeds", Option_Button::Cloud_Load, 0, 8},
                                           Cloud_Case{"LoadFails", Option_Button::Cloud_Load, 1, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player leaves while the host works on a load; its answer comes on the
// tower. The next visit builds a fresh screen: no alarm of that load stands over it.
TEST_F(Option_Test, ACloudAnswerThatCameAfterThePlayerLeftShowsNoAlarmOnTheNextVisit) {
  Open();
  Press(Option_Button::Cloud_Load);
  engine_.tap(Centre_Of(option_->Get_Popup_Alarm().Get_Yes()));
  engine_.step();
  ASSERT_TRUE(host_->Called("cloudload"));
  engine_.key(engine::KeyCode::BACK);
  engine_.step(2);
  ASSERT_EQ(made_["Tower"], 1);
  // Both answers come while the tower is up. Left waiting in G, they would greet the next option
  // screen as a finished load (0) and a failed save (1).
  GoogleCloudLoadResult(0);
  GoogleCloudSaveResult(1);
  engine_.step();

  Open();
  engine_.step(3);
  EXPECT_FALSE(option_->Get_Popup_Alarm().Get_Visible());
  EXPECT_TRUE(Menu_Enabled());
  // -1 means that no cloud answer is waiting; building the new screen must have put both values
  // back to it.
  EXPECT_EQ(G.Cloud_Load_Result, -1);
  EXPECT_EQ(G.Cloud_Save_Result, -1);

  // This visit's own request is answered as ever.
  Press(Option_Button::Cloud_Save);
  GoogleCloudSaveResult(0);
  engine_.step();
  ASSERT_TRUE(option_->Get_Popup_Alarm().Get_Visible());
  EXPECT_EQ(option_->Get_Popup_Alarm().Get_Type(), 4);
}

TEST_F(Option_Test, OfflineTheCloudButtonsTellSoAndSendNothing) {
  // Online is set before Open, whose Clear must leave it standing, because the press that depends
  // on it comes afterwards.
  host_->Online = false;
  for (Option_Button b : {Option_Button::Cloud_Save, Option_Button::Cloud_Load}) {
    Open();
    Press(b);
    // For a load, the offline alarm takes the place of the question, so the player is not asked to
    // agree to something that cannot be sent.
    EXPECT_EQ(option_->Get_Popup_Alarm().Get_Type(), kAlarmOffline);
    EXPECT_TRUE(option_->Get_Popup_Alarm().Get_Visible());
    EXPECT_FALSE(option_->Get_Util_Alarm_Connect()->Get_Visible());
    EXPECT_FALSE(host_->Called("cloudsave") || host_->Called("cloudload"));
  }
}

TEST_F(Option_Test, TheLoadQuestionsNoAsksTheHostNothing) {
  Open();
  Press(Option_Button::Cloud_Load);
  ASSERT_TRUE(option_->Get_Popup_Alarm().Get_No()->isVisible());
  engine_.tap(Centre_Of(option_->Get_Popup_Alarm().Get_No()));
  engine_.step();
  EXPECT_FALSE(option_->Get_Popup_Alarm().Get_Visible());
  EXPECT_FALSE(host_->Called("cloudload"));
  EXPECT_TRUE(Menu_Enabled());
}

TEST_F(Option_Test, ACloudDateIsShownAtOnceAndStored) {
  Open();
  EXPECT_FALSE(option_->Get_Cloud_Label()->isVisible()) << "no snapshot yet";
  GoogleCloudDate("12/25/2026 05:00");
  engine_.step();
  EXPECT_TRUE(option_->Get_Cloud_Label()->isVisible());
  EXPECT_EQ(option_->Get_Cloud_Label()->getString(), std::string(G.Text.Get_Text(120)) + "\n12/25/2026 05:00");
  // The date has 16 characters, so the first 17 bytes are the text and its closing zero. The file
  // keeps a fixed size of 128 bytes however short the date is.
  EXPECT_EQ(Read_Data_File("Cloud.txt").substr(0, 17), std::string("12/25/2026 05:00") + '\0');
  EXPECT_EQ(Read_Data_File("Cloud.txt").size(), 128u);
}

TEST_F(Option_Test, TheLabelsShowTheStoredIdTheStoredDateAndTheVersion) {
  // Seven characters and six zeros make 13 bytes. The length is given because a string built from
  // the bare literal would stop at the first zero.
  Write_Data_File("id.txt", std::string("U000042\0\0\0\0\0\0", 13));
  std::strcpy(G.Cloud_Date, "01/02/2026 10:00");
  host_->Version = "2.5";
  Open();
  EXPECT_EQ(option_->Get_Id_Label()->getString(), "User ID(U000042)");
  EXPECT_TRUE(option_->Get_Cloud_Label()->isVisible());
  EXPECT_EQ(option_->Get_Version_Label()->getString(), "android ver 2.5");
  EXPECT_EQ(option_->Get_Title()->getString(), G.Text.Get_Text(107));
}

struct Id_File_Case {
  const char* name;
  // A std::string rather than a char pointer, since the cases hold zero bytes that must reach the
  // file.
  std::string bytes;  // of "id.txt"; none when empty
  const char* label;
};

class Option_Id_Test : public Option_Test, public ::testing::WithParamInterface<Id_File_Case> {};

TEST_P(Option_Id_Test, TheIdLabelShowsOnlyAReadableStoredId) {
  if (!GetParam().bytes.empty()) Write_Data_File("id.txt", GetParam().bytes);
  Open();
  EXPECT_EQ(option_->Get_Id_Label()->getString(), GetParam().label);
}

// Twelve characters and a closing zero fill the 13 bytes. A shorter file without a zero, such as
// "U1", is still read. One unreadable byte spoils the whole id: "Damaged" begins with "U0", yet
// the label stays empty instead of showing that part.
INSTANTIATE_TEST_SUITE_P(
    Files, Option_Id_Test,
    ::testing::Values(Id_File_Case{"None", "", ""}, Id_File_Case{"Twelve", "ABCDEFGHIJKL" + std::string(1, '\0'),
                                                                   "User ID(ABCDEFGHIJKL)"},
                      Id_File_Case{"Short", "U1", "User ID(U1)"},
                      Id_File_Case{"AllZeros", std::string(13, '\0'), ""},
                      Id_File_Case{"Damaged", "U0\x01\xff\xfe" + std::string(8, '\0'), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Option_Test, TwoBackPressesBuildOneTower) {
  Open();
  // The button and the key both ask to leave before the test steps the engine, so the second
  // request meets a screen that is already on its way out.
  engine_.tap(Centre_Of(option_->Get_Button(Option_Button::Back)));
  engine_.key(engine::KeyCode::BACK);
  engine_.step(2);
  EXPECT_EQ(made_["Tower"], 1);
  EXPECT_STREQ(Running_Name(), "Tower");
}

TEST_F(Option_Test, TheBackKeyClosesTheOpenPopupBeforeLeaving) {
  Open();
  Press(Option_Button::Language);
  // The list slides, so it gets 0.3 seconds to come in before the key, and as long again to go out
  // before its visibility is checked.
  engine_.run(0.3);
  engine_.key(engine::KeyCode::BACK);
  engine_.run(0.3);
  EXPECT_FALSE(option_->Get_Popup_Language().Get_Visible());
  EXPECT_EQ(made_["Tower"], 0);
  EXPECT_TRUE(Menu_Enabled());
  engine_.key(engine::KeyCode::BACK);
  engine_.step(2);
  EXPECT_EQ(made_["Tower"], 1);
}

// Unlike an open popup, the waiting overlay does not use up the back key. With the menu off, that
// key is the player's way out when the host stays silent.
TEST_F(Option_Test, TheBackKeyLeavesWhileACloudSaveIsNeverAnswered) {
  Open();
  Press(Option_Button::Cloud_Save);
  EXPECT_TRUE(option_->Get_Util_Alarm_Connect()->Get_Visible());
  engine_.key(engine::KeyCode::BACK);
  engine_.step(2);
  EXPECT_EQ(made_["Tower"], 1);
}

// The desktop sandbox end to end: save, change the progress, load it back.
TEST_F(Option_Test, TheDesktopSandboxGivesBackTheSavedProgress) {
  Desktop_Host_Setting setting;
  // The sandbox keeps its snapshot in the engine's own data folder, where the fixture's file
  // helpers can reach it too.
  setting.Data_Dir = engine_.dataDir();
  setting.Language = "en";
  Host_Install(std::make_unique<Desktop_Host>(setting));
  host_ = nullptr;  // the recording host is gone with the install
  G.Info.Set_Jewel(17);
  G.Info.Set_Stage(9);
  G.Info.Set_Stage_Star(3, 2);
  G.Info.Save();
  Open();
  Press(Option_Button::Cloud_Save);
  // No callback is called by the test here: the sandbox answers by itself within this second.
  engine_.run(1);
  ASSERT_EQ(option_->Get_Popup_Alarm().Get_Type(), 4) << "saved";
  EXPECT_TRUE(option_->Get_Cloud_Label()->isVisible()) << "the sandbox reports the snapshot's date";
  option_->Get_Popup_Alarm().Callback_Yes(nullptr);

  // Jewels go from 17 to 2 and the stars of stage 3 from 2 to 0, so finding 17 and 2 again shows
  // that the values came from the snapshot.
  G.Info.Set_Jewel(2);
  G.Info.Set_Stage_Star(3, 0);
  G.Info.Save();
  Press(Option_Button::Cloud_Load);
  option_->Get_Popup_Alarm().Callback_Yes(nullptr);
  engine_.run(1);
  ASSERT_EQ(option_->Get_Popup_Alarm().Get_Type(), 8) << "loaded";
  EXPECT_EQ(G.Info.Get_Jewel(), 17);
  EXPECT_EQ(G.Info.Get_Stage_Star(3), 2);
  EXPECT_EQ(G.Info.Get_Stage(), 9);
}

// A stored snapshot changed outside the game (here cut to a 16-byte packet
// whose header matches its length, with a date of its own): the load is told
// as failed, the progress and the shown date stay.
TEST_F(Option_Test, TheDesktopSandboxRefusesASnapshotThatIsNotWhole) {
  Desktop_Host_Setting setting;
  setting.Data_Dir = engine_.dataDir();
  setting.Language = "en";
  Host_Install(std::make_unique<Desktop_Host>(setting));
  host_ = nullptr;  // the recording host is gone with the install
  G.Info.Set_Jewel(17);
  G.Info.Set_Stage(9);
  G.Info.Set_Stage_Star(3, 2);
  G.Info.Save();
  Open();
  Press(Option_Button::Cloud_Save);
  engine_.run(1);
  ASSERT_EQ(option_->Get_Popup_Alarm().Get_Type(), 4) << "saved";
  option_->Get_Popup_Alarm().Callback_Yes(nullptr);
  // The label and the date file are noted before the snapshot is changed, to compare with after
  // the refused load.
  const std::string label = option_->Get_Cloud_Label()->getString();
  const std::string stored_date = Read_Data_File("Cloud.txt");
  ASSERT_EQ(Read_Data_File("host_cloud.bin").size(), 424u);
  // The header bytes read 12, lowest byte first, and 12 bytes follow, 16 in all against the 424 of
  // a whole snapshot. Comparing the header with the length would therefore not be enough to refuse
  // it.
  Write_Data_File("host_cloud.bin", std::string("\x0C\0\0\0", 4) + std::string(12, '\x01'));
  // A different date shows whether a refused load still lets the snapshot's date through to the
  // label or to "Cloud.txt".
  Write_Data_File("host_cloud_date.txt", "01/01/2020 00:00");

  G.Info.Set_Jewel(2);
  G.Info.Save();
  // Read after the save with 2 jewels, so the comparison below finds any byte that the refused
  // load writes to the record.
  const std::string record = Read_Data_File("Game.txt");
  Press(Option_Button::Cloud_Load);
  option_->Get_Popup_Alarm().Callback_Yes(nullptr);
  engine_.run(1);
  ASSERT_EQ(option_->Get_Popup_Alarm().Get_Type(), 9) << "the load is told as failed";
  EXPECT_EQ(option_->Get_Popup_Alarm().Get_Label()->getString(), G.Text.Get_Text(126));
  // Neither the 17 of the earlier save nor anything from the cut packet may appear: the 2 set just
  // before the load stays.
  EXPECT_EQ(G.Info.Get_Jewel(), 2);
  EXPECT_EQ(G.Info.Get_Stage(), 9);
  EXPECT_EQ(G.Info.Get_Stage_Star(3), 2);
  EXPECT_EQ(Read_Data_File("Game.txt"), record);
  EXPECT_EQ(option_->Get_Cloud_Label()->getString(), label);
  EXPECT_EQ(Read_Data_File("Cloud.txt"), stored_date);
}

TEST_F(Option_Test, TheDesktopSandboxSignsInAndOut) {
  Desktop_Host_Setting setting;
  setting.Data_Dir = engine_.dataDir();
  Host_Install(std::make_unique<Desktop_Host>(setting));
  host_ = nullptr;  // the recording host is gone with the install
  Open();
  Press(Option_Button::Sign);
  engine_.run(1);
  EXPECT_TRUE(option_->Get_Signed());
  EXPECT_EQ(G.Play_LogIn, 1);
  // The same button now signs out, because the screen took the first answer as signed in.
  // Play_LogIn has to follow both ways, from 1 back to 0.
  Press(Option_Button::Sign);
  engine_.run(1);
  EXPECT_FALSE(option_->Get_Signed());
  EXPECT_EQ(option_->Get_Sign_Icon()->getSpriteFrame(), Frame("icon_google.png"));
  EXPECT_EQ(G.Play_LogIn, 0);
  EXPECT_TRUE(Menu_Enabled());
}

}  // namespace
