#include "maze/model/stage_opening.h"

#include <algorithm>
#include <cmath>

namespace {
// A timed part ends this close to its length, as the engine's timed actions do.
constexpr double kOpeningTolerance = 1e-5;
}  // namespace

int Opening_Last_Exit(const std::vector<Maze_Object>& objects) {
  int last = 0;
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i].Type > OBJECT_ESCAPE) last = static_cast<int>(i);
  return last;
}

void Stage_Opening::Timed_Parts::Start(float first, float second, int count) {
  // A length that is no number or below nought counts as nought, as for an action.
  Parts[0] = first >= 0 ? first : 0;
  Parts[1] = second >= 0 ? second : 0;
  Count = count;
  Current = 0;
  Elapsed = 0;
}

bool Stage_Opening::Timed_Parts::Advance(double dt) {
  double left = dt;
  while (Current < Count) {
    Elapsed += left;
    const double length = Parts[Current];
    if (Elapsed < length - kOpeningTolerance) return false;
    left = std::max(0.0, Elapsed - length);
    Elapsed = 0;
    ++Current;
  }
  return true;
}

void Stage_Opening::Begin(const Opening_Plan& plan) {
  Plan = plan;
  Last_Exit = Opening_Last_Exit(Plan.Objects);
  Start_View = Plan.Objects.empty() ? engine::Vec2() : Plan.Objects[static_cast<size_t>(Last_Exit)].Camera_Pos;
  Tour_Target = Last_Exit;
  Phase = Opening_Phase::Reveal;
  Timer.Start(Plan.Reveal_Seconds, 0, 1);
}

void Stage_Opening::Clear() {
  Plan = Opening_Plan();
  Phase = Opening_Phase::Over;
  Last_Exit = Tour_Target = 0;
  Start_View = engine::Vec2();
}

engine::Vec2 Stage_Opening::View(int object) const {
  return object >= 0 && object < static_cast<int>(Plan.Objects.size())
             ? Plan.Objects[static_cast<size_t>(object)].Camera_Pos
             : Start_View;
}

float Stage_Opening::Step(float dt, std::vector<Opening_Cue>& cues) {
  if (!Under_Way()) return 0;
  if (!(dt > kLongOpeningFrame)) return Step_Once(dt, cues) ? 1.0f : 0.0f;
  const int steps = static_cast<int>(std::ceil(dt / kOpeningStep));
  const float step = dt / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i)
    if (Step_Once(step, cues)) return static_cast<float>(steps - i) / static_cast<float>(steps);
  return 0;
}

// True when play began in this step.
bool Stage_Opening::Step_Once(float dt, std::vector<Opening_Cue>& cues) {
  if (!Timer.Advance(dt)) return false;
  switch (Phase) {
    case Opening_Phase::Reveal:
      Reveal_Over(cues);
      break;
    case Opening_Phase::Growing:
      Growing_Over(cues);
      break;
    case Opening_Phase::Tour:
      if (Tour_Target - 1 < 0) {
        cues.push_back({Opening_Cue_Kind::Character_Shown, 0, 0, kCharacterGrowSeconds, false, {}, {}});
        Begin_Play(cues);
      } else {
        Tour_Step(false, cues);
      }
      break;
    case Opening_Phase::Over:
      break;
  }
  return !Under_Way();
}

// With escape exits only, every exit grows in together with the character;
// otherwise the stage's final exit does, with the block sound, and any
// escape exit after it with it. The tour shows the exits before it.
void Stage_Opening::Reveal_Over(std::vector<Opening_Cue>& cues) {
  cues.push_back({Opening_Cue_Kind::Reveal_Done, 0, 0, 0, false, {}, {}});
  const int objects = static_cast<int>(Plan.Objects.size());
  for (int slot = Last_Exit + 1; slot < objects; ++slot) {
    const bool sound = Last_Exit > 0 && slot == Last_Exit + 1;
    cues.push_back({Opening_Cue_Kind::Exit_Grows, slot, kExitGrowWait, kExitGrowSeconds, sound, {}, {}});
  }
  if (Last_Exit == 0) cues.push_back({Opening_Cue_Kind::Character_Shown, 0, 0, kCharacterGrowSeconds, false, {}, {}});
  Phase = Opening_Phase::Growing;
  Timer.Start(kExitGrowWait, kExitGrowSeconds, 2);
}

void Stage_Opening::Growing_Over(std::vector<Opening_Cue>& cues) {
  if (Last_Exit == 0) {
    Begin_Play(cues);
    return;
  }
  // Played again at once: the player has just seen the tour.
  if (Plan.Retry) {
    Phase = Opening_Phase::Tour;
    Skip_Tour(cues);
    return;
  }
  Tour_Step(true, cues);
}

// One glide of the tour: to the view of the object before the one the view
// is on, while the exit after that object grows in. Exit 1 comes in silently
// after the first glide.
void Stage_Opening::Tour_Step(bool first, std::vector<Opening_Cue>& cues) {
  const int target = Tour_Target - 1;
  const engine::Vec2 from = View(Tour_Target), to = View(target);
  const float wait = Glide(first ? kTourFirstWait : kTourWait);
  const float glide = Glide(first && to == from ? kTourGlideInPlace : kTourGlide);
  cues.push_back({Opening_Cue_Kind::Tour_Glide, 0, wait, glide, false, from, to});
  const bool sound = first || target + 1 != 1;
  cues.push_back({Opening_Cue_Kind::Exit_Grows, target + 1, Glide(first ? kTourFirstGrowWait : kTourGrowWait),
                  kExitGrowSeconds, sound, {}, {}});
  Tour_Target = target;
  Phase = Opening_Phase::Tour;
  Timer.Start(wait, glide, 2);
}

bool Stage_Opening::Skip_Tour(std::vector<Opening_Cue>& cues) {
  if (Phase != Opening_Phase::Tour) return false;
  cues.push_back({Opening_Cue_Kind::Tour_Skipped, 0, 0, 0, false, {}, Get_Entrance_View()});
  cues.push_back({Opening_Cue_Kind::Character_Shown, 0, 0, kCharacterGrowSeconds, false, {}, {}});
  Begin_Play(cues);
  return true;
}

void Stage_Opening::Begin_Play(std::vector<Opening_Cue>& cues) {
  Phase = Opening_Phase::Over;
  Tour_Target = -1;
  cues.push_back({Opening_Cue_Kind::Opening_Done, 0, 0, 0, false, {}, Get_Entrance_View()});
}
