/*
 * Shows an old and a new scene for a set time, then reports back to the director. The out scene
 * has to be set before onEnter, which turns input off and schedules step. step adds up the time
 * and calls finish at the end. The effects differ only in how drawTransition turns progress() into
 * a picture.
 */
#include "engine/transition.h"

#include <algorithm>

#include "engine/director.h"

namespace engine {

TransitionScene::TransitionScene(float duration, std::unique_ptr<Scene> in)
    : in_(std::move(in)), duration_(duration) {}

void TransitionScene::setOutScene(Scene* out, std::unique_ptr<Scene> owned) {
  out_ = out;
  ownedOut_ = std::move(owned);
}

float TransitionScene::progress() const {
  // A zero duration counts as complete at once and avoids the division.
  if (duration_ <= 0) return 1;
  return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  Director* d = Director::getInstance();
  d->getEventDispatcher().setEnabled(false);
  if (out_) out_->onExitTransitionDidStart();
  if (in_) in_->onEnter();
  schedule([this](float dt) { step(dt); }, "__transition");
}

void TransitionScene::step(float dt) {
  elapsed_ += dt;
  // The small slack keeps rounding in the summed steps from costing an extra frame.
  if (elapsed_ + 1e-5 >= duration_) finish();
}

void TransitionScene::finish() {
  // A repeated call does nothing, so the out scene exits once.
  if (finishing_) return;
  finishing_ = true;
  unschedule("__transition");
  if (out_) {
    out_->onExit();
    // A scene that was merely pushed over is not owned here and keeps its state.
    if (ownedOut_) out_->cleanup();
  }
  finished_ = true;
  Director* d = Director::getInstance();
  d->getEventDispatcher().setEnabled(true);
  // Comes last, when finished_ is set and input is on again.
  d->transitionFinished(this);
}

void TransitionScene::onExit() { Scene::onExit(); }

std::unique_ptr<TransitionFade> TransitionFade::create(float duration, std::unique_ptr<Scene> in, Color3B color) {
  return std::make_unique<TransitionFade>(duration, std::move(in), color);
}

void TransitionFade::drawTransition(Director& director) {
  float p = progress();
  Scene* shown = p < 0.5f ? out_ : in_.get();
  // The cover is full at the half, which hides the switch of scenes. At p 0.25 and at p 0.75 it is
  // 0.5, an alpha of 127.
  float cover = p < 0.5f ? p * 2 : (1 - p) * 2;
  director.drawSceneWith(shown, Affine::identity(), Color4B(color_, static_cast<uint8_t>(cover * 255)));
}

std::unique_ptr<TransitionFlipX> TransitionFlipX::create(float duration, std::unique_ptr<Scene> in) {
  return std::make_unique<TransitionFlipX>(duration, std::move(in));
}

void TransitionFlipX::drawTransition(Director& director) {
  float p = progress();
  Scene* shown = p < 0.5f ? out_ : in_.get();
  float sx = p < 0.5f ? 1 - p * 2 : (p - 0.5f) * 2;
  float cx = director.getWinSize().width * 0.5f;
  Affine squeeze;
  squeeze.a = sx;
  // Keeps the middle in place: with width 800 and sx 0.5, tx is 200, so x 400 stays at 400 and x 0
  // moves to 200.
  squeeze.tx = cx - cx * sx;
  director.drawSceneWith(shown, squeeze, Color4B(0, 0, 0, 0));
}

std::unique_ptr<TransitionSlideInR> TransitionSlideInR::create(float duration, std::unique_ptr<Scene> in) {
  return std::make_unique<TransitionSlideInR>(duration, std::move(in));
}

void TransitionSlideInR::drawTransition(Director& director) {
  float p = progress();
  float w = director.getWinSize().width;
  director.drawSceneWith(out_, Affine::identity(), Color4B(0, 0, 0, 0));
  // Drawn second to lie on top. At p 0.25 and width 800 it is still 600 to the right.
  director.drawSceneWith(in_.get(), Affine::translation(w * (1 - p), 0), Color4B(0, 0, 0, 0));
}

}  // namespace engine
