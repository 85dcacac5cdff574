// What a stage teaches a new player, over the play view: on the first stage a
// "Swipe to run" cue with an arrow running out from the character until the
// first swipe, and the first time a stage holds an exit kind or a turned view
// the player has not met, a one-line note of what it does. Each is shown once
// (remembered in the notes record, progress/seen_notes.h); none takes a touch,
// and the next swipe puts them away.
//
// The stage scene builds it and steps it every frame:
//   notes.Build(scene, z);   notes.Update(stage);
#pragma once

#include <vector>

#include "progress/seen_notes.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine
class Stage;

class Stage_Notes {
 public:
  void Build(engine::Node* scene, int z);
  void Update(Stage& stage);

  // The cue of the first stage: its label and the arrow beside the character.
  engine::Label* Get_Swipe_Cue() const { return Swipe_Cue; }
  engine::Sprite* Get_Swipe_Arrow() const { return Swipe_Arrow; }
  // The band of the screen's colour under the cue and the notes, or null.
  engine::Sprite* Get_Backing() const { return Backing; }
  // The notes on show, in their order on screen (NOTE_ESCAPE ...).
  const std::vector<int>& Get_Shown_Notes() const { return Shown; }
  engine::Label* Get_Note_Label(int line) const;
  // True while the cue or a note is on show.
  bool Showing() const;

  // The note's text number, and what a stage must hold for it (false for the cue).
  static int Text_Of(int note);
  static bool Stage_Teaches(Stage& stage, int note);

 private:
  void Begin(Stage& stage);
  void Show_Swipe_Arrow(Stage& stage);
  void Put_Away();

  engine::Node* Scene = nullptr;
  int Z = 0;
  engine::Label* Swipe_Cue = nullptr;
  engine::Sprite* Swipe_Arrow = nullptr;
  engine::Sprite* Backing = nullptr;
  std::vector<engine::Label*> Note_Labels;
  std::vector<int> Shown;
  Seen_Notes Seen;
  bool Begun = false;
  bool Away = false;
  int Swipes_At_Begin = 0;
};
