/*
 * Steps actions by hand, one update a frame, and checks the node's values and the exact frame in
 * which each action ends. Most tests use a Stage, a bare node with its own manager, and the last
 * group repeats the main rules through the director's frame loop. Tables of cases drive the timing
 * tests: an action is added, the manager is updated frame by frame, and values are probed at
 * chosen frames. Time left over when a part ends has to pass on to the next part, or the expected
 * frames would slip. The later tests change the manager's list, or destroy nodes, from callbacks
 * that run inside an update.
 */
#include "engine/actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "tests/support/headless.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

// 1/60 has no exact float value, so the frame counts below also check that small rounding errors
// do not delay an end by a frame: 0.3 s has to end in frame 18, not 19.
constexpr float kDt = 1.0f / 60;

// A node that counts as running, so that the manager steps its actions. The
// manager is declared after the node so that it goes first.
struct Stage {
  // A node that was never entered keeps its actions paused, and none of the tests on this node
  // would see anything move.
  Stage() { node.onEnter(); }
  void frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) manager.update(dt);
  }
  Node node;
  ActionManager manager;
};

using Values = std::vector<float>;

// The readers turn a property into a list of floats, so that one table can probe positions,
// colours and single values alike.
Values position(const Node& n) { return {n.getPositionX(), n.getPositionY()}; }
Values scale(const Node& n) { return {n.getScaleX(), n.getScaleY()}; }
Values opacity(const Node& n) { return {static_cast<float>(n.getOpacity())}; }
Values color(const Node& n) {
  return {static_cast<float>(n.getColor().r), static_cast<float>(n.getColor().g), static_cast<float>(n.getColor().b)};
}
Values rotation(const Node& n) { return {n.getRotation()}; }

void expectValues(const Values& actual, const Values& expected, int frame) {
  // The sizes must match before the loop reads expected by index. The ASSERT leaves only this
  // helper, not the test that called it.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-3) << "value " << i << " after frame " << frame;
}

struct TimingCase {
  const char* name;
  std::function<void(Node&)> setUp;
  std::function<std::unique_ptr<Action>()> make;
  std::function<Values(const Node&)> read;
  // The values are compared to within 0.001, so opacities and colours, which are whole numbers,
  // have to match exactly.
  std::vector<std::pair<int, Values>> probes;  // frame (0 = before any update) -> values after it
  // The first frame after which the manager no longer lists the action: its duration times 60, but
  // 1 for a duration of zero.
  int finishFrame;
};

TEST(ActionTest, IntervalActionsReachTheirValuesAndFinishInTheFrameTheirTimeRunsOut) {
  // Values follow start + change * elapsed / duration. The move to (100, 50) is halfway at frame
  // 15 of 30, so x is 20 + 80 / 2 = 60. The fade out at frame 3 of 12 has 255 * 0.75 = 191.25
  // left, held as 191. Turning from 350 to 10 passes 360 and ends on 10, not 370. The green of the
  // clamped tint would reach 270 and stops at 255. The eased move at a quarter of its time is at
  // the root of 0.25, which is half the way.
  const std::vector<TimingCase> cases = {
      {"move to", [](Node& n) { n.setPosition(20, 10); }, [] { return MoveTo::create(0.5f, {100, 50}); },
       position, {{0, {20, 10}}, {15, {60, 30}}, {29, {97.333f, 48.667f}}, {30, {100, 50}}}, 30},
      {"move by", [](Node& n) { n.setPosition(10, 10); }, [] { return MoveBy::create(0.25f, {30, -60}); },
       position, {{6, {22, -14}}, {15, {40, -50}}}, 15},
      {"scale to", [](Node&) {}, [] { return ScaleTo::create(0.2f, 3); }, scale, {{6, {2, 2}}, {12, {3, 3}}}, 12},
      {"scale to x/y", [](Node&) {}, [] { return ScaleTo::create(0.2f, 2, 0.5f); }, scale,
       {{6, {1.5f, 0.75f}}, {12, {2, 0.5f}}}, 12},
      {"scale by", [](Node& n) { n.setScale(1.5f); }, [] { return ScaleBy::create(0.1f, 2); }, scale,
       {{3, {2.25f, 2.25f}}, {6, {3, 3}}}, 6},
      {"fade to", [](Node& n) { n.setOpacity(0); }, [] { return FadeTo::create(0.5f, 200); }, opacity,
       {{6, {40}}, {15, {100}}, {30, {200}}}, 30},
      {"fade out", [](Node&) {}, [] { return FadeOut::create(0.2f); }, opacity, {{3, {191}}, {12, {0}}}, 12},
      {"fade in", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(0.3f); }, opacity,
       {{6, {85}}, {18, {255}}}, 18},
      {"tint to", [](Node& n) { n.setColor(Color3B::black()); }, [] { return TintTo::create(0.5f, 250, 100, 0); },
       color, {{15, {125, 50, 0}}, {30, {250, 100, 0}}}, 30},
      {"tint by clamps", [](Node& n) { n.setColor({200, 220, 10}); },
       [] { return TintBy::create(0.25f, -100, 50, 20); }, color, {{6, {160, 240, 18}}, {15, {100, 255, 30}}}, 15},
      {"rotate to the short way", [](Node& n) { n.setRotation(350); }, [] { return RotateTo::create(0.5f, 10); },
       rotation, {{15, {360}}, {30, {10}}}, 30},
      {"rotate by", [](Node& n) { n.setRotation(30); }, [] { return RotateBy::create(0.1f, -90); }, rotation,
       {{3, {-15}}, {6, {-60}}}, 6},
      {"delay", [](Node& n) { n.setPosition(7, 7); }, [] { return DelayTime::create(0.3f); }, position,
       {{17, {7, 7}}, {18, {7, 7}}}, 18},
      {"zero duration", [](Node&) {}, [] { return MoveTo::create(0, {5, 5}); }, position,
       {{0, {0, 0}}, {1, {5, 5}}}, 1},
      {"eased move", [](Node&) {}, [] { return EaseOut::create(MoveTo::create(0.4f, {100, 0}), 2); }, position,
       {{6, {50, 0}}, {24, {100, 0}}}, 24},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    c.setUp(s.node);
    s.manager.addAction(c.make(), &s.node);
    // Runs one frame past the end to show that the action stays gone. Frame 0 is read before any
    // update, so it also shows that adding an action changes nothing by itself, not even one of
    // zero duration.
    for (int frame = 0; frame <= c.finishFrame + 1; ++frame) {
      if (frame > 0) s.manager.update(kDt);
      for (const auto& [at, values] : c.probes) {
        if (at == frame) expectValues(c.read(s.node), values, frame);
      }
      EXPECT_EQ(s.manager.getNumberOfRunningActionsInTarget(&s.node), frame < c.finishFrame ? 1u : 0u)
          << "after frame " << frame;
    }
  }
}

// A timed action followed by a call. The frame is the one in which the call has to fire, given the
// step dt.
struct CallCase {
  const char* name;
  float dt;
  std::function<std::unique_ptr<FiniteTimeAction>()> before;
  int frame;
};

TEST(ActionTest, ACallAfterTimedPartsFiresInTheFrameTheirTimeRunsOut) {
  // The call belongs to the first frame whose total time reaches the duration: 0.31 s is 18.6
  // frames of 1/60 s, so it fires in frame 19, and 0.3 s at 30 fps is frame 9. A delay of zero
  // still waits for the first update.
  const std::vector<CallCase> cases = {
      {"delay 0.3", kDt, [] { return DelayTime::create(0.3f); }, 18},
      {"delay 0.3 at 30 fps", 1.0f / 30, [] { return DelayTime::create(0.3f); }, 9},
      {"delay 0.31", kDt, [] { return DelayTime::create(0.31f); }, 19},
      {"zero delay", kDt, [] { return DelayTime::create(0); }, 1},
      {"delays 0.1 then 0.2", kDt, [] { return Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.2f)); },
       18},
      // Without carrying the 0.02 s left over in frame 3 the second delay would end in frame 6.
      {"delays 0.1 then 0.1 at 0.04 s", 0.04f,
       [] { return Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.1f)); }, 5},
      {"nested sequences", kDt,
       [] {
         return Sequence::create(Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.1f)),
                                 DelayTime::create(0.1f));
       },
       18},
      {"repeat 6 x 0.05", kDt, [] { return Repeat::create(MoveBy::create(0.05f, {1, 0}), 6); }, 18},
      {"spawn lasts its longest part", kDt,
       [] { return Spawn::create(DelayTime::create(0.1f), DelayTime::create(0.3f), FadeOut::create(0.2f)); }, 18},
      {"eased delay", kDt, [] { return EaseOut::create(DelayTime::create(0.3f), 2); }, 18},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    int frame = 0;
    // A list and not a flag, so that a call that fires twice, or in another frame, shows up in the
    // comparison.
    std::vector<int> fired;
    s.manager.addAction(Sequence::create(c.before(), CallFunc::create([&] { fired.push_back(frame); })), &s.node);
    // The callback holds frame by reference and the loop counts with that same variable, so it
    // records the update it runs in. Five extra frames give a second call the chance to appear.
    for (frame = 1; frame <= c.frame + 5; ++frame) s.manager.update(c.dt);
    EXPECT_EQ(fired, std::vector<int>{c.frame});
  }
}

TEST(ActionTest, InstantActionsInARowAllRunInOneFrameInOrder) {
  Stage s;
  s.node.setName("target");
  std::vector<std::string> calls;
  s.manager.addAction(Sequence::create(CallFunc::create([&] { calls.push_back("first"); }), Place::create({3, 4}),
                                       Hide::create(),
                                       CallFuncN::create([&](Node* n) { calls.push_back(n->getName()); })),
                      &s.node);
  // Adding a sequence runs none of it; even instant parts wait for the next update.
  EXPECT_TRUE(calls.empty());
  s.frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "target"}));
  EXPECT_EQ(s.node.getPosition(), Vec2(3, 4));
  EXPECT_FALSE(s.node.isVisible());
  EXPECT_EQ(s.manager.getNumberOfRunningActionsInTarget(&s.node), 0u);

  s.manager.addAction(Show::create(), &s.node);
  s.frames(1);
  EXPECT_TRUE(s.node.isVisible());
}

TEST(ActionTest, CallFuncNReceivesTheNodeItRunsOn) {
  Stage s;
  Node other;
  other.onEnter();
  Node* received = nullptr;
  s.manager.addAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* n) { received = n; })),
                      &other);
  // Six frames of 1/60 s make up the delay of 0.1 s, and the call fires in the same frame. The
  // manager passes on the node the action was added to, not the Stage's own node.
  s.frames(6);
  EXPECT_EQ(received, &other);
}

TEST(ActionTest, TimeLeftOverByAPartMovesTheNextPartInTheSameFrame) {
  Stage s;
  s.manager.addAction(Sequence::create(DelayTime::create(0.1f), MoveBy::create(0.1f, {100, 0})), &s.node);
  s.frames(3, 0.04f);  // 0.12 s: the move has had 0.02 s
  EXPECT_NEAR(s.node.getPositionX(), 20, 1e-3);
  s.frames(1, 0.04f);
  // 0.16 s in all, so the move has had 0.06 s of its 0.1 s. The next frame brings the total to 0.2
  // s and the move to its end.
  EXPECT_NEAR(s.node.getPositionX(), 60, 1e-3);
  s.frames(1, 0.04f);
  EXPECT_NEAR(s.node.getPositionX(), 100, 1e-3);
  EXPECT_EQ(s.manager.getNumberOfRunningActionsInTarget(&s.node), 0u);
}

TEST(ActionTest, AMoveWaitingInASequenceStartsFromWhereTheNodeIsWhenItsTurnComes) {
  Stage s;
  s.manager.addAction(Sequence::create(DelayTime::create(0.1f), MoveTo::create(0.1f, {100, 0})), &s.node);
  s.frames(3);
  // Moved while the delay is still running. Halfway through the move x is then 50 + 50 / 2 = 75; a
  // start value taken when the sequence was added would give 50.
  s.node.setPosition(50, 0);
  s.frames(6);  // 0.05 s into the move
  EXPECT_NEAR(s.node.getPositionX(), 75, 1e-3);
  s.frames(3);
  EXPECT_NEAR(s.node.getPositionX(), 100, 1e-3);
}

TEST(ActionTest, SpawnRunsItsPartsTogether) {
  Stage s;
  int calledAt = 0, frame = 0;
  // The spawn lasts as long as its longer part, 0.2 s, so the call comes in frame 12, although the
  // fade is over in frame 6.
  s.manager.addAction(Sequence::create(Spawn::create(MoveTo::create(0.2f, {100, 0}), FadeTo::create(0.1f, 0)),
                                       CallFunc::create([&] { calledAt = frame; })),
                      &s.node);
  for (frame = 1; frame <= 6; ++frame) s.manager.update(kDt);
  EXPECT_EQ(s.node.getOpacity(), 0);
  EXPECT_NEAR(s.node.getPositionX(), 50, 1e-3);
  // Goes on from frame 7, where the loop above left the counter, so calledAt counts from the start
  // of the sequence.
  for (; frame <= 14; ++frame) s.manager.update(kDt);
  EXPECT_NEAR(s.node.getPositionX(), 100, 1e-3);
  EXPECT_EQ(s.node.getOpacity(), 0);
  EXPECT_EQ(calledAt, 12);
}

TEST(ActionTest, RepeatRestartsItsInnerActionFromTheNewStartValues) {
  Stage s;
  s.manager.addAction(Repeat::create(MoveBy::create(0.1f, {10, 0}), 3), &s.node);
  // 0.15 s: one whole pass of 10 and half of the second. The second pass has to start from x = 10
  // for this to give 15.
  s.frames(9);
  EXPECT_NEAR(s.node.getPositionX(), 15, 1e-3);
  // 17 frames in all, one short of the 18 that three passes of 0.1 s need, so the repeat is still
  // listed.
  s.frames(8);
  EXPECT_EQ(s.manager.getNumberOfRunningActionsInTarget(&s.node), 1u);
  s.frames(1);
  EXPECT_NEAR(s.node.getPositionX(), 30, 1e-3);
  EXPECT_EQ(s.manager.getNumberOfRunningActionsInTarget(&s.node), 0u);
}

TEST(ActionTest, RepeatForeverCarriesLeftoverTimeIntoEachPass) {
  Stage s;
  int frame = 0;
  std::vector<int> fired;
  // The callback is made first and then moved into the sequence, since a sequence takes ownership
  // of its parts.
  auto record = CallFunc::create([&] { fired.push_back(frame); });
  s.manager.addAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), std::move(record))), &s.node);
  // At 0.04 s a frame the passes end at 0.1, 0.2, 0.3 ... s: frames 3, 5, 8, 10, 13, 15.
  for (frame = 1; frame <= 15; ++frame) s.manager.update(0.04f);
  EXPECT_EQ(fired, (std::vector<int>{3, 5, 8, 10, 13, 15}));
  EXPECT_EQ(s.manager.getNumberOfRunningActionsInTarget(&s.node), 1u);
}

TEST(ActionTest, RepeatForeverOfAnInstantActionRunsItOnceAFrame) {
  Stage s;
  int calls = 0;
  // An instant action uses up no time, so a repeat that went on until the frame's time was spent
  // would never return. One run a frame is the limit that prevents this.
  s.manager.addAction(RepeatForever::create(CallFunc::create([&] { ++calls; })), &s.node);
  s.frames(5);
  EXPECT_EQ(calls, 5);
}

TEST(ActionTest, EaseCurvesShapeTheProgress) {
  struct EaseCase {
    const char* name;
    // Wraps the given move; the curve takes ownership of it.
    std::function<std::unique_ptr<Action>(std::unique_ptr<ActionInterval>)> ease;
    float t;
    float progress;
  };
  const std::vector<EaseCase> cases = {
      {"out rate 2", [](auto inner) { return EaseOut::create(std::move(inner), 2); }, 0.25f, 0.5f},
      {"out rate 3", [](auto inner) { return EaseOut::create(std::move(inner), 3); }, 0.125f, 0.5f},
      {"out rate 0.3", [](auto inner) { return EaseOut::create(std::move(inner), 0.3f); }, 0.5f, 0.0992126f},
      {"in rate 2", [](auto inner) { return EaseIn::create(std::move(inner), 2); }, 0.5f, 0.25f},
      {"out rate 2 at the end", [](auto inner) { return EaseOut::create(std::move(inner), 2); }, 1.0f, 1.0f},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    s.manager.addAction(c.ease(MoveTo::create(1, {100, 0})), &s.node);
    // The move lasts 1 s, so a single update of t seconds brings it to exactly the fraction t of
    // its time.
    s.manager.update(c.t);
    // Ease out gives t to the power 1 / rate and ease in gives t to the power rate. So 0.125 at
    // rate 3 becomes 0.5, its cube root, and 0.5 at rate 2 eased in becomes 0.25. A rate below 1
    // turns an ease out into a slow start: 0.5 becomes about 0.099.
    EXPECT_NEAR(s.node.getPositionX() / 100, c.progress, 1e-5);
  }
}

TEST(ActionTest, ActionsOfARemovedNodeStop) {
  Stage s;
  bool called = false;
  s.manager.addAction(Sequence::create(MoveTo::create(0.1f, {60, 0}), CallFunc::create([&] { called = true; })),
                      &s.node);
  s.frames(3);
  // Stops the sequence after 3 of its move's 6 frames. The node stays at 30 and is not taken to
  // the end of the move, and the call behind it is dropped.
  s.manager.removeAllActionsFromTarget(&s.node);
  EXPECT_EQ(s.manager.getNumberOfRunningActionsInTarget(&s.node), 0u);
  s.frames(10);
  EXPECT_NEAR(s.node.getPositionX(), 30, 1e-3);
  EXPECT_FALSE(called);
}

TEST(ActionTest, ACallbackThatDestroysItsOwnNodeEndsItsActionsSafely) {
  Stage s;
  auto victim = std::make_unique<Node>();
  victim->onEnter();
  // The callback needs the address for the removal, and the tests after it still pass it around;
  // the unique_ptr is empty once the node is destroyed.
  Node* raw = victim.get();
  bool laterPartRan = false;
  // What removal and destruction do in the game: actions removed, node gone.
  s.manager.addAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                         // The actions go first, while the node still exists. This
                                         // happens inside the update that is stepping this very
                                         // sequence, so the manager must keep the sequence alive
                                         // until its step returns and must not touch the node
                                         // after that.
                                         s.manager.removeAllActionsFromTarget(raw);
                                         victim.reset();
                                       }),
                                       CallFuncN::create([&](Node*) { laterPartRan = true; }),
                                       MoveBy::create(0.1f, {10, 0})),
                      raw);
  // A second action on the same node, still under way when the node is destroyed. Stepping it
  // afterwards would write to a node that is gone.
  s.manager.addAction(FadeOut::create(0.1f), raw);
  s.manager.addAction(MoveBy::create(0.1f, {60, 0}), &s.node);
  s.frames(10);
  EXPECT_EQ(victim, nullptr);
  EXPECT_FALSE(laterPartRan);
  // Actions listed after the destroyed node's keep running.
  EXPECT_NEAR(s.node.getPositionX(), 60, 1e-3);
}

TEST(ActionTest, AnActionRunFromACallbackIsFirstSteppedInTheNextFrame) {
  Stage s;
  s.manager.addAction(CallFunc::create([&] { s.manager.addAction(MoveBy::create(0.05f, {30, 0}), &s.node); }),
                      &s.node);
  s.frames(1);
  // The new action joins the list during the update but gets no time from it. From the next frame
  // on it moves 30 / 3 = 10 a frame, so it ends in frame 4.
  EXPECT_EQ(s.node.getPositionX(), 0);
  EXPECT_EQ(s.manager.getNumberOfRunningActionsInTarget(&s.node), 1u);
  s.frames(1);
  EXPECT_NEAR(s.node.getPositionX(), 10, 1e-3);
  s.frames(2);
  EXPECT_NEAR(s.node.getPositionX(), 30, 1e-3);
  EXPECT_EQ(s.manager.getNumberOfRunningActionsInTarget(&s.node), 0u);
}

TEST(ActionTest, ActionsArePausedWhileTheirNodeIsNotRunning) {
  Stage s;
  Node idle;
  s.manager.addAction(MoveBy::create(0.1f, {60, 0}), &idle);
  // Frames that pass while the node is not running do not count towards the action. It stays
  // listed and begins with its full duration once the node is entered.
  s.frames(10);
  EXPECT_EQ(idle.getPositionX(), 0);
  EXPECT_EQ(s.manager.getNumberOfRunningActionsInTarget(&idle), 1u);

  idle.onEnter();
  s.frames(3);
  EXPECT_NEAR(idle.getPositionX(), 30, 1e-3);
  // Leaving halfway holds the action at 30. Entering again resumes it there, and three more frames
  // take it to 60; a restart would only be halfway through a second move.
  idle.onExit();
  s.frames(5);
  EXPECT_NEAR(idle.getPositionX(), 30, 1e-3);
  idle.onEnter();
  s.frames(3);
  EXPECT_NEAR(idle.getPositionX(), 60, 1e-3);
  EXPECT_EQ(s.manager.getNumberOfRunningActionsInTarget(&idle), 0u);
}

TEST(ActionTest, RemovingActionsDuringAnUpdateSkipsThemAtOnce) {
  Stage s;
  bool selfStoppedRanOn = false;
  Action* self = nullptr;
  // Listed before the move it removes, so the removal comes before the move's first step and the
  // node stays at 0.
  s.manager.addAction(CallFunc::create([&] { s.manager.removeActionByTag(7, &s.node); }), &s.node);
  Action* tagged = s.manager.addAction(MoveBy::create(0.1f, {60, 0}), &s.node);
  tagged->setTag(7);
  // The callback reads self through a reference, which works because addAction returns, and fills
  // it, before any update runs the callback.
  self = s.manager.addAction(
      Sequence::create(CallFunc::create([&] { s.manager.removeAction(self); }),
                       CallFunc::create([&] { selfStoppedRanOn = true; })),
      &s.node);
  // Shows that the tag can be found before the update, so that the nullptr after it is the result
  // of the removal.
  EXPECT_EQ(s.manager.getActionByTag(7, &s.node), tagged);
  s.frames(3);
  EXPECT_EQ(s.node.getPositionX(), 0);
  EXPECT_FALSE(selfStoppedRanOn);
  EXPECT_EQ(s.manager.getActionByTag(7, &s.node), nullptr);
  EXPECT_EQ(s.manager.getNumberOfRunningActionsInTarget(&s.node), 0u);
}

TEST(ActionTest, ACloneRunsAgainFromTheStart) {
  Stage s;
  int calls = 0;
  auto original = Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; }));
  original->setTag(3);
  // Taken before the original is moved into the manager, so the copy holds no progress. It keeps
  // the tag, and its callback raises the same counter.
  std::unique_ptr<Action> copy = original->clone();
  s.manager.addAction(std::move(original), &s.node);
  s.frames(6);
  // The original has finished by now. The copy starts from the node's present position, so two
  // moves of 10 add up to 20.
  s.manager.addAction(std::move(copy), &s.node);
  EXPECT_EQ(s.manager.getActionByTag(3, &s.node)->getTag(), 3);
  s.frames(6);
  EXPECT_NEAR(s.node.getPositionX(), 20, 1e-3);
  EXPECT_EQ(calls, 2);
}

TEST(ActionTest, BadInputIsLoggedAndHarmless) {
  // Held by pointer so that it can end before the checks do: the lines are copied out first, and
  // then the capture is closed.
  auto capture = std::make_unique<LogCapture>();
  Stage s;
  // A null action or a null target is turned down with nullptr, so callers that chain on the
  // result have to check it.
  EXPECT_EQ(s.manager.addAction(nullptr, &s.node), nullptr);
  EXPECT_EQ(s.manager.addAction(DelayTime::create(1), nullptr), nullptr);
  int calls = 0;
  // The empty part is left out and the rest of the sequence still runs, which the count of 1
  // shows.
  s.manager.addAction(Sequence::create(std::unique_ptr<CallFunc>(), CallFunc::create([&] { ++calls; })), &s.node);
  s.manager.addAction(EaseOut::create(nullptr, 2), &s.node);
  s.manager.addAction(RepeatForever::create(nullptr), &s.node);
  // A negative duration acts like zero: the node is at its target after the first update.
  s.manager.addAction(MoveTo::create(-1, {5, 0}), &s.node);
  s.frames(1);
  const std::vector<std::string> lines = capture->lines();
  capture.reset();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(s.node.getPositionX(), 5);
  // Only the empty repeat is left, doing nothing.
  EXPECT_EQ(s.manager.getNumberOfRunningActionsInTarget(&s.node), 1u);
  // One line for each of the six bad inputs: the null action, the null target, the empty part, the
  // ease and the repeat without an inner action, and the negative duration.
  ASSERT_EQ(lines.size(), 6u);
  // rfind with position 0 can only match at the very start, so this tests the prefix.
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("===>> ", 0), 0u) << line;
}

// The same rules through the director's frame loop and the node tree.
class DirectorActionTest : public ::testing::Test {
 protected:
  DirectorActionTest() : engine_(0, 0) {
    engine_.director().runWithScene(Scene::create());
    // One frame is run before the running scene is read, so that the frames counted in the tests
    // start with the scene already in place.
    frame();
    scene_ = engine_.director().getRunningScene();
  }
  void frame() { engine_.step(); }

  Headless_Engine engine_;
  // Borrowed from the director, which was handed the scene.
  Scene* scene_ = nullptr;
};

TEST_F(DirectorActionTest, DelayThenCallFiresInThe18thFrameAfterRunAction) {
  Node* node = scene_->addChild(Node::create());
  int frames = 0, firedAt = 0;
  node->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([&] { firedAt = frames; })));
  // The callback reads the loop's own counter. 0.3 s being 18 frames means that a step of the
  // headless engine has to count as 1/60 s.
  for (frames = 1; frames <= 20; ++frames) frame();
  EXPECT_EQ(firedAt, 18);
}

TEST_F(DirectorActionTest, ANodeThatRemovesItselfStopsItsActionsAndIsGoneAfterTheFrame) {
  Node* node = scene_->addChild(Node::create());
  bool laterPartRan = false, otherRan = false;
  // The node goes in frame 3. The rest of this sequence must not run then, and the second action,
  // due in frame 6, must never fire.
  node->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(),
                                   CallFuncN::create([&](Node*) { laterPartRan = true; })));
  node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { otherRan = true; })));
  Node* sibling = scene_->addChild(Node::create());
  // Removes the node directly from its callback. Both nodes are children of the scene, so the
  // removals change the list of children while frames are running, and no child may be left at the
  // end.
  sibling->runAction(CallFuncN::create([&](Node* n) { n->removeFromParent(); }));
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
  EXPECT_FALSE(laterPartRan);
  EXPECT_FALSE(otherRan);
}

TEST_F(DirectorActionTest, DestroyingANodeFromItsOwnCallbackIsSafe) {
  Node* node = scene_->addChild(Node::create());
  bool laterPartRan = false;
  // releaseChild hands over ownership and the reset destroys the node at once, inside its own
  // callback. The two parts behind it, a call and a move, would otherwise be run on a node that no
  // longer exists.
  node->runAction(Sequence::create(CallFuncN::create([&](Node* n) { scene_->releaseChild(n).reset(); }),
                                   CallFunc::create([&] { laterPartRan = true; }), MoveBy::create(0.1f, {1, 0})));
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_FALSE(laterPartRan);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace engine
