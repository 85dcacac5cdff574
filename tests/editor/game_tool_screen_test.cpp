// The editor's screen: what each tool mode keeps on screen and the help text
// it shows, the rotation button, "자동" leaving the mode alone, the info and
// stage labels, the double-press exit and the back key, and the empty shell.
#include <set>

#include "editor/game_edit.h"
#include "tests/editor/editor_screen_fixture.h"

namespace {

// The items besides the tagged ones.
enum Extra { CONFIRM = 100, ENTRANCE_CAMERA, EXIT_CAMERA };

// One row for each tool button that has a lasting effect on the screen. The visible set mixes
// button tags with the Extra values, which start at 100 so that they cannot meet a tag.
struct Mode_Case {
  const char* name;
  int button;                 // tag pressed
  int mode;                   // Run_Select afterwards
  std::set<int> visible;      // tagged items and extras left on screen
  const char* help;           // nullptr: the help label stays hidden
};

class ModeTableTest : public Editor_Screen_Test, public ::testing::WithParamInterface<Mode_Case> {};

TEST_P(ModeTableTest, AModeButtonKeepsItsOwnItemsOnScreenAndShowsItsHelpText) {
  const Mode_Case& c = GetParam();
  // The rotation button is hidden for an unturned stage, so only its own row opens with a turned
  // header. In the other rows its tag must be missing from the set collected below.
  Open(12, 12, 700, 700, /*rotation=*/c.button == Game_Tool::TAG_ROTATION ? 1 : 0);
  Press_Tag(c.button);
  EXPECT_EQ(tool_->Get_Run_Select(), c.mode);
  // The whole set is collected and compared at once, so an item that should have been hidden fails
  // the row just as a missing one does.
  std::set<int> shown;
  for (int tag = 0; tag < Game_Tool::kTaggedItems; ++tag)
    if (tool_->Get_Item(tag)->isVisible()) shown.insert(tag);
  if (tool_->Get_Confirm_Button()->isVisible()) shown.insert(CONFIRM);
  if (tool_->Get_Enterence_Camera_Button()->isVisible()) shown.insert(ENTRANCE_CAMERA);
  if (tool_->Get_Exit_Camera_Button()->isVisible()) shown.insert(EXIT_CAMERA);
  EXPECT_EQ(shown, c.visible);
  // The null test comes first because a string must not be compared with a null pointer. A null
  // help means that the label has to be hidden, not that its text is ignored.
  if (c.help) {
    EXPECT_TRUE(tool_->Get_Help_Label()->isVisible());
    EXPECT_EQ(tool_->Get_Help_Label()->getString(), c.help);
  } else {
    EXPECT_FALSE(tool_->Get_Help_Label()->isVisible());
  }

  // "완료" or a touch on the top band brings every button back.
  if (tool_->Get_Confirm_Button()->isVisible())
    Press(tool_->Get_Confirm_Button());
  else
    Tap({600, 1010});
  // The entrance, exit and rotation rows have no "완료" in their sets and so come here through the
  // top band; the others come through the button. Both ways must end in the same state.
  EXPECT_EQ(tool_->Get_Run_Select(), Game_Tool::MODE_NONE);
  // Every tagged item is back except the rotation button, which follows the stage's header and not
  // the mode. It is expected only in the row that opened a turned stage.
  for (int tag = 0; tag < Game_Tool::kTaggedItems; ++tag)
    EXPECT_EQ(tool_->Get_Item(tag)->isVisible(), tag != Game_Tool::TAG_ROTATION || c.button == Game_Tool::TAG_ROTATION)
        << "tag " << tag;
  EXPECT_FALSE(tool_->Get_Help_Label()->isVisible());
  EXPECT_FALSE(tool_->Get_Confirm_Button()->isVisible());
}

// In the exit row, 2 is the exit tool and 15 to 23 are the nine exit slots, "[1]" to "[9]"; a
// camera button is not expected there, as no slot has been chosen yet. "자동" has a test of its own
// below, because it leaves the mode as it was.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeTableTest,
    ::testing::Values(
        Mode_Case{"Entrance", Game_Tool::TAG_ENTRANCE, 1, {Game_Tool::TAG_ENTRANCE, ENTRANCE_CAMERA}, nullptr},
        Mode_Case{"Exit", Game_Tool::TAG_EXIT, 2, {2, 15, 16, 17, 18, 19, 20, 21, 22, 23}, nullptr},
        Mode_Case{"Block", Game_Tool::TAG_BLOCK, 3, {Game_Tool::TAG_BLOCK, CONFIRM},
                  "사용하지 않는 블록을 설정합니다.\n자동으로 미로를 그릴때 제외하고 그려집니다.\n사용하지 않는 블록들 "
                  "안에 사용하는 블록이 있으면 안됩니다.\n저장되지 않습니다.\n(화면스크롤 불가능)"},
        Mode_Case{"Road", Game_Tool::TAG_ROAD, 4, {Game_Tool::TAG_ROAD, CONFIRM},
                  "입구에서 출구로 이어지는 단 하나의 길을 설정합니다\n자동으로 미로를 그릴때 참고합니다\n저장되지 "
                  "않습니다.\n(화면스크롤 불가능)"},
        Mode_Case{"EscapeRoad", Game_Tool::TAG_BOX, 6, {Game_Tool::TAG_BOX, CONFIRM},
                  "길(탈출 경로)을 만드는데 사용합니다.\n드레그 상태로 한번에 쭉 그려야합니다.\n그린 블록에 다시 그리면 "
                  "안됩니다.\n(화면스크롤 불가능)"},
        Mode_Case{"Line", Game_Tool::TAG_LINE, 7, {Game_Tool::TAG_LINE, CONFIRM},
                  "블록의 한면을 그릴때 사용합니다.\n드레그 상태로 선을 넘어가면 해당 선이 반전됩니다\n(화면스크롤 "
                  "불가능)"},
        Mode_Case{"Box", Game_Tool::TAG_BOX_REVERSE, 8, {Game_Tool::TAG_BOX_REVERSE, CONFIRM},
                  "블록의 모든 면을 그릴때 사용합니다.\n터치한 블록의 모든 면이 반전됩니다\n(화면스크롤 가능)"},
        Mode_Case{"Colour", Game_Tool::TAG_COLOR, 12, {Game_Tool::TAG_COLOR, CONFIRM},
                  "터치한 블록의 색이 반전됩니다\n(화면스크롤 가능)"},
        // The turned preview is a view, not a tool: every button stays.
        Mode_Case{"Rotation", Game_Tool::TAG_ROTATION, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
                  "회전된 상태에서 맵 작업을 하면 안됩니다.\n회전 버튼은 상태를 확인하기 위함입니다."}),
    [](const ::testing::TestParamInfo<Mode_Case>& info) { return std::string(info.param.name); });

TEST_F(Editor_Screen_Test, AtStartEveryTaggedButtonShowsWithItsLabelAndTheRotationButtonOnlyForATurnedStage) {
  Open();
  EXPECT_EQ(tool_->Get_Run_Select(), Game_Tool::MODE_NONE);
  EXPECT_EQ(tool_->Get_Select_Object(), -1);
  EXPECT_EQ(tool_->Get_Stage_Label()->getString(), "[스테이지 0]");
  // The text is compared exactly, so the uneven spacing round the colons is part of what is
  // expected.
  EXPECT_EQ(tool_->Get_Info_Label()->getString(),
            "넓이 : 700, 높이 : 700\n회전 여부 : 0\n가로 칸수 : 12\n세로 칸수: 12\n시간: 60");
  // Indexed by tag, so the order matters: 14 is the entrance slot and 15 the first exit. Entry 0
  // is null and the loop starts at 1. A new tag needs an entry here, since the loop runs up to
  // kTaggedItems.
  const char* labels[] = {nullptr,  "입구",  "출구",      "블록 사용",  "길 사용",   "자동",      "탈출 길",
                          "선(반전)", "사각형(반전)", "저장", "읽기", "나가기", "색 칠하기", "회전(확인)",
                          "입구 X", "[1]출구 X", "[2]출구 X", "[3]출구 X", "[4]출구 X", "[5]출구 X",
                          "[6]출구 X", "[7]출구 X", "[8]출구 X", "[9]출구 X"};
  for (int tag = 1; tag < Game_Tool::kTaggedItems; ++tag)
    EXPECT_EQ(Game_Tool::Item_Text(tool_->Get_Item(tag)), labels[tag]) << "tag " << tag;
  EXPECT_FALSE(tool_->Get_Item(Game_Tool::TAG_ROTATION)->isVisible());
  EXPECT_EQ(Game_Tool::Item_Text(tool_->Get_Confirm_Button()), "완료");
  EXPECT_EQ(Game_Tool::Item_Text(tool_->Get_Exit_Camera_Button()), "카메라 위치 [0, 0]\n0:NONE");

  // Once shown for a turned header, the button stays until the next return to no mode.
  G.Info.Get_MAP_INFO()->Rotation = 1;
  // Refresh can bring the rotation button up but does not take it down: after the header goes back
  // to 0, the second call still leaves it on screen.
  tool_->Refresh(true);
  EXPECT_TRUE(tool_->Get_Item(Game_Tool::TAG_ROTATION)->isVisible());
  G.Info.Get_MAP_INFO()->Rotation = 0;
  tool_->Refresh(true);
  EXPECT_TRUE(tool_->Get_Item(Game_Tool::TAG_ROTATION)->isVisible());
  // The mode was already none, so it is this call, not a change of mode, that works out the
  // button's visibility from the header again.
  tool_->Set_Run_Select(Game_Tool::MODE_NONE);
  EXPECT_FALSE(tool_->Get_Item(Game_Tool::TAG_ROTATION)->isVisible());
}

TEST_F(Editor_Screen_Test, AutoFillsTheGridWithoutChangingTheModeOrShowingHelp) {
  Open(4, 4, 400, 400);
  // The generator needs a joined cell to grow towards; with none it would refuse the grid and
  // carve nothing.
  tool_->Mark_Joined(0);
  Press_Tag(Game_Tool::TAG_AUTO);
  EXPECT_EQ(tool_->Get_Run_Select(), Game_Tool::MODE_NONE);
  EXPECT_FALSE(tool_->Get_Help_Label()->isVisible());
  EXPECT_EQ(tool_->Get_Auto_Branches() > 0, true);
  // All 16 cells must be joined: the one marked above and the 15 that were free.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(tool_->Get_Block_Info(i)->State, BLOCK_JOINED) << "cell " << i;
}

// Counting the runs alone, the presses come at 0.1, 0.7 and 0.9 seconds. The second is 0.6 after
// the first, too late to count as a pair; the third is 0.2 after the second and leaves.
TEST_F(Editor_Screen_Test, ASecondPressOfLeaveWithinHalfASecondOpensTheTowerAndALaterOneStartsOver) {
  Open();
  engine_.run(0.1);
  Press_Tag(Game_Tool::TAG_BACK);
  ASSERT_TRUE(tool_->Get_Exit_Banner()->isVisible());
  EXPECT_EQ(Game_Tool::Item_Text(tool_->Get_Exit_Banner()), "연속 두번 터치하면 종료합니다.");
  engine_.run(0.6);
  // Forgotten: this press only shows the banner again.
  Press_Tag(Game_Tool::TAG_BACK);
  EXPECT_EQ(towers_made_, 0);
  // The opacity is checked, not just the visibility, so the banner has to be close to full
  // strength again after the late press.
  EXPECT_GT(tool_->Get_Exit_Banner()->getOpacity(), 200);
  engine_.run(0.2);
  Press_Tag(Game_Tool::TAG_BACK);
  engine_.step();
  EXPECT_EQ(towers_made_, 1);
  EXPECT_STREQ(Running_Name(), "Tower");
}

// One key press does one thing. The press that closes the popup must not also count as the first
// half of leaving, or the next press would already open the tower.
TEST_F(Editor_Screen_Test, TheBackKeyClosesTheOpenPopupFirstAndOtherwisePressesLeave) {
  Open();
  engine_.run(0.1);
  Press_Tag(Game_Tool::TAG_LOAD);
  ASSERT_TRUE(tool_->Get_Popup_Stage_Select().Get_Visible());
  engine_.key(engine::KeyCode::BACK);
  engine_.step();
  EXPECT_FALSE(tool_->Get_Popup_Stage_Select().Get_Visible());
  // Closing the popup also sets the editor running again; the touch tests see this flag false
  // while the chooser is up.
  EXPECT_TRUE(tool_->Get_Run());
  EXPECT_FALSE(tool_->Get_Exit_Banner()->isVisible());

  engine_.key(engine::KeyCode::BACK);
  engine_.step();
  EXPECT_TRUE(tool_->Get_Exit_Banner()->isVisible());
  // The second press follows after a single frame, well within the half second, so the key leaves
  // by the same double press as the button.
  engine_.key(engine::KeyCode::BACK);
  engine_.step();
  EXPECT_EQ(towers_made_, 1);
}

TEST_F(Editor_Screen_Test, TheEmptyShellTakesTouchesAndTheBackKeyAndDoesNothing) {
  auto scene = Game_Edit::createScene();
  ASSERT_EQ(scene->getChildrenCount(), 1u);
  // The cast relies on the scene having the shell as its only child, which the count above has
  // just checked. The plain pointer is taken before the scene is moved into the director and is
  // used while that scene runs.
  auto* shell = static_cast<Game_Edit*>(scene->getChildren()[0]);
  engine_.director().runWithScene(std::move(scene));
  engine_.step();
  EXPECT_TRUE(shell->Get_Input_Enabled());
  engine_.tap({360, 640});
  engine_.key(engine::KeyCode::BACK);
  engine_.step(3);
  // The same child in the running scene shows that neither the tap nor the key replaced it.
  EXPECT_EQ(engine_.director().getRunningScene()->getChildren()[0], shell);
  EXPECT_EQ(towers_made_, 0);
}

}  // namespace
