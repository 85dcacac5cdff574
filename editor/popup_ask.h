// The editor's question box: a message and up to three answers, over
// everything else; while it is up the editor's own buttons and touches rest.
// The last answer is the one the back key (Escape) gives: "취소" where there
// is one.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
}  // namespace engine

class Game_Tool;

class Popup_Ask {
 public:
  struct Answer {
    std::string Text;
    std::function<void()> Then;
  };
  static constexpr int kMostAnswers = 3;

  void Init_Popup_Ask(Game_Tool* tool);
  // Shows the question; an answer hides it, then runs its action. Without a
  // screen (the model alone) there is no one to ask: the last answer is taken.
  void Ask(const std::string& text, std::vector<Answer> answers);
  bool Get_Visible() const { return Visible; }
  const std::string& Get_Text() const { return Text; }
  // Presses answer `i` (0 first).
  void Choose(int i);
  // The back key: the last answer.
  void Cancel();
  engine::MenuItemSprite* Get_Answer_Button(int i) const;

 private:
  void Hide();

  Game_Tool* Tool = nullptr;
  engine::Node* Root = nullptr;
  engine::Label* Message = nullptr;
  engine::Menu* Menu = nullptr;
  engine::MenuItemSprite* Buttons[kMostAnswers] = {};
  std::vector<Answer> Answers;
  std::string Text;
  bool Visible = false;
  bool Was_Running = true;
};
