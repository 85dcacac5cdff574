// HttpClient over libcurl. Queued requests run one after another on a worker
// thread; immediate ones get a thread of their own. Each thread drives its
// transfers through its own multi handle so the destructor can wake a blocked
// poll at once and abandon the transfer.
//
// libcurl is loaded with the first client, not with the program: most runs
// make no request, and it brings two dozen libraries of its own (TLS,
// Kerberos, LDAP, ...) that every start would otherwise map and link.
#include "engine/http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <set>
#include <thread>
#include <type_traits>

#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "engine/sdl/sdl_services.h"

namespace engine {
namespace {

constexpr size_t kMaxBodyBytes = kMaxHttpBodyBytes;
constexpr int kMaxRedirects = 5;
constexpr int kPollMillis = 1000;  // an upper bound only; curl's own timers wake it sooner

// The libcurl calls used here, from the library loaded by its run-time name.
struct Curl_Library {
  bool loaded = false;
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_multi_init) multi_init = nullptr;
  decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&::curl_multi_perform) multi_perform = nullptr;
  decltype(&::curl_multi_info_read) multi_info_read = nullptr;
  decltype(&::curl_multi_poll) multi_poll = nullptr;
  decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
};

// Loaded and initialised once, when the first client is made (on the main thread, as curl_global_init wants);
// not `loaded` (and a log line) when the library or one of its calls is missing: every transfer then fails.
const Curl_Library& curl() {
  static const Curl_Library library = [] {
    Curl_Library c;
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      log("===>> HTTP: cannot load libcurl: %s", dlerror());
      return c;
    }
    bool all = true;
    auto take = [&](auto& call, const char* name) {
      call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(handle, name));
      if (!call) log("===>> HTTP: libcurl has no %s", name);
      all = all && call;
    };
    take(c.global_init, "curl_global_init");
    take(c.easy_init, "curl_easy_init");
    take(c.easy_setopt, "curl_easy_setopt");
    take(c.easy_getinfo, "curl_easy_getinfo");
    take(c.easy_cleanup, "curl_easy_cleanup");
    take(c.easy_strerror, "curl_easy_strerror");
    take(c.multi_init, "curl_multi_init");
    take(c.multi_cleanup, "curl_multi_cleanup");
    take(c.multi_add_handle, "curl_multi_add_handle");
    take(c.multi_remove_handle, "curl_multi_remove_handle");
    take(c.multi_perform, "curl_multi_perform");
    take(c.multi_info_read, "curl_multi_info_read");
    take(c.multi_poll, "curl_multi_poll");
    take(c.multi_wakeup, "curl_multi_wakeup");
    if (all && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      log("===>> HTTP: libcurl did not initialise");
      all = false;
    }
    c.loaded = all;
    return c;
  }();
  return library;
}

struct BodySink {
  std::vector<uint8_t>* body;
  bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  size_t length = size * count;
  if (sink->body->size() + length > kMaxBodyBytes) {
    sink->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  sink->body->insert(sink->body->end(), data, data + length);
  return length;
}

void restrictToHttp(CURL* easy) {
#if LIBCURL_VERSION_NUM >= 0x075500
  curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl().easy_setopt(easy, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
  curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
}

void configure(CURL* easy, const HttpRequest& request, BodySink* sink) {
  curl().easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, std::max(0L, request.connectTimeoutSeconds));
  curl().easy_setopt(easy, CURLOPT_TIMEOUT, std::max(0L, request.totalTimeoutSeconds));
  curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl().easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
  restrictToHttp(easy);
  // Refuses early when the length is announced; onBody catches the rest.
  curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl().easy_setopt(easy, CURLOPT_WRITEDATA, sink);
}

struct CurlImpl {
  // What completions posted to the frame thread still need after the client is gone.
  struct Shared {
    std::atomic<bool> alive{true};
    std::atomic<int> pending{0};
    std::atomic<int> transferring{0};  // queued or running, not yet answered
  };
  struct Immediate {
    std::thread thread;
    std::atomic<bool> done{false};
  };

  explicit CurlImpl(MainThreadQueue* q) : queue(q), shared(std::make_shared<Shared>()) {}

  void start(HttpRequest request) {
    shared->pending++;
    shared->transferring++;
    std::lock_guard<std::mutex> lock(mutex);
    jobs.push_back(std::move(request));
    if (!worker.joinable()) worker = std::thread([this] { workerLoop(); });
    jobsChanged.notify_one();
  }

  void startImmediate(HttpRequest request) {
    shared->pending++;
    shared->transferring++;
    std::lock_guard<std::mutex> lock(mutex);
    reapImmediates();
    immediates.emplace_back(std::make_unique<Immediate>());
    Immediate* slot = immediates.back().get();
    slot->thread = std::thread([this, slot, request = std::move(request)] {
      CURLM* multi = openMulti();
      runAndPost(multi, request);
      closeMulti(multi);
      slot->done = true;
    });
  }

  // Called with `mutex` held.
  void reapImmediates() {
    for (auto it = immediates.begin(); it != immediates.end();) {
      if ((*it)->done) {
        (*it)->thread.join();
        it = immediates.erase(it);
      } else {
        ++it;
      }
    }
  }

  void workerLoop() {
    CURLM* multi = openMulti();
    for (;;) {
      HttpRequest request;
      {
        std::unique_lock<std::mutex> lock(mutex);
        jobsChanged.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) break;
        request = std::move(jobs.front());
        jobs.pop_front();
      }
      runAndPost(multi, request);
    }
    closeMulti(multi);
  }

  // A multi handle registered for wake-ups; null when stopping already began or curl failed.
  CURLM* openMulti() {
    CURLM* multi = curl().loaded ? curl().multi_init() : nullptr;
    if (!multi) return nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    if (stopping) {
      curl().multi_cleanup(multi);
      return nullptr;
    }
    multis.insert(multi);
    return multi;
  }

  void closeMulti(CURLM* multi) {
    if (!multi) return;
    {
      std::lock_guard<std::mutex> lock(mutex);
      multis.erase(multi);
    }
    curl().multi_cleanup(multi);
  }

  void runAndPost(CURLM* multi, const HttpRequest& request) {
    HttpResponse response;
    response.tag = request.tag;
    response.url = request.url;
    const bool done = perform(multi, request, response);
    if (done && !response.errorText.empty())
      log("===>> HTTP: %s failed: %s", request.url.c_str(), response.errorText.c_str());
    if (done && queue)
      queue->post([shared = shared, onComplete = request.onComplete, response = std::move(response)] {
        if (!shared->alive) return;
        shared->pending--;
        if (onComplete) onComplete(response);
      });
    // Counted down only once the answer is queued: a frame that sees nothing in
    // flight finds every answer waiting when it drains.
    shared->transferring--;
  }

  // Runs one transfer; false when it was abandoned because the client is stopping.
  bool perform(CURLM* multi, const HttpRequest& request, HttpResponse& response) {
    if (stopping) return false;
    CURL* easy = multi ? curl().easy_init() : nullptr;
    if (!easy) {
      response.errorText = "cannot start a transfer";
      response.transferFailed = true;
      return true;
    }
    BodySink sink{&response.body};
    configure(easy, request, &sink);
    curl().multi_add_handle(multi, easy);
    CURLcode result = CURLE_OK;
    bool finished = false;
    while (!finished && !stopping) {
      int running = 0;
      if (curl().multi_perform(multi, &running) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
        finished = true;
        break;
      }
      int queued = 0;
      while (CURLMsg* msg = curl().multi_info_read(multi, &queued)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
          result = msg->data.result;
          finished = true;
        }
      }
      if (!finished) curl().multi_poll(multi, nullptr, 0, kPollMillis, nullptr);
    }
    long status = 0;
    curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl().multi_remove_handle(multi, easy);
    curl().easy_cleanup(easy);
    if (!finished) return false;
    response.statusCode = status;
    if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      response.errorText = "response too large";
    } else if (result != CURLE_OK) {
      response.errorText = curl().easy_strerror(result);
    } else if (status < 200 || status >= 300) {
      response.errorText = "HTTP " + std::to_string(status);
    }
    // A transfer that broke off leaves no partial body behind; an HTTP error keeps its page.
    if (result != CURLE_OK || sink.tooLarge) {
      response.body.clear();
      response.transferFailed = true;
    }
    return true;
  }

  void stop() {
    shared->alive = false;
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
      for (CURLM* multi : multis) curl().multi_wakeup(multi);
      jobsChanged.notify_all();
    }
    if (worker.joinable()) worker.join();
    // No new immediate thread can start now: the client is being destroyed on this thread.
    for (auto& slot : immediates) slot->thread.join();
    immediates.clear();
  }

  MainThreadQueue* queue;
  std::shared_ptr<Shared> shared;
  std::mutex mutex;
  std::condition_variable jobsChanged;
  std::deque<HttpRequest> jobs;
  std::thread worker;
  std::list<std::unique_ptr<Immediate>> immediates;
  std::set<CURLM*> multis;
  std::atomic<bool> stopping{false};
};

class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(MainThreadQueue* queue) : impl_(std::make_unique<CurlImpl>(queue)) {
    curl();
    if (!queue) log("===>> HTTP: no main thread queue; completions will be dropped");
  }
  ~CurlHttpClient() override { impl_->stop(); }
  void send(HttpRequest request) override { impl_->start(std::move(request)); }
  void sendImmediate(HttpRequest request) override { impl_->startImmediate(std::move(request)); }
  int pending() const override { return impl_->shared->pending; }
  int transfersInFlight() const override { return impl_->shared->transferring; }

 private:
  std::unique_ptr<CurlImpl> impl_;
};

}  // namespace

std::unique_ptr<HttpClient> createCurlHttpClient(MainThreadQueue* queue) {
  return std::make_unique<CurlHttpClient>(queue);
}

}  // namespace engine
