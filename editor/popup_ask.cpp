/*
 * Puts a modal question over the editor and runs the action of the chosen answer. The dimmed
 * layer, panel, message and buttons are built once, hidden, and reused: Ask fills them in, shows
 * them and pauses the tool. A button press or Cancel ends in Choose, which hides the box, gives
 * the tool back its earlier run state and only then runs the action. Answers holds the pending
 * question and is empty when there is none.
 */
#include "editor/popup_ask.h"

#include "app/globals.h"
#include "editor/editor_button.h"
#include "editor/game_tool.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"

namespace {
constexpr int kAskZ = 2000;  // above the chooser and the settings popups
constexpr float kButtonWidth = 180, kButtonHeight = 60;
}  // namespace

void Popup_Ask::Init_Popup_Ask(Game_Tool* tool) {
  Tool = tool;
  Root = tool->addChild(engine::Node::create(), kAskZ);
  Root->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 190), G.Screen_Width, G.Screen_Height));
  auto panel = engine::LayerColor::create(engine::Color4B(60, 60, 60, 255), 640, 360);
  panel->setPosition(G.Screen_Center_X - 320, G.Screen_Center_Y - 180);
  Root->addChild(std::move(panel));
  auto message = engine::Label::createWithSystemFont("", "Arial", 28, engine::Size(), engine::TextHAlignment::CENTER);
  message->setAnchorPoint({0.5f, 0.5f});
  message->setPosition(G.Screen_Center_X, G.Screen_Center_Y + 60);
  Message = Root->addChild(std::move(message), 1);
  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  for (int i = 0; i < kMostAnswers; ++i) {
    // The index is captured by value, so button i stands for whatever answer Ask last put in place
    // i.
    auto button = Make_Editor_Button("", kButtonWidth, kButtonHeight, [this, i](engine::Node*) {
      G.Sound_Play("SOUND_BUTTON.wav");
      Choose(i);
    }, 28);
    Buttons[i] = menu->addItem(std::move(button));
  }
  Menu = Root->addChild(std::move(menu), 1);
  Root->setVisible(false);
  Menu->setEnabled(false);
}

// An empty list or one longer than kMostAnswers is ignored, and a question already up stays as it
// was.
void Popup_Ask::Ask(const std::string& text, std::vector<Answer> answers) {
  if (answers.empty() || answers.size() > static_cast<size_t>(kMostAnswers)) return;
  engine::log("===>> Popup_Ask : %s", text.c_str());
  Text = text;
  Answers = std::move(answers);
  // Cancel runs the last answer's action here, before Ask returns to its caller.
  if (!Root) {
    Cancel();
    return;
  }
  Message->setString(text);
  const int n = static_cast<int>(Answers.size());
  for (int i = 0; i < kMostAnswers; ++i) {
    Buttons[i]->setVisible(i < n);
    if (i >= n) continue;
    Game_Tool::Set_Item_Text(Buttons[i], Answers[static_cast<size_t>(i)].Text);
    // Centres the row whatever its length: the pitch is 200, so three buttons sit at -200, 0 and
    // 200 from the centre, and two at -100 and 100.
    const float x = G.Screen_Center_X + (static_cast<float>(i) - (n - 1) * 0.5f) * (kButtonWidth + 20);
    Buttons[i]->setPosition(x, G.Screen_Center_Y - 100);
  }
  // Recorded only when the box was not already up. A second Ask over the first would otherwise
  // record the pause made below, and Hide would leave the tool stopped.
  if (!Visible) Was_Running = Tool->Get_Run();
  Visible = true;
  Root->setVisible(true);
  Menu->setEnabled(true);
  Tool->Set_Run(false);
}

void Popup_Ask::Hide() {
  Visible = false;
  if (!Root) return;
  Root->setVisible(false);
  Menu->setEnabled(false);
  // Restores rather than starts: a question asked from an open settings popup leaves the tool
  // paused for that popup.
  Tool->Set_Run(Was_Running);
}

void Popup_Ask::Choose(int i) {
  if (i < 0 || i >= static_cast<int>(Answers.size())) return;
  // The action is copied out and Answers cleared before it runs, so the action may itself call Ask
  // without its new answers being wiped here.
  std::function<void()> then = Answers[static_cast<size_t>(i)].Then;
  engine::log("===>> Popup_Ask : \"%s\"", Answers[static_cast<size_t>(i)].Text.c_str());
  Answers.clear();
  Hide();
  // An empty action is allowed; such an answer just closes the box.
  if (then) then();
}

void Popup_Ask::Cancel() {
  if (!Answers.empty()) Choose(static_cast<int>(Answers.size()) - 1);
}

engine::MenuItemSprite* Popup_Ask::Get_Answer_Button(int i) const {
  return i >= 0 && i < kMostAnswers ? Buttons[i] : nullptr;
}
