// The stage's state machine, clock and stars, stepped by the frame's time.
// It owns every rule of when play goes on, the opening's included: the
// screen enters the states its animations begin, steps this every frame, and
// turns the cues and events it gives back into animations and sounds.
//
//   play.Reset(target);
//   play.Begin_Opening(plan);             the walls' reveal has begun
//   each frame:  play.Step(dt, paused, frame_dt);
//                while (play.Take_Opening_Cue(c)) ...   while (play.Take_Event(e)) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "maze/model/stage_opening.h"

enum Stage_State {
  STAGE_BUILT = 0,      // after Init_Stage and during the wall reveal
  STAGE_PREVIEW = 2,    // the view tours the exits back to the entrance
  STAGE_PLAY = 3,       // swipes move the character; the clock runs
  STAGE_VIEW_MOVE = 4,  // a move exit was reached; the view glides on; the clock runs
  STAGE_WARP = 5,
  STAGE_ESCAPED = 6,    // 0.1 s before the result
  STAGE_HINT = 7,       // a hint route is on show
  STAGE_RESULT = 8,
};

// What the state machine tells the screen as it steps.
enum class Stage_Event : uint8_t {
  Hint_Drawn,  // the hint's way is drawn in: a view that followed it goes back now
  Hint_Ended,  // the hint is over; play has resumed
  View_Moved,  // the view's glide on from a move exit is over; play has resumed
  Warp_Shrunk,  // the character has shrunk away on a warp: the view glides now (Warp_Glide)
  Warp_Landed,  // the view is there: the character comes out on the warp's cell
  Warp_Ended,   // it has grown back; play has resumed
  Result,      // the short wait after the escape is over: the stage is cleared
};

// Seconds from reaching the escape to the result.
constexpr float kEscapeWait = 0.1f;
// After the hint's way is drawn in, a view that followed it rests on its end,
// then glides back to the character, before play goes on.
constexpr float kHintReturnHold = 0.4f;
constexpr float kHintReturnGlide = 0.6f;

// A warp: the character waits, then shrinks away; after the view's glide and
// a hold it grows back on the warp's cell.
constexpr float kWarpWait = 0.5f;
constexpr float kWarpShrink = 0.2f;
constexpr float kWarpHold = 0.2f;
constexpr float kWarpGrow = 0.2f;

// Stars for a clear: 3 within the target time, 2 within one and a half times
// it, else 1 (whole seconds against the target).
int Stage_Stars(int seconds, int target);

class Stage_Play {
 public:
  // A new stage of `target_time` seconds: built, the clock at nought.
  void Reset(int target_time);
  // The target time of the stage now built.
  void Set_Target_Time(int seconds) { Target_Time = seconds; }
  // Enters `state`; the timers of the hint and the escape start with theirs.
  void Enter(int state);
  int Get_State() const { return State; }
  // The clock runs in play and while the view glides to a move exit, unless paused.
  bool Clock_Runs() const { return State == STAGE_PLAY || State == STAGE_VIEW_MOVE; }

  // A hint is on show: its way takes `draw_seconds` to draw in, and a view
  // that follows it (`view_follows`) then takes the hold and the glide back.
  void Begin_Hint(float draw_seconds, bool view_follows);
  // A move exit was reached: the view glides for `shown_seconds` of a glide
  // of `full_seconds` (reduced motion draws it shorter), then play resumes;
  // the clock counts the whole glide, the part not drawn as play resumes.
  void Begin_View_Move(float full_seconds, float shown_seconds);

  // A warp exit was reached: the character shrinks away, the view glides
  // for as long as Warp_Glide says when told Warp_Shrunk, then the character
  // grows back and play resumes.
  void Begin_Warp();
  void Warp_Glide(float seconds);

  // The opening of the stage just built: the walls' reveal has begun; the
  // exits grow in and the view tours them as the plan says, then play begins.
  void Begin_Opening(const Opening_Plan& plan);
  // A tap or a key during the tour: it ends at once in play with the view on
  // the entrance. False when no tour is under way.
  bool Skip_Tour();
  const Stage_Opening& Get_Opening() const { return Opening; }

  // The hint's way is drawn in and the view is on its way back.
  bool Get_Hint_Returning() const { return State == STAGE_HINT && Hint_Drawn; }

  // One frame of `dt` seconds on the game's clock; `paused`: the clock stands
  // (a popup is open). The opening keeps to `frame_dt`, the engine's step that
  // its animations run on, so that its steps end on the frames theirs do.
  void Step(float dt, bool paused, float frame_dt);
  void Step(float dt, bool paused) { Step(dt, paused, dt); }
  // The next event the last steps gave, oldest first; false when none is left.
  bool Take_Event(Stage_Event& event);
  // The same for the opening's cues.
  bool Take_Opening_Cue(Opening_Cue& cue);

  float Get_Clock() const { return Clock; }
  // Whole seconds on the clock, as the result counts them.
  int Get_Seconds() const { return static_cast<int>(Clock); }
  int Get_Target_Time() const { return Target_Time; }
  int Get_Stars() const { return Stage_Stars(Get_Seconds(), Target_Time); }

 private:
  void End_Hint();

  int State = STAGE_BUILT;
  float Clock = 0;
  int Target_Time = 0;
  float Escape_Timer = 0;
  float View_Move_Unseen = 0;
  double View_Move_Shown = 0;
  double View_Move_Elapsed = 0;
  int Warp_Phase = 0;  // 0 shrinking, 1 the view's glide and hold, 2 growing
  double Warp_Length = 0;
  double Warp_Elapsed = 0;
  double Hint_Elapsed = 0;  // in the part of the hint under way: the drawing, then the way back
  double Hint_Draw = 0;
  double Hint_Return = 0;
  bool Hint_Drawn = false;
  std::vector<Stage_Event> Events;
  size_t Next_Event = 0;
  Stage_Opening Opening;
  std::vector<Opening_Cue> Cues;
  size_t Next_Cue = 0;
};
