#include "engine/phone/java_http.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <utility>

#include "engine/log.h"
#include "engine/main_thread_queue.h"

namespace engine {
namespace {

// What the transport class offers, found once at load time.
struct Transport {
  JavaVM* vm = nullptr;
  jclass type = nullptr;
  jmethodID send = nullptr;       // (JJLjava/lang/String;IIIZ)V
  jmethodID cancelAll = nullptr;  // (J)V
};
Transport g_Transport;

// A client's state, found by its number when an answer comes: an answer for a
// client that is gone finds nothing and is dropped.
struct ClientState {
  MainThreadQueue* queue = nullptr;
  std::atomic<bool> alive{true};
  std::atomic<int> pending{0};
  std::atomic<int> transferring{0};
  std::mutex mutex;
  std::map<jlong, HttpRequest> running;  // by request number
  jlong nextRequest = 1;
};

std::mutex g_Clients_Mutex;
std::map<jlong, std::shared_ptr<ClientState>> g_Clients;
jlong g_Next_Client = 1;

std::shared_ptr<ClientState> findClient(jlong id) {
  std::lock_guard<std::mutex> lock(g_Clients_Mutex);
  auto it = g_Clients.find(id);
  return it == g_Clients.end() ? nullptr : it->second;
}

// A thread this client attached to the VM is detached when it ends, as the VM
// requires of every native thread it knows.
struct AttachedThread {
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local AttachedThread t_Attached;

// The calling thread's environment; a thread the VM does not know is attached
// (the frame thread is a Java thread on the phone, so this is the rare case).
JNIEnv* threadEnv() {
  if (!g_Transport.vm) return nullptr;
  JNIEnv* env = nullptr;
  if (g_Transport.vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
#ifdef __ANDROID__
  if (g_Transport.vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
  if (g_Transport.vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
  t_Attached.vm = g_Transport.vm;
  return env;
}

void deliver(const std::shared_ptr<ClientState>& state, HttpRequest request, HttpResponse response) {
  if (!response.errorText.empty())
    log("===>> HTTP: %s failed: %s", request.url.c_str(), response.errorText.c_str());
  if (state->queue)
    state->queue->post([state, onComplete = std::move(request.onComplete), response = std::move(response)] {
      if (!state->alive) return;
      state->pending--;
      if (onComplete) onComplete(response);
    });
  // Counted down only once the answer is queued, as on the desktop.
  state->transferring--;
}

// HttpTransport.nativeFinished(client, request, status, body, error): on the transport's worker thread.
void JNICALL nativeFinished(JNIEnv* env, jclass, jlong client, jlong request, jint status, jbyteArray body,
                            jstring error) {
  std::shared_ptr<ClientState> state = findClient(client);
  if (!state) return;  // the client is gone; nothing waits for this
  HttpRequest done;
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    auto it = state->running.find(request);
    if (it == state->running.end()) {
      log("===>> HTTP: an answer for request %lld, which was not sent, is dropped", static_cast<long long>(request));
      return;
    }
    done = std::move(it->second);
    state->running.erase(it);
  }
  HttpResponse response;
  response.tag = done.tag;
  response.url = done.url;
  response.statusCode = status;
  if (body) {
    const jsize length = env->GetArrayLength(body);
    if (length > 0 && static_cast<size_t>(length) <= kMaxHttpBodyBytes) {
      response.body.resize(static_cast<size_t>(length));
      env->GetByteArrayRegion(body, 0, length, reinterpret_cast<jbyte*>(response.body.data()));
    } else if (length > 0) {
      response.errorText = "response too large";
    }
  }
  if (error) {
    const char* text = env->GetStringUTFChars(error, nullptr);
    if (text) {
      response.errorText = *text ? text : "transfer failed";
      env->ReleaseStringUTFChars(error, text);
    }
  } else if (response.errorText.empty() && (status < 200 || status >= 300)) {
    response.errorText = "HTTP " + std::to_string(status);
  }
  // A transfer that broke off leaves no partial body behind; an HTTP error keeps its page.
  if (error || response.errorText == "response too large") {
    response.body.clear();
    response.transferFailed = true;
  }
  deliver(state, std::move(done), std::move(response));
}

class JavaHttpClient : public HttpClient {
 public:
  explicit JavaHttpClient(MainThreadQueue* queue) : state_(std::make_shared<ClientState>()) {
    state_->queue = queue;
    if (!queue) log("===>> HTTP: no main thread queue; completions will be dropped");
    std::lock_guard<std::mutex> lock(g_Clients_Mutex);
    id_ = g_Next_Client++;
    g_Clients[id_] = state_;
  }

  // Forgets the client first, so that no answer reaches it, then stops its transfers.
  ~JavaHttpClient() override {
    state_->alive = false;
    {
      std::lock_guard<std::mutex> lock(g_Clients_Mutex);
      g_Clients.erase(id_);
    }
    JNIEnv* env = g_Transport.cancelAll ? threadEnv() : nullptr;
    if (env) {
      env->CallStaticVoidMethod(g_Transport.type, g_Transport.cancelAll, id_);
      if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
      }
    }
  }

  void send(HttpRequest request) override { start(std::move(request), false); }
  void sendImmediate(HttpRequest request) override { start(std::move(request), true); }
  int pending() const override { return state_->pending; }
  int transfersInFlight() const override { return state_->transferring; }

 private:
  void start(HttpRequest request, bool immediate) {
    state_->pending++;
    state_->transferring++;
    JNIEnv* env = g_Transport.send ? threadEnv() : nullptr;
    if (!env) {
      fail(std::move(request), "no HTTP transport");
      return;
    }
    jstring url = env->NewStringUTF(request.url.c_str());
    if (!url) {
      env->ExceptionClear();
      fail(std::move(request), "cannot pass the address to the transport");
      return;
    }
    jlong number;
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      number = state_->nextRequest++;
      state_->running.emplace(number, request);
    }
    // Seconds to milliseconds, capped so that no timeout overflows the transport's int.
    auto millis = [](long seconds) { return static_cast<jint>(std::max(0L, std::min(seconds, 2000000L)) * 1000); };
    env->CallStaticVoidMethod(g_Transport.type, g_Transport.send, id_, number, url,
                              millis(request.connectTimeoutSeconds), millis(request.totalTimeoutSeconds),
                              static_cast<jint>(kMaxHttpBodyBytes), immediate ? JNI_TRUE : JNI_FALSE);
    env->DeleteLocalRef(url);
    if (env->ExceptionCheck()) {
      env->ExceptionDescribe();
      env->ExceptionClear();
      HttpRequest taken;
      {
        std::lock_guard<std::mutex> lock(state_->mutex);
        auto it = state_->running.find(number);
        if (it == state_->running.end()) return;  // answered already
        taken = std::move(it->second);
        state_->running.erase(it);
      }
      fail(std::move(taken), "the transport refused the request");
    }
  }

  void fail(HttpRequest request, const char* why) {
    HttpResponse response;
    response.tag = request.tag;
    response.url = request.url;
    response.errorText = why;
    response.transferFailed = true;
    deliver(state_, std::move(request), std::move(response));
  }

  std::shared_ptr<ClientState> state_;
  jlong id_ = 0;
};

}  // namespace

bool initJavaHttp(JavaVM* vm, JNIEnv* env, const std::string& transportClass) {
  // A transport found before is let go: what is asked for now is what requests use.
  if (g_Transport.type) env->DeleteGlobalRef(g_Transport.type);
  g_Transport = Transport();
  g_Transport.vm = vm;
  jclass found = env->FindClass(transportClass.c_str());
  if (!found) {
    env->ExceptionClear();
    log("===>> HTTP: class %s not found; every request fails", transportClass.c_str());
    return false;
  }
  jmethodID send = env->GetStaticMethodID(found, "send", "(JJLjava/lang/String;IIIZ)V");
  if (!send) env->ExceptionClear();
  jmethodID cancelAll = env->GetStaticMethodID(found, "cancelAll", "(J)V");
  if (!cancelAll) env->ExceptionClear();
  JNINativeMethod finished{const_cast<char*>("nativeFinished"), const_cast<char*>("(JJI[BLjava/lang/String;)V"),
                           reinterpret_cast<void*>(nativeFinished)};
  const bool registered = env->RegisterNatives(found, &finished, 1) == JNI_OK;
  if (!registered) env->ExceptionClear();
  if (!send || !cancelAll || !registered) {
    log("===>> HTTP: %s lacks send, cancelAll or the native nativeFinished; every request fails",
        transportClass.c_str());
    env->DeleteLocalRef(found);
    return false;
  }
  g_Transport.type = static_cast<jclass>(env->NewGlobalRef(found));
  env->DeleteLocalRef(found);
  g_Transport.send = send;
  g_Transport.cancelAll = cancelAll;
  return true;
}

std::unique_ptr<HttpClient> createJavaHttpClient(MainThreadQueue* queue) {
  return std::make_unique<JavaHttpClient>(queue);
}

}  // namespace engine
