/*
 * Changes a node's position, scale, opacity, colour, angle or visibility over time, and combines
 * such changes into larger ones. A step enters through advance(), which returns the seconds it did
 * not use. Interval actions turn elapsed time into a progress value and hand it to update(),
 * instant ones call execute() once, and the combining actions pass the leftover from one child to
 * the next. startWithTarget() must come first, since it resets progress and reads the start
 * values, and stop() clears target_. Callbacks run in the middle of a step and may stop the action
 * that is running, so the combining actions test target_ again after stepping a child.
 */
#include "engine/actions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"
#include "engine/node.h"

namespace engine {
namespace {

// Returns b itself at the end, because a + (b - a) * 1 can miss b by a rounding error in float.
float lerp(float a, float b, float t) { return t >= 1 ? b : a + (b - a) * t; }

uint8_t lerpChannel(uint8_t a, int b, float t) {
  long v = std::lround(lerp(a, static_cast<float>(b), t));
  return static_cast<uint8_t>(std::clamp(v, 0L, 255L));
}

Color3B lerpColor(const Color3B& a, int r, int g, int b, float t) {
  return {lerpChannel(a.r, r, t), lerpChannel(a.g, g, t), lerpChannel(a.b, b, t)};
}

// Lets the rest of the code use parts without null checks. However many parts are null, one line
// is logged.
std::vector<std::unique_ptr<FiniteTimeAction>> withoutNulls(
    std::vector<std::unique_ptr<FiniteTimeAction>> parts, const char* who) {
  auto empty = [](const std::unique_ptr<FiniteTimeAction>& p) { return !p; };
  if (std::any_of(parts.begin(), parts.end(), empty)) {
    log("===>> %s: empty part left out", who);
    parts.erase(std::remove_if(parts.begin(), parts.end(), empty), parts.end());
  }
  return parts;
}

// Each part's clone() must return a FiniteTimeAction, as the static_cast does not check it.
// release() hands the raw pointer straight to the new owner.
std::vector<std::unique_ptr<FiniteTimeAction>> cloneParts(
    const std::vector<std::unique_ptr<FiniteTimeAction>>& parts) {
  std::vector<std::unique_ptr<FiniteTimeAction>> copies;
  copies.reserve(parts.size());
  for (const auto& p : parts) copies.push_back(std::unique_ptr<FiniteTimeAction>(
      static_cast<FiniteTimeAction*>(p->clone().release())));
  return copies;
}

std::unique_ptr<FiniteTimeAction> clonePart(const FiniteTimeAction& part) {
  return std::unique_ptr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(part.clone().release()));
}

// The cast holds only if an ActionInterval's clone() is an ActionInterval too; a new subclass has
// to keep to that.
std::unique_ptr<ActionInterval> cloneInterval(const ActionInterval& part) {
  return std::unique_ptr<ActionInterval>(static_cast<ActionInterval*>(part.clone().release()));
}

// A missing inner action becomes an empty one, so that the wrapper stays safe to run.
template <class T>
std::unique_ptr<T> orEmpty(std::unique_ptr<T> inner, const char* who) {
  if (inner) return inner;
  log("===>> %s: no inner action; it does nothing", who);
  return DelayTime::create(0);
}

// A newly created action has tag -1, so the tag is carried over by hand. Target and progress are
// not: the copy still has to be started.
template <class T>
std::unique_ptr<Action> cloneWithTag(std::unique_ptr<T> copy, int tag) {
  copy->setTag(tag);
  return copy;
}

}  // namespace

// Base classes.

void TimedAction::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  // Lets the same object run again, which the repeats rely on. stop() leaves done_ alone, so a
  // finished action still reports isDone() after it is stopped.
  done_ = false;
}

double TimedAction::advancePart(FiniteTimeAction& part, double dt) {
  // A part that is not timed gets the whole step and reports nothing left, so whatever follows it
  // in this frame starts with 0 seconds.
  if (TimedAction* timed = part.asTimed()) return timed->advance(dt);
  part.step(static_cast<float>(dt));
  return 0;
}

ActionInterval::ActionInterval(float duration) {
  // Written as a negated test so that NaN is caught along with negative values.
  if (!(duration >= 0)) {
    log("===>> Action: duration %f taken as 0", duration);
    duration = 0;
  }
  duration_ = duration;
}

void ActionInterval::startWithTarget(Node* target) {
  TimedAction::startWithTarget(target);
  elapsed_ = 0;
}

// With a duration of 0.3 and 0.29 elapsed, a step of 0.02 ends the action and returns 0.01. An
// action that has ended returns the whole step; one without a target returns 0 and does not move
// on.
double ActionInterval::advance(double dt) {
  if (done_) return dt;
  if (!target_) return 0;
  elapsed_ += dt;
  if (elapsed_ >= duration_ - kActionTimeTolerance) {
    // Ending inside the tolerance leaves elapsed_ just short of duration_; max() keeps that from
    // becoming negative leftover time. It must be worked out before elapsed_ is set to the
    // duration.
    double left = std::max(0.0, elapsed_ - duration_);
    elapsed_ = duration_;
    done_ = true;
    update(1);
    return left;
  }
  // A zero duration never gets to this division: the test above already holds at 0 elapsed.
  update(static_cast<float>(elapsed_ / duration_));
  return 0;
}

// An instant action uses no time, so the whole step goes back to the caller.
double ActionInstant::advance(double dt) {
  if (done_ || !target_) return dt;
  // Done before the call: the call may stop or restart this very action.
  done_ = true;
  execute();
  return dt;
}

// Moves.

MoveTo::MoveTo(float duration, const Vec2& to) : ActionInterval(duration), to_(to) {}
std::unique_ptr<MoveTo> MoveTo::create(float duration, const Vec2& to) {
  return std::make_unique<MoveTo>(duration, to);
}
// The start position is read here and not in the constructor, so a restarted move begins from
// where the node is now.
void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = target->getPosition();
}
void MoveTo::update(float t) {
  target_->setPosition(lerp(start_.x, to_.x, t), lerp(start_.y, to_.y, t));
}
std::unique_ptr<Action> MoveTo::clone() const { return cloneWithTag(create(duration_, to_), tag_); }

MoveBy::MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
std::unique_ptr<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
  return std::make_unique<MoveBy>(duration, delta);
}
void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = target->getPosition();
}
// The position is worked out from start_ each time, not added to the node's current one, so
// rounding does not build up. Another change to the position during the move is overwritten.
void MoveBy::update(float t) {
  Vec2 end = start_ + delta_;
  target_->setPosition(lerp(start_.x, end.x, t), lerp(start_.y, end.y, t));
}
std::unique_ptr<Action> MoveBy::clone() const { return cloneWithTag(create(duration_, delta_), tag_); }

// Scalings.

ScaleTo::ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), toX_(sx), toY_(sy) {}
std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float s) {
  return std::make_unique<ScaleTo>(duration, s, s);
}
std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
  return std::make_unique<ScaleTo>(duration, sx, sy);
}
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}
void ScaleTo::update(float t) { target_->setScale(lerp(startX_, toX_, t), lerp(startY_, toY_, t)); }
std::unique_ptr<Action> ScaleTo::clone() const {
  return cloneWithTag(create(duration_, toX_, toY_), tag_);
}

ScaleBy::ScaleBy(float duration, float sx, float sy) : ActionInterval(duration), byX_(sx), byY_(sy) {}
std::unique_ptr<ScaleBy> ScaleBy::create(float duration, float s) {
  return std::make_unique<ScaleBy>(duration, s, s);
}
std::unique_ptr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
  return std::make_unique<ScaleBy>(duration, sx, sy);
}
void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}
void ScaleBy::update(float t) {
  target_->setScale(lerp(startX_, startX_ * byX_, t), lerp(startY_, startY_ * byY_, t));
}
std::unique_ptr<Action> ScaleBy::clone() const {
  return cloneWithTag(create(duration_, byX_, byY_), tag_);
}

// Fades and tints.

FadeTo::FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
std::unique_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
  return std::make_unique<FadeTo>(duration, opacity);
}
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = target->getOpacity();
}
// Rounds to the nearest step: from 255 to 0, t = 0.5 gives 127.5, which is set as 128.
void FadeTo::update(float t) { target_->setOpacity(lerpChannel(start_, to_, t)); }
std::unique_ptr<Action> FadeTo::clone() const { return cloneWithTag(create(duration_, to_), tag_); }

std::unique_ptr<FadeIn> FadeIn::create(float duration) { return std::make_unique<FadeIn>(duration); }
std::unique_ptr<Action> FadeIn::clone() const { return cloneWithTag(create(duration_), tag_); }

std::unique_ptr<FadeOut> FadeOut::create(float duration) { return std::make_unique<FadeOut>(duration); }
std::unique_ptr<Action> FadeOut::clone() const { return cloneWithTag(create(duration_), tag_); }

TintTo::TintTo(float duration, const Color3B& to) : ActionInterval(duration), to_(to) {}
std::unique_ptr<TintTo> TintTo::create(float duration, const Color3B& to) {
  return std::make_unique<TintTo>(duration, to);
}
std::unique_ptr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  return std::make_unique<TintTo>(duration, Color3B(r, g, b));
}
void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = target->getColor();
}
void TintTo::update(float t) { target_->setColor(lerpColor(start_, to_.r, to_.g, to_.b, t)); }
std::unique_ptr<Action> TintTo::clone() const { return cloneWithTag(create(duration_, to_), tag_); }

TintBy::TintBy(float duration, int dr, int dg, int db)
    : ActionInterval(duration), dr_(dr), dg_(dg), db_(db) {}
std::unique_ptr<TintBy> TintBy::create(float duration, int dr, int dg, int db) {
  return std::make_unique<TintBy>(duration, dr, dg, db);
}
void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = target->getColor();
}
// The sums are made in int, so they can leave 0..255 without wrapping; lerpChannel clamps the
// result.
void TintBy::update(float t) {
  target_->setColor(lerpColor(start_, start_.r + dr_, start_.g + dg_, start_.b + db_, t));
}
std::unique_ptr<Action> TintBy::clone() const {
  return cloneWithTag(create(duration_, dr_, dg_, db_), tag_);
}

// Turns.

RotateTo::RotateTo(float duration, float degrees) : ActionInterval(duration), to_(degrees) {}
std::unique_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
  return std::make_unique<RotateTo>(duration, degrees);
}
// From 350 to 10 the plain difference is -340, which becomes 20, so the node turns forward through
// 360 and not back through 180.
void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  start_ = target->getRotation();
  // The short way round: the difference brought into -180..180.
  diff_ = std::remainder(to_ - start_, 360.0f);
}
// On the way the angle may pass 360 or drop below 0. The last update sets to_ itself: a turn from
// 350 to 10 approaches 370 and then lands on 10, the same direction.
void RotateTo::update(float t) { target_->setRotation(t >= 1 ? to_ : start_ + diff_ * t); }
std::unique_ptr<Action> RotateTo::clone() const { return cloneWithTag(create(duration_, to_), tag_); }

RotateBy::RotateBy(float duration, float degrees) : ActionInterval(duration), by_(degrees) {}
std::unique_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
  return std::make_unique<RotateBy>(duration, degrees);
}
void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = target->getRotation();
}
// The angle is not wrapped, so 720 degrees makes two full turns.
void RotateBy::update(float t) { target_->setRotation(start_ + by_ * t); }
std::unique_ptr<Action> RotateBy::clone() const { return cloneWithTag(create(duration_, by_), tag_); }

std::unique_ptr<DelayTime> DelayTime::create(float duration) {
  return std::make_unique<DelayTime>(duration);
}
std::unique_ptr<Action> DelayTime::clone() const { return cloneWithTag(create(duration_), tag_); }

// Sequence.

Sequence::Sequence(std::vector<std::unique_ptr<FiniteTimeAction>> parts)
    : parts_(withoutNulls(std::move(parts), "Sequence")) {
  // Summed in double so that rounding to float happens once. The total only reports a length:
  // advance() goes by each part's isDone(). A RepeatForever among the parts makes it infinite.
  double total = 0;
  for (const auto& p : parts_) total += p->getDuration();
  duration_ = static_cast<float>(total);
}
std::unique_ptr<Sequence> Sequence::create(std::vector<std::unique_ptr<FiniteTimeAction>> parts) {
  return std::make_unique<Sequence>(std::move(parts));
}
// Only the first part is started; the others start in advance() when their turn comes. An empty
// sequence is done in its first step and returns all of it.
void Sequence::startWithTarget(Node* target) {
  TimedAction::startWithTarget(target);
  current_ = 0;
  if (!parts_.empty()) parts_[0]->startWithTarget(target);
}
void Sequence::stop() {
  // Only the current part can be running: earlier ones were stopped as they ended and later ones
  // have not started. This must come before the base stop(), which clears the target_ tested here.
  if (target_ && current_ < parts_.size()) parts_[current_]->stop();
  TimedAction::stop();
}
// Take a 0.3 s delay with 0.25 s elapsed, then a CallFunc, then a move. A step of 0.1 ends the
// delay with 0.05 left, the call runs and passes on 0.05, and the move starts and advances by
// 0.05, all in one frame.
double Sequence::advance(double dt) {
  if (done_) return dt;
  double left = dt;
  while (target_ && current_ < parts_.size()) {
    FiniteTimeAction& part = *parts_[current_];
    left = advancePart(part, left);
    // A part's callback may have stopped this sequence (its node went away).
    if (!target_) return 0;
    if (!part.isDone()) return 0;
    part.stop();
    if (++current_ < parts_.size()) parts_[current_]->startWithTarget(target_);
  }
  // A sequence that was never started skips the loop and must not be marked done.
  if (!target_) return 0;
  done_ = true;
  return left;
}
std::unique_ptr<Action> Sequence::clone() const { return cloneWithTag(create(cloneParts(parts_)), tag_); }

// Spawn.

Spawn::Spawn(std::vector<std::unique_ptr<FiniteTimeAction>> parts)
    : parts_(withoutNulls(std::move(parts), "Spawn")) {
  float longest = 0;
  for (const auto& p : parts_) longest = std::max(longest, p->getDuration());
  duration_ = longest;
}
std::unique_ptr<Spawn> Spawn::create(std::vector<std::unique_ptr<FiniteTimeAction>> parts) {
  return std::make_unique<Spawn>(std::move(parts));
}
// All parts read their start values before any of them is stepped, so no part starts from
// another's change.
void Spawn::startWithTarget(Node* target) {
  TimedAction::startWithTarget(target);
  for (auto& p : parts_) p->startWithTarget(target);
}
void Spawn::stop() {
  if (target_) {
    // Parts that ended earlier were already stopped in advance(), so a part's stop() must bear
    // being called twice.
    for (auto& p : parts_) p->stop();
  }
  TimedAction::stop();
}
double Spawn::advance(double dt) {
  if (done_) return dt;
  if (!target_) return 0;
  bool allDone = true;
  // The spawn ends when its longest part does: the least time left over.
  double left = dt;
  // If two parts have 0.02 and 0.06 s to go, a step of 0.1 leaves 0.08 and 0.04, and the spawn
  // returns 0.04. Parts that ended in earlier frames are skipped and do not count towards this
  // minimum.
  for (auto& p : parts_) {
    if (p->isDone()) continue;
    double partLeft = advancePart(*p, dt);
    if (!target_) return 0;
    if (p->isDone()) {
      left = std::min(left, partLeft);
      p->stop();
    } else {
      allDone = false;
    }
  }
  if (!allDone) return 0;
  done_ = true;
  return left;
}
std::unique_ptr<Action> Spawn::clone() const { return cloneWithTag(create(cloneParts(parts_)), tag_); }

// Repeats.

Repeat::Repeat(std::unique_ptr<FiniteTimeAction> inner, int times)
    : inner_(orEmpty(std::move(inner), "Repeat")), times_(std::max(times, 0)) {
  if (times < 0) log("===>> Repeat: count %d taken as 0", times);
  duration_ = static_cast<float>(static_cast<double>(inner_->getDuration()) * times_);
}
std::unique_ptr<Repeat> Repeat::create(std::unique_ptr<FiniteTimeAction> inner, int times) {
  return std::make_unique<Repeat>(std::move(inner), times);
}
// With a count of 0 the inner action is never started, and the first step ends the repeat with all
// its time left over.
void Repeat::startWithTarget(Node* target) {
  TimedAction::startWithTarget(target);
  count_ = 0;
  if (times_ > 0) inner_->startWithTarget(target);
}
void Repeat::stop() {
  if (target_ && count_ < times_) inner_->stop();
  TimedAction::stop();
}
// With an inner action of 0.1 s and a count of 3, a first step of 0.25 finishes two passes and
// puts 0.05 into the third. Passes that take no time all run in one frame; the count ends the
// loop.
double Repeat::advance(double dt) {
  if (done_) return dt;
  double left = dt;
  while (target_ && count_ < times_) {
    left = advancePart(*inner_, left);
    if (!target_) return 0;
    if (!inner_->isDone()) return 0;
    inner_->stop();
    // Starting again reads new start values, so a repeated MoveBy carries on from where the last
    // pass ended.
    if (++count_ < times_) inner_->startWithTarget(target_);
  }
  if (!target_) return 0;
  done_ = true;
  return left;
}
std::unique_ptr<Action> Repeat::clone() const {
  return cloneWithTag(create(clonePart(*inner_), times_), tag_);
}

RepeatForever::RepeatForever(std::unique_ptr<FiniteTimeAction> inner)
    : inner_(orEmpty(std::move(inner), "RepeatForever")) {
  // done_ is never set here, so a sequence does not get past this action.
  duration_ = std::numeric_limits<float>::infinity();
}
std::unique_ptr<RepeatForever> RepeatForever::create(std::unique_ptr<FiniteTimeAction> inner) {
  return std::make_unique<RepeatForever>(std::move(inner));
}
void RepeatForever::startWithTarget(Node* target) {
  TimedAction::startWithTarget(target);
  passTime_ = 0;
  inner_->startWithTarget(target);
}
void RepeatForever::stop() {
  if (target_) inner_->stop();
  TimedAction::stop();
}
double RepeatForever::advance(double dt) {
  double left = dt;
  while (target_) {
    double before = left;
    left = advancePart(*inner_, left);
    if (!target_) return 0;
    // Adds up what the current pass has used, over several frames if need be; a pass that began in
    // an earlier frame is therefore not mistaken for a timeless one.
    passTime_ += before - left;
    if (!inner_->isDone()) return 0;
    inner_->stop();
    // A pass that takes no time would loop for ever within one frame: such a
    // pass runs once a frame instead.
    bool timeless = passTime_ < kActionTimeTolerance;
    passTime_ = 0;
    inner_->startWithTarget(target_);
    // The next pass is already started and waits for the next frame; the time left in this one is
    // dropped.
    if (timeless) return 0;
  }
  return 0;
}
std::unique_ptr<Action> RepeatForever::clone() const {
  return cloneWithTag(create(clonePart(*inner_)), tag_);
}

// Eases.

EaseRateAction::EaseRateAction(std::unique_ptr<ActionInterval> inner, float rate)
    : ActionInterval(0), inner_(orEmpty(std::move(inner), "Ease")), rate_(rate) {
  // Read from inner_, since the parameter has been moved from and may have been null.
  duration_ = inner_->getDuration();
  // Catches NaN as well, and keeps the division by rate_ in EaseOut::ease() valid.
  if (!(rate_ > 0)) {
    log("===>> Ease: rate %f taken as 1", rate_);
    rate_ = 1;
  }
}
// The inner action is started for its target and start values only. Its advance() is not called:
// this action keeps the clock and drives the inner update() directly.
void EaseRateAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}
void EaseRateAction::stop() {
  inner_->stop();
  ActionInterval::stop();
}
// The end bypasses the curve so that the inner action gets exactly 1 and lands on its end value.
// Nested eases multiply their exponents: two EaseIn of rate 2 turn 0.5 into 0.25 and then 0.0625.
void EaseRateAction::update(float t) { inner_->update(t >= 1 ? 1.0f : ease(t)); }

std::unique_ptr<EaseIn> EaseIn::create(std::unique_ptr<ActionInterval> inner, float rate) {
  return std::make_unique<EaseIn>(std::move(inner), rate);
}
std::unique_ptr<Action> EaseIn::clone() const { return cloneWithTag(create(cloneInterval(*inner_), rate_), tag_); }
// Rate 2 puts the inner action a quarter of the way along at half time; a rate below 1 makes it
// start fast instead.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

std::unique_ptr<EaseOut> EaseOut::create(std::unique_ptr<ActionInterval> inner, float rate) {
  return std::make_unique<EaseOut>(std::move(inner), rate);
}
std::unique_ptr<Action> EaseOut::clone() const {
  return cloneWithTag(create(cloneInterval(*inner_), rate_), tag_);
}
// The inverse curve of EaseIn: with rate 2 the inner action is already halfway at a quarter of the
// time.
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }

// Instant actions.

std::unique_ptr<Place> Place::create(const Vec2& position) { return std::make_unique<Place>(position); }
std::unique_ptr<Action> Place::clone() const { return cloneWithTag(create(position_), tag_); }
void Place::execute() { target_->setPosition(position_); }

std::unique_ptr<Show> Show::create() { return std::make_unique<Show>(); }
std::unique_ptr<Action> Show::clone() const { return cloneWithTag(create(), tag_); }
void Show::execute() { target_->setVisible(true); }

std::unique_ptr<Hide> Hide::create() { return std::make_unique<Hide>(); }
std::unique_ptr<Action> Hide::clone() const { return cloneWithTag(create(), tag_); }
void Hide::execute() { target_->setVisible(false); }

std::unique_ptr<RemoveSelf> RemoveSelf::create() { return std::make_unique<RemoveSelf>(); }
std::unique_ptr<Action> RemoveSelf::clone() const { return cloneWithTag(create(), tag_); }
// If the removal stops the node's actions, target_ is null on return, and a sequence around this
// one ends its step without running its later parts.
void RemoveSelf::execute() { target_->removeFromParent(); }

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
  return std::make_unique<CallFunc>(std::move(fn));
}
// The function object is copied with its captures, so captured values are separate in each clone
// while captured pointers lead to the same objects.
std::unique_ptr<Action> CallFunc::clone() const { return cloneWithTag(create(fn_), tag_); }
void CallFunc::execute() {
  // Calling an empty std::function throws, so an action without a function does nothing.
  if (fn_) fn_();
}

std::unique_ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
  return std::make_unique<CallFuncN>(std::move(fn));
}
std::unique_ptr<Action> CallFuncN::clone() const { return cloneWithTag(create(fn_), tag_); }
void CallFuncN::execute() {
  if (fn_) fn_(target_);
}

}  // namespace engine
