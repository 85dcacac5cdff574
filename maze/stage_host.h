// What the stage controller asks of the screen that hosts it. The stage scene
// implements it; tests implement a small one.
#pragma once

class Stage;

class Stage_Host {
 public:
  virtual ~Stage_Host() = default;

  // True while the pause popup is visible: the stage clock stands still then
  // (the character still walks).
  virtual bool Stage_Paused() const { return false; }

  // The controller enters its result state. The screen awards the stars
  // (Stage::Get_Stage_Clock against Stage::Get_Target_Time), records and
  // reports them, and shows the result popup with `seconds`, the stage clock
  // truncated to whole seconds. The stage selection is still the stage just
  // played; the controller advances it right after this call returns.
  virtual void Stage_Result(Stage& stage, int seconds) {
    (void)stage;
    (void)seconds;
  }

  // The controller changed the progress record (the next stage is unlocked and
  // selected): save it now.
  virtual void Stage_Save() {}
};
