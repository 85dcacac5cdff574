/*
 * Drives a frame: posted work, actions, scheduler, scene switch, focus, drawing, then destruction
 * of what was retired. Scene requests are stored as one pending change that setNextScene carries
 * out between updating and drawing, so a scene is not swapped out in the middle of an update. The
 * stack owns the scenes, and running_ points at the one in front. A transition takes a stack slot
 * until transitionFinished puts its incoming scene there. Drawing maps design units, y up, to
 * target pixels, y down.
 */
#include "engine/director.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/camera.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/render_context.h"
#include "engine/renderer.h"
#include "engine/transition.h"

namespace engine {
namespace {
// Points at the newest director. Destroying that one sets null; it does not bring back the
// director it replaced.
Director* g_director = nullptr;
// The host bridge's queue; it outlives every director.
std::atomic<MainThreadQueue*> g_hostQueue{nullptr};
// Every director alive, the current one among them. Recursive: what a director
// is asked to drop for a node may destroy further nodes.
std::recursive_mutex g_liveMutex;
std::vector<Director*> g_live;
}  // namespace

void Director::forEachLive(const std::function<void(Director&)>& visit) {
  std::lock_guard<std::recursive_mutex> lock(g_liveMutex);
  // An index stays valid if the visitor creates a director and the vector grows, where an iterator
  // might not.
  for (size_t i = 0; i < g_live.size(); ++i) visit(*g_live[i]);
}

Director::Director(DirectorServices services)
    : clock_(std::move(services.clock)),
      renderer_(std::move(services.renderer)),
      audio_(std::move(services.audio)),
      fonts_(std::move(services.fonts)),
      messageBox_(std::move(services.dialog)),
      makeHttp_(std::move(services.http)) {
  if (g_director) log("===>> A second director replaces the first");
  g_director = this;
  {
    std::lock_guard<std::recursive_mutex> lock(g_liveMutex);
    g_live.push_back(this);
  }
  // The getters return references, so empty services are filled in here; the renderer alone may
  // stay null.
  if (!clock_) clock_ = std::make_unique<WallClock>();
  if (!audio_) audio_ = std::make_unique<RecordingAudio>();
  if (!fonts_) fonts_ = createNullFontService();
  if (!makeHttp_) makeHttp_ = createNullHttpClient;
  textures_ = std::make_unique<TextureCache>(&files_);
  // Needs textures_ to exist already, since it takes that pointer.
  frames_cache_ = std::make_unique<SpriteFrameCache>(textures_.get(), &files_);
  if (renderer_) setFrameSize(static_cast<float>(renderer_->pixelWidth()), static_cast<float>(renderer_->pixelHeight()));
}

Director::~Director() {
  // Answers waiting for this engine's frames die with it: no later director
  // (or a test's next one) runs them against state they were not meant for.
  if (g_director == this) {
    if (MainThreadQueue* host = g_hostQueue.load()) {
      if (size_t dropped = host->clear()) log("===>> %zu host answers dropped with the engine", dropped);
    }
  }
  // Scenes go while every service they may call is still here.
  http_.reset();
  if (running_ && running_->isRunning()) {
    running_->onExitTransitionDidStart();
    running_->onExit();
  }
  next_.reset();
  while (!stack_.empty()) stack_.pop_back();
  retiredScenes_.clear();
  retired_.clear();
  running_ = nullptr;
  if (g_director == this) g_director = nullptr;
  std::lock_guard<std::recursive_mutex> lock(g_liveMutex);
  // Done after the scenes are gone, so forEachLive still reaches this director while their nodes
  // are being destroyed.
  g_live.erase(std::remove(g_live.begin(), g_live.end(), this), g_live.end());
}

Director* Director::getInstance() { return g_director; }

void Director::setHostQueue(MainThreadQueue* queue) { g_hostQueue.store(queue); }

void Director::runPostedWork() {
  queue_.drain();
  // The work just run may have installed another director, and the host's answers belong to the
  // current one.
  if (g_director != this) return;
  if (MainThreadQueue* host = g_hostQueue.load()) host->drain();
}

HttpClient& Director::getHttpClient() {
  if (!http_) http_ = makeHttp_(&queue_);
  // A factory that returns null still leaves a usable client, one that fails its requests.
  if (!http_) http_ = createNullHttpClient(&queue_);
  return *http_;
}

void Director::setFrameSize(float width, float height) {
  frameSize_ = Size(width, height);
  updateDesignMapping();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  designSize_ = Size(width, height);
  policy_ = policy;
  updateDesignMapping();
}

void Director::updateDesignMapping() {
  // Avoids dividing by zero; the earlier mapping stays in force.
  if (designSize_.width <= 0 || designSize_.height <= 0) return;
  float sx = frameSize_.width / designSize_.width;
  float sy = frameSize_.height / designSize_.height;
  // The smaller ratio fits both sides. A 1000x1280 frame with a 720x1280 design gives scale 1 and
  // offset (140, 0), which centres the picture between two side bars.
  designScale_ = std::min(sx, sy);
  designOffset_ = Vec2((frameSize_.width - designSize_.width * designScale_) * 0.5f,
                       (frameSize_.height - designSize_.height * designScale_) * 0.5f);
}

// Undoes the offset and scale and flips y: in a 1000x1280 frame with a 720x1280 design, pixel
// (140, 1280) becomes (0, 0).
Vec2 Director::convertToGL(Vec2 px) const {
  return Vec2((px.x - designOffset_.x) / designScale_,
              (frameSize_.height - px.y - designOffset_.y) / designScale_);
}

Affine Director::designToPixels() const {
  // Frame pixels of the renderer may differ from the frame size (a high-density window).
  float rx = 1, ry = 1;
  if (renderer_ && frameSize_.width > 0 && frameSize_.height > 0) {
    rx = renderer_->pixelWidth() / frameSize_.width;
    ry = renderer_->pixelHeight() / frameSize_.height;
  }
  Affine t;
  t.a = designScale_ * rx;
  // Negative because pixels count downwards; ty therefore starts at the bottom edge of the design
  // area.
  t.d = -designScale_ * ry;
  t.tx = designOffset_.x * rx;
  t.ty = (frameSize_.height - designOffset_.y) * ry;
  return t;
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
  if (running_ || !stack_.empty()) {
    replaceScene(std::move(scene));
    return;
  }
  // This only queues the scene; it enters in the next mainLoop that is not stopped.
  pushScene(std::move(scene));
}

// A scene handed to this director, and the scene a transition brings in, know it:
// their nodes reach it through their scene.
void Director::adopt(Scene& scene) {
  scene.setDirector(this);
  if (auto* transition = dynamic_cast<TransitionScene*>(&scene))
    if (Scene* in = transition->getInScene()) in->setDirector(this);
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  adopt(*scene);
  if (stack_.empty()) {
    pushScene(std::move(scene));
    return;
  }
  // A scene still waiting here is destroyed unseen, and a waiting pop is cancelled: the latest
  // request wins.
  next_ = std::move(scene);
  nextIsPush_ = false;
  nextIsPop_ = false;
}

void Director::pushScene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  adopt(*scene);
  next_ = std::move(scene);
  nextIsPush_ = true;
  nextIsPop_ = false;
}

void Director::popScene() {
  // Popping the last scene would leave nothing to run, so the program is asked to end instead.
  if (stack_.size() < 2) {
    end();
    return;
  }
  // It is a flag, not a count: two pops before the switch remove one scene.
  nextIsPop_ = true;
}

void Director::retireNode(std::unique_ptr<Node> node) { retired_.push_back(std::move(node)); }

// Leaves the running scene; a replaced scene is destroyed at the end of the frame.
void Director::setNextScene() {
  // A pop goes first and returns, so a scene waiting in next_ stays there until the following
  // frame.
  if (nextIsPop_) {
    nextIsPop_ = false;
    Scene* old = running_;
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
    retiredScenes_.push_back(std::move(stack_.back()));
    stack_.pop_back();
    running_ = stack_.back().get();
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    return;
  }
  std::unique_ptr<Scene> incoming = std::move(next_);
  auto* transition = dynamic_cast<TransitionScene*>(incoming.get());
  Scene* old = running_;
  if (transition) {
    // On a replace the transition takes ownership of the old scene and its stack slot. On a push
    // the stack keeps the old scene and the transition just gets a pointer to it.
    if (old && !nextIsPush_) {
      transition->setOutScene(old, std::move(stack_.back()));
      stack_.back() = std::move(incoming);
    } else {
      transition->setOutScene(old, nullptr);
      stack_.push_back(std::move(incoming));
    }
    running_ = transition;
    running_->onEnter();
    return;
  }
  if (old) {
    old->onExitTransitionDidStart();
    old->onExit();
    // A pushed-over scene exits without cleanup because it will enter again. From {menu, game},
    // replacing with shop gives {menu, shop}, and pushing it gives {menu, game, shop}.
    if (!nextIsPush_) {
      old->cleanup();
      retiredScenes_.push_back(std::move(stack_.back()));
      stack_.pop_back();
    }
  }
  stack_.push_back(std::move(incoming));
  running_ = stack_.back().get();
  running_->onEnter();
  running_->onEnterTransitionDidFinish();
}

void Director::transitionFinished(TransitionScene* transition) {
  for (auto& slot : stack_) {
    if (slot.get() != transition) continue;
    // Taken out first, so the incoming scene outlives the transition. It goes into the same slot,
    // which keeps the stack depth unchanged.
    std::unique_ptr<Scene> in = transition->takeInScene();
    if (in) in->setDirector(this);
    transition->onExit();
    transition->cleanup();
    // Retired rather than destroyed, so the transition object stays valid if the call came from
    // its own code.
    retiredScenes_.push_back(std::move(slot));
    slot = std::move(in);
    running_ = slot.get();
    running_->onEnterTransitionDidFinish();
    return;
  }
}

void Director::mainLoop(float dt, bool render) {
  // While stopped, posted work waits and the frame count stands still.
  if (!animating_) return;
  runPostedWork();
  actions_.update(dt);
  scheduler_.update(dt);
  if (next_ || nextIsPop_) setNextScene();
  events_.updateFocus();
  if (render && renderer_) drawScene();
  // Nodes and scenes dropped during this frame stay alive until here, after the last code that
  // might still point at them.
  retired_.clear();
  retiredScenes_.clear();
  ++frames_;
}

// Nothing draws in the letterbox bars.
IntRect Director::viewportPixels() const {
  Affine toPixels = designToPixels();
  Vec2 a = toPixels.apply({0, 0}), b = toPixels.apply({designSize_.width, designSize_.height});
  // The y flip puts design (0, 0) below the opposite corner, hence min and abs. Adding 0.5 rounds
  // to the nearest pixel for values that are not negative.
  return IntRect{static_cast<int>(std::min(a.x, b.x) + 0.5f), static_cast<int>(std::min(a.y, b.y) + 0.5f),
                 static_cast<int>(std::abs(b.x - a.x) + 0.5f), static_cast<int>(std::abs(b.y - a.y) + 0.5f)};
}

void Director::drawSceneWith(Scene* scene, const Affine& extra, Color4B overlay) {
  if (!renderer_) return;
  Affine toPixels = designToPixels();
  IntRect view = viewportPixels();
  // A scene drawn from inside another's draw gets a context of its own.
  std::unique_ptr<RenderContext> nested;
  if (!context_ || context_->inPass()) {
    nested = std::make_unique<RenderContext>(*renderer_);
    // The first draw keeps its context for later frames; the local pointer is then empty, which
    // marks this as the outer draw.
    if (!context_) context_ = std::move(nested);
  }
  RenderContext& ctx = nested ? *nested : *context_;
  std::vector<Camera*> ownOrder;
  // The outer draw may be looping over cameraOrder_, so a nested one must not refill it.
  std::vector<Camera*>& order = nested ? ownOrder : cameraOrder_;
  if (scene) {
    scene->camerasInDrawOrder(order);
    for (Camera* cam : order) {
      // Applied from right to left: extra moves the scene, the camera views it, then the result
      // goes to pixels.
      ctx.begin(toPixels * cam->getViewTransform() * extra, cam->getCameraFlag());
      ctx.setBaseClip(view);
      scene->visit(ctx, Affine::identity(), false);
      ctx.end();
    }
  }
  if (overlay.a > 0) {
    // Uses no camera transform, so the colour covers the design area wherever the cameras look.
    ctx.begin(toPixels, 1);
    ctx.setBaseClip(view);
    const float w = designSize_.width, h = designSize_.height;
    Vec2 pts[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    ctx.drawPolygon(pts, 4, overlay, BlendFunc::alphaNonPremultiplied());
    ctx.end();
  }
}

void Director::drawScene() {
  if (!renderer_) return;
  renderer_->beginFrame(clearColor_);
  // With no running scene the cast gives null and drawSceneWith draws nothing, leaving a frame of
  // the clear colour.
  if (auto* t = dynamic_cast<TransitionScene*>(running_))
    t->drawTransition(*this);
  else
    drawSceneWith(running_, Affine::identity(), Color4B(0, 0, 0, 0));
  renderer_->setClip(nullptr);
  renderer_->endFrame();
}

}  // namespace engine
