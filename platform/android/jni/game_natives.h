// The natives through which the Java side runs the game: a headless run on
// the calling thread (which becomes the frame thread), and the touches, back
// key and background/foreground changes of the device, from any thread.
#pragma once

#include <jni.h>

#include <string>

// Registers them on the activity class; returns how many were registered.
int Register_Game_Natives(JNIEnv* env, const std::string& activity_class);
