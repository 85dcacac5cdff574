#include "maze/model/stage_play.h"

namespace {
// A timed part ends this close to its length, as the engine's timed actions do.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

int Stage_Stars(int seconds, int target) {
  if (seconds <= target) return 3;
  if (static_cast<float>(seconds) <= static_cast<float>(target) * 1.5f) return 2;
  return 1;
}

void Stage_Play::Reset(int target_time) {
  State = STAGE_BUILT;
  Clock = 0;
  Target_Time = target_time;
  Escape_Timer = 0;
  View_Move_Unseen = 0;
  View_Move_Shown = View_Move_Elapsed = 0;
  Warp_Phase = 0;
  Warp_Length = Warp_Elapsed = 0;
  Hint_Elapsed = Hint_Draw = Hint_Return = 0;
  Hint_Drawn = false;
  Events.clear();
  Next_Event = 0;
  Opening.Clear();
  Cues.clear();
  Next_Cue = 0;
}

void Stage_Play::Begin_Opening(const Opening_Plan& plan) {
  Enter(STAGE_BUILT);
  Opening.Begin(plan);
}

bool Stage_Play::Skip_Tour() {
  if (State != STAGE_PREVIEW || !Opening.Skip_Tour(Cues)) return false;
  Enter(STAGE_PLAY);
  return true;
}

void Stage_Play::Enter(int state) {
  if (State == STAGE_VIEW_MOVE && state != STAGE_VIEW_MOVE) {
    Clock += View_Move_Unseen;
    View_Move_Unseen = 0;
  }
  State = state;
  if (state == STAGE_ESCAPED) Escape_Timer = -kEscapeWait;
}

void Stage_Play::Begin_View_Move(float full_seconds, float shown_seconds) {
  Enter(STAGE_VIEW_MOVE);
  View_Move_Unseen = full_seconds > shown_seconds ? full_seconds - shown_seconds : 0;
  View_Move_Shown = shown_seconds > 0 ? shown_seconds : 0;
  View_Move_Elapsed = 0;
}

void Stage_Play::Begin_Warp() {
  Enter(STAGE_WARP);
  Warp_Phase = 0;
  Warp_Length = static_cast<double>(kWarpWait) + kWarpShrink;
  Warp_Elapsed = 0;
}

void Stage_Play::Warp_Glide(float seconds) {
  if (State != STAGE_WARP || Warp_Phase != 1) return;
  Warp_Length = (seconds > 0 ? seconds : 0) + static_cast<double>(kWarpHold);
  Warp_Elapsed = 0;
}

void Stage_Play::Begin_Hint(float draw_seconds, bool view_follows) {
  Enter(STAGE_HINT);
  Hint_Elapsed = 0;
  Hint_Draw = draw_seconds > 0 ? draw_seconds : 0;
  Hint_Return = view_follows ? static_cast<double>(kHintReturnHold) + kHintReturnGlide : 0;
  Hint_Drawn = false;
}

void Stage_Play::Step(float dt, bool paused, float frame_dt) {
  if (Next_Event == Events.size()) {
    Events.clear();
    Next_Event = 0;
  }
  if (Next_Cue == Cues.size()) {
    Cues.clear();
    Next_Cue = 0;
  }
  // The opening's steps end before the frame's clock: play begun in this
  // frame counts its time, or the part of a long frame left after the opening.
  float play_share = 1;
  if (Opening.Under_Way()) {
    play_share = Opening.Step(frame_dt, Cues);
    if (!Opening.Under_Way())
      Enter(STAGE_PLAY);
    else if (Opening.Touring())
      Enter(STAGE_PREVIEW);
  }
  // The hint's parts end before the frame's clock: play resumed by the end
  // of a hint counts this frame's time.
  if (State == STAGE_HINT) {
    Hint_Elapsed += dt > 0 ? dt : 0;
    if (!Hint_Drawn && Hint_Elapsed >= Hint_Draw - kTimeTolerance) {
      Hint_Drawn = true;
      Events.push_back(Stage_Event::Hint_Drawn);
      // The way back, if any, starts with the next frame.
      Hint_Elapsed = 0;
      if (Hint_Return <= 0) End_Hint();
    } else if (Hint_Drawn && Hint_Elapsed >= Hint_Return - kTimeTolerance) {
      End_Hint();
    }
  }
  if (State == STAGE_VIEW_MOVE) {
    View_Move_Elapsed += dt > 0 ? dt : 0;
    if (View_Move_Elapsed >= View_Move_Shown - kTimeTolerance) {
      Enter(STAGE_PLAY);
      Events.push_back(Stage_Event::View_Moved);
    }
  }
  if (State == STAGE_WARP) {
    Warp_Elapsed += dt > 0 ? dt : 0;
    if (Warp_Elapsed >= Warp_Length - kTimeTolerance) {
      // Each part starts with the next frame.
      Warp_Elapsed = 0;
      if (Warp_Phase == 0) {
        Warp_Phase = 1;
        Warp_Length = kWarpHold;  // until told how long the glide is
        Events.push_back(Stage_Event::Warp_Shrunk);
      } else if (Warp_Phase == 1) {
        Warp_Phase = 2;
        Warp_Length = kWarpGrow;
        Events.push_back(Stage_Event::Warp_Landed);
      } else {
        Enter(STAGE_PLAY);
        Events.push_back(Stage_Event::Warp_Ended);
      }
    }
  }
  if (Clock_Runs() && !paused) Clock += play_share < 1 ? dt * play_share : dt;
  if (State == STAGE_ESCAPED) {
    Escape_Timer += dt;
    if (Escape_Timer >= 0) {
      Enter(STAGE_RESULT);
      Events.push_back(Stage_Event::Result);
    }
  }
}

void Stage_Play::End_Hint() {
  Enter(STAGE_PLAY);
  Events.push_back(Stage_Event::Hint_Ended);
}

bool Stage_Play::Take_Event(Stage_Event& event) {
  if (Next_Event >= Events.size()) return false;
  event = Events[Next_Event++];
  return true;
}

bool Stage_Play::Take_Opening_Cue(Opening_Cue& cue) {
  if (Next_Cue >= Cues.size()) return false;
  cue = Cues[Next_Cue++];
  return true;
}
