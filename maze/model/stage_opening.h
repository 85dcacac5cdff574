// The stage's opening as a plan of timed steps: the walls are revealed, the
// exits grow in and, on a stage with move or warp exits, the view tours them
// from the last back to the entrance while each grows in; then the character
// is shown and play begins. Stage_Play steps it and hands its cues to the
// screen, which starts the matching animations with the times given here.
//
// Each step keeps time as the engine's action sequences do: a part ends once
// its time is within 1e-5 s of its length, the time a part did not need goes
// on to the next part of the step, and a step begun in a frame starts with
// the next one. So every step ends on the frame its animation does.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/types.h"
#include "maze/model/maze_cells.h"

// With reduced motion the view's glides take a quarter of their time.
constexpr float kReducedGlideShare = 0.25f;
inline float Glide_Seconds(float full, bool reduced) { return reduced ? full * kReducedGlideShare : full; }

// An exit grows in over kExitGrowSeconds, kExitGrowWait after the reveal.
constexpr float kExitGrowWait = 0.3f;
constexpr float kExitGrowSeconds = 0.2f;
// The character grows in over this once the view is on the entrance.
constexpr float kCharacterGrowSeconds = 0.2f;
// A tour step waits, then glides to the next object's view. The first waits
// less, and glides for less when the view is already there; the exit after
// the object glided to grows in after kTourFirstGrowWait or kTourGrowWait.
constexpr float kTourFirstWait = 0.2f;
constexpr float kTourWait = 0.5f;
constexpr float kTourGlide = 1.0f;
constexpr float kTourGlideInPlace = 0.3f;
constexpr float kTourFirstGrowWait = 1.3f;
constexpr float kTourGrowWait = 1.5f;
// A frame longer than this is taken in steps of kOpeningStep seconds, so
// that a long frame lands where as many short ones would.
constexpr float kLongOpeningFrame = 0.1f;
constexpr float kOpeningStep = 1.0f / 60;

// The last move or warp exit, where the tour starts; 0 when there is none.
int Opening_Last_Exit(const std::vector<Maze_Object>& objects);

struct Opening_Plan {
  float Reveal_Seconds = 0;          // until the last batch of walls is in
  std::vector<Maze_Object> Objects;  // object 0 the entrance, then the exits
  bool Reduced_Motion = false;
  bool Retry = false;                // played again at once: the tour is skipped
};

// What the opening asks the screen to show, oldest first.
enum class Opening_Cue_Kind : uint8_t {
  Reveal_Done,      // the walls are in
  Exit_Grows,       // exit Slot grows in after Wait over Seconds, with the block sound if Sound
  Tour_Glide,       // the view, put at From, waits Wait and glides to To over Seconds
  Tour_Skipped,     // every exit at once at full size and the view at To
  Character_Shown,  // the character grows in over Seconds
  Opening_Done,     // play begins with the view at To
};

struct Opening_Cue {
  Opening_Cue_Kind Kind = Opening_Cue_Kind::Reveal_Done;
  int Slot = 0;
  float Wait = 0;     // seconds
  float Seconds = 0;  // the animation's length
  bool Sound = false;
  engine::Vec2 From, To;
};

class Stage_Opening {
 public:
  // Starts the reveal of `plan`; its first frame is the next one.
  void Begin(const Opening_Plan& plan);
  // No opening under way (a new stage before its plan).
  void Clear();
  bool Under_Way() const { return Phase != Opening_Phase::Over; }
  bool Touring() const { return Phase == Opening_Phase::Tour; }

  // Steps by one frame of `dt` seconds and adds the cues it gives to `cues`.
  // Returns the share of the frame (0 to 1) left to play once it began in
  // this frame, or 0 while the opening goes on.
  float Step(float dt, std::vector<Opening_Cue>& cues);
  // Ends the tour at once where it would have ended; false when no tour runs.
  bool Skip_Tour(std::vector<Opening_Cue>& cues);

  int Get_Last_Exit() const { return Last_Exit; }
  // Where the view stands as the stage opens, and where play begins.
  engine::Vec2 Get_Start_View() const { return Start_View; }
  engine::Vec2 Get_Entrance_View() const { return View(0); }

 private:
  enum class Opening_Phase : uint8_t { Over, Reveal, Growing, Tour };

  // Parts of one step, run one after another as an action sequence runs them.
  struct Timed_Parts {
    float Parts[2] = {0, 0};
    int Count = 0;
    int Current = 0;
    double Elapsed = 0;
    void Start(float first, float second, int count);
    // True once every part is over.
    bool Advance(double dt);
  };

  bool Step_Once(float dt, std::vector<Opening_Cue>& cues);
  void Reveal_Over(std::vector<Opening_Cue>& cues);
  void Growing_Over(std::vector<Opening_Cue>& cues);
  void Tour_Step(bool first, std::vector<Opening_Cue>& cues);
  void Begin_Play(std::vector<Opening_Cue>& cues);
  engine::Vec2 View(int object) const;
  float Glide(float full) const { return Glide_Seconds(full, Plan.Reduced_Motion); }

  Opening_Plan Plan;
  Opening_Phase Phase = Opening_Phase::Over;
  Timed_Parts Timer;
  int Last_Exit = 0;
  int Tour_Target = 0;  // the object the view glides to in this tour step
  engine::Vec2 Start_View;
};
