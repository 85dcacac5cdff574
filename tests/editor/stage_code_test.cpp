// Share codes: a stage as one short text and back, the same bytes; damaged,
// cut or foreign codes and stages failing the pack's checks refused with the
// reason; the editor copying a code to the clipboard and opening one from it.
#include "editor/model/stage_check.h"
#include "editor/model/stage_code.h"
#include "engine/clipboard.h"
#include "maze/stage_file.h"
#include "tests/editor/editor_screen_fixture.h"

namespace {

class Stage_Code_Test : public Editor_Screen_Test {
 protected:
  // A 32 x 32 stage that passes the pack's checks, saved as stage 250.
  void Make_Stage() {
    Open(32, 32, 704, 704);
    tool_->Mark_Joined(0);
    tool_->Callback_Auto(nullptr);
    tool_->Place_Entrance(0);
    tool_->Place_Exit(1, 1023, OBJECT_ESCAPE);
    ASSERT_TRUE(tool_->Save_As(250));
  }
};

TEST_F(Stage_Code_Test, ACodeCarriesTheStagesTwoFilesWholeAndShort) {
  Make_Stage();
  const std::string code = tool_->Stage_Code();
  EXPECT_EQ(code.rfind("MZ1", 0), 0u);
  EXPECT_LT(code.size(), 1000u) << code.size();
  for (char c : code) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << c;
  const Stage_Code_Result r = Stage_Code_Decode("  " + code.substr(0, 40) + "\n" + code.substr(40) + " ");
  ASSERT_TRUE(r.Ok()) << r.Fault;
  EXPECT_EQ(r.Stage, 250);
  EXPECT_EQ(std::string(r.Maze.begin(), r.Maze.end()), Read_Bytes(Maze_Path(250)));
  EXPECT_EQ(std::string(r.Color.begin(), r.Color.end()), Read_Bytes(Color_Path(250)));
}

TEST_F(Stage_Code_Test, DamagedCutForeignOrFailingCodesAreRefusedWithTheReason) {
  Make_Stage();
  const std::string code = tool_->Stage_Code();
  std::string flipped = code;
  flipped[code.size() / 2] = flipped[code.size() / 2] == 'A' ? 'B' : 'A';
  // The same stage with a target time of 0 s: below its quickest clear.
  G.Info.Get_MAP_INFO()->Time = 0;
  const std::string failing = tool_->Stage_Code();
  struct Case {
    const char* name;
    std::string code;
    const char* reason;
  } cases[] = {
      {"one character changed", flipped, "damaged"},
      {"cut short", code.substr(0, code.size() - 7), "damaged"},
      {"not a code", "hello", "not a stage code"},
      {"a character no code has", code.substr(0, 10) + "!" + code.substr(10), "characters a stage code never has"},
      {"failing the checks", failing, "fails the pack's checks: target time 0 s is below the quickest clear"},
  };
  for (const Case& c : cases) {
    const Stage_Code_Result r = Stage_Code_Decode(c.code);
    EXPECT_FALSE(r.Ok()) << c.name;
    EXPECT_NE(r.Fault.find(c.reason), std::string::npos) << c.name << ": " << r.Fault;
  }
}

TEST_F(Stage_Code_Test, TheEditorCopiesACodeAndOpensTheOneOnTheClipboardAsUnsavedChanges) {
  Make_Stage();
  const std::string saved = Read_Bytes(Maze_Path(250));
  Press(tool_->Get_Code_Button());
  Press(tool_->Get_Popup_Ask().Get_Answer_Button(0));  // "코드 복사"
  const std::string code = engine::getClipboardText();
  EXPECT_EQ(code, tool_->Stage_Code());
  EXPECT_EQ(Read_Bytes(Stage_File_Path("/Maze/Maze_%02d_Code.txt", 250)), code + "\n");

  // Another stage in the editor; the code opens over it as unsaved changes, saved only with "저장".
  tool_->Set_Stage(3);
  Press(tool_->Get_Code_Button());
  Press(tool_->Get_Popup_Ask().Get_Answer_Button(1));  // "코드 열기"
  EXPECT_EQ(tool_->Get_Stage(), 250);
  EXPECT_EQ(tool_->Get_Stage_Text(), "[스테이지 250] *");
  std::vector<uint8_t> maze, color;
  tool_->Stage_Bytes(maze, color);
  EXPECT_EQ(std::string(maze.begin(), maze.end()), saved);

  // A damaged code on the clipboard changes nothing and says why.
  engine::setClipboardText(code.substr(0, code.size() / 2));
  Press(tool_->Get_Code_Button());
  Press(tool_->Get_Popup_Ask().Get_Answer_Button(1));
  EXPECT_NE(Messages().back().message.find("코드를 열 수 없습니다: the code is damaged"), std::string::npos)
      << Messages().back().message;
  tool_->Stage_Bytes(maze, color);
  EXPECT_EQ(std::string(maze.begin(), maze.end()), saved);
  engine::setClipboardText("");
}

}  // namespace
