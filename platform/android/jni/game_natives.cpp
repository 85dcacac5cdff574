#include "game_natives.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/globals.h"
#include "desktop_run.h"
#include "engine/director.h"
#include "engine/log.h"
#include "host/frame_thread.h"
#include "host/jni_host.h"

namespace {

// The Java side's touch actions, the values of the phone's motion events.
constexpr jint kActionDown = 0, kActionUp = 1, kActionMove = 2, kActionCancel = 3;

// Set while a run lasts; input that comes outside a run is dropped.
std::atomic<bool> g_Running{false};

std::string Text(JNIEnv* env, jstring text) { return Host_String_Text(env, text); }

// Input reaches the game on the frame thread, in the order it came.
void On_Frame_Thread(const char* what, std::function<void(engine::Director&)> work) {
  // Outside a run nothing would drain it before the next run's launch.
  if (!g_Running) {
    engine::log("===>> Android: %s while no game runs; dropped", what);
    return;
  }
  Run_On_Frame_Thread([what, work] {
    engine::Director* director = engine::Director::getInstance();
    if (!director || !g_Running) {
      engine::log("===>> Android: %s while no game runs; dropped", what);
      return;
    }
    work(*director);
  });
}

// Going to the background stops the frame loop, and with it the queue that
// input waits in; so the device's background and foreground changes wait in a
// list of their own that the run reads before every frame, stopped or not, as
// a window system's event pump would.
std::mutex g_Lifecycle_Mutex;
std::vector<bool> g_Lifecycle_Changes;  // true: to the background

void Post_Lifecycle(bool to_background) {
  if (!g_Running) {
    engine::log("===>> Android: %s while no game runs; dropped", to_background ? "going to the background" : "coming back");
    return;
  }
  std::lock_guard<std::mutex> lock(g_Lifecycle_Mutex);
  g_Lifecycle_Changes.push_back(to_background);
}

void Apply_Lifecycle_Changes(engine::Director& director) {
  std::vector<bool> changes;
  {
    std::lock_guard<std::mutex> lock(g_Lifecycle_Mutex);
    changes.swap(g_Lifecycle_Changes);
  }
  engine::ApplicationDelegate* app = director.getApplicationDelegate();
  if (!app) return;
  for (bool to_background : changes) {
    engine::log("===>> Android: %s", to_background ? "to the background" : "back to the foreground");
    if (to_background)
      app->applicationDidEnterBackground();
    else
      app->applicationWillEnterForeground();
  }
}

// Runs the game headless on this thread until `frames` frames have run, the
// game ends or the activity's onFrame answers false. Positions are frame
// pixels, origin top left, as the device reports them.
jint JNICALL Native_Run_Headless(JNIEnv* env, jclass activity, jstring resources, jstring files, jint width,
                                 jint height, jint frames) {
  if (g_Running.exchange(true)) {
    engine::log("===>> Android: a run is going on already");
    return 2;
  }
  jmethodID on_frame = env->GetStaticMethodID(activity, "onFrame", "(I)Z");
  if (!on_frame) {
    env->ExceptionClear();
    engine::log("===>> Android: the activity has no onFrame (I)Z; the run goes on without it");
  }
  Desktop_Options options;
  options.headless = true;
  options.resourcesDir = Text(env, resources);
  options.dataDir = Text(env, files);
  options.width = width;
  options.height = height;
  options.frames = frames;
  Headless_Embedding embedding;
  embedding.Host_Installed = true;
  embedding.Before_Frame = [env, activity, on_frame](long frame, engine::Director& director) {
    Apply_Lifecycle_Changes(director);
    if (frame == 0 && G.Language_My[0] == '\0')
      engine::log("===>> Android: no device language before the first frame (LanguageMy); a first launch keeps the default");
    if (!on_frame) return true;
    jboolean go_on = env->CallStaticBooleanMethod(activity, on_frame, static_cast<jint>(frame));
    if (env->ExceptionCheck()) {
      env->ExceptionDescribe();
      env->ExceptionClear();
      engine::log("===>> Android: onFrame threw at frame %ld; the run ends", frame);
      return false;
    }
    return go_on == JNI_TRUE;
  };
  // The thread that runs the frames is the one the host's answers are handed to.
  Host_Bind_Frame_Thread();
  engine::log("===>> Android: headless run of %d frames, %dx%d, records in %s", static_cast<int>(frames),
              static_cast<int>(width), static_cast<int>(height), options.dataDir.c_str());
  int status = Run_Headless(options, embedding);
  g_Running = false;
  {
    std::lock_guard<std::mutex> lock(g_Lifecycle_Mutex);
    g_Lifecycle_Changes.clear();
  }
  engine::log("===>> Android: run ended with status %d", status);
  return status;
}

void JNICALL Native_Touch(JNIEnv*, jclass, jint action, jint pointer, jfloat x, jfloat y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    engine::log("===>> Android: touch at a position that is not a number; dropped");
    return;
  }
  if (action != kActionDown && action != kActionUp && action != kActionMove && action != kActionCancel) {
    engine::log("===>> Android: unknown touch action %d; dropped", static_cast<int>(action));
    return;
  }
  On_Frame_Thread("a touch", [action, pointer, x, y](engine::Director& director) {
    engine::Vec2 at = director.convertToGL(engine::Vec2(x, y));
    auto& events = director.getEventDispatcher();
    if (action == kActionDown)
      events.touchBegan(pointer, at);
    else if (action == kActionMove)
      events.touchMoved(pointer, at);
    else
      events.touchEnded(pointer, at);
  });
}

void JNICALL Native_Back_Key(JNIEnv*, jclass) {
  On_Frame_Thread("the back key", [](engine::Director& director) {
    director.getEventDispatcher().keyPressed(engine::KeyCode::BACK);
    director.getEventDispatcher().keyReleased(engine::KeyCode::BACK);
  });
}

void JNICALL Native_Pause(JNIEnv*, jclass) { Post_Lifecycle(true); }
void JNICALL Native_Resume(JNIEnv*, jclass) { Post_Lifecycle(false); }

struct Game_Native {
  const char* name;
  const char* signature;
  void* function;
};

const Game_Native kGameNatives[] = {
    {"nativeRunHeadless", "(Ljava/lang/String;Ljava/lang/String;III)I", reinterpret_cast<void*>(Native_Run_Headless)},
    {"nativeTouch", "(IIFF)V", reinterpret_cast<void*>(Native_Touch)},
    {"nativeBackKey", "()V", reinterpret_cast<void*>(Native_Back_Key)},
    {"nativePause", "()V", reinterpret_cast<void*>(Native_Pause)},
    {"nativeResume", "()V", reinterpret_cast<void*>(Native_Resume)},
};

}  // namespace

int Register_Game_Natives(JNIEnv* env, const std::string& activity_class) {
  jclass found = env->FindClass(activity_class.c_str());
  if (!found) {
    env->ExceptionClear();
    engine::log("===>> Android: class %s not found; the game's run natives are not registered",
                activity_class.c_str());
    return 0;
  }
  int registered = 0;
  for (const Game_Native& n : kGameNatives) {
    JNINativeMethod method{const_cast<char*>(n.name), const_cast<char*>(n.signature), n.function};
    if (env->RegisterNatives(found, &method, 1) == JNI_OK) {
      ++registered;
    } else {
      env->ExceptionClear();
      engine::log("===>> Android: %s declares no native %s %s", activity_class.c_str(), n.name, n.signature);
    }
  }
  env->DeleteLocalRef(found);
  return registered;
}
