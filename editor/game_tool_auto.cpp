// "자동" on the editor's screen: the generator is the grid's
// (editor/model/edit_auto.cpp); here its refusals are said in a message box
// and the lines it settled take their opacity.
#include <cstdio>
#include <string>

#include "editor/game_tool.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/message_box.h"

namespace {
// A refusal of "자동" is said in words, in a message box as well as the log.
void Auto_Refusal(const std::string& text) {
  engine::log("===>> Game_Tool::Callback_Auto : %s", text.c_str());
  if (engine::Director* d = engine::Director::getInstance()) d->getMessageBox().show(text, Editor_Text(TEXT_AUTO_TITLE));
}
}  // namespace

void Game_Tool::Show_Lines() {
  if (!Any_Line_Sprite) return;
  for (int i = 0; i < Grid.Line_Total; ++i)
    if (Line_Sprites[static_cast<size_t>(i)]) Grid.Lines[static_cast<size_t>(i)].Set_On(Grid.Lines[static_cast<size_t>(i)].On);
}

void Game_Tool::Callback_Auto(engine::Node*) {
  Edit_Begin();
  Run_Auto();
  Edit_End();
}

void Game_Tool::Run_Auto() {
  if (Grid.Run_Auto() != kAutoRefused) {
    Show_Lines();
    return;
  }
  switch (Grid.Get_Auto_Refusal()) {
    case Edit_Grid::AUTO_NOTHING_JOINED:
      Auto_Refusal(Editor_Text(TEXT_AUTO_NOTHING_JOINED));
      break;
    case Edit_Grid::AUTO_UNREACHED: {
      char text[400];
      std::snprintf(text, sizeof text, Editor_Text(TEXT_AUTO_UNREACHED), Grid.Get_Auto_Unreached());
      Auto_Refusal(text);
      break;
    }
    default:
      Auto_Refusal(Editor_Text(TEXT_AUTO_NO_CELL));
      break;
  }
}
