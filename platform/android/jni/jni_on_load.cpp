// The library's JNI entry point: the VM calls it when the app's
// System.loadLibrary("mazetower") has loaded the library. Every native method
// is registered here, so nothing else needs exporting but SDL_main, the entry
// SDL's activity calls.
#include <jni.h>

#include "activity_frames.h"
#include "engine/log.h"
#include "engine/phone/java_http.h"
#include "host/jni_host.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  const Jni_Host_Classes classes;
  jint version = Jni_Host_On_Load(vm, classes);
  if (version == JNI_ERR) return JNI_ERR;
  JNIEnv* env = nullptr;
  vm->GetEnv(reinterpret_cast<void**>(&env), version);
  engine::initJavaHttp(vm, env, classes.Http_Transport);
  Find_Activity_Frame_Hook(vm, env, classes.Activity);
  engine::log("===>> Android: library loaded");
  return version;
}
