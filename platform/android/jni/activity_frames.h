// The activity's optional frame hook: a static "onFrame" "(I)Z" on the
// activity class, called before every frame; false ends the run. A phone app
// leaves it out or answers true; a test plays its plan through it.
#pragma once

#include <jni.h>

#include <string>

// Load time, on the loading thread: keeps the class and the method when it has one.
void Find_Activity_Frame_Hook(JavaVM* vm, JNIEnv* env, const std::string& activity_class);

// On the frame thread (a Java thread); true when there is no hook.
bool Activity_Before_Frame(long frame);
