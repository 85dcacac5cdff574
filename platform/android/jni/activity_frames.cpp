/*
 * Caches the activity's static onFrame at load and calls it for each frame; until that lookup
 * succeeds, frames go on unhooked.
 */
#include "activity_frames.h"

#include "engine/log.h"

namespace {

JavaVM* g_Vm = nullptr;
jclass g_Activity = nullptr;
jmethodID g_On_Frame = nullptr;

}  // namespace

void Find_Activity_Frame_Hook(JavaVM* vm, JNIEnv* env, const std::string& activity_class) {
  g_Vm = vm;
  jclass found = env->FindClass(activity_class.c_str());
  if (!found) {
    env->ExceptionClear();
    return;
  }
  g_On_Frame = env->GetStaticMethodID(found, "onFrame", "(I)Z");
  if (g_On_Frame) {
    // Set only once the method is found, so testing g_Activity covers g_On_Frame too. The global
    // reference outlives this call and keeps the method ID valid.
    g_Activity = static_cast<jclass>(env->NewGlobalRef(found));
  } else {
    env->ExceptionClear();
  }
  env->DeleteLocalRef(found);
}

bool Activity_Before_Frame(long frame) {
  if (!g_Activity || !g_Vm) return true;
  JNIEnv* env = nullptr;
  // A thread not attached to the VM gets no env here.
  if (g_Vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return true;
  const jboolean go_on = env->CallStaticBooleanMethod(g_Activity, g_On_Frame, static_cast<jint>(frame));
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    engine::log("===>> Phone: onFrame threw at frame %ld; the run ends", frame);
    return false;
  }
  return go_on == JNI_TRUE;
}
