// The phone's HTTP client: the Java side's HttpTransport (an HttpURLConnection
// on a worker thread) does the transfers, with the desktop client's timeouts,
// body limit, queue and cancellation; the answers come back through a native
// callback and are delivered on the frame thread.
#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "engine/http.h"

namespace engine {

class MainThreadQueue;

// Load time (a thread that sees the app's classes): finds the transport class
// ("org/mazetower/game/HttpTransport" by default), keeps it and registers its
// callback. False (and a log line) when the class or one of its methods is
// missing; every request then fails at once.
bool initJavaHttp(JavaVM* vm, JNIEnv* env, const std::string& transportClass);

// A client over the transport; requests fail at once when initJavaHttp did not succeed.
std::unique_ptr<HttpClient> createJavaHttpClient(MainThreadQueue* queue);

}  // namespace engine
