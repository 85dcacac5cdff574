// The pack's checks on the editor's screen: "검사" (and "저장" before it
// saves) reads the stage as the game would read it from the two files the
// editor would write, runs the checks stageinstall runs (the game's limits, a
// tree of corridors round every start, an escape the player can reach, a
// target time the autoplay beats, exactly the excluded cells painted), marks
// the cells a fault is about and says what is wrong; the stage's measure
// (difficulty and quickest clear) is shown under the settings.
#include <cstdio>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "editor/model/stage_check.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/sprite.h"
#include "maze/stage_file.h"
#include "measure/stage_measure.h"

namespace {
const engine::Color3B kFaultMagenta(255, 0, 200);
constexpr int kFaultZ = 3;
}  // namespace

bool Game_Tool::Read_As_Game(Stage_File& file, std::string& fault) const {
  std::vector<uint8_t> maze, color;
  Stage_Bytes(maze, color);
  const std::string header_fault = Popup_Make_Stage::Refusal(*G.Info.Get_MAP_INFO());
  if (!header_fault.empty()) {
    fault = header_fault;
    return false;
  }
  Stage_File parsed;
  if (!Parse_Maze_File(maze.data(), maze.size(), "the editor's stage", parsed)) {
    fault = "the game cannot read this stage (the log says why)";
    return false;
  }
  Parse_Color_File(color.data(), color.size(), "the editor's stage", static_cast<int>(parsed.Blocks.size()),
                   parsed.Colors);
  Apply_Walls(parsed.Header, parsed.Lines, parsed.Blocks);
  file = std::move(parsed);
  return true;
}

bool Game_Tool::Check_Now(std::string& fault) {
  Fault_Cells.clear();
  Stage_File file;
  bool ok = Read_As_Game(file, fault);
  if (ok) {
    Stage_Check check;
    fault = Pack_Fault(file, &check);
    ok = fault.empty();
    if (!ok) Fault_Cells = check.Fault_Cells;
  }
  Show_Fault_Cells();
  Show_Measure();
  engine::log("===>> Game_Tool : check of stage %d: %s", Stage_Number, ok ? "passed" : fault.c_str());
  return ok;
}

void Game_Tool::Callback_Check(engine::Node*) {
  std::string fault;
  char text[600];
  if (Check_Now(fault))
    std::snprintf(text, sizeof text, "%s", Editor_Text(TEXT_CHECK_OK));
  else
    std::snprintf(text, sizeof text, Editor_Text(TEXT_CHECK_FAIL), fault.c_str());
  if (engine::Director* d = engine::Director::getInstance()) d->getMessageBox().show(text, Editor_Text(TEXT_CHECK_TITLE));
}

// One magenta square over each cell a fault is about; they go at the next edit.
void Game_Tool::Show_Fault_Cells() {
  for (engine::Sprite* s : Fault_Markers) s->setVisible(false);
  if (!Grid_Layer) return;
  for (size_t i = 0; i < Fault_Cells.size(); ++i) {
    const int cell = Fault_Cells[i];
    if (cell < 0 || cell >= Grid.Block_Total) continue;
    if (i >= Fault_Markers.size()) {
      auto marker = engine::Sprite::create();
      marker->setColor(kFaultMagenta);
      marker->setOpacity(170);
      Fault_Markers.push_back(Grid_Layer->addChild(std::move(marker), kFaultZ));
      Fault_Markers.back()->setCameraMask(kEditCameraFlag, true);
    }
    engine::Sprite* m = Fault_Markers[i];
    const Block_Info& b = Grid.Blocks[static_cast<size_t>(cell)];
    m->setColorRect({Block_Width * 0.8f, Block_Height * 0.8f});
    m->setPosition(Get_Block_Position(b.X, b.Y));
    m->setVisible(true);
  }
}

bool Game_Tool::Fault_Marked(int cell) const {
  for (size_t i = 0; i < Fault_Cells.size() && i < Fault_Markers.size(); ++i)
    if (Fault_Cells[i] == cell && Fault_Markers[i]->isVisible()) return true;
  return false;
}

void Game_Tool::Clear_Fault_Cells() {
  if (Fault_Cells.empty()) return;
  Fault_Cells.clear();
  Show_Fault_Cells();
}

void Game_Tool::Show_Measure() {
  if (!Measure_Label) return;  // the model alone shows nothing
  Stage_File file;
  std::string fault;
  char text[200];
  Measure_Text = Editor_Text(TEXT_MEASURE_NONE);
  if (Read_As_Game(file, fault)) {
    const Stage_Measure m = Measure_Stage(file);
    if (m.Ok()) {
      std::snprintf(text, sizeof text, Editor_Text(TEXT_MEASURE), m.Score, m.Clear_Time, m.Swipes);
      Measure_Text = text;
    }
  }
  if (Measure_Label) Measure_Label->setString(Measure_Text);
}
