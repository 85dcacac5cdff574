// Scene transitions: the director runs one as the scene for its duration;
// input is shut off until it has brought the new scene in.
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

class Director;
class Renderer;

class TransitionScene : public Scene {
 public:
  TransitionScene(float duration, std::unique_ptr<Scene> in);
  float getDuration() const { return duration_; }
  Scene* getInScene() const { return in_.get(); }
  Scene* getOutScene() const { return out_; }
  bool isFinished() const { return finished_; }

  // Called by the director when it starts the transition. A replaced out scene
  // is owned here and dies with the transition; a pushed-over one stays alive.
  void setOutScene(Scene* out, std::unique_ptr<Scene> owned);
  std::unique_ptr<Scene> takeInScene() { return std::move(in_); }

  void onEnter() override;
  void onExit() override;
  // Draws the two scenes as the effect wants at this point of the transition.
  virtual void drawTransition(Director& director) = 0;

 protected:
  float progress() const;
  std::unique_ptr<Scene> in_;
  Scene* out_ = nullptr;
  std::unique_ptr<Scene> ownedOut_;
  float duration_;
  double elapsed_ = 0;
  bool finished_ = false;
  bool finishing_ = false;

 private:
  void step(float dt);
  void finish();
};

// Fades the old scene to black, then the new one in from black.
class TransitionFade : public TransitionScene {
 public:
  static std::unique_ptr<TransitionFade> create(float duration, std::unique_ptr<Scene> in,
                                                Color3B color = Color3B::black());
  TransitionFade(float duration, std::unique_ptr<Scene> in, Color3B color)
      : TransitionScene(duration, std::move(in)), color_(color) {}
  void drawTransition(Director& director) override;

 private:
  Color3B color_;
};

// Turns the old scene edge-on about the vertical axis, then the new one back.
class TransitionFlipX : public TransitionScene {
 public:
  static std::unique_ptr<TransitionFlipX> create(float duration, std::unique_ptr<Scene> in);
  using TransitionScene::TransitionScene;
  void drawTransition(Director& director) override;
};

// The new scene slides in from the right over the old one.
class TransitionSlideInR : public TransitionScene {
 public:
  static std::unique_ptr<TransitionSlideInR> create(float duration, std::unique_ptr<Scene> in);
  using TransitionScene::TransitionScene;
  void drawTransition(Director& director) override;
};

}  // namespace engine
