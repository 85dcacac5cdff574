// The timed actions the game runs on its nodes: moves, scalings, fades, tints,
// turns, delays, and the pieces that combine them.
//
// Time is exact on a stepped clock: an action of duration D finishes in the
// frame whose accumulated time reaches D, and the time left over in that frame
// goes on to whatever follows it (the next part of a sequence, the next pass of
// a repeat). Interval actions take their start values when they are started,
// so a move that waits in a sequence moves from wherever the node is by then.
//
//   node->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([] { ... })));
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/action.h"
#include "engine/types.h"

namespace engine {

// An interval within this many seconds of its end counts as finished, so that
// float frame steps add up to round durations (18 x 1/60 s is 0.3 s).
constexpr double kActionTimeTolerance = 1e-5;

// Base of every action here: steps report the time they did not use.
class TimedAction : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) final { advance(dt); }
  bool isDone() const override { return done_; }
  TimedAction* asTimed() final { return this; }
  // Advances by dt seconds. Once the action is done, returns the part of dt
  // it did not need (0 while it still runs).
  virtual double advance(double dt) = 0;

 protected:
  // Steps a part; actions from elsewhere report no leftover time.
  static double advancePart(FiniteTimeAction& part, double dt);

  bool done_ = false;
};

// An action spread over its duration; update(t) receives the progress in 0..1.
class ActionInterval : public TimedAction {
 public:
  void startWithTarget(Node* target) override;
  double advance(double dt) override;
  virtual void update(float t) = 0;
  double getElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(float duration);

  double elapsed_ = 0;
};

// An action that happens at once, in its first step.
class ActionInstant : public TimedAction {
 public:
  double advance(double dt) override;

 protected:
  virtual void execute() = 0;
};

class MoveTo : public ActionInterval {
 public:
  MoveTo(float duration, const Vec2& to);
  static std::unique_ptr<MoveTo> create(float duration, const Vec2& to);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::unique_ptr<Action> clone() const override;

 private:
  Vec2 start_, to_;
};

class MoveBy : public ActionInterval {
 public:
  MoveBy(float duration, const Vec2& delta);
  static std::unique_ptr<MoveBy> create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::unique_ptr<Action> clone() const override;

 private:
  Vec2 start_, delta_;
};

class ScaleTo : public ActionInterval {
 public:
  ScaleTo(float duration, float sx, float sy);
  static std::unique_ptr<ScaleTo> create(float duration, float s);
  static std::unique_ptr<ScaleTo> create(float duration, float sx, float sy);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::unique_ptr<Action> clone() const override;

 private:
  float startX_ = 1, startY_ = 1, toX_, toY_;
};

// Multiplies the scale it finds at its start.
class ScaleBy : public ActionInterval {
 public:
  ScaleBy(float duration, float sx, float sy);
  static std::unique_ptr<ScaleBy> create(float duration, float s);
  static std::unique_ptr<ScaleBy> create(float duration, float sx, float sy);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::unique_ptr<Action> clone() const override;

 private:
  float startX_ = 1, startY_ = 1, byX_, byY_;
};

class FadeTo : public ActionInterval {
 public:
  FadeTo(float duration, uint8_t opacity);
  static std::unique_ptr<FadeTo> create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::unique_ptr<Action> clone() const override;

 protected:
  uint8_t start_ = 255, to_;
};

// Fades to full opacity.
class FadeIn : public FadeTo {
 public:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
  static std::unique_ptr<FadeIn> create(float duration);
  std::unique_ptr<Action> clone() const override;
};

// Fades to full transparency.
class FadeOut : public FadeTo {
 public:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
  static std::unique_ptr<FadeOut> create(float duration);
  std::unique_ptr<Action> clone() const override;
};

class TintTo : public ActionInterval {
 public:
  TintTo(float duration, const Color3B& to);
  static std::unique_ptr<TintTo> create(float duration, const Color3B& to);
  static std::unique_ptr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::unique_ptr<Action> clone() const override;

 private:
  Color3B start_, to_;
};

// Adds signed amounts to each channel, clamped to 0..255.
class TintBy : public ActionInterval {
 public:
  TintBy(float duration, int dr, int dg, int db);
  static std::unique_ptr<TintBy> create(float duration, int dr, int dg, int db);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::unique_ptr<Action> clone() const override;

 private:
  Color3B start_;
  int dr_, dg_, db_;
};

// Turns the short way round and ends at exactly the given angle (degrees).
class RotateTo : public ActionInterval {
 public:
  RotateTo(float duration, float degrees);
  static std::unique_ptr<RotateTo> create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::unique_ptr<Action> clone() const override;

 private:
  float start_ = 0, to_, diff_ = 0;
};

// Turns by the given degrees (clockwise when positive).
class RotateBy : public ActionInterval {
 public:
  RotateBy(float duration, float degrees);
  static std::unique_ptr<RotateBy> create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::unique_ptr<Action> clone() const override;

 private:
  float start_ = 0, by_;
};

class DelayTime : public ActionInterval {
 public:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
  static std::unique_ptr<DelayTime> create(float duration);
  void update(float) override {}
  std::unique_ptr<Action> clone() const override;
};

// Runs its parts one after another; each part starts when the one before it
// ends, in the same frame, with the time that one left over.
class Sequence : public TimedAction {
 public:
  explicit Sequence(std::vector<std::unique_ptr<FiniteTimeAction>> parts);
  static std::unique_ptr<Sequence> create(std::vector<std::unique_ptr<FiniteTimeAction>> parts);
  template <class... Parts>
  static std::unique_ptr<Sequence> create(std::unique_ptr<Parts>... parts) {
    std::vector<std::unique_ptr<FiniteTimeAction>> list;
    list.reserve(sizeof...(parts));
    (list.push_back(std::move(parts)), ...);
    return create(std::move(list));
  }
  void startWithTarget(Node* target) override;
  void stop() override;
  double advance(double dt) override;
  std::unique_ptr<Action> clone() const override;

 private:
  std::vector<std::unique_ptr<FiniteTimeAction>> parts_;
  size_t current_ = 0;
};

// Runs its parts together; done when the longest is.
class Spawn : public TimedAction {
 public:
  explicit Spawn(std::vector<std::unique_ptr<FiniteTimeAction>> parts);
  static std::unique_ptr<Spawn> create(std::vector<std::unique_ptr<FiniteTimeAction>> parts);
  template <class... Parts>
  static std::unique_ptr<Spawn> create(std::unique_ptr<Parts>... parts) {
    std::vector<std::unique_ptr<FiniteTimeAction>> list;
    list.reserve(sizeof...(parts));
    (list.push_back(std::move(parts)), ...);
    return create(std::move(list));
  }
  void startWithTarget(Node* target) override;
  void stop() override;
  double advance(double dt) override;
  std::unique_ptr<Action> clone() const override;

 private:
  std::vector<std::unique_ptr<FiniteTimeAction>> parts_;
};

// Runs its inner action `times` times, each pass restarted (new start values).
class Repeat : public TimedAction {
 public:
  Repeat(std::unique_ptr<FiniteTimeAction> inner, int times);
  static std::unique_ptr<Repeat> create(std::unique_ptr<FiniteTimeAction> inner, int times);
  void startWithTarget(Node* target) override;
  void stop() override;
  double advance(double dt) override;
  std::unique_ptr<Action> clone() const override;

 private:
  std::unique_ptr<FiniteTimeAction> inner_;
  int times_;
  int count_ = 0;
};

// Restarts its inner action whenever it ends; never done. Its duration is infinite.
class RepeatForever : public TimedAction {
 public:
  explicit RepeatForever(std::unique_ptr<FiniteTimeAction> inner);
  static std::unique_ptr<RepeatForever> create(std::unique_ptr<FiniteTimeAction> inner);
  void startWithTarget(Node* target) override;
  void stop() override;
  double advance(double dt) override;
  std::unique_ptr<Action> clone() const override;

 private:
  std::unique_ptr<FiniteTimeAction> inner_;
  double passTime_ = 0;
};

// Runs an interval action through a curve of its progress.
class EaseRateAction : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 protected:
  EaseRateAction(std::unique_ptr<ActionInterval> inner, float rate);
  virtual float ease(float t) const = 0;

  std::unique_ptr<ActionInterval> inner_;
  float rate_;
};

// Progress t^rate.
class EaseIn : public EaseRateAction {
 public:
  EaseIn(std::unique_ptr<ActionInterval> inner, float rate) : EaseRateAction(std::move(inner), rate) {}
  static std::unique_ptr<EaseIn> create(std::unique_ptr<ActionInterval> inner, float rate);
  std::unique_ptr<Action> clone() const override;

 protected:
  float ease(float t) const override;
};

// Progress t^(1/rate).
class EaseOut : public EaseRateAction {
 public:
  EaseOut(std::unique_ptr<ActionInterval> inner, float rate) : EaseRateAction(std::move(inner), rate) {}
  static std::unique_ptr<EaseOut> create(std::unique_ptr<ActionInterval> inner, float rate);
  std::unique_ptr<Action> clone() const override;

 protected:
  float ease(float t) const override;
};

class Place : public ActionInstant {
 public:
  explicit Place(const Vec2& position) : position_(position) {}
  static std::unique_ptr<Place> create(const Vec2& position);
  std::unique_ptr<Action> clone() const override;

 protected:
  void execute() override;

 private:
  Vec2 position_;
};

class Show : public ActionInstant {
 public:
  static std::unique_ptr<Show> create();
  std::unique_ptr<Action> clone() const override;

 protected:
  void execute() override;
};

class Hide : public ActionInstant {
 public:
  static std::unique_ptr<Hide> create();
  std::unique_ptr<Action> clone() const override;

 protected:
  void execute() override;
};

// Takes the target out of the tree (it is destroyed at the end of the frame).
class RemoveSelf : public ActionInstant {
 public:
  static std::unique_ptr<RemoveSelf> create();
  std::unique_ptr<Action> clone() const override;

 protected:
  void execute() override;
};

class CallFunc : public ActionInstant {
 public:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  static std::unique_ptr<CallFunc> create(std::function<void()> fn);
  std::unique_ptr<Action> clone() const override;

 protected:
  void execute() override;

 private:
  std::function<void()> fn_;
};

// Calls the function with the target node.
class CallFuncN : public ActionInstant {
 public:
  explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
  static std::unique_ptr<CallFuncN> create(std::function<void(Node*)> fn);
  std::unique_ptr<Action> clone() const override;

 protected:
  void execute() override;

 private:
  std::function<void(Node*)> fn_;
};

}  // namespace engine
