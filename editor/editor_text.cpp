#include "editor/editor_text.h"

#include <cstring>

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
// The screen's texts that have a Korean original: the original, and its English.
const Text_Pair kLabels[] = {
    {"입구", "Entrance"},
    {"출구", "Exits"},
    {"블록 사용", "Block"},
    {"길 사용", "Road"},
    {"자동", "Auto"},
    {"탈출 길", "Escape road"},
    {"선(반전)", "Line (flip)"},
    {"사각형(반전)", "Box (flip)"},
    {"색 칠하기", "Paint"},
    {"저장", "Save"},
    {"읽기", "Load"},
    {"나가기", "Leave"},
    {"회전(확인)", "Turn (view)"},
    {"회전(복구)", "Turn (back)"},
    {"완료", "Done"},
    {"카메라 위치 [0, 0]", "View [0, 0]"},
    {"카메라 위치 [0, 0]\n0:NONE", "View [0, 0]\n0:NONE"},
    {"입구 %c", "Entrance %c"},
    {"[%d]출구 %c", "[%d]Exit %c"},
    {"[스테이지 %d]%s", "[Stage %d]%s"},
    {"넓이 : %d, 높이 : %d\n회전 여부 : %d\n가로 칸수 : %d\n세로 칸수: %d\n시간: %d", "Width : %d, Height : %d\nTurned : %d\nColumns : %d\nRows: %d\nTime: %d"},
    {"연속 두번 터치하면 종료합니다.", "Press twice to leave."},
    {"사용하지 않는 블록을 설정합니다.\n자동으로 미로를 그릴때 제외하고 그려집니다.\n사용하지 않는 블록들 안에 사용하는 블록이 있으면 안됩니다.\n저장되지 않습니다.\n(화면스크롤 불가능)", "Marks the cells not used.\nThe generator leaves them out.\nNo used cell may lie inside unused ones.\nSaved with the stage as its excluded cells.\n(no scrolling)"},
    {"입구에서 출구로 이어지는 단 하나의 길을 설정합니다\n자동으로 미로를 그릴때 참고합니다\n저장되지 않습니다.\n(화면스크롤 불가능)", "Sets the one road from the entrance to an exit\nThe generator grows the maze from it\nNot saved.\n(no scrolling)"},
    {"길(탈출 경로)을 만드는데 사용합니다.\n드레그 상태로 한번에 쭉 그려야합니다.\n그린 블록에 다시 그리면 안됩니다.\n(화면스크롤 불가능)", "Draws a road (an escape route).\nDraw it in one drag.\nDo not draw over cells already drawn.\n(no scrolling)"},
    {"블록의 한면을 그릴때 사용합니다.\n드레그 상태로 선을 넘어가면 해당 선이 반전됩니다\n(화면스크롤 불가능)", "Draws one side of a cell.\nDragging across a side flips it\n(no scrolling)"},
    {"블록의 모든 면을 그릴때 사용합니다.\n터치한 블록의 모든 면이 반전됩니다\n(화면스크롤 가능)", "Draws every side of a cell.\nEvery side of the tapped cell flips\n(scrolling)"},
    {"터치한 블록의 색이 반전됩니다\n(화면스크롤 가능)", "The tapped cell's paint flips\n(scrolling)"},
    {"회전된 상태에서 맵 작업을 하면 안됩니다.\n회전 버튼은 상태를 확인하기 위함입니다.", "Do not edit the maze while it is turned.\nThe turn button is for checking the view."},
    {"2:탈출", "2:escape"},
    {"3:이동", "3:move"},
    {"4:워프", "4:warp"},
    {"[%d]카메라 위치 [%.1f, %.1f]\n%s, 블록:%d", "[%d]View [%.1f, %.1f]\n%s, cell:%d"},
    {"[%d]카메라 위치 [%.1f, %.1f]\n%d:NONE", "[%d]View [%.1f, %.1f]\n%d:NONE"},
    {"카메라 위치 [%.1f, %.1f]", "View [%.1f, %.1f]"},
    {"[%d]카메라 위치 [%.1f, %.1f]", "[%d]View [%.1f, %.1f]"},
    {"[%d]카메라 위치 [%.1f, %.1f]\n%s, Block:%d", "[%d]View [%.1f, %.1f]\n%s, cell:%d"},
    {"적용", "Apply"},
    {"닫기", "Close"},
    {"취소", "Cancel"},
    {"넓이 : %d", "Width : %d"},
    {"높이 : %d", "Height : %d"},
    {"회전 여부 : %d", "Turned : %d"},
    {"가로 칸 수 : %d", "Columns : %d"},
    {"세로 칸 수 : %d", "Rows : %d"},
    {"시간 : %d", "Time : %d"},
    {"최대 블록 수는 %d개입니다. (예 : %d x %d)\n블록은 꼭 정사각형이여야 합니다!!\n\n회전여부(0:일반, 1:중심을 기준으로 45도 회전)\n회전하면 스크롤(이동, 워프)사용 못합니다\n즉 카메라 이동을하지 않습니다.", "At most %d cells (e.g. %d x %d)\nCells must be square!!\n\nTurned (0: upright, 1: turned 45 degrees about the centre)\nA turned stage cannot scroll (move, warp)\nthat is, the view does not move."},
    {"가로, 세로 칸 수는 1 이상이어야 합니다.", "Columns and rows must be 1 or more."},
    {"최대 블록 수 초과입니다.", "Too many cells."},
    {"블록이 정사각형이 아닙니다.", "The cells are not square."},
    {"넓이, 높이는 칸 수 이상이어야 합니다.", "Width and height must be at least the cell counts."},
    {"회전 여부는 0 또는 1입니다.", "Turned is 0 or 1."},
    {"시간은 1 이상이어야 합니다.", "The time must be 1 or more."},
    {"입구(게임 시작할때 카메라 위치)", "Entrance (the view when the game starts)"},
    {"X, Y => 이 출구에 도착하면 이동할 카메라 위치\nType => (2:탈출, 3:이동, 4:워프)\nBlock => 워프 할 때 이동할 블록 인덱스", "X, Y => the view taken on reaching this exit\nType => (2: escape, 3: move, 4: warp)\nBlock => the cell a warp leads to"},
    {"스테이지 만들기 알림", "Stage settings"},
};
}  // namespace

const char* Editor_Tr(const char* korean) {
  if (G.Option.Get_Language() == 0) return korean;
  for (const Text_Pair& p : kLabels)
    if (std::strcmp(p.Korean, korean) == 0) return p.English;
  return korean;
}

const char* Editor_Text(Editor_Text_Id id, int language) {
  if (id < 0 || id >= kEditorTexts) return "";
  return language == 0 ? kTexts[id].Korean : kTexts[id].English;
}

const char* Editor_Text(Editor_Text_Id id) { return Editor_Text(id, G.Option.Get_Language()); }
