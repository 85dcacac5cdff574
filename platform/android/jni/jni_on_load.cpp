// The library's one exported entry point: the VM calls it when the app's
// System.loadLibrary("mazetower") has loaded the library. Every native method
// is registered here, so nothing else needs exporting.
#include <jni.h>

#include "engine/log.h"
#include "game_natives.h"
#include "host/jni_host.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  const Jni_Host_Classes classes;
  jint version = Jni_Host_On_Load(vm, classes);
  if (version == JNI_ERR) return JNI_ERR;
  JNIEnv* env = nullptr;
  vm->GetEnv(reinterpret_cast<void**>(&env), version);
  Register_Game_Natives(env, classes.Activity);
  engine::log("===>> Android: library loaded");
  return version;
}
