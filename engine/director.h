// The director runs the frame loop: it owns the scene stack, the scheduler,
// the action manager, the event dispatcher and the services screens call.
//
// One director is installed at a time (Director::getInstance()); the desktop
// program and each test install their own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action_manager.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/design_size.h"
#include "engine/event.h"
#include "engine/files.h"
#include "engine/fonts.h"
#include "engine/http.h"
#include "engine/main_thread_queue.h"
#include "engine/message_box.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/scheduler.h"
#include "engine/sprite_frame.h"
#include "engine/text_cache.h"
#include "engine/texture.h"

namespace engine {

class Camera;
class HttpClient;
class RenderContext;
class Renderer;
class TransitionScene;

// How the design area maps to the frame: show-all keeps it whole and uniform.
enum class ResolutionPolicy { SHOW_ALL, EXACT_FIT };

// Application events from the platform (background, foreground) reach this.
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  // Another window took the keyboard (a stage in play pauses).
  virtual void applicationDidLoseFocus() {}
};

// What the director works through. Each one left empty is a null service that
// does nothing harmful: the core runs on any platform, and the platform fills
// in its own forms (engine/sdl/sdl_services.h on the desktop).
struct DirectorServices {
  std::unique_ptr<Clock> clock;                // defaults to the wall clock
  std::unique_ptr<Renderer> renderer;          // may be null: nothing is drawn
  std::unique_ptr<Audio> audio;                // defaults to a recorder
  std::unique_ptr<FontService> fonts;          // defaults to one that draws no text
  // Makes the HTTP client on first use; defaults to one that fails every request.
  std::function<std::unique_ptr<HttpClient>(MainThreadQueue*)> http;
  MessageDialog dialog;                        // defaults to the log line alone
};

class Director {
 public:
  explicit Director(DirectorServices services);
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  static Director* getInstance();
  // Visits every director alive, current or not (a node may have registered
  // with one that a second director has since replaced).
  static void forEachLive(const std::function<void(Director&)>& visit);
  // The host bridge's queue of answers from host threads: one per process, and
  // it must outlive every director. The current director drains it each frame
  // after its own queue, and drops what still waits there when it goes.
  static void setHostQueue(MainThreadQueue* queue);
  // Runs the work posted to this director and, when it is the current one, the host's.
  void runPostedWork();

  // Frame size of the view in pixels and the design resolution.
  void setFrameSize(float width, float height);
  Size getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return designSize_; }
  // The visible area in design units (equal to the design size under show-all).
  Size getVisibleSize() const { return designSize_; }
  Size getWinSize() const { return designSize_; }
  // Design units to frame pixels: uniform scale and the letterbox offset.
  float getDesignScale() const { return designScale_; }
  Vec2 getDesignOffset() const { return designOffset_; }
  // A frame-pixel point (origin top left) in design units (origin bottom left).
  Vec2 convertToGL(Vec2 framePixel) const;

  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }

  // Scenes. runWithScene starts the first; replace destroys the old one after it
  // has left; push keeps the old one alive (not running) beneath.
  void runWithScene(std::unique_ptr<Scene> scene);
  void replaceScene(std::unique_ptr<Scene> scene);
  void pushScene(std::unique_ptr<Scene> scene);
  void popScene();
  Scene* getRunningScene() const { return running_; }
  size_t getSceneCount() const { return stack_.size(); }
  bool isSendCleanupToScene() const { return sendCleanup_; }
  // The transition ended and set the scene it brought in.
  void transitionFinished(TransitionScene* transition);
  // Asks the program to end after this frame.
  void end() { ended_ = true; }
  bool isEnded() const { return ended_; }

  // One frame: runs the posted work, runs the scheduler and actions,
  // switches scenes, and draws when `render` is set.
  void mainLoop(float dt, bool render = true);
  // Draws the running scene without advancing time.
  void drawScene();
  // Draws one scene through its cameras, moved by `extra` (design units), with
  // an optional full-screen colour over it; used by transitions.
  void drawSceneWith(Scene* scene, const Affine& extra, Color4B overlay);
  // Design units (y up) to target pixels (y down).
  Affine designToPixels() const;
  uint64_t getTotalFrames() const { return frames_; }

  // Nodes removed from the tree are kept until the end of the frame.
  void retireNode(std::unique_ptr<Node> node);

  Scheduler& getScheduler() { return scheduler_; }
  ActionManager& getActionManager() { return actions_; }
  EventDispatcher& getEventDispatcher() { return events_; }
  FileUtils& getFileUtils() { return files_; }
  TextureCache& getTextureCache() { return *textures_; }
  SpriteFrameCache& getSpriteFrameCache() { return *frames_cache_; }
  Audio& getAudio() { return *audio_; }
  // Replaces the audio back end (the mixer needs the director's file utilities, so it comes second).
  void setAudio(std::unique_ptr<Audio> audio) {
    if (audio) audio_ = std::move(audio);
  }
  FontService& getFonts() { return *fonts_; }
  // Rendered label texts, shared between labels.
  TextCache& getTextCache() { return textCache_; }
  Clock& getClock() { return *clock_; }
  Renderer* getRenderer() { return renderer_.get(); }
  MainThreadQueue& getMainThreadQueue() { return queue_; }
  HttpClient& getHttpClient();
  MessageBox& getMessageBox() { return messageBox_; }
  Color4B getClearColor() const { return clearColor_; }
  void setClearColor(Color4B c) { clearColor_ = c; }

  void setApplicationDelegate(ApplicationDelegate* d) { delegate_ = d; }
  ApplicationDelegate* getApplicationDelegate() const { return delegate_; }

 private:
  void setNextScene();
  void adopt(Scene& scene);
  IntRect viewportPixels() const;
  void updateDesignMapping();

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Renderer> renderer_;
  // Kept from frame to frame so that drawing allocates nothing.
  std::unique_ptr<RenderContext> context_;
  std::vector<Camera*> cameraOrder_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<FontService> fonts_;
  TextCache textCache_;
  FileUtils files_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<SpriteFrameCache> frames_cache_;
  MessageBox messageBox_;
  MainThreadQueue queue_;
  std::function<std::unique_ptr<HttpClient>(MainThreadQueue*)> makeHttp_;
  std::unique_ptr<HttpClient> http_;
  Scheduler scheduler_;
  ActionManager actions_;
  EventDispatcher events_;
  ApplicationDelegate* delegate_ = nullptr;

  Size frameSize_ = kDesignSize;
  Size designSize_ = kDesignSize;
  ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
  float designScale_ = 1;
  Vec2 designOffset_;
  double animationInterval_ = 1.0 / 60;
  bool animating_ = true;
  bool ended_ = false;
  bool sendCleanup_ = false;
  uint64_t frames_ = 0;
  Color4B clearColor_{0, 0, 0, 255};

  std::vector<std::unique_ptr<Scene>> stack_;
  Scene* running_ = nullptr;
  std::unique_ptr<Scene> next_;
  bool nextIsPush_ = false;
  bool nextIsPop_ = false;
  std::vector<std::unique_ptr<Node>> retired_;
  std::vector<std::unique_ptr<Scene>> retiredScenes_;
};

}  // namespace engine
