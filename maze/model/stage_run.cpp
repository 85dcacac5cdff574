/*
 * Plays one stage to its end without a screen and reports how it went. Run_Stage_On_Model checks
 * the grid and the entrance, builds a Model_Stage, steps it until the opening has given way to
 * play, then repeats one round: plan a swipe, make it, step until the character waits again or the
 * result is reached. Model_Stage stands in for the stage screen: it carries cues and events
 * between Stage_Play, which holds the state and the clock, and Character_Walk, which moves the
 * character. A run that cannot go on ends with a Reason in its result.
 */
#include "maze/model/stage_run.h"

#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "maze/model/character_walk.h"
#include "maze/model/escape_plan.h"
#include "maze/model/exit_use.h"
#include "maze/model/maze_grid.h"
#include "maze/model/stage_layout.h"
#include "maze/model/stage_play.h"
#include "progress/frame_step.h"

namespace {
constexpr float kOpeningLimit = 120;  // simulated seconds until play must have begun
constexpr float kStageLimit = 900;    // simulated seconds a stage may take in all
constexpr float kRunLimit = 120;      // simulated seconds one swipe's run may take
constexpr int kSpareSwipes = 50;
const char* const kDirectionName[4] = {"up", "down", "left", "right"};

// `format` must hold exactly one int conversion; text beyond 159 characters is cut off.
std::string Format(const char* format, int a) {
  char text[160];
  std::snprintf(text, sizeof text, format, a);
  return text;
}

// One stage on the model, frame by frame, as the stage screen steps it.
class Model_Stage {
 public:
  Model_Stage(const Stage_File& file, const Stage_Run_Setup& setup) : Setup(setup) {
    Grid.Set_Model(file.Header, file.Blocks, file.Objects);
    const Map_Info& m = Grid.Get_Header();
    const Walk_Geometry geometry = Stage_Walk_Geometry(m, setup.Screen_Width, setup.Screen_Height);
    Walk.Init(&Grid, geometry);
    Play.Reset(0);
    Play.Set_Target_Time(m.Time);
    for (int i = 0; i < Grid.Get_Object_Total(); ++i) {
      Maze_Object& o = *Grid.Get_Object(i);
      // An object whose block the grid does not have is left as it is here, yet it still goes into
      // the opening's plan below, so slots there match the grid's object numbers.
      if (!Grid.Get_Block(o.Block)) continue;
      if (i == 0) {
        Walk.Set_Position(Walk.Get_Block_Center(o.Block));
        Walk.Set_Block_Index(o.Block);
      } else {
        o.Index = i;
      }
    }
    // The opening reveals the walls within the design area about the screen's centre.
    const std::vector<Wall_Strip> strips = Maze_Wall_Strips(Grid, geometry.Left, geometry.Top);
    // The strips are taken in their own order, since only the reveal's length is used and not
    // which batch a strip falls in.
    std::vector<int> order(strips.size());
    std::iota(order.begin(), order.end(), 0);
    const engine::Rect view(geometry.Screen_Centre.x - engine::kDesignWidth / 2,
                            geometry.Screen_Centre.y - engine::kDesignHeight / 2, engine::kDesignWidth,
                            engine::kDesignHeight);
    Opening_Plan plan;
    plan.Reveal_Seconds = Plan_Wall_Reveal(strips, order, view).Seconds;
    for (int i = 0; i < Grid.Get_Object_Total(); ++i) plan.Objects.push_back(*Grid.Get_Object(i));
    // Retry stays false, so the tour of a stage with move or warp exits is run in full.
    plan.Reduced_Motion = setup.Reduced_Motion;
    Play.Begin_Opening(plan);
    View = Play.Get_Opening().Get_Start_View();
    Walk.Set_Speed(Stage_Walk_Speed(m));
  }

  // One frame: `dt` on the game's clock, `frame_dt` the engine's step.
  void Step(float dt, float frame_dt) {
    // Play steps before the walk: when the opening or an exit's glide ends in this frame, the
    // character is made ready below and already walks in the same frame.
    Play.Step(dt, false, frame_dt);
    Opening_Cue cue;
    while (Play.Take_Opening_Cue(cue)) {
      if (cue.Kind == Opening_Cue_Kind::Tour_Skipped) View = cue.To;
      if (cue.Kind != Opening_Cue_Kind::Opening_Done) continue;
      View = cue.To;
      Walk.Set_State(CHARACTER_READY);
      Take_Walk_Events();
    }
    Stage_Event event;
    while (Play.Take_Event(event)) {
      switch (event) {
        case Stage_Event::View_Moved:
        case Stage_Event::Warp_Ended:
          End_Used_Exit();
          break;
        case Stage_Event::Warp_Shrunk:
          Next_View = Exit_View();
          // This has to come before the next Play.Step: until then the part lasts only kWarpHold.
          // A glide of 1 s makes it 1.2 s. View is still the old view here and changes only once
          // the warp has ended.
          Play.Warp_Glide(Warp_Glide_Seconds(View, Next_View, Setup.Reduced_Motion));
          break;
        case Stage_Event::Warp_Landed:
          Walk.Set_Warp();
          Take_Walk_Events();
          break;
        default:
          break;
      }
    }
    if (Play.Get_State() == STAGE_PLAY) {
      Walk.Process(dt);
      Take_Walk_Events();
    }
  }

  void Swipe(int direction) {
    Walk.Path_Move(direction);
    Take_Walk_Events();
  }

  bool Waiting() const { return Play.Get_State() == STAGE_PLAY && Walk.Get_State() == CHARACTER_WAIT; }
  bool Finished() const { return Play.Get_State() == STAGE_RESULT; }
  Maze_Grid& Get_Grid() { return Grid; }
  const Character_Walk& Get_Walk() const { return Walk; }
  const Stage_Play& Get_Play() const { return Play; }

 private:
  engine::Vec2 Exit_View() const {
    const Maze_Object* exit = Walk.Get_MAZE_OBJECT();
    // Without an exit the view stays where it is.
    return exit ? exit->Camera_Pos : View;
  }

  void Take_Walk_Events() {
    Walk_Event event;
    while (Walk.Take_Event(event)) {
      if (event.Type != Walk_Event::Reached_Exit || !event.Exit) continue;
      const int state = Exit_Stage_State(*event.Exit);
      if (state < 0) continue;
      Enter_Stage_State(Play, state, Setup.Reduced_Motion);
      // A move's target view is noted at once; a warp's is looked up when the character has shrunk
      // away.
      if (state == STAGE_VIEW_MOVE) Next_View = Exit_View();
    }
  }

  // Play resumes after a move or a warp: the exit is used up and the view is the exit's.
  void End_Used_Exit() {
    Use_Up_Exit(Walk.Get_MAZE_OBJECT());
    View = Next_View;
    // Stage_Play is already in STAGE_PLAY when it gives these events, so the undrawn part of a
    // glide is not added to the clock a second time.
    Play.Enter(STAGE_PLAY);
    Walk.Set_State(CHARACTER_READY);
    Take_Walk_Events();
  }

  Stage_Run_Setup Setup;
  Maze_Grid Grid;
  Character_Walk Walk;
  Stage_Play Play;
  engine::Vec2 View, Next_View;
};

}  // namespace

float Autoplay_Frame_Clock::Next() {
  // The total is converted, not each frame's share, so the rounding to milliseconds does not pile
  // up over a long run.
  Micros += kFrameMicros;
  const int32_t now = Frame_Millis(Micros);
  const float step = Frame_Step_Seconds(Last_Millis, now);
  Last_Millis = now;
  return step;
}

Autoplay_Result Run_Stage_On_Model(int number, const Stage_File& file, const Stage_Run_Setup& setup) {
  Autoplay_Result result;
  result.Stage = number;
  // A grid without cells has no place on the screen and nothing to walk.
  const Map_Info& m = file.Header;
  // The product is taken in size_t so that large sides do not overflow an int; a 5 by 4 grid needs
  // exactly 20 blocks.
  if (m.Cols <= 0 || m.Rows <= 0 || file.Blocks.size() != static_cast<size_t>(m.Cols) * static_cast<size_t>(m.Rows)) {
    result.Reason = "the stage has no grid of cells to play";
    return result;
  }
  if (file.Objects.empty() || file.Objects[0].Block < 0 || file.Objects[0].Block >= m.Cols * m.Rows) {
    result.Reason = "the entrance stands on no cell";
    return result;
  }
  Model_Stage stage(file, setup);
  Autoplay_Frame_Clock clock;
  float elapsed = 0;
  auto step = [&] {
    // The game's clock gets the millisecond-based step, the opening the constant engine step; the
    // limits count the latter.
    stage.Step(clock.Next(), kAutoplayFrameSeconds);
    elapsed += kAutoplayFrameSeconds;
  };
  // Tests before each step, so a condition that already holds costs no frame, and once more after
  // the last step.
  auto until = [&](auto done, float seconds) {
    for (float t = 0; t < seconds; t += kAutoplayFrameSeconds) {
      if (done()) return true;
      step();
    }
    return done();
  };
  auto fill = [&] {
    result.Clock = stage.Get_Play().Get_Clock();
    if (stage.Finished()) result.Stars = stage.Get_Play().Get_Stars();
  };
  // The screen is put on in one frame and opens the stage with the next.
  clock.Next();
  elapsed += kAutoplayFrameSeconds;

  if (!until([&] { return stage.Waiting(); }, kOpeningLimit)) {
    result.Reason = "the opening never reached play";
    fill();
    return result;
  }
  const Character_Walk& walk = stage.Get_Walk();
  // Four swipes a block and the spare ones: 20 blocks allow 130.
  const int swipe_limit = stage.Get_Grid().Get_Block_Total() * 4 + kSpareSwipes;
  while (!stage.Finished()) {
    // Looked at only between swipes, so a stage can pass this limit by the length of one run.
    if (elapsed > kStageLimit) {
      result.Reason = Format("still playing after %d simulated seconds", static_cast<int>(kStageLimit));
      break;
    }
    if (result.Swipes >= swipe_limit) {
      result.Reason = Format("no escape after %d swipes", result.Swipes);
      break;
    }
    // Read before the swipe, so that the messages name the cell it started from.
    const int cell = walk.Get_Block_Index(walk.Get_Position().x, walk.Get_Position().y);
    const int direction = Plan_Escape_Swipe(stage.Get_Grid(), walk);
    if (direction < 0) {
      result.Reason = Format("no way to an escape exit from cell %d", cell);
      break;
    }
    stage.Swipe(direction);
    ++result.Swipes;
    // A character still waiting would satisfy the wait below at once, and the same swipe could be
    // tried again until the swipe limit.
    if (walk.Get_State() == CHARACTER_WAIT) {
      result.Reason = std::string("the swipe ") + kDirectionName[direction] + " was not taken" +
                      Format(" at cell %d", cell);
      break;
    }
    if (!until([&] { return stage.Finished() || stage.Waiting(); }, kRunLimit)) {
      result.Reason = Format("a run from cell %d never ended", cell);
      break;
    }
  }
  result.Cleared = stage.Finished() && result.Reason.empty();
  fill();
  return result;
}
