// HttpClient over the browser's fetch (emscripten_fetch). The browser does the transfers on its
// own, so there are no worker threads: queued requests still run one after another, immediate
// ones start at once, and every completion goes through the main-thread queue as on the desktop.
// The client's limits stay: a connect timeout (no answer headers in time), a total timeout, the
// body limit (checked on the announced length and while the body arrives) and http(s) only.
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <set>

#include "engine/http.h"
#include "engine/web/web_services.h"
#include "engine/log.h"
#include "engine/main_thread_queue.h"

namespace engine {
namespace {

constexpr unsigned short kHeadersReceived = 2;  // XMLHttpRequest.HEADERS_RECEIVED

bool isHttpUrl(const std::string& url) {
  auto starts = [&](const char* scheme) {
    size_t n = std::strlen(scheme);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

// Closing a fetch frees it but leaves its request running, whose events would then write into
// the freed memory: the request is aborted first, which ends it without calling back.
EM_JS(void, abortFetchRequest, (unsigned id), {
  var xhr = Fetch.xhrs[id - 1];
  if (xhr) xhr.abort();
});

constexpr unsigned short kDone = 4;  // XMLHttpRequest.DONE

// The page's count of transfers under way, which shows a "connecting" sign on a long wait
// (see pre.js); a page without one (the HTTP client's own test page) is left alone.
EM_JS(void, pageNetworkWait, (int change), {
  if (Module.mazeNetworkWait) Module.mazeNetworkWait(change);
});

void closeFetch(emscripten_fetch_t* f) {
  if (!f) return;
  if (f->readyState != kDone) abortFetchRequest(f->id);
  emscripten_fetch_close(f);
}

struct FetchImpl {
  struct Shared {
    bool alive = true;
    int pending = 0;
  };

  // One request in flight.
  struct Transfer {
    FetchImpl* owner;
    HttpRequest request;
    bool queued;  // holds the queue's one slot
    emscripten_fetch_t* fetch = nullptr;
    long connectTimer = 0;
    double startedMs = 0;
    bool done = false;
  };

  explicit FetchImpl(MainThreadQueue* q) : queue(q), shared(std::make_shared<Shared>()) {}

  void start(HttpRequest request) {
    shared->pending++;
    waiting.push_back(std::move(request));
    startNextQueued();
  }

  void startImmediate(HttpRequest request) {
    shared->pending++;
    begin(std::move(request), false);
  }

  void startNextQueued() {
    if (queueBusy || waiting.empty()) return;
    queueBusy = true;
    HttpRequest next = std::move(waiting.front());
    waiting.pop_front();
    begin(std::move(next), true);
  }

  void begin(HttpRequest request, bool queuedSlot) {
    auto* t = new Transfer{this, std::move(request), queuedSlot};
    t->startedMs = emscripten_get_now();
    running.insert(t);
    pageNetworkWait(1);
    if (!isHttpUrl(t->request.url)) {
      finish(t, 0, {}, "unsupported protocol");
      return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(std::max(0L, t->request.totalTimeoutSeconds) * 1000);
    attr.userData = t;
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.onprogress = onProgress;
    long connectMs = std::max(0L, t->request.connectTimeoutSeconds) * 1000;
    if (connectMs > 0) t->connectTimer = emscripten_set_timeout(onConnectTimeout, static_cast<double>(connectMs), t);
    // Every callback comes later, from the browser's event loop, never from inside this call.
    t->fetch = emscripten_fetch(&attr, t->request.url.c_str());
    if (!t->fetch) finish(t, 0, {}, "cannot start a transfer");
  }

  static std::vector<uint8_t> bodyOf(const emscripten_fetch_t* f) {
    if (!f->data || f->numBytes == 0) return {};
    auto* bytes = reinterpret_cast<const uint8_t*>(f->data);
    return std::vector<uint8_t>(bytes, bytes + f->numBytes);
  }

  static void onSuccess(emscripten_fetch_t* f) {
    auto* t = static_cast<Transfer*>(f->userData);
    if (t->done) return;
    if (f->numBytes > kMaxHttpBodyBytes) {
      t->owner->finish(t, f->status, {}, "response too large");
      return;
    }
    t->owner->finish(t, f->status, bodyOf(f), "");
  }

  static void onError(emscripten_fetch_t* f) {
    auto* t = static_cast<Transfer*>(f->userData);
    if (t->done) return;
    if (f->status >= 300 && f->numBytes <= kMaxHttpBodyBytes) {
      // An HTTP error keeps its page, as on the desktop.
      t->owner->finish(t, f->status, bodyOf(f), "HTTP " + std::to_string(f->status));
      return;
    }
    // The browser tells a timeout from a refused connection only by the time it took.
    long total = t->request.totalTimeoutSeconds;
    bool timedOut = total > 0 && emscripten_get_now() - t->startedMs >= total * 1000.0 - 50;
    t->owner->finish(t, 0, {}, timedOut ? "timed out" : f->status == 0 ? "no answer" : "HTTP " + std::to_string(f->status));
  }

  static void onProgress(emscripten_fetch_t* f) {
    auto* t = static_cast<Transfer*>(f->userData);
    if (t->done) return;
    if (f->totalBytes > kMaxHttpBodyBytes || f->dataOffset + f->numBytes > kMaxHttpBodyBytes)
      t->owner->finish(t, f->status, {}, "response too large");
  }

  static void onConnectTimeout(void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->connectTimer = 0;
    if (t->done) return;
    if (t->fetch && t->fetch->readyState >= kHeadersReceived) return;
    t->owner->finish(t, 0, {}, "connection timed out");
  }

  // Ends a transfer once: aborts what is still running, posts the answer, frees the queue slot.
  void finish(Transfer* t, long status, std::vector<uint8_t> body, std::string error) {
    t->done = true;
    if (t->connectTimer) emscripten_clear_timeout(t->connectTimer);
    t->connectTimer = 0;
    HttpResponse response;
    response.tag = t->request.tag;
    response.url = t->request.url;
    response.statusCode = status;
    response.body = std::move(body);
    response.errorText = std::move(error);
    // An error status comes as "HTTP n"; any other error is a transfer that broke off.
    response.transferFailed = !response.errorText.empty() && response.errorText.rfind("HTTP ", 0) != 0;
    if (response.errorText.empty() && (status < 200 || status >= 300)) response.errorText = "HTTP " + std::to_string(status);
    if (!response.errorText.empty())
      log("===>> HTTP: %s failed: %s", t->request.url.c_str(), response.errorText.c_str());
    if (queue) {
      queue->post([shared = shared, onComplete = t->request.onComplete, response = std::move(response)] {
        if (!shared->alive) return;
        shared->pending--;
        if (onComplete) onComplete(response);
      });
    }
    bool queuedSlot = t->queued;
    release(t);
    if (queuedSlot) {
      queueBusy = false;
      startNextQueued();
    }
  }

  void release(Transfer* t) {
    running.erase(t);
    pageNetworkWait(-1);
    emscripten_fetch_t* f = t->fetch;
    t->fetch = nullptr;
    closeFetch(f);
    delete t;
  }

  void stop() {
    shared->alive = false;
    waiting.clear();
    for (Transfer* t : std::set<Transfer*>(running)) {
      t->done = true;
      if (t->connectTimer) emscripten_clear_timeout(t->connectTimer);
      running.erase(t);
      pageNetworkWait(-1);
      closeFetch(t->fetch);
      delete t;
    }
  }

  MainThreadQueue* queue;
  std::shared_ptr<Shared> shared;
  std::deque<HttpRequest> waiting;
  std::set<Transfer*> running;
  bool queueBusy = false;
};

class FetchHttpClient : public HttpClient {
 public:
  explicit FetchHttpClient(MainThreadQueue* queue) : impl_(queue) {
    if (!queue) log("===>> HTTP: no main thread queue; completions will be dropped");
  }
  ~FetchHttpClient() override { impl_.stop(); }
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  void send(HttpRequest request) override { impl_.start(std::move(request)); }
  void sendImmediate(HttpRequest request) override { impl_.startImmediate(std::move(request)); }
  int pending() const override { return impl_.shared->pending; }
  // The browser runs no headless frames that wait on transfers; what is pending is what is in flight.
  int transfersInFlight() const override { return impl_.shared->pending; }

 private:
  FetchImpl impl_;
};

}  // namespace

std::unique_ptr<HttpClient> createFetchHttpClient(MainThreadQueue* queue) {
  return std::make_unique<FetchHttpClient>(queue);
}

}  // namespace engine
