#include "editor/editor_text.h"

#include "app/globals.h"

namespace {
struct Text_Pair {
  const char* Korean;
  const char* English;
};

const Text_Pair kTexts[kEditorTexts] = {
    {"다른 번호로", "Save as"},
    {"되돌리기", "Undo"},
    {"다시 하기", "Redo"},
    {"검사", "Check"},
    {"위치 기록", "Record view"},
    {"전체 보기", "Fit"},
    {"원래 크기", "Full size"},
    {"코드", "Code"},
    {"저장하지 않은 변경이 있습니다.\n저장할까요?", "There are unsaved changes.\nSave them?"},
    {"저장", "Save"},
    {"저장 안 함", "Don't save"},
    {"취소", "Cancel"},
    {"스테이지 %d는 이미 Maze 폴더에 있습니다.\n덮어쓸까요?", "Stage %d is already in the Maze folder.\nOverwrite it?"},
    {"덮어쓰기", "Overwrite"},
    {"자동", "Auto"},
    {"격자에 칸이 없습니다.", "The grid has no cell."},
    {"이어진 칸이 없습니다.\n\"길 사용\"으로 미로가 자랄 칸을 먼저 정하세요.",
     "No cell is joined.\nMark the cells the maze grows from with \"Road\" first."},
    {"%d번 칸에서 이어진 칸에 닿을 수 없습니다.\n막힌 칸을 풀거나 그 안에 \"길 사용\" 칸을 정하세요.",
     "Cell %d cannot reach a joined cell.\nFree the cells around it or mark a \"Road\" cell inside."},
    {"스테이지 검사", "Stage check"},
    {"검사 통과: 게임에 넣을 수 있습니다.", "Check passed: the stage can join the game."},
    {"검사 실패: %s", "Check failed: %s"},
    {"검사 실패: %s\n그래도 저장할까요?", "Check failed: %s\nSave it anyway?"},
    {"난이도 %.2f\n최단 클리어 %.1f초 (%d번)", "Difficulty %.2f\nQuickest clear %.1f s (%d swipes)"},
    {"난이도: 잴 수 없음", "Difficulty: not measurable"},
    {"저장할 스테이지 번호를 고르세요.", "Choose the stage number to save as."},
    {"새 크기 밖의 칸 %d개와 물체 %d개가 빠졌습니다.", "%d cells and %d objects outside the new size were dropped."},
    {"칸 수가 바뀝니다.\n그린 것을 남길까요, 비울까요?", "The cell counts change.\nKeep the drawing or start empty?"},
    {"남기기", "Keep"},
    {"비우기", "Empty"},
    {"스테이지 코드: 이 스테이지를 코드로 복사하거나, 복사해 둔 코드를 엽니다.",
     "Stage code: copy this stage as a code, or open a code you copied."},
    {"코드 복사", "Copy code"},
    {"코드 열기", "Open code"},
    {"스테이지 코드를 복사했습니다 (%s에도 있습니다):", "The stage code is copied (and kept in %s):"},
    {"코드를 열 수 없습니다: %s", "The code cannot be opened: %s"},
    {"코드의 스테이지 %d를 열었습니다.\n\"저장\"하면 Maze 폴더에 들어갑니다.",
     "Stage %d of the code is open.\n\"Save\" puts it in the Maze folder."},
};
}  // namespace

const char* Editor_Text(Editor_Text_Id id, int language) {
  if (id < 0 || id >= kEditorTexts) return "";
  return language == 0 ? kTexts[id].Korean : kTexts[id].English;
}

const char* Editor_Text(Editor_Text_Id id) { return Editor_Text(id, G.Option.Get_Language()); }
