// What SDL's Android activity does on a phone, on a desktop JVM: its game
// thread opens the game's library and calls its entry by name, and its
// user-interface thread hands the fingers, the back key and the activity's
// lifecycle to SDL as events. The test's Java class SdlActivityStandIn
// declares these natives; the phone's own SDL carries them in its Java
// project and libSDL2.so.
#include <SDL.h>
#include <dlfcn.h>
#include <jni.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Text(JNIEnv* env, jstring text) {
  if (!text) return std::string();
  const char* chars = env->GetStringUTFChars(text, nullptr);
  std::string out = chars ? chars : "";
  if (chars) env->ReleaseStringUTFChars(text, chars);
  return out;
}

void Push(const SDL_Event& event) {
  SDL_Event copy = event;
  if (SDL_PushEvent(&copy) < 0) std::fprintf(stderr, "stand-in: SDL refused an event: %s\n", SDL_GetError());
}

}  // namespace

// As SDL's nativeRunMain: dlopen the library, find the function, call it with
// "app_process" and the activity's arguments.
extern "C" JNIEXPORT jint JNICALL Java_org_mazetower_e2e_SdlActivityStandIn_runMain(JNIEnv* env, jclass,
                                                                                      jstring library,
                                                                                      jstring function,
                                                                                      jobjectArray arguments) {
  const std::string file = Text(env, library), name = Text(env, function);
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) {
    std::fprintf(stderr, "stand-in: cannot open %s: %s\n", file.c_str(), dlerror());
    return -1;
  }
  using Main = int (*)(int, char**);
  auto entry = reinterpret_cast<Main>(dlsym(handle, name.c_str()));
  if (!entry) {
    std::fprintf(stderr, "stand-in: %s has no %s\n", file.c_str(), name.c_str());
    dlclose(handle);
    return -1;
  }
  std::vector<std::string> texts{"app_process"};
  const jsize count = arguments ? env->GetArrayLength(arguments) : 0;
  for (jsize i = 0; i < count; ++i) {
    auto item = static_cast<jstring>(env->GetObjectArrayElement(arguments, i));
    texts.push_back(Text(env, item));
    env->DeleteLocalRef(item);
  }
  std::vector<char*> argv;
  for (std::string& t : texts) argv.push_back(&t[0]);
  argv.push_back(nullptr);
  const int status = entry(static_cast<int>(texts.size()), argv.data());
  dlclose(handle);
  return status;
}

// action: 0 down, 1 up, 2 move (the phone's motion event actions); x and y are shares of the window.
extern "C" JNIEXPORT void JNICALL Java_org_mazetower_e2e_SdlActivityStandIn_finger(JNIEnv*, jclass, jint action,
                                                                                     jlong finger, jfloat x,
                                                                                     jfloat y) {
  SDL_Event event{};
  event.type = action == 0 ? SDL_FINGERDOWN : action == 1 ? SDL_FINGERUP : SDL_FINGERMOTION;
  event.tfinger.timestamp = SDL_GetTicks();
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  event.tfinger.pressure = action == 1 ? 0.0f : 1.0f;
  Push(event);
}

extern "C" JNIEXPORT void JNICALL Java_org_mazetower_e2e_SdlActivityStandIn_backKey(JNIEnv*, jclass) {
  SDL_Event event{};
  event.key.keysym.sym = SDLK_AC_BACK;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  Push(event);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  Push(event);
}

// As SDL's nativePause and nativeResume: the two events each sends.
extern "C" JNIEXPORT void JNICALL Java_org_mazetower_e2e_SdlActivityStandIn_pause(JNIEnv*, jclass) {
  SDL_Event event{};
  event.type = SDL_APP_WILLENTERBACKGROUND;
  Push(event);
  event.type = SDL_APP_DIDENTERBACKGROUND;
  Push(event);
}

extern "C" JNIEXPORT void JNICALL Java_org_mazetower_e2e_SdlActivityStandIn_resume(JNIEnv*, jclass) {
  SDL_Event event{};
  event.type = SDL_APP_WILLENTERFOREGROUND;
  Push(event);
  event.type = SDL_APP_DIDENTERFOREGROUND;
  Push(event);
}

extern "C" JNIEXPORT void JNICALL Java_org_mazetower_e2e_SdlActivityStandIn_lowMemory(JNIEnv*, jclass) {
  SDL_Event event{};
  event.type = SDL_APP_LOWMEMORY;
  Push(event);
}
